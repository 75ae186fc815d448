#pragma once

#include <string>
#include <vector>

#include "levelgen/route/course.hpp"

namespace levelgen {

/// A player lines up for a target from about this many lengths of the vehicle away, often slowly or
/// standing, and must see all of it from there on.
inline constexpr double kApproachLengths = 5;

/// The targets that lie partly under the on-screen controls or the bar, in some shape of picture, while the
/// vehicle that goes into them stands anywhere on its way within `kApproachLengths` of them: one line for
/// each, in the form of the layout's `hiddenTargets`.
std::vector<std::string> FindTargetsHiddenOnTheWay(const Layout& layout, const Course& course);

/// Throws a `SourceError` when a lesson's target lies under the controls on the way.
void RequireLessonTargetsShownOnTheWay(const Layout& layout, const Course& course);

}  // namespace levelgen
