/*
 * Presents the case for logging in and reports agreement through an event; the login itself is
 * left to whoever listens.
 */
#include "game/screens/popups/social_login_popup.hpp"

#include "base/content_names.hpp"
#include "game/screens/popups/dialog_popup.hpp"

namespace game {
namespace {

constexpr Vector2 kSize{720, 460};

}  // namespace

SocialLoginPopup::SocialLoginPopup() : DialogPopup("SocialLoginPopup", "Play with friends"_text, kSize) {
    SetMessage("social_friends"_region,
               "Log in to keep your progress in an account of your own and race under your own name."_text);
    const auto confirm = [this] {
        Confirmed.Raise();
        RequestClose();
    };
    // The login button comes last because the focus starts there, and it is the green one.
    SetButtons({CloseButton("Not now"_text), {"Log in"_text, "LogIn", confirm, true}});
}

}  // namespace game
