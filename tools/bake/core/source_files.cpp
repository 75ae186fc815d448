/*
 * Reads sources and writes outputs for the bake, reporting a file that cannot be read or written
 * as a SourceError with its path. ReadLines builds on ReadSource and keeps each line's number, so
 * that later errors can point at it. WriteOutput fills a partial file beside the target and then
 * renames it.
 */
#include "bake/core/source_files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/strings.hpp"

namespace bake {

namespace fs = std::filesystem;

std::string ReadSource(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw SourceError({path}, "cannot be read");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::vector<SourceLine> ReadLines(const fs::path& path) {
    std::vector<SourceLine> lines;
    std::istringstream file(ReadSource(path));
    int number = 1;
    // Skipped lines are counted as well, so the numbers match those in an editor.
    for (std::string line; std::getline(file, line); ++number) {
        if (line.ends_with('\r')) line.pop_back();
        if (!base::Trim(line).empty() && !line.starts_with('#')) lines.push_back({line, {path, number}});
    }
    return lines;
}

std::vector<fs::path> ListSources(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const bool wanted = extension.empty() || entry.path().extension() == extension;
        if (wanted && entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::ranges::sort(files);
    return files;
}

// Unlike a save file this is not flushed to the disk: it can be baked again, and a bundle has a thousand
// files.
void WriteOutput(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    const fs::path partial = path.string() + ".partial";
    std::ofstream file(partial, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a late write error, before the
    // rename replaces the old file.
    file.close();
    if (!file) throw SourceError({path}, "cannot be written");
    fs::rename(partial, path);
}

}  // namespace bake
