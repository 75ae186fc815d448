#pragma once

#include <string>
#include <vector>

#include "levelgen/route/course.hpp"

namespace levelgen {

// On a phone the player's thumbs rest on the wheel and the lever, and what lies under them cannot be seen.
// What matters on the way to a target is the stretch where the player lines up for it, slowly or standing:
// the target must be in view then. Further out, the camera swings as the car turns, and a target may slide
// under the lever or the wheel for a moment and out again; that does no harm, but one that stays under them
// for much of the approach is as good as hidden. A corner under the lever still shows where the target is and
// how it lies; a quarter of it hides its end or a side (`kHiddenShare`). The camera is taken to rest over the
// vehicle at each place, as it does when the player drives slowly; at speed it looks further ahead, where the
// target is, so this errs on the side of the player.

/// The approach: the last this many lengths of the vehicle that goes into the target, along its way there.
inline constexpr double kApproachLengths = 5;
/// Over about the last this many lengths, the player steers in and stops, watching the target's lines all
/// the time: there it must never be hidden.
inline constexpr double kLineUpLengths = 2;
/// Before that, a target may be hidden for at most this share of the approach.
inline constexpr double kHiddenApproachShare = 1.0 / 3;

/// The targets that the on-screen controls hide on the way to them, in some shape of picture: one line for
/// each, in the form of the layout's `hiddenTargets`. A target is hidden on the way when it is hidden (see
/// `kHiddenShare`) anywhere along the last `kLineUpLengths` of the way into it, or along more than
/// `kHiddenApproachShare` of its last `kApproachLengths`, with the camera at rest over the vehicle at each
/// place: the player drives slowly there, and at speed the camera looks further ahead, where the target is.
/// Only the wheel, the lever and the buttons at their own sides count, unless `everyScheme` is set: then the
/// controls of every scheme do, and the bar with them (see the layout's `coveredTargets`).
std::vector<std::string> FindTargetsHiddenOnTheWay(const Layout& layout, const Course& course,
                                                   bool everyScheme = false);

/// How the controls hid a target on the way to it.
struct ApproachCover {
    enum class Kind { Shown, LiningUp, Approaching } kind = Kind::Shown;
    std::size_t place = 0;  ///< the first place at which it was hidden
    double share = 0;       ///< of the approach during which it was hidden
};

/// Judges the approach from the share of the target that the controls cover at each place of its last
/// `kApproachLengths`, evenly spaced, of which the last `lineUp` are along the last `kLineUpLengths`.
ApproachCover JudgeApproach(const std::vector<double>& covered, std::size_t lineUp);

/// Throws a `SourceError` when a target lies under the controls or the bar as the level starts or once the
/// vehicle stands in it (the layout's `hiddenTargets`), or on the way; in a lesson, also when the controls of
/// another scheme or the bar cover it (`everyScheme`).
void RequireTargetsShown(const Layout& layout, const Course& course);

}  // namespace levelgen
