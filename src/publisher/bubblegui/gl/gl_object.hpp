#pragma once

#include <GLES2/gl2.h>

#include <utility>

#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

enum class GlObjectKind { Buffer, Texture, Framebuffer, Shader, Program, VertexArray };

/// Owns one GL name and deletes it exactly once, so that a name that GL has handed out again (perhaps to the
/// game, which shares the context) can never be deleted by mistake. Create and destroy it with the game's
/// context current.
class GlObject {
public:
    GlObject() = default;
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept;
    ~GlObject() { Reset(); }

    static GlObject CreateBuffer();
    static GlObject CreateTexture();
    static GlObject CreateFramebuffer();
    /// Empty when GL refuses.
    static GlObject CreateShader(GLenum type);
    static GlObject CreateProgram();
    /// Empty where the driver has no vertex array objects.
    static GlObject CreateVertexArray();

    GLuint Get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset();

    /// How many objects of a kind exist now, in the whole program; for finding leaks.
    static int CountLive(GlObjectKind kind);

private:
    GlObject(GlObjectKind kind, GLuint name);

    GlObjectKind kind_ = GlObjectKind::Buffer;
    GLuint name_ = 0;
};

}  // namespace bubblegui
