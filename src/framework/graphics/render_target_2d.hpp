#pragma once

#include "framework/graphics/texture_2d.hpp"

namespace framework {

/// A texture that can be drawn into (GraphicsDevice::SetRenderTarget), the same way up as the screen.
class RenderTarget2D : public Texture2D {
public:
    RenderTarget2D(GraphicsDevice& device, int pixelWidth, int pixelHeight, float density = 1);
    ~RenderTarget2D() override;

    void Dispose() override;
    unsigned GetFramebuffer() const { return framebuffer_; }

private:
    unsigned framebuffer_ = 0;
};

}  // namespace framework
