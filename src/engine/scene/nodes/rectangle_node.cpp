/*
 * Draws a filled or outlined rectangle from the shared white texture, coloured by the node's tint.
 * SetSize hands the size to the local rectangle through Relayout, and Draw reads it back from
 * there in whole units. A fill is a single bar and an outline is four, all of them with the node's
 * rotation, anchor offset and scale.
 */
#include "engine/scene/nodes/rectangle_node.hpp"

#include "engine/core/engine_services.hpp"
#include "engine/scene/draw_context.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {

RectangleNode::RectangleNode(Color color, int lineWidth) : lineWidth_(lineWidth) {
    TintedNode::SetColor(color);
}

const Texture2D* RectangleNode::GetPixelTexture() {
    // Null before the graphics utility exists, in which case Draw leaves the rectangle out.
    return EngineServices::GraphicsUtility ? EngineServices::GraphicsUtility->GetWhiteTexture().get()
                                           : nullptr;
}

void RectangleNode::SetSize(float width, float height) {
    size_ = {width, height};
    Relayout();
}

void RectangleNode::Draw(DrawContext& context) {
    const Texture2D* pixel = GetPixelTexture();
    if (!pixel || GetAlpha() == 0) return;

    const auto drawBar = [&](int x, int y, int width, int height) {
        context.spriteBatch->Draw(*pixel, GetWorldPosition() + Vector2(x, y), Rectangle{0, 0, width, height},
                                  GetTint(), GetWorldRotation(), GetAnchorOffset(), GetWorldScale());
    };
    const int width = static_cast<int>(GetLocalRectangle().GetWidth());
    const int height = static_cast<int>(GetLocalRectangle().GetHeight());
    if (lineWidth_ < 1) {
        drawBar(0, 0, width, height);
        return;
    }
    // The side bars take the full height and the other two only the space between, so no corner is
    // blended twice under a translucent tint. With width 10 and line width 2, the sides lie at x 0
    // and 8, and the inner bars run 6 units from x 2.
    const int innerWidth = width - 2 * lineWidth_;
    drawBar(0, 0, lineWidth_, height);
    drawBar(width - lineWidth_, 0, lineWidth_, height);
    drawBar(lineWidth_, 0, innerWidth, lineWidth_);
    drawBar(lineWidth_, height - lineWidth_, innerWidth, lineWidth_);
}

}  // namespace engine
