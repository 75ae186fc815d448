/*
 * Converts between UTF-8, UTF-16 and code points. Decoding goes through TakeCodePoint, which
 * removes at least one byte per call, so the loops over it end on any input. Encoding goes through
 * AppendUtf8.
 */
#include "base/utf8.hpp"

#include <bit>

namespace base {
namespace {

// Surrogates, 0xD800 to 0xDFFF, are not characters in their own right.
bool IsScalarValue(char32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

std::size_t GetEncodedLength(char32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

}  // namespace

char32_t TakeCodePoint(std::string_view& text) {
    const std::string_view bytes = text;
    const auto lead = static_cast<unsigned char>(bytes.front());
    // Only the lead byte is removed up front, so after an error decoding resumes at the very next
    // byte.
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The leading one bits give the length: 0xE2 is 11100010, so three bytes. A stray continuation
    // byte gives 1 and is refused.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length < 2 || length > 4 || length > bytes.size()) return kReplacementCharacter;
    // Keeps the payload bits of the lead. E2 82 AC starts with 2 and grows to 0x82, then 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (const char next : bytes.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80) return kReplacementCharacter;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    // Refuses overlong forms as well: C0 80 decodes to 0, which needs one byte, not two.
    if (!IsScalarValue(codePoint) || GetEncodedLength(codePoint) != length) return kReplacementCharacter;
    text.remove_prefix(length - 1);
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (!IsScalarValue(codePoint)) codePoint = kReplacementCharacter;
    const auto length = static_cast<int>(GetEncodedLength(codePoint));
    // The cast to `char` below keeps the low byte: 0xFF00 >> 3 is 0x1FE0, which leaves the mark
    // 0xE0.
    const unsigned leadMark = length == 1 ? 0 : 0xFF00 >> length;
    text += static_cast<char>(leadMark | codePoint >> (6 * (length - 1)));
    // `shift` must be signed: for a single byte it starts at -6 and the loop is skipped.
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) {
        text += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    while (!text.empty()) result += TakeCodePoint(text);
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t codePoint : text) AppendUtf8(result, codePoint);
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    while (!text.empty()) {
        const char32_t codePoint = TakeCodePoint(text);
        if (codePoint < 0x10000) {
            result += static_cast<char16_t>(codePoint);
        } else {
            // 0x1F600 becomes 0xD83D 0xDE00. The low half needs no subtraction, as 0x10000 has no
            // bits among the lowest ten.
            result += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            result += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        }
    }
    return result;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) TakeCodePoint(text);
    return count;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) TakeCodePoint(rest);
    // Measured by the bytes consumed, so a valid character is never cut; an invalid byte counts as
    // one character and stays as it is.
    return text.substr(0, text.size() - rest.size());
}

std::string SanitizeUtf8(std::string_view text) {
    return EncodeUtf8(DecodeUtf8(text));
}

}  // namespace base
