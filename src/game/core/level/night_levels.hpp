#pragma once

#include <array>

namespace game {

/// The career levels that are played at night. The level generator refuses recipes that disagree.
inline constexpr std::array<int, 30> kNightLevels = {24,  35,  47,  56,  70,  85,  100, 110, 120, 135,
                                                     150, 160, 161, 162, 163, 164, 165, 166, 167, 168,
                                                     169, 170, 180, 195, 210, 220, 281, 283, 285, 300};

}  // namespace game
