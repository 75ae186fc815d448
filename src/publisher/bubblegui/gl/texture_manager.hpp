#pragma once

#include <compare>
#include <map>
#include <memory>
#include <string>

#include "base/json.hpp"
#include "publisher/bubblegui/gl/texture.hpp"

namespace bubblegui {

/// What a texture shows. Offer pictures, badge texts and the theme's own pictures are kept apart, so that the
/// offer "1" and the badge "1" never share a picture.
enum class TextureKind { ThemeImage, OfferImage, Text };

/// The key of a texture: its kind, the name of what it shows and, for an offer's pictures, which one.
struct TextureKey {
    TextureKind kind = TextureKind::ThemeImage;
    std::string id;
    int index = 0;

    friend auto operator<=>(const TextureKey&, const TextureKey&) = default;
};

/// The textures of one GUI by key. Sprites with equal keys share the texture first made under it, whatever
/// picture they were given.
class TextureManager {
public:
    TextureManager() = default;
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;
    ~TextureManager() { RemoveAllTextures(); }

    /// Null for an empty id or an unknown key.
    std::shared_ptr<Texture> TextureForKey(const TextureKey& key) const;
    /// Replaces what the key held; ignored for a null texture or an empty id.
    void AddTexture(std::shared_ptr<Texture> texture, const TextureKey& key);
    /// Forgets the key; the texture lives on in the sprites that hold it.
    void RemoveTextureWithKey(const TextureKey& key);
    /// Deletes every texture's GL object, also where sprites still hold it, and forgets them.
    void RemoveAllTextures();
    int GetCount() const { return static_cast<int>(textures_.size()); }

    /// Reads "runtimeTextureReductionEnabled" when it is a number or a boolean; otherwise keeps the setting.
    void ParseProperties(const Json& properties);
    bool IsRuntimeTextureReductionEnabled() const { return runtimeTextureReductionEnabled_; }
    /// The screen's pixels for each of the view's points, for drawing texts.
    void SetPixelsPerPoint(float pixelsPerPoint) { pixelsPerPoint_ = pixelsPerPoint; }
    TextureOptions GetOptions() const { return {runtimeTextureReductionEnabled_, 0, pixelsPerPoint_}; }

private:
    bool runtimeTextureReductionEnabled_ = false;
    float pixelsPerPoint_ = 1;
    std::map<TextureKey, std::shared_ptr<Texture>> textures_;
};

}  // namespace bubblegui
