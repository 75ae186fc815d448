#pragma once

#include <memory>

#include "engine/prelude.hpp"
#include "framework/math/rectangle.hpp"
#include "framework/math/vector2.hpp"

namespace framework {
class Texture2D;
}

namespace engine {

/// A picture: a rectangle of a texture, in units. It remembers the transparent border that was cut off when
/// it was packed, so that it is placed as if the border were still there.
class TextureRegion {
public:
    /// The whole texture.
    explicit TextureRegion(std::shared_ptr<Texture2D> texture);
    TextureRegion(std::shared_ptr<Texture2D> texture, const Rectangle& source);
    /// `trim` is where the source rectangle lies inside the untrimmed image.
    TextureRegion(std::shared_ptr<Texture2D> texture, const Rectangle& source, Point trim,
                  Point untrimmedSize);

    /// A new texture or source forgets the opaque area and the clear corners.
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture) {
        texture_ = std::move(texture);
        opaqueArea_ = {};
        clearCorner_ = 0;
    }

    const Rectangle& GetSourceRectangle() const { return source_; }
    void SetSourceRectangle(const Rectangle& source) {
        source_ = source;
        opaqueArea_ = {};
        clearCorner_ = 0;
    }

    /// The part of the source, in the texture's units, that is opaque wherever it is sampled, so that what is
    /// drawn from it hides what lies beneath. Empty when none is known.
    const Rectangle& GetOpaqueArea() const { return opaqueArea_; }
    /// Kept within the source.
    void SetOpaqueArea(const Rectangle& area);

    /// How far along both sides each corner of the source is transparent wherever it is sampled, in units;
    /// what lies beyond the line so cut off need not be drawn. 0 when none is known.
    int GetClearCorner() const { return clearCorner_; }
    void SetClearCorner(int units) { clearCorner_ = std::max(0, units); }

    int GetUntrimmedWidth() const { return untrimmedSize_.x; }
    int GetUntrimmedHeight() const { return untrimmedSize_.y; }
    Vector2 GetUntrimmedSize() const { return untrimmedSize_.ToVector2(); }
    void SetUntrimmedSize(Point size) { untrimmedSize_ = size; }

    int GetRightTrim() const { return untrimmedSize_.x - source_.width - trim_.x; }
    int GetBottomTrim() const { return untrimmedSize_.y - source_.height - trim_.y; }

    /// What to add to a drawing origin in the untrimmed image. A mirrored axis takes the opposite side's
    /// trim.
    Vector2 GetDrawOffset(bool flipHorizontally, bool flipVertically) const {
        return {-(flipHorizontally ? GetRightTrim() : trim_.x),
                -(flipVertically ? GetBottomTrim() : trim_.y)};
    }

    bool OwnsTexture() const { return ownsTexture_; }
    void SetOwnsTexture(bool ownsTexture) { ownsTexture_ = ownsTexture; }

    /// Disposes the texture if the region owns it.
    void Dispose();

private:
    std::shared_ptr<Texture2D> texture_;
    Rectangle source_;
    Point trim_;
    Point untrimmedSize_;
    Rectangle opaqueArea_;
    int clearCorner_ = 0;
    bool ownsTexture_ = false;
};

using TextureRegionPtr = std::shared_ptr<TextureRegion>;

}  // namespace engine
