/*
 * Finds bitmap fonts by lower-cased name in the folder of a font set and keeps those it has
 * loaded. GetFont without a set asks the localization manager for one, then follows the path of
 * the other GetFont, which calls LoadFont on a miss. The cache key is folder plus name, so one
 * font name can have an entry for each set.
 */
#include "engine/content/bitmap_font_manager.hpp"

#include <pugixml.hpp>
#include <stdexcept>
#include <utility>

#include "base/strings.hpp"
#include "engine/content/content_files.hpp"
#include "engine/content/content_format.hpp"
#include "engine/content/content_scope.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"

namespace engine {
namespace {

std::string FolderOf(FontSet set) {
    return set == FontSet::Alternative ? format::font::kAlternativeFolder : format::font::kDefaultFolder;
}

std::shared_ptr<const BitmapFont> LoadFont(const std::string& folder, const std::string& key) {
    std::shared_ptr<const BitmapFont> font;
    ContentFiles::ReadXml(folder + key + format::font::kSuffix, [&](pugi::xml_node root) {
        BitmapFontFile file = BitmapFontFile::Load(root);
        // front() below needs a page. ReadXml turns this exception into one that names the font
        // file.
        if (file.GetPages().empty()) throw std::invalid_argument("the font has no page");

        // The name has to be copied out before file is moved from. A page "menu_0.png" in
        // "fonts/default/" loads the texture "fonts/default/menu_0".
        const std::string page(ContentFiles::WithoutExtension(file.GetPages().front().file));
        font = std::make_shared<BitmapFont>(std::move(file),
                                            EngineServices::ContentScope->LoadTexture(folder + page));
    });
    return font;
}

}  // namespace

BitmapFontManager::BitmapFontManager(Game& game) : GameComponent(game) {
    SetEnabled(false);
}

std::shared_ptr<const BitmapFont> BitmapFontManager::GetFont(std::string_view name) {
    return GetFont(name, EngineServices::LocalizationManager->GetCurrentFontFlag());
}

std::shared_ptr<const BitmapFont> BitmapFontManager::GetFont(std::string_view name, FontSet set) {
    const std::string folder = FolderOf(set);
    const std::string key = ToLower(name);
    auto found = fonts_.find(folder + key);
    // When LoadFont throws, nothing is added, so the next call tries the file again.
    if (found == fonts_.end()) found = fonts_.emplace(folder + key, LoadFont(folder, key)).first;
    return found->second;
}

std::shared_ptr<const BitmapFont> BitmapFontManager::FindFont(std::string_view name, FontSet set) {
    const std::string key = ToLower(name);
    // A cached font needs no look at the disk. A file that exists but cannot be read as a font
    // still throws, from GetFont.
    if (!fonts_.contains(FolderOf(set) + key) &&
        !ContentFiles::Exists(FolderOf(set) + key + format::font::kSuffix))
        return nullptr;
    return GetFont(name, set);
}

}  // namespace engine
