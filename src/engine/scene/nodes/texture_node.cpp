#include "engine/scene/nodes/texture_node.hpp"

#include <utility>

#include "engine/scene/draw_context.hpp"
#include "framework/graphics/sprite_batch.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace engine {
namespace {

/// Large enough to be in view wherever the camera is.
constexpr float kSideUnits = 2147483648.0f;
/// Drawn beyond the visible area on every side, to make up for truncating it to whole units.
constexpr int kMarginUnits = 1;

}  // namespace

void TextureNode::SetTexture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    Relayout();
}

void TextureNode::Draw(DrawContext& context) {
    if (!texture_) return;

    const RectangleF& area = context.visibleArea;
    const int left = static_cast<int>(area.left);
    const int top = static_cast<int>(area.top);
    const Rectangle source{left % texture_->GetWidth(), top % texture_->GetHeight(),
                           static_cast<int>(area.GetWidth() + 2 * kMarginUnits),
                           static_cast<int>(area.GetHeight() + 2 * kMarginUnits)};
    context.spriteBatch->Draw(*texture_, Vector2(left - kMarginUnits, top - kMarginUnits), source, GetTint());
}

void TextureNode::Relayout() {
    SetLocalSize(Vector2(texture_ ? kSideUnits : 0));
}

}  // namespace engine
