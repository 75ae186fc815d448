#pragma once

#include "framework/graphics/gl.hpp"
#include "framework/math/matrix.hpp"

namespace framework {

/// One of the programs that draw everything: vertex colours, alone, times a texture, or times the opacity of
/// a texture whose texels are all white (see Texture2D::IsWhiteOnly). They are kept trivial because without a
/// graphics card every instruction is paid for in each pixel.
///
/// A screen-tinted program also multiplies the colour, but not the alpha, by a second picture laid over the
/// screen: the texture on unit `kScreenTintUnit`, at the texture coordinates `map.xy * p + map.zw` of each
/// point p in normalised device coordinates, times a colour.
class ShaderProgram {
public:
    enum Attribute : GLuint { kPosition, kColor, kTextureCoordinate };
    enum class Kind { Plain, Textured, Opacity };
    static constexpr GLint kScreenTintUnit = 1;

    /// Throws PlatformError.
    ShaderProgram(Kind kind, bool screenTinted);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use(const Matrix& transform) const;
    /// For a screen-tinted program, after Use.
    void SetScreenTint(const float (&map)[4], const float (&color)[3]) const;

private:
    GLuint program_ = 0;
    GLint transformLocation_ = -1;
    GLint screenTintMapLocation_ = -1;
    GLint screenTintColorLocation_ = -1;
};

}  // namespace framework
