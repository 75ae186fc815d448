#pragma once

#include <GLES2/gl2.h>

#include <array>

#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

/// Takes the place of switching to a context of our own: the GUI draws in the game's context, so everything
/// that it may change is saved when the scope begins and put back when it ends. That is the bound
/// framebuffer, the viewport, the clear colour, blending, the scissor, the program, the active texture unit
/// and the texture bound on each unit the GUI uses, both buffer bindings, the vertex attributes and unpack
/// alignment.
class GlStateScope {
public:
    GlStateScope();
    GlStateScope(const GlStateScope&) = delete;
    GlStateScope& operator=(const GlStateScope&) = delete;
    ~GlStateScope();

    /// The attributes whose arrays are saved in full; beyond them only whether each is enabled.
    static constexpr int kSavedAttributes = 3;

    /// Inside a scope, before drawing: the game's arrays may point at memory that is gone.
    void DisableAttributeArrays() const;

private:
    struct Attribute {
        GLint enabled = 0;
        GLint buffer = 0;
        GLint size = 4;
        GLint type = GL_FLOAT;
        GLint normalized = 0;
        GLint stride = 0;
        void* pointer = nullptr;
    };

    GLint framebuffer_ = 0;
    GLint renderbuffer_ = 0;
    std::array<GLint, 4> viewport_{};
    std::array<GLfloat, 4> clearColour_{};
    GLboolean blend_ = GL_FALSE;
    std::array<GLint, 4> blendFunc_{};  // source and destination colour, then alpha
    std::array<GLint, 2> blendEquation_{};
    std::array<GLfloat, 4> blendColour_{};
    GLboolean scissor_ = GL_FALSE;
    std::array<GLint, 4> scissorBox_{};
    std::array<GLboolean, 4> colourMask_{};
    GLint program_ = 0;
    GLint activeTexture_ = GL_TEXTURE0;
    GLint texture0_ = 0;
    GLint activeUnitTexture_ = 0;
    GLint arrayBuffer_ = 0;
    GLint elementBuffer_ = 0;
    GLint unpackAlignment_ = 4;
    GLint packAlignment_ = 4;
    int attributeCount_ = 0;
    std::array<Attribute, 16> attributes_{};
};

}  // namespace bubblegui
