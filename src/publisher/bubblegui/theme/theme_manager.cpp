/*
 * Keeps a cache of themes with one of them active, and answers file lookups from that theme's
 * folder. SetTheme finds or adds the theme, points activeTheme_ at it and then has its version
 * checked. The lookups first ask BundleForActiveTheme for the folder and give nothing without one.
 * ReadProperties hands its path on to ReadPropertyListFile, which needs no theme.
 */
#include "publisher/bubblegui/theme/theme_manager.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/parse.hpp"
#include "publisher/offers/store/property_list.hpp"

namespace bubblegui {
namespace {

constexpr double kVersionTolerance = 0.0001;

}  // namespace

std::optional<Json> ReadPropertyListFile(const std::filesystem::path& file) {
    const auto bytes = ReadFile(file);
    if (!bytes) return std::nullopt;
    auto dictionary = offers::DecodeAnyPropertyList(*bytes);
    if (!dictionary)
        LogError("[Rivave] {} is no property list with a dictionary; it is ignored", file.string());
    return dictionary;
}

void ThemeManager::SetTheme(std::string_view name) {
    if (name.empty()) return;
    activeTheme_ = nullptr;
    for (const auto& theme : themeCache_) {
        if (theme->GetName() == name) {
            activeTheme_ = theme.get();
            break;
        }
    }
    // The cache holds its themes by pointer, so when the vector grows only the pointers move, and
    // activeTheme_ stays valid.
    if (!activeTheme_)
        activeTheme_ = themeCache_.emplace_back(std::make_unique<Theme>(std::string(name))).get();
    CheckThemeVersion();
}

std::optional<std::filesystem::path> ThemeManager::BundleForActiveTheme() const {
    return activeTheme_ ? activeTheme_->GetBundle() : std::nullopt;
}

bool ThemeManager::ActiveThemeHasCapability(std::string_view capability) const {
    return activeTheme_ && activeTheme_->HasCapability(capability);
}

void ThemeManager::CheckThemeVersion() const {
    if (!activeTheme_) return;
    const Json info = activeTheme_->ReadInfoDictionary();
    const auto text = FindString(info, "API version");
    // A missing "API version" counts as the required one and passes, while a text that is no
    // number becomes 0.0 and is logged.
    const double version = text ? ParseDouble(*text).value_or(0.0) : kThemeVersion;
    if (std::fabs(version - kThemeVersion) > kVersionTolerance) {
        LogError(
            "[Rivave] Error: Theme has invalid incorrect number of {:.1f} (API Version '{}') compared to "
            "theme API version required {:.1f}",
            version, text.value_or(""), kThemeVersion);
    }
}

std::optional<Json> ThemeManager::ReadProperties(std::string_view name) const {
    const auto bundle = BundleForActiveTheme();
    if (!bundle) return std::nullopt;
    return ReadPropertyListFile(*bundle / kDataFolder / (std::string(name) + ".plist"));
}

std::optional<std::filesystem::path> ThemeManager::FindSound(std::string_view name,
                                                             std::string_view extension) const {
    const auto bundle = BundleForActiveTheme();
    if (!bundle || name.empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::path file = *bundle / "audio" / (std::string(name) + "." + std::string(extension));
    // With an error code, a lookup that fails reads as no sound instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace bubblegui
