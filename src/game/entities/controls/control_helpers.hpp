#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/prelude.hpp"

// What the on-screen driving controls have in common.

namespace engine {
class ImageElement;
class UiElement;
struct PointerRecord;
}  // namespace engine

namespace game {

/// Units between the screen's edge and the steering controls with their buttons.
inline constexpr float kControlsMarginLeft = 40;
/// The same for the throttle controls, before `ControlScale`.
inline constexpr float kControlsMarginRight = 24;
/// Where the throttle controls are centred, as a share of the screen's height.
inline constexpr float kThrottleHeightShare = 0.6f;

/// The factor that keeps the controls at one size relative to the level on any screen.
float ControlScale();

/// Fine near zero and full at the ends: k·x² + (1 - k)·|x|, with the sign of x.
float ProgressiveCurve(float x, float squareShare = 0.85f);

/// Adds a picture at its own size times `scale`.
std::shared_ptr<ImageElement> AddScaledImage(UiElement& parent, std::string_view region, float scale);

/// Moves an element to the same place on the other side of its parent.
void MirrorX(UiElement& element);

/// The one finger that holds a control.
class PointerGrip {
public:
    enum class Change { Ignored, Held, Released };

    /// With `strayReleases`, a release that comes while no finger holds the control is taken as well, as
    /// the lifting of a finger.
    explicit PointerGrip(bool strayReleases = false) : strayReleases_(strayReleases) {}

    /// A press or a move captures the pointer for `element`, unless another finger holds the control.
    /// What is not ignored is marked as handled.
    Change Follow(PointerRecord& record, UiElement& element);
    bool IsHeld() const { return pointerId_.has_value(); }

private:
    std::optional<int> pointerId_;
    bool strayReleases_;
};

}  // namespace game
