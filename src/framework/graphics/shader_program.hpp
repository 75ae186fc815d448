#pragma once

#include "framework/graphics/gl.hpp"
#include "framework/math/matrix.hpp"

namespace framework {

/// One of the two programs that draw everything: vertex colours, with or without a texture.
/// They are kept trivial because without a graphics card every instruction is paid for in each pixel.
class ShaderProgram {
public:
    enum Attribute : GLuint { kPosition, kColor, kTextureCoordinate };

    /// Throws PlatformError.
    explicit ShaderProgram(bool textured);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use(const Matrix& transform) const;

private:
    GLuint program_ = 0;
    GLint transformLocation_ = -1;
};

}  // namespace framework
