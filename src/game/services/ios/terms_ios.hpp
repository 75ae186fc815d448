#pragma once

#include <optional>

#include "base/lifetime.hpp"
#include "game/services/terms/terms_platform.hpp"
#include "platform/wrappers/wux_terms_wrapper.hpp"

namespace game {

/// The terms and age gate, on the publisher's library.
class TermsIOS final : public TermsPlatform {
public:
    void Start(bool preCoppa, int complianceLevel) override;
    void ShowTermsScreen() override;
    void Close() override;

private:
    void ScheduleAnswer(Event<>& answer);

    std::optional<wrappers::WuxTermsWrapper> wrapper_;
    bool dialogShown_ = false;
    Lifetime lifetime_;
};

}  // namespace game
