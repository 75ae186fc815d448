#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/prelude.hpp"
#include "framework/graphics/image.hpp"
#include "framework/math/color.hpp"
#include "framework/math/rectangle.hpp"

namespace framework {
class GraphicsDevice;
class RenderTarget2D;
class SpriteBatch;
class Texture2D;
}  // namespace framework

namespace engine {

class ScreenSpriteNode;

/// Draws screen sprites that each multiply the same part of the screen as one layer, from a picture of the
/// product of theirs. It keeps the picture until one of them shows something else.
class TintProduct {
public:
    TintProduct();
    ~TintProduct();
    TintProduct(const TintProduct&) = delete;
    TintProduct& operator=(const TintProduct&) = delete;

    /// Whether the next sprite can join a layer that begins with the first.
    static bool CanJoin(const ScreenSpriteNode& first, const ScreenSpriteNode& next);

    /// The batch must be closed, and the target the back buffer.
    void Draw(std::span<const ScreenSpriteNode* const> sprites, GraphicsDevice& device, SpriteBatch& batch);
    /// The texels of the product, to be stretched over the first sprite's screen area; made again only when a
    /// sprite shows something else. The batch must be closed, and the target the back buffer.
    const Image& GetPixels(std::span<const ScreenSpriteNode* const> sprites, GraphicsDevice& device,
                           SpriteBatch& batch);

    /// Lets go of the picture.
    void Clear();

private:
    /// What the picture was made of.
    struct Part {
        const Texture2D* texture;
        Rectangle source;
        Color tint;
        bool operator==(const Part&) const = default;
    };

    void Bake(std::span<const ScreenSpriteNode* const> sprites, GraphicsDevice& device, SpriteBatch& batch);
    /// Bakes the picture unless it is up to date.
    void Update(std::span<const ScreenSpriteNode* const> sprites, GraphicsDevice& device, SpriteBatch& batch);

    std::vector<Part> parts_;
    std::vector<Part> wanted_;
    std::unique_ptr<RenderTarget2D> picture_;
    /// Read back from the picture when first asked for.
    Image pixels_;
    bool hasPixels_ = false;
};

}  // namespace engine
