#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bake/core/source_error.hpp"

namespace bake {

struct SourceLine {
    std::string text;
    SourceLocation where;
};

/// The whole file. Throws a `SourceError` when it cannot be read.
std::string ReadSource(const std::filesystem::path& path);

/// The file's lines, without the blank ones and those that begin with '#'.
std::vector<SourceLine> ReadLines(const std::filesystem::path& path);

/// The files in and below `folder` with the extension (any, when empty), sorted. A missing folder has none.
std::vector<std::filesystem::path> ListSources(const std::filesystem::path& folder,
                                               std::string_view extension = {});

/// Writes a file of the bundle, making its folders. An interrupted bake never leaves half a file.
void WriteOutput(const std::filesystem::path& path, std::string_view bytes);

}  // namespace bake
