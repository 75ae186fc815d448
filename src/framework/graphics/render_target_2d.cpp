/*
 * Adds a framebuffer to a texture so that the device can draw into it, and on disposal detaches it
 * from the device before deleting the framebuffer and then the texture.
 */
#include "framework/graphics/render_target_2d.hpp"

#include <stdexcept>

#include "framework/graphics/gl.hpp"
#include "framework/graphics/graphics_device.hpp"

namespace framework {

RenderTarget2D::RenderTarget2D(GraphicsDevice& device, int pixelWidth, int pixelHeight, float density)
    : Texture2D(device, pixelWidth, pixelHeight, density) {
    const FramebufferScope scope;
    framebuffer_ = CreateFramebufferFor(GetHandle());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when the constructor throws, so the framebuffer is deleted
        // here.
        glDeleteFramebuffers(1, &framebuffer_);
        throw std::runtime_error("the graphics driver cannot draw into a texture");
    }
}

RenderTarget2D::~RenderTarget2D() {
    RenderTarget2D::Dispose();
}

void RenderTarget2D::Dispose() {
    if (framebuffer_ != 0 && IsDeviceAlive()) {
        if (GetGraphicsDevice().GetRenderTarget() == this) GetGraphicsDevice().SetRenderTarget(nullptr);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    framebuffer_ = 0;
    Texture2D::Dispose();
}

}  // namespace framework
