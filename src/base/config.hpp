#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/strings.hpp"

namespace base {

/// The settings of the `--config` file: server addresses, keys and remote-configuration values.
/// The file has one `name = value` on a line; lines that start with `#` are comments.
class Config {
public:
    /// What the game runs with. Empty unless start-up or a test assigns to it, before any thread starts.
    static Config& Current();

    /// Both throw `std::runtime_error`, naming the file and the line.
    static Config Load(const std::filesystem::path& file);
    static Config Parse(std::string_view text, std::string_view fileName);

    /// A setting may be present and empty.
    std::optional<std::string> Find(std::string_view name) const;
    std::string Get(std::string_view name, std::string_view fallback) const;

    /// The settings whose names start with `prefix`, by the rest of their names.
    SortedStringMap<std::string> GetGroup(std::string_view prefix) const;

    void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

private:
    SortedStringMap<std::string> values_;
};

}  // namespace base
