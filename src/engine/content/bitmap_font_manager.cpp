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

std::shared_ptr<const BitmapFont> LoadFont(const std::string& key) {
    const bool alternative =
        EngineServices::LocalizationManager->GetCurrentFontFlag() == FontSet::Alternative;
    const std::string folder = alternative ? format::font::kAlternativeFolder : format::font::kDefaultFolder;

    std::shared_ptr<const BitmapFont> font;
    ContentFiles::ReadXml(folder + key + format::font::kSuffix, [&](pugi::xml_node root) {
        BitmapFontFile file = BitmapFontFile::Load(root);
        if (file.GetPages().empty()) throw std::invalid_argument("the font has no page");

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
    const std::string key = ToLower(name);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) found = fonts_.emplace(key, LoadFont(key)).first;
    return found->second;
}

}  // namespace engine
