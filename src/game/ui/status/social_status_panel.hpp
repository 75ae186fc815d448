#pragma once

#include <functional>
#include <memory>

#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

class PopupBase;

enum class SocialButtonStyle { Icon = 0, Picture = 1, Captioned = 2 };

/// Logs the player in to the social network and out again, and shows dots while a login runs.
/// Until the player has passed the age gate it is an invisible element of 1 x 1.
/// In a focus grid it stands for whichever of its buttons is showing.
class SocialStatusPanel final : public UiElement, public IFocusLayer {
public:
    struct LoginPopup {
        std::shared_ptr<PopupBase> popup;
        Event<>& confirmed;
    };

    /// Makes the popup that asks before a login. It belongs to the screens, so the game sets this at
    /// start-up.
    static inline std::function<LoginPopup()> createLoginPopup;

    SocialStatusPanel(bool withLogoutButton, SocialButtonStyle style);

    void RefreshState();
    void ShowLoginPopup();
    /// Stops following the service.
    void Release();
    UiElement* GetFocusedElement() override;

private:
    void StartBusy();
    void StopBusy();
    void TickDots();

    std::shared_ptr<ClickableControl> loginButton_;
    std::shared_ptr<ClickableControl> logoutButton_;
    std::shared_ptr<FittedLabel> busyLabel_;
    WeakElement loginPopup_;
    bool busy_ = false;
    int dotCount_ = 0;
    Subscription dotsTimer_;
    Lifetime popupEvents_;
    Lifetime following_;
};

}  // namespace game
