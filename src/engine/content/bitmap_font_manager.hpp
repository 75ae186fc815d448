#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/bitmap_font.hpp"
#include "engine/prelude.hpp"
#include "engine/text/language_info.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

/// Loads bitmap fonts by name, from the font set that has the current language's glyphs.
class BitmapFontManager : public GameComponent {
public:
    explicit BitmapFontManager(Game& game);

    /// The name is in any case. Never null: throws `ContentLoadError`.
    std::shared_ptr<const BitmapFont> GetFont(std::string_view name);
    /// The same from the given set, whatever the language.
    std::shared_ptr<const BitmapFont> GetFont(std::string_view name, FontSet set);
    /// Null where the set has no such font.
    std::shared_ptr<const BitmapFont> FindFont(std::string_view name, FontSet set);

    /// Fonts are read again when next asked for. Those in use, and their pages, stay as they are.
    void ClearCache() { fonts_.clear(); }

    void Dispose() override { ClearCache(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> fonts_;
};

}  // namespace engine
