#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// A zip file of content, for levels that are not shipped as loose files.
struct ContentArchive {
    /// Nothing when there is no such archive or entry; nothing and a log line when the entry is damaged.
    static std::optional<std::string> ReadEntry(const std::filesystem::path& archive, std::string_view name);
};

}  // namespace game
