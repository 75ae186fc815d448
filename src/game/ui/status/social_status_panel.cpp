/*
 * Shows the login button, the logout button or waiting dots in the same spot. A click opens a
 * popup, its confirmation sets busy_ and starts the login, and the service's events lead back to
 * RefreshState, which works out afresh what to show. When the terms criteria are not met the
 * constructor stops early and loginButton_ stays null, which RefreshState and GetFocusedElement
 * allow for.
 */
#include "game/ui/status/social_status_panel.hpp"

#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/services/terms/terms_service.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/buttons/styled_icon_button.hpp"
#include "game/ui/text/waiting_dots.hpp"

namespace game {
namespace {

/// The captioned button has its glyph in this much of its right end.
constexpr float kGlyphWidth = 64;
constexpr float kCaptionMargin = 16;

std::shared_ptr<ClickableControl> CreateButton(SocialButtonStyle style, const char* caption,
                                               std::string name) {
    if (style == SocialButtonStyle::Icon) {
        return std::make_shared<StyledIconButton>(
            "icon_social"_region, UiStyle::SocialButtonColor, UiStyle::SocialButtonPressedColor,
            UiStyle::StatusButtonSize.x, UiStyle::StatusButtonSize.y, std::move(name));
    }
    const bool captioned = style == SocialButtonStyle::Captioned;
    auto button = std::make_shared<ImageButton>(
        "social_button"_region, captioned ? "social_button_pressed"_region : "social_button"_region,
        std::move(name));
    if (captioned) {
        // The caption is centred in the part left of the glyph: a picture 300 wide leaves 236, so
        // the centre is at 118 and the text may take 204.
        const float width = button->GetWidth() - kGlyphWidth;
        AddLabel(*button, caption, Centred(width / 2, button->GetHeight() / 2),
                 {UiStyle::TitleFont, Color::White, width - 2 * kCaptionMargin});
    }
    return button;
}

}  // namespace

SocialStatusPanel::SocialStatusPanel(bool withLogoutButton, SocialButtonStyle style)
    : UiElement("SocialStatus") {
    // Read once, at construction: a panel has to be made anew to reflect a later change.
    if (!TermsService::Instance->IsCriteriaMet()) {
        SetSize(1, 1);
        SetVisible(false);
        return;
    }
    loginButton_ = AddChild(CreateButton(style, "Log in"_text, "SocialLogin"));
    SetSize(loginButton_->GetSize());
    lifetime_ += loginButton_->Click.Subscribe([this] { ShowLoginPopup(); });
    if (withLogoutButton) {
        logoutButton_ = AddChild(CreateButton(style, "Log out"_text, "SocialLogout"));
        lifetime_ += logoutButton_->Click.Subscribe([] { FacebookService::Instance->LogOut(false); });
    }
    busyLabel_ = AddRawLabel(*this, "...", CentredIn(*this), {UiStyle::TitleFont, UiStyle::Shade});
    // Has to be hidden before the first RefreshState, because StartBusy takes a visible label to
    // mean that the timer already runs.
    busyLabel_->SetVisible(false);

    following_ += FacebookService::Instance->StateChanged.Subscribe([this] { RefreshState(); });
    following_ += FacebookService::Instance->LoginEnded.Subscribe([this] {
        busy_ = false;
        RefreshState();
    });
    RefreshState();
}

void SocialStatusPanel::RefreshState() {
    if (!loginButton_) return;
    const FacebookService& service = *FacebookService::Instance;
    // From the confirmation until LoginEnded, busy_ outranks the service's own state, so loggedIn
    // and waiting are not true together. Without a logout button, a logged-in player sees nothing
    // here.
    const bool loggedIn = !busy_ && service.IsLoggedIn();
    const bool waiting = !loggedIn && (busy_ || service.IsLoggingIn());
    loginButton_->SetVisible(!loggedIn && !waiting);
    if (logoutButton_) logoutButton_->SetVisible(loggedIn);
    if (waiting) {
        StartBusy();
    } else {
        StopBusy();
    }
}

void SocialStatusPanel::ShowLoginPopup() {
    if (loginPopup_) return;
    // The previous popup's subscriptions are dropped here and not in its Closed handler, which is
    // one of them.
    popupEvents_.Clear();
    const auto [popup, confirmed] = createLoginPopup();
    loginPopup_ = popup;
    popupEvents_ += confirmed.Subscribe([this] {
        // Set before Login, so that a LoginEnded raised during that call still clears it.
        busy_ = true;
        RefreshState();
        FacebookService::Instance->Login(true, FacebookService::kPublishPermission);
    });
    popupEvents_ += popup->Closed.Subscribe([this](PopupBase& closed) {
        loginPopup_ = nullptr;
        EngineServices::UiHost->Close(closed);
    });
    EngineServices::UiHost->Show(popup);
}

void SocialStatusPanel::Release() {
    // Button clicks and popup events stay subscribed.
    following_.Clear();
    dotsTimer_ = {};
}

UiElement* SocialStatusPanel::GetFocusedElement() {
    // Null and hidden buttons are passed over, so the result is null while the dots show.
    for (const auto& button : {loginButton_, logoutButton_}) {
        if (button && button->IsSelfVisible()) return button.get();
    }
    return nullptr;
}

void SocialStatusPanel::StartBusy() {
    // Repeated refreshes during one wait keep the running timer instead of restarting its
    // interval.
    if (busyLabel_->IsSelfVisible()) return;
    dotsTimer_ = EngineServices::Scheduler->Every(kDotsInterval, [this] { TickDots(); });
    busyLabel_->SetVisible(true);
}

void SocialStatusPanel::StopBusy() {
    dotsTimer_ = {};
    busyLabel_->SetVisible(false);
}

void SocialStatusPanel::TickDots() {
    busyLabel_->SetRawText(NextDots(dotCount_));
}

}  // namespace game
