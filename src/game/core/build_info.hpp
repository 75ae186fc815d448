#pragma once

#include <optional>
#include <string>

namespace game {

/// Fixed answers about this build.
struct BuildInfo {
    static constexpr bool IsTrial() { return false; }
    static constexpr bool HasStore() { return true; }
    static constexpr bool IsKiosk() { return false; }
    static constexpr int GetEdition() { return 0; }
    static constexpr std::optional<int> GetLevelLimit() { return std::nullopt; }
    static constexpr std::optional<int> GetTimeLimit() { return std::nullopt; }

    /// "1.0.0"
    static std::string GetVersionText();
    /// The game's name and platform, as it introduces itself to servers.
    static std::string GetFixedText();
};

}  // namespace game
