#pragma once

namespace game {

/// What a new installation starts with.
struct GameDefaults {
    static constexpr bool MusicOn = true;
    static constexpr bool SoundOn = true;
    /// The least time that each of the two splash pictures shows, in milliseconds.
    static constexpr float SplashTime = 2000;
    static constexpr float SecondSplashTime = 2000;
};

}  // namespace game
