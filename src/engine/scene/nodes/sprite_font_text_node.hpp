#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/nodes/flippable_node.hpp"

namespace framework {
class SpriteFont;
}

namespace engine {

/// Draws ASCII text with the fixed-width font of the development overlays, centred whatever the anchors.
class SpriteFontTextNode : public FlippableNode {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);

    const std::shared_ptr<SpriteFont>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<SpriteFont> font);

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override;

private:
    std::string text_;
    std::shared_ptr<SpriteFont> font_;
};

}  // namespace engine
