#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "engine/prelude.hpp"
#include "framework/files/private_store.hpp"

namespace pugi {
class xml_node;
}

namespace engine {

/// The files that ship with the game. Paths are relative to the content root: "atlases/menu.xml".
class ContentFiles {
public:
    ContentFiles() = delete;

    /// The player's own files: `ContentFiles::Store::Exists(name)`.
    using Store = PrivateStore;

    /// Where the player's files are.
    static std::filesystem::path GetDocumentsFolder();

    /// Where the file is on disk.
    static std::filesystem::path Resolve(std::string_view path);

    static bool Exists(std::string_view path);

    /// Null when there is no such file.
    static std::unique_ptr<std::istream> OpenSeekable(std::string_view path);

    /// Throws `ContentLoadError`.
    static std::string ReadAll(std::string_view path);

    /// Parses the file and hands its root to `read`. Every failure, of the parse or of `read`, comes out as a
    /// `ContentLoadError` that names the file.
    static void ReadXml(std::string_view path, const std::function<void(pugi::xml_node root)>& read);
    static void ReadJson(std::string_view path, const std::function<void(const Json& root)>& read);

    /// The name cut at its last dot; whole when it has none.
    static std::string_view WithoutExtension(std::string_view fileName);
};

}  // namespace engine
