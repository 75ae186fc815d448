#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

/// Stands for each byte that is not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Removes the first character from `text`, which must not be empty, and returns it.
char32_t TakeCodePoint(std::string_view& text);

void AppendUtf8(std::string& text, char32_t codePoint);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::u16string ToUtf16(std::string_view text);

std::size_t CountCodePoints(std::string_view text);

/// The first `count` characters, or all there are.
std::string_view FirstCodePoints(std::string_view text, std::size_t count);

/// The same text with every invalid byte replaced.
std::string SanitizeUtf8(std::string_view text);

}  // namespace base
