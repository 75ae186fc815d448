// The half of GameManager that reads levels and templates.

#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "base/calendar.hpp"
#include "base/log.hpp"
#include "engine/content/content_files.hpp"
#include "engine/core/debug_assert.hpp"
#include "framework/content/content_load_error.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/level/content_archive.hpp"
#include "game/core/level/level_reader.hpp"
#include "game/core/level/sprite_sheet_loader.hpp"

namespace game {
namespace {

/// Hands a content file's text to `parse`, and puts the file's name in front of whatever goes wrong.
void ParseContentFile(GameManager& manager, const std::string& path,
                      const std::function<void(const std::string&)>& parse) {
    // Read outside the try block, so the "is missing" error cannot be caught below and given the
    // path twice.
    const std::optional<std::string> text = manager.ReadContentFile(path);
    if (!text) throw ContentLoadError(path, "is missing");
    try {
        parse(*text);
    } catch (const std::exception& error) {
        throw ContentLoadError(path, error.what());
    }
}

// Clears the table before reading, so a failed load leaves it empty rather than holding old
// entries. The reader returns something testable that is empty when the root element is the wrong
// one. That case and a parse failure are thrown as plain runtime errors, and ParseContentFile adds
// the path.
template <class Table, class Reader>
void LoadTemplates(GameManager& manager, const char* fileName, Table& table, Reader read) {
    table.Clear();
    const std::string path = fmt::format("{}/{}", level_format::kTemplateFolder, fileName);
    ParseContentFile(manager, path, [&](const std::string& text) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed) throw std::runtime_error(parsed.description());
        // The document dies with this lambda, so what the reader returns must not hold handles
        // into it.
        auto templates = read(document.document_element());
        if (!templates) throw std::runtime_error("the root element is not this file's");
        table.Fill(std::move(*templates));
    });
}

}  // namespace

// Choosing the level already current keeps its loaded data. Any other number empties the lists but
// loads nothing, so LoadCurrentLevel has to follow.
void GameManager::SetCurrentLevel(int level) {
    if (level == currentLevel_) return;
    currentLevel_ = level;
    levelData_.Clear();
}

void GameManager::LoadCurrentLevel() {
    LoadLevelFile(level_format::LevelPath(currentLevel_));
}

// Records the path before loading, so it stays set even when the load throws. Calling LoadLevel
// directly leaves levelPath_ as it was.
void GameManager::LoadLevelFile(std::string path) {
    levelPath_ = std::move(path);
    LoadLevel(levelPath_);
}

void GameManager::LoadLevel(const std::string& path) {
    LogInfo("Loading the level {}", path);
    const Stopwatch stopwatch;
    // LevelReader appends to the lists, so they must be empty first. If parsing throws, whatever
    // was read up to then remains.
    levelData_.Clear();
    ParseContentFile(*this, path, [this](const std::string& text) {
        std::string problem;
        const std::optional<Json> level = ParseJson(text, &problem);
        if (!level) throw std::runtime_error(problem);
        ParseLevel(*level);
    });
    LogInfo("Loaded {} in {:.1f} ms", path, stopwatch.GetElapsed().GetTotalMilliseconds());
}

void GameManager::ParseLevel(const Json& level) {
    LevelReader::Read(level, levelData_);
}

void GameManager::LoadSpriteTemplates() {
    LoadTemplates(*this, level_format::kSpriteTemplateFile, secondaryTemplates_,
                  SpriteSheetLoader::ReadSprites);
}

void GameManager::LoadObjectTemplates() {
    LoadTemplates(*this, level_format::kObjectTemplateFile, objectTemplates_, SpriteSheetLoader::ReadObjects);
}

// A loose file wins over an archive entry of the same name. The manager owns the stream and holds
// one at a time, so a stream that was returned must go through CloseContentFile before the next
// open. Null means neither source had the file, and then there is nothing to close.
std::istream* GameManager::OpenContentFile(std::string_view relativePath) {
    DebugAssert(!contentStream_, "A content file is still open");
    contentStream_ = ContentFiles::OpenSeekable(relativePath);
    if (!contentStream_) {
        auto entry = ContentArchive::ReadEntry(GetContentPath(level_format::kContentArchive), relativePath);
        if (entry) contentStream_ = std::make_unique<std::istringstream>(std::move(*entry));
    }
    return contentStream_.get();
}

void GameManager::CloseContentFile(std::istream* stream) {
    DebugAssert(stream == contentStream_.get(), "That is not the open content file");
    contentStream_.reset();
}

std::optional<std::string> GameManager::ReadContentFile(std::string_view relativePath) {
    std::istream* stream = OpenContentFile(relativePath);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt: inserting no characters only sets the fail
    // bit of `text`.
    text << stream->rdbuf();
    // Closing destroys the stream, so it has to wait until the text is copied.
    CloseContentFile(stream);
    return std::move(text).str();
}

std::filesystem::path GameManager::GetContentPath(std::string_view fileName) {
    return ContentFiles::Resolve(fileName);
}

}  // namespace game
