#pragma once

#include <memory>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/services/terms/terms_platform.hpp"

namespace game {

/// The terms of service and the age gate. Advertisements, offers and the social network wait for it.
class TermsService final : public PassiveComponent<TermsService> {
public:
    explicit TermsService(Game& game) : PassiveComponent(game) {}

    void Initialize() override;
    void Dispose() override;

    bool HasPlatform() const { return platform_ != nullptr; }

    /// The terms screen has to be shown, and has not been yet.
    bool IsDialogPending() const { return dialogPending_; }
    void SetDialogPending(bool value) { dialogPending_ = value; }
    /// An answer has arrived.
    bool IsDialogHandled() const { return dialogHandled_; }
    void SetDialogHandled(bool value) { dialogHandled_ = value; }
    bool IsCriteriaMet() const { return criteriaMet_; }
    void SetCriteriaMet(bool value) { criteriaMet_ = value; }
    /// The terms screen is up and has not been answered.
    bool IsShowRequested() const { return showRequested_; }
    void SetShowRequested(bool value) { showRequested_ = value; }

    /// Only while the dialog is pending.
    void ShowPendingDialog();
    void ShowTermsScreen();

private:
    void OnDialogPending();
    void OnCriteriaMet();
    void OnCriteriaNotMet();
    void OnGameActivated();
    /// What both answers set.
    void OnAnswer(bool criteriaMet);

    std::unique_ptr<TermsPlatform> platform_;
    bool dialogPending_ = false;
    bool dialogHandled_ = false;
    bool criteriaMet_ = false;
    bool showRequested_ = false;
    Lifetime lifetime_;
};

}  // namespace game
