#pragma once

#include "levelgen/level/layout.hpp"
#include "levelgen/route/solution.hpp"

namespace levelgen {

/// Finds a way through every leg of a level that a careful driver could take: clear of everything, with
/// steering lock to spare, and on the proper side of the road. Throws a `SourceError` when it finds none.
///
/// It is a hybrid A* search from the start that ends in a second tree grown backwards from the goal. The
/// second tree holds the tight manoeuvre, and reversing a trailer in is as stable there as pulling it out.
Solution Solve(const Layout& layout);

}  // namespace levelgen
