/*
 * Provides the captions for stages as compile-time constants, plus a table that gives bays with a
 * particular use a caption of their own. The table is const, so it has to be searched with `find`
 * or `at`, and a use that is not listed needs one of the general captions instead.
 */
#pragma once

// What a level asks of the player. The set is small on purpose: every text has to be translated.

#include <map>
#include <string>

#include "base/content_names.hpp"

namespace levelgen::stage_texts {

// The constants are constexpr, so `_text` has to be usable at compile time.
inline constexpr const char* kPark = "Park in the marked bay"_text;
inline constexpr const char* kReverse = "Reverse into the marked bay"_text;
inline constexpr const char* kParallel = "Park along the kerb"_text;
inline constexpr const char* kSlanted = "Park in the angled bay"_text;
inline constexpr const char* kNextCar = "Now park this one"_text;
inline constexpr const char* kStop = "Stop on the marked spot"_text;
inline constexpr const char* kOpenGate = "Stop at the barrier to open it"_text;
inline constexpr const char* kHitch = "Back up to the trailer to hitch it"_text;
// Names no direction, whereas the next caption tells the player to reverse.
inline constexpr const char* kTowIn = "Tow the trailer into the marked bay"_text;
inline constexpr const char* kBackTrailerIn = "Reverse the trailer into the marked bay"_text;
inline constexpr const char* kRepaint = "Stop in the marked bay for new paint"_text;
inline constexpr const char* kCheckpoint = "Drive through the checkpoint"_text;

/// By the `use` of a map's bays.
inline const std::map<std::string, const char*> kByUse = {
    {"fuel", "Pull up at the pump"_text},          {"charge", "Park at the charger"_text},
    {"wash", "Drive into the car wash"_text},      {"stop", "Pull in at the stop"_text},
    {"pickup", "Pick up your passengers"_text},    {"dock", "Park at the loading dock"_text},
    {"order", "Stop at the window to order"_text}, {"weigh", "Stop on the weighbridge"_text},
    {"board", "Join the queue to board"_text},     {"pitch", "Park on your pitch"_text},
};

}  // namespace levelgen::stage_texts
