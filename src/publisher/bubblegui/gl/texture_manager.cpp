/*
 * Lets sprites share textures by kind, id and index, and holds the setting for 16-bit uploads.
 */
#include "publisher/bubblegui/gl/texture_manager.hpp"

#include "publisher/offers/support/json_fields.hpp"

namespace bubblegui {

std::shared_ptr<Texture> TextureManager::TextureForKey(const TextureKey& key) const {
    if (key.id.empty()) return nullptr;
    const auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureManager::AddTexture(std::shared_ptr<Texture> texture, const TextureKey& key) {
    if (!texture || key.id.empty()) return;
    textures_[key] = std::move(texture);
}

void TextureManager::RemoveTextureWithKey(const TextureKey& key) {
    textures_.erase(key);
}

void TextureManager::RemoveAllTextures() {
    // Shutdown empties the shared object itself, so sprites that hold it find HasImage false;
    // clear only drops the map's references.
    for (auto& [key, texture] : textures_) texture->Shutdown();
    textures_.clear();
}

void TextureManager::ParseProperties(const Json& properties) {
    // Textures already made keep their format; the setting acts through GetOptions.
    if (const auto enabled = offers::ReadFlag(properties, "runtimeTextureReductionEnabled"))
        runtimeTextureReductionEnabled_ = *enabled;
}

}  // namespace bubblegui
