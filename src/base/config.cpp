/*
 * Reads settings from text into a sorted map and looks them up by name or by prefix. Loading only
 * adds file reading to parsing, and a malformed line fails the whole load.
 */
#include "base/config.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "base/files.hpp"

namespace base {

Config& Config::Current() {
    static Config current;
    return current;
}

Config Config::Load(const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    if (!text) throw std::runtime_error(fmt::format("Cannot read the configuration file {}", file.string()));
    return Parse(*text, file.string());
}

Config Config::Parse(std::string_view text, std::string_view fileName) {
    Config config;
    int number = 0;
    for (const std::string_view rawLine : Split(text, "\n")) {
        ++number;
        const std::string_view line = Trim(rawLine);
        // Tested after trimming, so an indented `#` also starts a comment.
        if (line.empty() || line.starts_with('#')) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            throw std::runtime_error(fmt::format("{}:{}: expected name = value", fileName, number));
        }
        // Only the first `=` divides: `a = b=c` sets `a` to `b=c`. A repeated name keeps its last
        // value.
        config.Set(std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))));
    }
    return config;
}

std::optional<std::string> Config::Find(std::string_view name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string Config::Get(std::string_view name, std::string_view fallback) const {
    // The fallback is for absent names; a present but empty setting gives an empty string.
    return Find(name).value_or(std::string(fallback));
}

SortedStringMap<std::string> Config::GetGroup(std::string_view prefix) const {
    SortedStringMap<std::string> group;
    for (const auto& [name, value] : values_) {
        // With the prefix `ads.`, `ads.key` is listed as `key`.
        if (name.starts_with(prefix)) group.emplace(name.substr(prefix.size()), value);
    }
    return group;
}

}  // namespace base
