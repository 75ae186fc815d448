#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/entities/controls/controls_footprint.hpp"
#include "levelgen/geometry/shapes.hpp"

namespace levelgen {

/// Where the camera comes to rest over a car that stands at `car`, `carLength` long, having last driven
/// forwards, or backwards when `backwards` is set.
Vec GetRestingAim(const Pose& car, double carLength, bool backwards = false);

/// What covers a place on the screen in one shape of picture, with one scheme of the controls.
struct ScreenCover {
    const game::ControlsFootprint* footprint = nullptr;
    game::ControlsScheme scheme;
    /// "the controls", "the top bar" or "the caption", for messages.
    const char* part = nullptr;

    explicit operator bool() const { return footprint != nullptr; }
    /// "the screen of 1280 x 720", and which controls it shows unless they are the wheel and the lever at
    /// their own sides: "the screen of 1280 x 720 with the slider and the pedals, mirrored".
    std::string DescribeScreen() const;
};

/// A target that has this share of its area under the controls or the caption is hidden: with a corner under
/// the lever, its lines still show where it is and how it lies, but with a quarter of it, its end or a side
/// is gone, and the caption, though see-through, dims it as the player reads what to do.
inline constexpr double kHiddenShare = 0.25;

/// How much of a box lies under the driving controls of each scheme, how much under them or the bar across
/// the top (the bar, its lives and coins, and the pause button), and how much under the stage's caption, in
/// one shape of picture while the camera aims at `aim` within `bounds`: shares of its area, from 0 to 1.
struct CoveredShares {
    /// By scheme, in the order of `kControlsSchemes`.
    std::array<double, game::kControlsSchemes.size()> controls{};
    std::array<double, game::kControlsSchemes.size()> controlsOrBar{};
    double caption = 0;
};
CoveredShares MeasureCoveredShares(const game::ControlsFootprint& footprint, const Box& bounds, Vec aim,
                                   const Box& box);

/// The shapes of picture and schemes of controls in which any of the boxes would lie partly under the
/// on-screen controls or the bar across the top while the camera aims at `aim`, within `bounds`. When
/// `caption` is set, a box that the stage's caption covers where nothing of it shows beside the caption
/// counts too: the caption is see-through and leaves after a few seconds. `whole` looks at the boxes' insides
/// as well as their outlines, for things that the wheel could hide entirely. Without `bar`, only the driving
/// controls count.
std::vector<ScreenCover> FindAllCoveringControls(
    const Box& bounds, Vec aim, const std::vector<Box>& boxes, bool whole, bool caption, bool bar,
    std::span<const game::ControlsFootprint> footprints = game::kControlsFootprints,
    std::span<const game::ControlsScheme> schemes = game::kControlsSchemes);

/// The first shape of picture and scheme in which any of the boxes would lie under the on-screen controls or
/// the bar, or under the caption as above when `caption` is set, when a level of `bounds` starts with the car
/// standing at `car`, `carLength` long; none if the boxes are clear in all of them.
ScreenCover FindCoveringControls(
    const Box& bounds, const Pose& car, double carLength, const std::vector<Box>& boxes, bool caption,
    std::span<const game::ControlsFootprint> footprints = game::kControlsFootprints,
    std::span<const game::ControlsScheme> schemes = game::kControlsSchemes);

}  // namespace levelgen
