/*
 * Gives screens and popups their common button places and small shared elements. The places are
 * worked out from the screen size at each call, while the Add functions attach a new element to
 * the one passed in and return it for further changes.
 */
#include "game/screens/screen_parts.hpp"

#include "base/content_names.hpp"
#include "engine/animation/animation_base.hpp"
#include "engine/animation/animation_handle.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/level/seasonal_variant.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

// Units.
constexpr float kButtonBandWidth = 940;
constexpr float kBadgeInset = 5;
constexpr float kAttendantOffset = 97;

constexpr float kFullTurnDegrees = 360;

float GetButtonLine() {
    return ScreenSize().y - UiStyle::PopupInset;
}

}  // namespace

Placement LeftButtonPlace() {
    // Rounded down to whole units: on a screen 1281 wide, (1281 - 940) / 2 = 170.5 becomes 170.
    return BottomLeft(std::floor((ScreenSize().x - kButtonBandWidth) / 2), GetButtonLine());
}

Placement CentreButtonPlace() {
    return BottomCentre(ScreenSize().x / 2, GetButtonLine());
}

Placement RightButtonPlace() {
    // Mirrors the left place, so both margins stay equal: with 170 on the left of a 1281 wide
    // screen, the right edge is at 1111.
    return BottomRight(ScreenSize().x - LeftButtonPlace().point.x, GetButtonLine());
}

std::shared_ptr<TextButton> AddBackTab(UiElement& parent) {
    return AddAt(parent, UiStyle::CreateTabButton(), {UiStyle::CornerButtonPosition});
}

UiElementPtr AddRewardsBadge(UiElement& button) {
    const auto badge =
        AddImage(button, "badge"_region, Centred(button.GetWidth() - kBadgeInset, kBadgeInset));
    badge->SetName("RewardsBadge");
    return badge;
}

std::shared_ptr<ImageElement> AddAttendant(UiElement& screen) {
    const bool winter = SeasonalVariant::Instance->GetMode() == SeasonalMode::Winter;
    return AddImage(screen, winter ? "season_figure_winter"_region : "season_figure"_region,
                    BottomLeft(screen.GetWidth() / 2 + kAttendantOffset, screen.GetHeight()));
}

std::shared_ptr<AnimationHandle> Spin(UiElement& element, TimeSpan period) {
    // A whole turn ends at the angle it began with, so the loop repeats without a jump.
    return element.Animate<RotateTween>(period, kFullTurnDegrees, RepeatMode::Loop);
}

bool IsVideoOffered(ConfigId place) {
    return PacingService::IsFixedZoneAvailable() && FuseService::Instance->GetConfiguration().IsOn(place);
}

void RestartFocus() {
    FocusManager& focus = EngineServices::UiHost->GetFocusManager();
    // The refresh comes first, so that the reset works on the grid as it now is.
    focus.Refresh();
    focus.ResetToLayer();
}

}  // namespace game
