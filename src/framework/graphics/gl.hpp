#pragma once

#include <GLES2/gl2.h>

namespace framework {

/// Makes a framebuffer that draws into and reads from a texture, and leaves it bound.
inline GLuint CreateFramebufferFor(GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}

/// Puts back the framebuffer that was bound when the scope began.
class FramebufferScope {
public:
    FramebufferScope() { glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_); }
    FramebufferScope(const FramebufferScope&) = delete;
    FramebufferScope& operator=(const FramebufferScope&) = delete;
    ~FramebufferScope() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

private:
    GLint previous_ = 0;
};

}  // namespace framework
