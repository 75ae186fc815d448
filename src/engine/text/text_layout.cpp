/*
 * Turns a text into a row of glyph pointers and those into pen positions. SetText has to run
 * first, since both arrangements read the font and glyphs it stored; after that the same glyphs
 * can be arranged repeatedly. ArrangeBox goes line by line: FindNextLine picks where the following
 * line starts, GetLineOffset shifts the current one and PlaceLine appends its glyphs to the
 * result.
 */
#include "engine/text/text_layout.hpp"

#include <algorithm>

#include "base/line_breaking.hpp"
#include "base/utf8.hpp"
#include "engine/content/bitmap_font_file.hpp"

namespace engine {

void TextLayout::SetText(const BitmapFontFile& font, std::string_view text, bool keepLineFeeds,
                         std::u32string_view excluded) {
    font_ = &font;
    glyphs_.clear();
    while (!text.empty()) {
        char32_t character = TakeCodePoint(text);
        // Dropped in either mode, so a CR LF pair counts as one line feed.
        if (character == U'\r') continue;
        if (character == U'\n') {
            if (keepLineFeeds) {
                glyphs_.push_back(nullptr);
                continue;
            }
            character = U' ';
        }
        // Checked after the replacement above, so excluding the space also drops the line feeds
        // that became spaces.
        if (excluded.find(character) != std::u32string_view::npos) continue;
        if (const FontChar* glyph = font.FindChar(character)) glyphs_.push_back(glyph);
    }
}

void TextLayout::ArrangeLine() {
    placed_.clear();
    size_ = Vector2(PlaceLine(0, glyphs_.size(), {0, 0}), font_->GetCommon().lineHeight);
}

void TextLayout::ArrangeBox(float width, int lineSpacing, TextAlignment alignment) {
    placed_.clear();
    const int lineHeight = font_->GetCommon().lineHeight;
    int top = 0;
    float longestLine = 0;
    for (std::size_t start = 0;; top += lineHeight + lineSpacing) {
        const std::size_t next = FindNextLine(start, width);
        const std::size_t end = next == kLastLine ? glyphs_.size() : next;
        const float left = GetLineOffset(start, end, width, alignment);
        longestLine = std::max(longestLine, PlaceLine(start, end, Vector2(left, top)) - left);
        if (next == kLastLine) break;
        start = next;
    }
    // Lines with no box to align in start at the origin only when they are aligned to the near edge.
    const bool sizedByText = width == 0 && alignment == TextAlignment::Near;
    // `top` is still that of the last line: three lines of height 20 with a spacing of 4 end at
    // 48, giving a height of 68. An empty text is one line high, and a line feed at the end adds
    // an empty line.
    size_ = Vector2(sizedByText ? longestLine : width, top + lineHeight);
}

std::size_t TextLayout::FindNextLine(std::size_t start, float width) const {
    int lineWidth = 0;
    for (std::size_t i = start; i < glyphs_.size(); ++i) {
        if (!glyphs_[i]) return i + 1;
        lineWidth += GetKerningBefore(i, start) + GetExtent(i, glyphs_.size());
        // A line always keeps its first glyph, however wide.
        if (i > start && width != 0 && static_cast<float>(lineWidth) > width) return FindBreak(start, i);
    }
    return kLastLine;
}

// Walks back from the glyph that did not fit. A space stays at the end of its line, so with "ab
// cd" overflowing at the d and no break allowed inside "cd", the next line starts at 3, the c.
// Without any break the word is cut at `overflowing`. The caller passes an index above `start`, so
// the result is above it too and ArrangeBox always moves on.
std::size_t TextLayout::FindBreak(std::size_t start, std::size_t overflowing) const {
    const auto characterAt = [this](std::size_t index) { return static_cast<char32_t>(glyphs_[index]->id); };
    for (std::size_t i = overflowing;; --i) {
        if (characterAt(i) == U' ') return i + 1;
        if (i == start) return overflowing;
        if (CanBreakBetween(characterAt(i - 1), characterAt(i))) return i;
    }
}

float TextLayout::GetLineOffset(std::size_t start, std::size_t end, float width,
                                TextAlignment alignment) const {
    if (alignment == TextAlignment::Near) return 0;

    int lineWidth = 0;
    for (std::size_t i = start; i < end; ++i) {
        // Passing `end` measures the last glyph of a wrapped line by its ink; before a line feed
        // it is still the advance, because the null entry follows it.
        if (glyphs_[i]) lineWidth += GetKerningBefore(i, start) + GetExtent(i, end);
    }
    const float spare = width - static_cast<float>(lineWidth);
    // A centred line starts on a whole unit.
    return alignment == TextAlignment::Far ? spare : static_cast<float>(static_cast<int>(spare) / 2);
}

float TextLayout::PlaceLine(std::size_t start, std::size_t end, Vector2 pen) {
    for (std::size_t i = start; i < end; ++i) {
        if (!glyphs_[i]) continue;
        pen.x += static_cast<float>(GetKerningBefore(i, start));
        placed_.push_back({glyphs_[i], pen});
        pen.x += static_cast<float>(GetExtent(i, glyphs_.size()));
    }
    return pen.x;
}

int TextLayout::GetKerningBefore(std::size_t index, std::size_t lineStart) const {
    // The first glyph of a line gets no kerning against the one that closed the line before.
    return index > lineStart ? font_->GetKerning(*glyphs_[index - 1], *glyphs_[index]) : 0;
}

int TextLayout::GetExtent(std::size_t index, std::size_t end) const {
    const FontChar& glyph = *glyphs_[index];
    return index + 1 < end ? glyph.xAdvance : glyph.xOffset + glyph.width;
}

}  // namespace engine
