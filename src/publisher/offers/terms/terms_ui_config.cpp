/*
 * Builds the default look of the terms screen from fixed colours and the pictures of a bundle.
 * Members not set here stay absent, among them the look of the disabled accept button.
 */
#include "publisher/offers/terms/terms_ui_config.hpp"

#include "publisher/offers/support/resource_bundle.hpp"

namespace offers {
namespace {

constexpr Color kAgeTextColor(17, 17, 17);
constexpr Color kOutlineColor(85, 85, 85);

// Left and right, top and bottom; points.
constexpr Vector2 kButtonCaps{31, 0};
constexpr Vector2 kFieldCaps{27, 17};
constexpr Vector2 kBackgroundCaps{21, 100};
constexpr Vector2 kTrackCaps{12, 0};

}  // namespace

TermsUIConfig TermsUIConfig::CreateDefault(const ResourceBundle& bundle) {
    // The caps go in as the side pair first, then top and bottom: the background gets 21 and 100.
    const auto load = [&](const char* name, Vector2 caps) {
        return NinePatchImageFromImage(bundle.LoadImage(name), caps.x, caps.y);
    };
    TermsUIConfig config;
    config.labelColor = config.acceptButtonTextColor = config.declineButtonTextColor = Color::White;
    config.ageEditTextColor = kAgeTextColor;
    config.textOutlineColor = kOutlineColor;
    config.acceptButtonBackgroundImage = load("button_bg_accept", kButtonCaps);
    config.declineButtonBackgroundImage = load("button_bg_decline", kButtonCaps);
    config.ageEditTextBackgroundImage = load("input_box", kFieldCaps);
    config.backgroundImage = load("background", kBackgroundCaps);
    // Loaded without caps, unlike the track, whose one picture serves both sides of the thumb.
    config.seekBarThumbImage = bundle.LoadImage("seekthumb");
    config.seekBarProgressMinimumImage = config.seekBarProgressMaximumImage = load("white_track", kTrackCaps);
    return config;
}

}  // namespace offers
