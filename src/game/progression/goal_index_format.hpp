#pragma once

// The spelling of the goals' level index, shared by the game and the level generator that writes it.
//
// The file is one JSON object. Every member is a text of comma-separated decimal numbers. Besides the
// three members below there is one for each name of level_format::kVehicleColorNames and of
// level_format::kVehicleClassNames, listing the levels in which such a vehicle is parked.

namespace game::goal_index_format {

/// Relative to the content root.
inline constexpr char kPath[] = "levels/goal_index.json";

/// The number of coins of every level, level 1 first, zeros included.
inline constexpr char kPickupCounts[] = "coins";
/// The levels in which a trailer is parked.
inline constexpr char kMarkedLevels[] = "trailers";
/// The levels in which the named trailer is parked.
inline constexpr char kNamedLevels[] = "named";

/// The template of the one trailer that a goal can ask for by name.
inline constexpr char kNamedObject[] = "caravan_white";

}  // namespace game::goal_index_format
