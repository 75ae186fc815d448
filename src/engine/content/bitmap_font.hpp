#pragma once

#include <memory>
#include <utility>

#include "engine/content/bitmap_font_file.hpp"

namespace framework {
class Texture2D;
}

namespace engine {

/// A loaded font: its definition and the image of its first page, from which all its glyphs are drawn.
class BitmapFont {
public:
    BitmapFont(BitmapFontFile fontFile, std::shared_ptr<Texture2D> texture)
        : fontFile_(std::move(fontFile)), texture_(std::move(texture)) {}

    const BitmapFontFile& GetFontFile() const { return fontFile_; }
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }

private:
    BitmapFontFile fontFile_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
