#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace framework {

/// The read-only files that ship with the game, in `share/brellivantor` beside the executable's folder.
/// Paths are relative to that folder ("content/levels/1.json"); an absolute path stands for itself.
class Bundle {
public:
    static const std::filesystem::path& GetRoot();
    /// For tests and tools. An empty path goes back to the installed bundle.
    static void SetRoot(std::filesystem::path root);

    static std::filesystem::path Resolve(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    /// A seekable binary stream. Throws ContentLoadError.
    static std::ifstream OpenStream(const std::filesystem::path& path);
    /// Throws ContentLoadError.
    static std::string ReadAll(const std::filesystem::path& path);
};

}  // namespace framework
