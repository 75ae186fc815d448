#pragma once

// The spelling of a recorded run: one JSON object, compressed with base::Compress. The game and the tool that
// records the computer drivers both include this header.

namespace game::recording_format {

/// The value of `kFormat` in every recording made today.
inline constexpr int kCurrentFormat = 2;

// The members, in the order they are written.
inline constexpr char kFormat[] = "format";
inline constexpr char kChoice[] = "choice";
inline constexpr char kLevel[] = "level";
inline constexpr char kCount[] = "count";
inline constexpr char kCar[] = "car";
inline constexpr char kSocialId[] = "socialId";
inline constexpr char kPlayerId[] = "playerId";
inline constexpr char kX[] = "x";  ///< one for each step, to a tenth of a unit
inline constexpr char kY[] = "y";
inline constexpr char kAngle[] = "angle";  ///< one for each step, to a hundredth of a radian

/// The opponent of a player's first race, relative to the content root.
inline constexpr char kDefaultRecordingPath[] = "recordings/default.rec";

}  // namespace game::recording_format
