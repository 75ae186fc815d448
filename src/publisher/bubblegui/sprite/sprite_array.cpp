/*
 * Makes sprites on demand from a list of pictures and passes each drawing or setting call on to
 * those attached at that moment. Pictures and sprites are numbered apart: a sprite's index follows
 * the order of attaching, not its picture's place.
 */
#include "publisher/bubblegui/sprite/sprite_array.hpp"

#include <nlohmann/json.hpp>

#include "base/log.hpp"

namespace bubblegui {

std::unique_ptr<SpriteArray> SpriteArray::Create(GuiResources& resources, const TextureKey& key,
                                                 Images images, std::optional<Json> shaderData) {
    if (key.id.empty() || images.empty()) return nullptr;
    auto array = std::make_unique<SpriteArray>(resources, key, std::move(shaderData));
    array->UpdateWithImages(std::move(images));
    // If the first picture is null, nothing is attached, yet the array is still returned.
    array->AttachSpriteFromImagesWithIndex(0, 1);
    return array;
}

SpriteArray::SpriteArray(GuiResources& resources, const TextureKey& key, std::optional<Json> shaderData)
    : resources_(resources), key_(key), shaderData_(std::move(shaderData)) {}

void SpriteArray::AttachSpriteFromImagesWithIndex(std::size_t index, float alpha) {
    if (index >= sourceImages_.size() || !sourceImages_[index]) return;
    TextureKey key = key_;
    // Each picture gets a texture of its own in the cache: picture 2 is stored under the array's
    // key with index 2.
    key.index = static_cast<int>(index);
    auto sprite =
        Sprite::FromImage(resources_, key, *sourceImages_[index], shaderData_ ? &*shaderData_ : nullptr);
    if (!sprite) return;
    // Only alpha is set. A matrix or blend setting given to the array earlier reached just the
    // sprites attached then, so it has to be given again.
    sprite->SetAlphaMultiplier(alpha);
    sprites_.push_back(std::move(sprite));
}

void SpriteArray::DetachSpriteAtIndex(std::size_t index) {
    if (index >= sprites_.size()) return;
    // Shut down before the erase destroys it. With two attached, detaching 0 leaves the second at
    // index 0.
    sprites_[index]->Shutdown();
    sprites_.erase(sprites_.begin() + static_cast<std::ptrdiff_t>(index));
}

Sprite* SpriteArray::SpriteObjectAtIndex(std::size_t index) const {
    if (index < sprites_.size()) return sprites_[index].get();
    LogWarning("index out of bounds");
    return nullptr;
}

void SpriteArray::DrawWithProjection(const float* projection, bool projectionMatrixChanged) {
    ForEach([&](Sprite& sprite) { sprite.DrawWithProjection(projection, projectionMatrixChanged); });
}

// The pictures and the key are kept, so sprites can be attached again afterwards.
void SpriteArray::Shutdown() {
    ForEach([](Sprite& sprite) { sprite.Shutdown(); });
    sprites_.clear();
}

void SpriteArray::SetMatrix(const Matrix4& matrix) {
    ForEach([&](Sprite& sprite) { sprite.SetMatrix(matrix); });
}

// Overwrites each sprite's own alpha: two sprites at 0.3 and 0.7 both end at the value given.
void SpriteArray::SetAlphaMultiplier(float alpha) {
    ForEach([&](Sprite& sprite) { sprite.SetAlphaMultiplier(alpha); });
}

void SpriteArray::SetEnableCustomBlending(bool enabled) {
    ForEach([&](Sprite& sprite) { sprite.SetEnableCustomBlending(enabled); });
}

void SpriteArray::SetBlendFactorSource(GLenum factor) {
    ForEach([&](Sprite& sprite) { sprite.SetBlendFactorSource(factor); });
}

void SpriteArray::SetBlendFactorDestination(GLenum factor) {
    ForEach([&](Sprite& sprite) { sprite.SetBlendFactorDestination(factor); });
}

}  // namespace bubblegui
