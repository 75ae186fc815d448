#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/prelude.hpp"
#include "framework/math/rectangle.hpp"

namespace pugi {
class xml_node;
}

namespace engine {

/// How a font was generated.
struct FontInfo {
    std::string face;
    int size = 0;
    int bold = 0;
    int italic = 0;
    std::string charSet;
    int unicode = 0;
    int stretchHeight = 0;
    int smooth = 0;
    int superSampling = 0;
    /// The four numbers in the order written: up, right, down, left.
    Rectangle padding;
    Point spacing;
    int outline = 0;
};

/// What all characters of a font share.
struct FontCommon {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;
    int packed = 0;
    int alphaChannel = 0;
    int redChannel = 0;
    int greenChannel = 0;
    int blueChannel = 0;
};

/// An image of glyphs.
struct FontPage {
    int id = 0;
    std::string file;
};

/// A glyph: its rectangle on the page, where it is drawn from the pen, and how far it moves the pen.
struct FontChar {
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
    int channel = 0;
};

/// What is added to the advance between two characters.
struct FontKerning {
    int first = 0;
    int second = 0;
    int amount = 0;
};

/// A font definition in the BMFont model. Of a character or a pair listed twice, the later one counts.
class BitmapFontFile {
public:
    BitmapFontFile(FontInfo info, FontCommon common, std::vector<FontPage> pages, std::vector<FontChar> chars,
                   std::vector<FontKerning> kernings);

    /// Reads the root element of a BMFont XML document. What is absent stays 0; what is malformed throws.
    static BitmapFontFile Load(pugi::xml_node root);

    const FontInfo& GetInfo() const { return info_; }
    const FontCommon& GetCommon() const { return common_; }
    const std::vector<FontPage>& GetPages() const { return pages_; }
    const std::vector<FontChar>& GetChars() const { return chars_; }
    const std::vector<FontKerning>& GetKernings() const { return kernings_; }

    /// The glyph of a character, or null when the font lacks it.
    const FontChar* FindChar(char32_t character) const;

    /// 0 for a pair that is not listed.
    int GetKerning(const FontChar& first, const FontChar& second) const;

private:
    FontInfo info_;
    FontCommon common_;
    std::vector<FontPage> pages_;
    std::vector<FontChar> chars_;
    std::vector<FontKerning> kernings_;

    std::unordered_map<char32_t, std::size_t> charIndices_;
    /// Built at the first lookup, so that loading a font does not pay for it.
    mutable std::unordered_map<std::uint32_t, int> kerningTable_;
};

}  // namespace engine
