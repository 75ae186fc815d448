#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace framework {

/// A bundled file is missing or broken. The message names the file.
class ContentLoadError : public std::runtime_error {
public:
    ContentLoadError(const std::filesystem::path& file, const std::string& problem)
        : std::runtime_error(file.string() + ": " + problem) {}
};

}  // namespace framework
