#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/prelude.hpp"
#include "engine/text/text_alignment.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

class BitmapFontFile;
struct FontChar;

/// Turns a text into glyphs and places them: on one line, or wrapped into a box.
/// It keeps its buffers, so laying out another text of similar length allocates nothing.
class TextLayout {
public:
    /// A glyph and its pen position, measured from the top-left corner of the text.
    struct PlacedGlyph {
        const FontChar* glyph;
        Vector2 pen;
    };

    /// Looks up the glyphs of a UTF-8 text. Characters that the font lacks or that are excluded are skipped.
    /// A line feed starts a new line if `keepLineFeeds` is set and is a space otherwise. The font must
    /// outlive the layout, or the next call.
    void SetText(const BitmapFontFile& font, std::string_view text, bool keepLineFeeds,
                 std::u32string_view excluded);

    /// Places all glyphs on one line.
    void ArrangeLine();

    /// Wraps the glyphs into lines of that width (0 for no wrapping) and aligns each line.
    void ArrangeBox(float width, int lineSpacing, TextAlignment alignment);

    /// The results of the last arrangement.
    const std::vector<PlacedGlyph>& GetGlyphs() const { return placed_; }
    Vector2 GetSize() const { return size_; }

private:
    /// The index at which the line after this one starts, or `kLastLine`.
    std::size_t FindNextLine(std::size_t start, float width) const;
    std::size_t FindBreak(std::size_t start, std::size_t overflowing) const;
    float GetLineOffset(std::size_t start, std::size_t end, float width, TextAlignment alignment) const;
    /// Places the glyphs from `start` up to `end` and returns where the pen ends.
    float PlaceLine(std::size_t start, std::size_t end, Vector2 pen);

    int GetKerningBefore(std::size_t index, std::size_t lineStart) const;
    /// How far a glyph reaches: its advance, or its ink when it is the last one before `end`.
    int GetExtent(std::size_t index, std::size_t end) const;

    static constexpr std::size_t kLastLine = static_cast<std::size_t>(-1);

    const BitmapFontFile* font_ = nullptr;
    /// Null marks a line feed.
    std::vector<const FontChar*> glyphs_;
    std::vector<PlacedGlyph> placed_;
    Vector2 size_{0, 0};
};

}  // namespace engine
