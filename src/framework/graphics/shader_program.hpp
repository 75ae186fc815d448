#pragma once

#include "framework/graphics/gl.hpp"
#include "framework/math/matrix.hpp"

namespace framework {

/// One of the programs that draw everything: vertex colours, alone, times a texture, or times the opacity of
/// a texture whose texels are all white (see Texture2D::IsWhiteOnly). They are kept trivial because without a
/// graphics card every instruction is paid for in each pixel.
class ShaderProgram {
public:
    enum Attribute : GLuint { kPosition, kColor, kTextureCoordinate };
    enum class Kind { Plain, Textured, Opacity };

    /// Throws PlatformError.
    explicit ShaderProgram(Kind kind);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use(const Matrix& transform) const;

private:
    GLuint program_ = 0;
    GLint transformLocation_ = -1;
};

}  // namespace framework
