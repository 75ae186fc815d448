/*
 * Finds a theme's folder, reads its `Info.plist` and answers questions about its capabilities.
 * `HasCapability` starts this chain on first use, and later questions use the stored list.
 */
#include "publisher/bubblegui/theme/theme.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/files/bundle.hpp"
#include "publisher/bubblegui/theme/theme_manager.hpp"

namespace bubblegui {

std::optional<std::filesystem::path> Theme::BundleFromLocalPathWithName(const std::string& folderName) {
    std::error_code error;
    const std::filesystem::path folder = Bundle::Resolve(folderName);
    // With the error code given, a failed check does not throw but counts as no folder.
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

const std::optional<std::filesystem::path>& Theme::GetBundle() {
    if (!cachedBundle_) cachedBundle_ = BundleFromLocalPathWithName(name_ + ".bundle");
    return cachedBundle_;
}

Json Theme::ReadInfoDictionary() {
    const auto& bundle = GetBundle();
    if (!bundle) return Json::object();
    return ReadPropertyListFile(*bundle / "Info.plist").value_or(Json::object());
}

void Theme::DetermineCapabilities() {
    // Created empty before reading, so that a missing or malformed list still counts as read and
    // is not looked for on each question.
    capabilities_.emplace();
    const Json info = ReadInfoDictionary();
    const Json* list = FindMember(info, "Capabilities");
    if (!list || !list->is_array()) return;
    for (const Json& entry : *list) {
        // Entries that are not strings are skipped, and the rest of the list still counts.
        if (entry.is_string()) capabilities_->push_back(entry.get<std::string>());
    }
}

bool Theme::HasCapability(std::string_view capability) {
    if (!capabilities_) DetermineCapabilities();
    return std::ranges::find(*capabilities_, capability) != capabilities_->end();
}

}  // namespace bubblegui
