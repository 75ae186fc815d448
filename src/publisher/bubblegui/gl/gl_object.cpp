/*
 * Creates, moves and deletes GL names while keeping a count of the live ones by kind. Ownership
 * rests on one rule: a name of 0 means nothing is owned, so it is neither counted nor deleted.
 * Moves and Reset set the name to 0 to pass on or end ownership.
 */
#include "publisher/bubblegui/gl/gl_object.hpp"

#include <array>

#include "publisher/bubblegui/gl/opengl_extensions.hpp"

namespace bubblegui {
namespace {

// Indexed by GlObjectKind, so a new kind needs another entry here as well as a case in Reset. The
// counts are plain integers without locking.
std::array<int, 6> liveCounts{};

int& LiveCount(GlObjectKind kind) {
    return liveCounts[static_cast<std::size_t>(kind)];
}

}  // namespace

GlObject::GlObject(GlObjectKind kind, GLuint name) : kind_(kind), name_(name) {
    // Matches the early return in Reset, so a refused creation leaves the count even.
    if (name_ != 0) ++LiveCount(kind_);
}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
    if (this != &other) {
        // Must come before kind_ changes, since Reset picks the delete call by the old kind.
        Reset();
        kind_ = other.kind_;
        name_ = std::exchange(other.name_, 0);
    }
    return *this;
}

GlObject GlObject::CreateBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return {GlObjectKind::Buffer, name};
}

GlObject GlObject::CreateTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return {GlObjectKind::Texture, name};
}

GlObject GlObject::CreateFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return {GlObjectKind::Framebuffer, name};
}

GlObject GlObject::CreateShader(GLenum type) {
    return {GlObjectKind::Shader, glCreateShader(type)};
}

GlObject GlObject::CreateProgram() {
    return {GlObjectKind::Program, glCreateProgram()};
}

GlObject GlObject::CreateVertexArray() {
    return {GlObjectKind::VertexArray, OpenGLExtensions::GenVertexArray()};
}

void GlObject::Reset() {
    // Cleared before deletion, so a second Reset, or the destructor after one, finds 0 and
    // returns.
    const GLuint name = std::exchange(name_, 0);
    if (name == 0) return;
    --LiveCount(kind_);
    switch (kind_) {
        case GlObjectKind::Buffer: glDeleteBuffers(1, &name); break;
        case GlObjectKind::Texture: glDeleteTextures(1, &name); break;
        case GlObjectKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case GlObjectKind::Shader: glDeleteShader(name); break;
        case GlObjectKind::Program: glDeleteProgram(name); break;
        case GlObjectKind::VertexArray: OpenGLExtensions::DeleteVertexArray(name); break;
    }
}

int GlObject::CountLive(GlObjectKind kind) {
    return LiveCount(kind);
}

}  // namespace bubblegui
