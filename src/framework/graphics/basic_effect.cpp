/*
 * Builds the top-left pixel projection, moving positions by half a pixel before scaling them to
 * clip space, and passes an effect to its device.
 */
#include "framework/graphics/basic_effect.hpp"

#include "framework/graphics/graphics_device.hpp"

namespace framework {

Matrix BasicEffect::CreatePixelProjection(int width, int height) {
    return Matrix::CreateOrthographicOffCenter(0, static_cast<float>(width), static_cast<float>(height), 0, 0,
                                               1) *
           Matrix::CreateTranslation(-0.5f, -0.5f);
}

void BasicEffect::Apply() const {
    device_->ApplyEffect(*this);
}

}  // namespace framework
