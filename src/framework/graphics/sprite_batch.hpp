#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/graphics/blend_state.hpp"
#include "framework/graphics/sampler_state.hpp"
#include "framework/graphics/vertex.hpp"
#include "framework/math/rectangle.hpp"

namespace framework {

class BasicEffect;
class GraphicsDevice;
class SpriteFont;
class Texture2D;

enum class SpriteEffects { None = 0, FlipHorizontally = 1, FlipVertically = 2, FlipBoth = 3 };

constexpr SpriteEffects operator|(SpriteEffects a, SpriteEffects b) {
    return static_cast<SpriteEffects>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(SpriteEffects effects, SpriteEffects flag) {
    return (static_cast<int>(effects) & static_cast<int>(flag)) != 0;
}

/// Collects sprites between Begin and End and draws them in call order, one draw call for each run that
/// shares a texture. Its buffers are reused, so a steady frame allocates nothing.
/// Textures and the effect must live until End. Calls out of order throw std::logic_error.
class SpriteBatch {
public:
    explicit SpriteBatch(GraphicsDevice& device) : device_(device) {}

    /// A null blend state is premultiplied alpha. The effect's matrices are read at End; without an effect,
    /// coordinates are pixels of the current target.
    void Begin(const BlendState* blend = nullptr, SamplerState sampler = SamplerState::LinearClamp,
               const BasicEffect* effect = nullptr);
    void End();
    bool IsOpen() const { return open_; }

    /// The source (all of the texture when absent; it may reach beyond it) and the origin, which is relative
    /// to the source, are in the texture's units. The sprite is scaled and rotated about the origin, which
    /// lands on the position. Scales may be negative. A flip mirrors the picture within its rectangle.
    void Draw(const Texture2D& texture, Vector2 position, const std::optional<Rectangle>& source = {},
              Color tint = Color::White, float rotation = 0, Vector2 origin = {},
              Vector2 scale = Vector2::One, SpriteEffects effects = SpriteEffects::None);
    /// Stretches the source to the destination's size; the origin lands on the destination's x and y.
    void Draw(const Texture2D& texture, const Rectangle& destination,
              const std::optional<Rectangle>& source = {}, Color tint = Color::White, float rotation = 0,
              Vector2 origin = {}, SpriteEffects effects = SpriteEffects::None);
    void DrawString(const SpriteFont& font, std::string_view text, Vector2 position, Color tint,
                    float scale = 1);

    GraphicsDevice& GetGraphicsDevice() const { return device_; }

private:
    /// Consecutive sprites of one texture.
    struct Run {
        const Texture2D* texture;
        std::size_t cornerCount;
    };

    GraphicsDevice& device_;
    bool open_ = false;
    const BlendState* blend_ = nullptr;
    SamplerState sampler_ = SamplerState::LinearClamp;
    const BasicEffect* effect_ = nullptr;
    std::vector<VertexPositionColorTexture> corners_;
    std::vector<Run> runs_;
};

}  // namespace framework
