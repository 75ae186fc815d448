#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

/// A look and a set of sounds for the bubbles: the folder `<name>.bundle` of the game's bundle, with its
/// `Info.plist`, property lists in `data/ipad`, pictures in `images` and sounds in `audio`.
class Theme {
public:
    explicit Theme(std::string name) : name_(std::move(name)) {}

    const std::string& GetName() const { return name_; }
    /// The theme's folder; looked for again on each call until it is found.
    const std::optional<std::filesystem::path>& GetBundle();
    static std::optional<std::filesystem::path> BundleFromLocalPathWithName(const std::string& folderName);

    /// The capabilities are read on the first question and kept, even when the folder was missing then.
    bool HasCapability(std::string_view capability);
    /// The `Info.plist` dictionary; an empty one without a folder or a file.
    Json ReadInfoDictionary();

private:
    void DetermineCapabilities();

    std::string name_;
    std::optional<std::filesystem::path> cachedBundle_;
    std::optional<std::vector<std::string>> capabilities_;
};

}  // namespace bubblegui
