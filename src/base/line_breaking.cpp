/*
 * Decides where text may wrap and finds a narrower box that needs no more height. `OneWordPerLine`
 * handles spaces itself and asks `CanBreakBetween` about each other pair of neighbours.
 * `BalanceLines` never looks at characters: it only compares the heights its callback reports.
 */
#include "base/line_breaking.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/utf8.hpp"

namespace base {
namespace {

struct CharacterRange {
    char32_t first;
    char32_t last;
};

// Hangul syllables lie in none of these ranges, which is why Korean breaks only at spaces.
constexpr CharacterRange kScriptsWithoutSpaces[] = {
    {0x2E80, 0x312F},    // radicals, punctuation, kana, bopomofo
    {0x31F0, 0x9FFF},    // kana extensions and ideographs
    {0xF900, 0xFAFF},    // compatibility ideographs
    {0xFF01, 0xFF9F},    // full-width and half-width forms
    {0x20000, 0x3FFFF},  // rare ideographs
};

constexpr std::u32string_view kNeverStartsLine =
    U" !%),.:;?]}’”…‥、。々〉》」』】〕〜・ー！％），．：；？］｝～"
    U"ぁぃぅぇぉっゃゅょゎゝゞァィゥェォッャュョヮヵヶヽヾ";
constexpr std::u32string_view kNeverEndsLine = U"$([{‘“〈《「『【〔（［｛￥";

bool IsWrittenWithoutSpaces(char32_t character) {
    return std::ranges::any_of(kScriptsWithoutSpaces, [character](const CharacterRange& range) {
        return character >= range.first && character <= range.last;
    });
}

bool Contains(std::u32string_view characters, char32_t character) {
    return characters.find(character) != std::u32string_view::npos;
}

}  // namespace

bool CanBreakBetween(char32_t before, char32_t after) {
    // One side is enough: a Latin letter next to an ideograph may be parted from it.
    if (!IsWrittenWithoutSpaces(before) && !IsWrittenWithoutSpaces(after)) return false;
    return !Contains(kNeverStartsLine, after) && !Contains(kNeverEndsLine, before);
}

std::string OneWordPerLine(std::string_view text) {
    const std::u32string characters = DecodeUtf8(text);
    std::string lines;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A space has already become a line feed, so a break after it would add an empty line. A
        // break before it is ruled out by the space in `kNeverStartsLine`.
        if (i > 0 && characters[i - 1] != U' ' && CanBreakBetween(characters[i - 1], characters[i]))
            lines += '\n';
        AppendUtf8(lines, characters[i] == U' ' ? U'\n' : characters[i]);
    }
    return lines;
}

float BalanceLines(const std::function<float(float width)>& heightAt, float width, float height,
                   float narrowest) {
    float fits = width;
    // Counts as too narrow without being measured: for `narrowest` 100 and `width` 200 it is 99,
    // so 100 can still be the answer. If `width` is below `narrowest`, the gap is 1, the loop is
    // skipped and `width` comes back.
    float tooNarrow = std::min(narrowest, width) - 1;
    while (fits - tooNarrow > 1) {
        const float middle = std::floor((fits + tooNarrow) / 2);
        (heightAt(middle) <= height ? fits : tooNarrow) = middle;
    }
    return fits;
}

}  // namespace base
