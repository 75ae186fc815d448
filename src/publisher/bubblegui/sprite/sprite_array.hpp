#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "base/json.hpp"
#include "framework/graphics/image.hpp"
#include "publisher/bubblegui/sprite/sprite.hpp"

namespace bubblegui {

/// Sprites made from a list of pictures, of which one or two are attached at a time, so that an icon can
/// cross over from one picture to the next. The sprite of picture i has the key of the array with index i;
/// attaching a picture again after the list changed reuses the texture cached under that key.
class SpriteArray : public SpriteRenderer {
public:
    using Images = std::vector<std::shared_ptr<const Image>>;

    /// Attaches picture 0 at alpha 1. Nothing for an empty key id or no pictures.
    static std::unique_ptr<SpriteArray> Create(GuiResources& resources, const TextureKey& key, Images images,
                                               std::optional<Json> shaderData = std::nullopt);

    SpriteArray(GuiResources& resources, const TextureKey& key, std::optional<Json> shaderData);

    /// The attached sprites stay as they are.
    void UpdateWithImages(Images images) { sourceImages_ = std::move(images); }
    /// Ignored past the last picture.
    void AttachSpriteFromImagesWithIndex(std::size_t index, float alpha);
    /// Ignored past the last sprite; later sprites move down by one.
    void DetachSpriteAtIndex(std::size_t index);
    /// Null, and a log line, past the last sprite.
    Sprite* SpriteObjectAtIndex(std::size_t index) const;
    std::size_t GetSpriteCount() const { return sprites_.size(); }
    std::size_t GetImageCount() const { return sourceImages_.size(); }

    void DrawWithProjection(const float* projection, bool projectionMatrixChanged) override;
    void Shutdown() override;
    void SetMatrix(const Matrix4& matrix) override;
    void SetAlphaMultiplier(float alpha) override;
    /// Always 1: the sprites hold their own.
    float GetAlphaMultiplier() const override { return 1; }
    void SetEnableCustomBlending(bool enabled) override;
    void SetBlendFactorSource(GLenum factor) override;
    void SetBlendFactorDestination(GLenum factor) override;

private:
    template <typename Action>
    void ForEach(Action action) {
        for (const auto& sprite : sprites_) action(*sprite);
    }

    GuiResources& resources_;
    TextureKey key_;
    std::optional<Json> shaderData_;
    Images sourceImages_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace bubblegui
