#pragma once

#include <GLES2/gl2.h>

#include "publisher/bubblegui/geometry.hpp"

namespace bubblegui {

/// What a node draws: one sprite or a set of them, treated alike.
class SpriteRenderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = delete;
    SpriteRenderer& operator=(const SpriteRenderer&) = delete;
    virtual ~SpriteRenderer() = default;

    /// `projection` is 16 floats in column order; `projectionMatrixChanged` says that it differs from the
    /// last frame's.
    virtual void DrawWithProjection(const float* projection, bool projectionMatrixChanged) = 0;
    /// Nothing is drawn after it.
    virtual void Shutdown() = 0;
    /// The model-view matrix: the quad spans -1 to 1 on both axes, so a scale of s draws it 2 s wide.
    virtual void SetMatrix(const Matrix4& matrix) = 0;
    virtual void SetAlphaMultiplier(float alpha) = 0;
    virtual float GetAlphaMultiplier() const = 0;
    /// Off: the blend function is left as the owner set it.
    virtual void SetEnableCustomBlending(bool enabled) = 0;
    virtual void SetBlendFactorSource(GLenum factor) = 0;
    virtual void SetBlendFactorDestination(GLenum factor) = 0;
    virtual void Update() {}
};

}  // namespace bubblegui
