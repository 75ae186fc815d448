#pragma once

namespace game {

/// The sizes and scales that MainGame::SetUpResolution works out at start.
struct DisplayMetrics {
    /// The back buffer in pixels, taken as landscape.
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;
    /// Units of the virtual screen per pixel.
    static inline float UiScale = 1;
    /// Units of the level per pixel.
    static inline float ViewScale = 1;
    /// How much of the level the camera shows, in its units.
    static inline int ViewWidth = 0;
    static inline int ViewHeight = 0;
};

}  // namespace game
