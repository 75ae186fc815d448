/*
 * Maps content paths to places on disk and reads the files as text, streams, XML or JSON. Each
 * path goes through Resolve, which joins it to the content root, before Bundle opens or tests the
 * file. ReadXml and ReadJson hand their parsing and the caller's callback as one function to
 * ReadNamingTheFile, so errors from either are wrapped alike.
 */
#include "engine/content/content_files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <stdexcept>

#include "base/data_folder.hpp"
#include "engine/core/engine_services.hpp"
#include "framework/content/content_load_error.hpp"
#include "framework/files/bundle.hpp"
#include "framework/game/game.hpp"

namespace engine {
namespace {

void ReadNamingTheFile(std::string_view path, const std::function<void(const std::string& text)>& read) {
    try {
        read(ContentFiles::ReadAll(path));
    } catch (const std::exception& error) {
        // A failure of the file itself names it already.
        const std::filesystem::path file = ContentFiles::Resolve(path);
        if (std::string_view(error.what()).starts_with(file.string())) throw;
        throw ContentLoadError(file, error.what());
    }
}

}  // namespace

std::filesystem::path ContentFiles::GetDocumentsFolder() {
    return DataFolder::Get();
}

// Without a game, a temporary ContentManager supplies its default root; root is a copy because
// that manager is gone after the statement.
std::filesystem::path ContentFiles::Resolve(std::string_view path) {
    // Tools read content without a game.
    const std::filesystem::path root = EngineServices::Game
                                           ? EngineServices::Game->GetContent().GetRootDirectory()
                                           : ContentManager().GetRootDirectory();
    return Bundle::Resolve(root / path);
}

bool ContentFiles::Exists(std::string_view path) {
    return Bundle::Exists(Resolve(path));
}

std::unique_ptr<std::istream> ContentFiles::OpenSeekable(std::string_view path) {
    if (!Exists(path)) return nullptr;
    return std::make_unique<std::ifstream>(Bundle::OpenStream(Resolve(path)));
}

std::string ContentFiles::ReadAll(std::string_view path) {
    return Bundle::ReadAll(Resolve(path));
}

void ContentFiles::ReadXml(std::string_view path, const std::function<void(pugi::xml_node)>& read) {
    ReadNamingTheFile(path, [&read](const std::string& text) {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        if (!result) {
            const std::string_view parsed =
                std::string_view(text).substr(0, static_cast<size_t>(result.offset));
            throw std::runtime_error(
                fmt::format("line {}: {}", std::ranges::count(parsed, '\n') + 1, result.description()));
        }
        // The document owns the nodes and dies after this call, so the callback must copy whatever
        // it wants to keep.
        read(document.document_element());
    });
}

void ContentFiles::ReadJson(std::string_view path, const std::function<void(const Json&)>& read) {
    ReadNamingTheFile(path, [&read](const std::string& text) {
        std::string error;
        const std::optional<Json> root = ParseJson(text, &error);
        if (!root) throw std::runtime_error(error);
        read(*root);
    });
}

std::string_view ContentFiles::WithoutExtension(std::string_view fileName) {
    // Without a dot rfind gives npos, which substr takes as the whole length. The result is a view
    // into the caller's characters.
    return fileName.substr(0, fileName.rfind('.'));
}

}  // namespace engine
