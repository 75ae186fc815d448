#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "publisher/bubblegui/theme/theme.hpp"

namespace bubblegui {

/// The theme that one GUI draws and sounds with, and every theme it has used. Its property lists configure
/// the GUI: a missing file gives an empty dictionary, and a broken one is logged and read as missing.
class ThemeManager {
public:
    /// The GUI runs in the tablet's layout, whatever the screen.
    static constexpr const char* kDataFolder = "data/ipad";
    static constexpr const char* kAudioCapability = "audio";
    static constexpr double kThemeVersion = 1.0;

    ThemeManager() = default;
    ThemeManager(ThemeManager&&) = default;
    ThemeManager& operator=(ThemeManager&&) = default;

    /// An empty name changes nothing. A name used before makes its theme active again.
    void SetTheme(std::string_view name);
    Theme* GetActiveTheme() const { return activeTheme_; }
    int GetThemeCount() const { return static_cast<int>(themeCache_.size()); }

    /// Nothing without an active theme or its folder.
    std::optional<std::filesystem::path> BundleForActiveTheme() const;
    bool ActiveThemeHasCapability(std::string_view capability) const;
    /// Logs when the active theme's "API version" is not 1.0; the theme stays active either way.
    void CheckThemeVersion() const;

    /// The dictionary `data/ipad/<name>.plist` of the active theme; nothing without such a file.
    std::optional<Json> ReadProperties(std::string_view name) const;
    /// A sound `audio/<name>.<extension>` of the active theme, when it exists.
    std::optional<std::filesystem::path> FindSound(std::string_view name, std::string_view extension) const;

private:
    Theme* activeTheme_ = nullptr;
    std::vector<std::unique_ptr<Theme>> themeCache_;
};

/// A property-list file as a dictionary: nothing when it is missing; a log line and nothing when it is
/// broken.
std::optional<Json> ReadPropertyListFile(const std::filesystem::path& file);

}  // namespace bubblegui
