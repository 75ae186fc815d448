#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace framework {

/// The player's own files, in the data folder. A name that would lead out of the folder throws
/// std::invalid_argument; a file that cannot be opened, or that is a link or not a regular file, throws
/// std::runtime_error. Streams are binary, and new files are readable by their owner alone.
/// Files that must survive a crash are better written with base's atomic write, to GetPath(name).
class PrivateStore {
public:
    static std::filesystem::path GetPath(std::string_view name);
    static bool Exists(std::string_view name);
    static std::ifstream Open(std::string_view name);
    /// Empties a file that exists.
    static std::ofstream Create(std::string_view name);
    static std::ofstream Append(std::string_view name);
    /// False when there was no such file or it could not be removed.
    static bool Delete(std::string_view name);
};

}  // namespace framework
