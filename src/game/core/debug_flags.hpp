#pragma once

namespace game {

/// Switches for developers. All are off for players.
struct DebugFlags {
    /// Logs whole saves, and every web request with its reply.
    static inline bool Verbose = false;
    /// Offers the developer tools and the gallery; set by --tools.
    static inline bool ToolsSwitch = false;
    /// Uses the second run server and shows its failures in alerts.
    static inline bool DevelopmentSwitch = false;
    /// Indents and marks exported saves.
    static inline bool DiagnosticsSwitch = false;
};

}  // namespace game
