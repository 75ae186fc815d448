#pragma once

#include <memory>
#include <utility>

#include "base/lifetime.hpp"
#include "base/time_span.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/services/ads/configuration.hpp"
#include "game/ui/style/placement.hpp"

namespace engine {
class AnimationHandle;
class ImageElement;
class TextButton;
}  // namespace engine

namespace game {

// Pieces that many screens and popups share.

/// How dark the backdrop of most full-screen questions and offers is.
inline constexpr float kDeepDim = 0.8f;
/// Lets the level show through behind a result.
inline constexpr float kLightDim = 0.7f;
/// The strips of the in-level display.
inline constexpr float kStripOpacity = 128.0f / 255;
inline constexpr Color kGoldText{255, 205, 64};

/// Where the buttons along the bottom of a screen stand. They keep to a centred band on wide screens.
Placement LeftButtonPlace();
Placement CentreButtonPlace();
Placement RightButtonPlace();

/// Runs `action` on each click for as long as `lifetime` lasts, and returns the button.
template <class Button, class Action>
std::shared_ptr<Button> OnClick(Lifetime& lifetime, std::shared_ptr<Button> button, Action action) {
    lifetime += button->Click.Subscribe(std::move(action));
    return button;
}

/// Hangs the tab with the back arrow in the element's top-left corner.
std::shared_ptr<TextButton> AddBackTab(UiElement& parent);

/// Adds the mark that says rewards are waiting to the button's corner.
UiElementPtr AddRewardsBadge(UiElement& button);

/// Stands the parking attendant, dressed for the season, on the bottom edge right of the centre.
std::shared_ptr<ImageElement> AddAttendant(UiElement& screen);

/// Turns the element round and round.
std::shared_ptr<AnimationHandle> Spin(UiElement& element, TimeSpan period);

/// Whether a rewarded video is ready and the remote configuration offers it at that place.
bool IsVideoOffered(ConfigId place);

/// Puts the controller's focus back on the default element of the current grid, after that has changed.
void RestartFocus();

}  // namespace game
