#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

/// Blocks the screen during a wait, with a text and optional running dots. Show it through the UI host.
class LoadingScreen final : public UiElement, public IFocusGrid, public IBackHandler {
public:
    LoadingScreen(std::string_view textKey, bool animateDots);

    /// The player gave up waiting; the screen has closed itself.
    Event<> ClosedByTap;

    void SetText(std::string_view textKey);
    void AllowCloseByTap() { closable_ = true; }
    void StopDots() { dotsTimer_ = {}; }

    void Show() override;
    void Hide() override;
    FocusGrid GetGrid() override { return {{tapArea_}}; }
    UiElement* GetFocusedElement() override { return tapArea_.get(); }
    bool HandleBack() override;

private:
    void OnTapped();
    void TickDots();

    std::shared_ptr<ImageButton> tapArea_;
    std::shared_ptr<FittedLabel> label_;
    std::string text_;
    bool animateDots_;
    bool closable_ = false;
    int dotCount_ = 0;
    Subscription dotsTimer_;
};

}  // namespace game
