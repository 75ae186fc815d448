/*
 * Decides on line breaks from two neighbouring characters alone, using a table of scripts and two
 * lists of forbidden positions.
 */
#include "engine/text/line_breaking.hpp"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

struct CharacterRange {
    char32_t first;
    char32_t last;
};

// Both ends of a range belong to it. Hangul syllables lie outside all of them.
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

// One character from these scripts is enough, so a break fits between "日" and "a" but not between
// "a" and "b". The lists then forbid one before "。" or after "「".
bool CanBreakBetween(char32_t before, char32_t after) {
    if (!IsWrittenWithoutSpaces(before) && !IsWrittenWithoutSpaces(after)) return false;
    return !Contains(kNeverStartsLine, after) && !Contains(kNeverEndsLine, before);
}

}  // namespace engine
