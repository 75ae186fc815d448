#include "framework/graphics/shader_program.hpp"

#include <array>
#include <string>
#include <vector>

#include "framework/game/game_platform.hpp"

namespace framework {
namespace {

/// Opens the sources of a screen-tinted program.
constexpr const char* kScreenTintSwitch = "#define SCREEN_TINT\n";

constexpr const char* kVertexShader = R"(
uniform mat4 transform;
attribute vec4 position;
attribute vec4 color;
attribute vec2 textureCoordinate;
varying vec4 tint;
varying vec2 uv;
#ifdef SCREEN_TINT
uniform vec4 screenTintMap;
varying vec2 screenUv;
#endif
void main() {
    gl_Position = vec4((transform * position).xy, 0.0, 1.0);
    tint = color;
    uv = textureCoordinate;
#ifdef SCREEN_TINT
    screenUv = gl_Position.xy * screenTintMap.xy + screenTintMap.zw;
#endif
})";

/// After the precision.
constexpr const char* kScreenTintPart = R"(
#ifdef SCREEN_TINT
uniform sampler2D screenTint;
uniform vec3 screenTintColor;
varying vec2 screenUv;
#define TINT_BY_SCREEN gl_FragColor.rgb *= texture2D(screenTint, screenUv).rgb * screenTintColor;
#else
#define TINT_BY_SCREEN
#endif
)";

// Medium precision cannot address each texel of a large atlas.
constexpr const char* kTexturedHeader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
varying vec4 tint;
varying vec2 uv;
)";

constexpr const char* kTexturedShader =
    "void main() { gl_FragColor = texture2D(picture, uv) * tint; TINT_BY_SCREEN }";

// An opacity texture holds white at the opacity of its one channel.
constexpr const char* kOpacityShader =
    "void main() { gl_FragColor = texture2D(picture, uv).a * tint; TINT_BY_SCREEN }";

constexpr const char* kPlainHeader = R"(
precision mediump float;
varying vec4 tint;
)";

constexpr const char* kPlainShader = "void main() { gl_FragColor = tint; TINT_BY_SCREEN }";

std::vector<const char*> GetFragmentShader(ShaderProgram::Kind kind, bool screenTinted) {
    std::vector<const char*> parts;
    if (screenTinted) parts.push_back(kScreenTintSwitch);
    switch (kind) {
        case ShaderProgram::Kind::Plain:
            parts.insert(parts.end(), {kPlainHeader, kScreenTintPart, kPlainShader});
            break;
        case ShaderProgram::Kind::Textured:
            parts.insert(parts.end(), {kTexturedHeader, kScreenTintPart, kTexturedShader});
            break;
        case ShaderProgram::Kind::Opacity:
            parts.insert(parts.end(), {kTexturedHeader, kScreenTintPart, kOpacityShader});
            break;
    }
    return parts;
}

/// The parts of the source are joined.
void Attach(GLuint program, GLenum kind, const std::vector<const char*>& source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, static_cast<GLsizei>(source.size()), source.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // lives on with the program
}

}  // namespace

ShaderProgram::ShaderProgram(Kind kind, bool screenTinted) : program_(glCreateProgram()) {
    Attach(program_, GL_VERTEX_SHADER,
           screenTinted ? std::vector{kScreenTintSwitch, kVertexShader} : std::vector{kVertexShader});
    Attach(program_, GL_FRAGMENT_SHADER, GetFragmentShader(kind, screenTinted));
    glBindAttribLocation(program_, kPosition, "position");
    glBindAttribLocation(program_, kColor, "color");
    glBindAttribLocation(program_, kTextureCoordinate, "textureCoordinate");
    glLinkProgram(program_);

    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        std::array<char, 512> log{};
        glGetProgramInfoLog(program_, log.size(), nullptr, log.data());
        glDeleteProgram(program_);
        throw PlatformError(std::string("the graphics driver rejected a shader: ") + log.data());
    }
    transformLocation_ = glGetUniformLocation(program_, "transform");
    if (screenTinted) {
        screenTintMapLocation_ = glGetUniformLocation(program_, "screenTintMap");
        screenTintColorLocation_ = glGetUniformLocation(program_, "screenTintColor");
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "screenTint"), kScreenTintUnit);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

void ShaderProgram::Use(const Matrix& transform) const {
    glUseProgram(program_);
    glUniformMatrix4fv(transformLocation_, 1, GL_FALSE, &transform.m[0][0]);
}

void ShaderProgram::SetScreenTint(const float (&map)[4], const float (&color)[3]) const {
    glUniform4fv(screenTintMapLocation_, 1, map);
    glUniform3fv(screenTintColorLocation_, 1, color);
}

}  // namespace framework
