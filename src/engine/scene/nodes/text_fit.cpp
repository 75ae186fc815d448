#include "engine/scene/nodes/text_fit.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/utf8.hpp"
#include "engine/scene/nodes/text_node.hpp"

namespace engine {
namespace {

constexpr float kScaleStep = 0.04f;
constexpr float kSmallestWrappedScale = 0.3f;
/// Wrapping adds up advances, which can come to a little more than the measured ink.
constexpr float kWrapSlack = 2;
/// From here on are the scripts that break between any two characters.
constexpr char32_t kFirstIdeographic = 0x2E80;

/// The text with a line feed wherever a line may end, so that its width is that of its longest word.
std::string OneWordPerLine(std::string_view text) {
    std::string lines;
    for (const char32_t character : DecodeUtf8(text)) {
        AppendUtf8(lines, character == U' ' ? U'\n' : character);
        if (character >= kFirstIdeographic) lines += '\n';
    }
    return lines;
}

Vector2 Measure(TextNode& probe, float width) {
    probe.SetAlignment(TextAlignment::Near, TextAlignment::Near);
    probe.SetBoxSize(width, 0);
    return probe.MeasureText();
}

/// The narrowest width, down to `narrowest`, at which the text is no taller than `height`, as it is at
/// `width`. Filling each line greedily can leave a word alone on the last one; the narrower box shares the
/// words out evenly between the same lines.
float Balance(TextNode& probe, float width, float height, float narrowest) {
    float fits = width;
    float tooNarrow = std::min(narrowest, width) - 1;
    while (fits - tooNarrow > 1) {
        const float middle = std::floor((fits + tooNarrow) / 2);
        (Measure(probe, middle).y <= height ? fits : tooNarrow) = middle;
    }
    return fits;
}

}  // namespace

TextFit FitText(const TextNode& node, Vector2 room) {
    TextNode probe(node.GetFont(), node.GetText());
    probe.SetLineSpacing(node.GetLineSpacing());
    const Vector2 natural = Measure(probe, 0);

    TextFit unwrapped{1, natural};
    if (room.x > 0 && natural.x > room.x) unwrapped.scale = room.x / natural.x;
    if (room.y > 0 && natural.y > room.y) unwrapped.scale = std::min(unwrapped.scale, room.y / natural.y);
    if (unwrapped.scale == 1 || room.x <= 0 || room.y <= 0) return unwrapped;

    TextNode words(node.GetFont(), OneWordPerLine(node.GetText()));
    const float longestWord = Measure(words, 0).x + kWrapSlack;
    const float smallest = std::max(unwrapped.scale, kSmallestWrappedScale);
    for (float scale = std::min(1.0f, room.x / longestWord); scale > smallest; scale -= kScaleStep) {
        const float width = std::floor(room.x / scale);
        const float height = Measure(probe, width).y;
        if (height * scale <= room.y) return {scale, {Balance(probe, width, height, longestWord), height}};
    }
    return unwrapped;
}

}  // namespace engine
