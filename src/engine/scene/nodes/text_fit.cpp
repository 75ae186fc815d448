/*
 * Finds the scale and box that fit a text into a room, by measuring throwaway text nodes. It first
 * shrinks the text without wrapping, then tries wrapped layouts from the largest scale down and
 * takes the first that is low enough. If none beats plain shrinking, the unwrapped result stands.
 */
#include "engine/scene/nodes/text_fit.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/line_breaking.hpp"
#include "engine/scene/nodes/text_node.hpp"

namespace engine {
namespace {

constexpr float kScaleStep = 0.04f;
constexpr float kSmallestWrappedScale = 0.3f;
/// Wrapping adds up advances, which can come to a little more than the measured ink.
constexpr float kWrapSlack = 2;

Vector2 Measure(TextNode& probe, float width) {
    probe.SetAlignment(TextAlignment::Near, TextAlignment::Near);
    probe.SetBoxSize(width, 0);
    return probe.MeasureText();
}

}  // namespace

TextFit FitText(const TextNode& node, Vector2 room) {
    TextNode probe(node.GetFont(), node.GetText());
    probe.SetLineSpacing(node.GetLineSpacing());
    const Vector2 natural = Measure(probe, 0);

    TextFit unwrapped{1, natural};
    // A text of 200 by 20 in a room of 100 by 40 gets 0.5 from its width.
    if (room.x > 0 && natural.x > room.x) unwrapped.scale = room.x / natural.x;
    if (room.y > 0 && natural.y > room.y) unwrapped.scale = std::min(unwrapped.scale, room.y / natural.y);
    if (unwrapped.scale == 1 || room.x <= 0 || room.y <= 0) return unwrapped;

    TextNode words(node.GetFont(), OneWordPerLine(node.GetText()));
    const float longestWord = Measure(words, 0).x + kWrapSlack;
    // Wrapping is worth it only at a larger scale than plain shrinking gives.
    const float smallest = std::max(unwrapped.scale, kSmallestWrappedScale);
    for (float scale = std::min(1.0f, room.x / longestWord); scale > smallest; scale -= kScaleStep) {
        // The layout is done before scaling, so a room of 100 at scale 0.5 holds lines of 200.
        const float width = std::floor(room.x / scale);
        const float height = Measure(probe, width).y;
        if (height * scale <= room.y) {
            const auto heightAt = [&probe](float narrower) { return Measure(probe, narrower).y; };
            return {scale, {BalanceLines(heightAt, width, height, longestWord), height}};
        }
    }
    return unwrapped;
}

}  // namespace engine
