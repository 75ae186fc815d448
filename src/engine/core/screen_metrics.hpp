#pragma once

namespace engine {

/// The sizes of the screen that everything lays itself out by. The game writes them once at start-up, before
/// any layout happens; the engine only reads them.
struct ScreenMetrics {
    /// The screen that layout works in, in units.
    static inline int VirtualWidth = 0;
    static inline int VirtualHeight = 0;

    /// The long and the short side of the back buffer, in pixels.
    static inline int PhysicalWidth = 0;
    static inline int PhysicalHeight = 0;

    /// The physical size times the game's density factor.
    static inline int ScaledWidth = 0;
    static inline int ScaledHeight = 0;
};

}  // namespace engine
