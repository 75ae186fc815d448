#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace base {

/// Line breaking, the same for every text the game shows, whoever draws it.
///
/// A line may end at a space. Chinese and Japanese are written without spaces and break almost anywhere,
/// except before closing punctuation or small kana and after an opening bracket. Other scripts, Korean too,
/// break only at spaces. A word wider than its whole line is the one exception: it is cut where it overflows.

/// Whether a line may break between two neighbouring characters that have no space between them.
bool CanBreakBetween(char32_t before, char32_t after);

/// The text with a line feed wherever a line may end, so that laid out it is as wide as its longest piece
/// that no line may break.
std::string OneWordPerLine(std::string_view text);

/// The narrowest width, down to `narrowest`, at which a text is no taller than `height`, as it is at `width`;
/// `heightAt` lays the text out at a width and tells its height. Filling each line greedily can leave a word
/// alone on the last one; the narrower box shares the words out evenly between the same lines.
float BalanceLines(const std::function<float(float width)>& heightAt, float width, float height,
                   float narrowest);

}  // namespace base
