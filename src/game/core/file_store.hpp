#pragma once

#include <filesystem>
#include <istream>
#include <memory>

#include "framework/files/private_store.hpp"
#include "game/prelude.hpp"

namespace game {

/// Where the game's files are: the bundle's content, and the player's own.
class FileStore {
public:
    /// Sets the content root to the bundle's. Call it before any content is read.
    static void Initialize();
    static const std::filesystem::path& GetContentRoot();
    static void SetContentRoot(std::filesystem::path root);

    /// Whether the bundle has a file at that full path.
    static bool Exists(const std::filesystem::path& path);
    /// A seekable stream over a bundle file, or null when there is none. A file that cannot seek
    /// is copied into the private store, once for each run.
    static std::unique_ptr<std::istream> OpenSeekable(const std::filesystem::path& path);

    static PrivateStore GetStore() { return {}; }
};

}  // namespace game
