#pragma once

#include <memory>
#include <utility>

#include "framework/math/matrix.hpp"

namespace framework {

class GraphicsDevice;
class Texture2D;

/// The transforms and switches of a draw. It holds no resource of the device and needs no disposal.
/// Projections are expected to shift by minus half a pixel, as CreatePixelProjection does; the device cancels
/// that shift, so an unscaled sprite at a whole position copies texel to pixel.
class BasicEffect {
public:
    explicit BasicEffect(GraphicsDevice& device) : device_(&device) {}

    /// The device that Apply sets up.
    GraphicsDevice& GetGraphicsDevice() const { return *device_; }

    /// Pixels from the top left corner of a target of this size.
    static Matrix CreatePixelProjection(int width, int height);

    const Matrix& GetWorld() const { return world_; }
    void SetWorld(const Matrix& world) { world_ = world; }
    const Matrix& GetView() const { return view_; }
    void SetView(const Matrix& view) { view_ = view; }
    const Matrix& GetProjection() const { return projection_; }
    void SetProjection(const Matrix& projection) { projection_ = projection; }
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
    bool IsTextureEnabled() const { return textureEnabled_; }
    void SetTextureEnabled(bool enabled) { textureEnabled_ = enabled; }
    bool IsVertexColorEnabled() const { return vertexColorEnabled_; }
    void SetVertexColorEnabled(bool enabled) { vertexColorEnabled_ = enabled; }

    Matrix GetWorldViewProjection() const { return projection_ * view_ * world_; }

    /// Makes the present values those of the device's next DrawUser... calls.
    void Apply() const;

private:
    GraphicsDevice* device_;
    Matrix world_;
    Matrix view_;
    Matrix projection_;
    std::shared_ptr<Texture2D> texture_;
    bool textureEnabled_ = false;
    bool vertexColorEnabled_ = false;
};

}  // namespace framework
