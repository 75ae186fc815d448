/*
 * Builds a GL program from a shared vertex shader and a fragment shader picked by kind, and makes
 * it current with a transform. The constructor compiles and attaches both, links them, and only
 * then looks up the uniform, whose location exists only after linking. A shader that fails to
 * compile shows up as a failed link, which ends in a PlatformError. The object owns the program
 * until its destructor deletes it, and a current GL context is needed throughout.
 */
#include "framework/graphics/shader_program.hpp"

#include <array>
#include <string>
#include <vector>

#include "framework/game/game_platform.hpp"

namespace framework {
namespace {

// Only x and y of the product survive: depth is fixed at 0 and w at 1, so no perspective division
// takes place.
constexpr const char* kVertexShader = R"(
uniform mat4 transform;
attribute vec4 position;
attribute vec4 color;
attribute vec2 textureCoordinate;
varying vec4 tint;
varying vec2 uv;
void main() {
    gl_Position = vec4((transform * position).xy, 0.0, 1.0);
    tint = color;
    uv = textureCoordinate;
})";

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

constexpr const char* kTexturedShader = "void main() { gl_FragColor = texture2D(picture, uv) * tint; }";

// An opacity texture holds white at the opacity of its one channel.
constexpr const char* kOpacityShader = "void main() { gl_FragColor = texture2D(picture, uv).a * tint; }";

constexpr const char* kPlainShader = R"(
precision mediump float;
varying vec4 tint;
void main() { gl_FragColor = tint; })";

std::vector<const char*> GetFragmentShader(ShaderProgram::Kind kind) {
    switch (kind) {
        case ShaderProgram::Kind::Plain: return {kPlainShader};
        case ShaderProgram::Kind::Textured: return {kTexturedHeader, kTexturedShader};
        case ShaderProgram::Kind::Opacity: return {kTexturedHeader, kOpacityShader};
    }
    return {kPlainShader};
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

ShaderProgram::ShaderProgram(Kind kind) : program_(glCreateProgram()) {
    Attach(program_, GL_VERTEX_SHADER, {kVertexShader});
    Attach(program_, GL_FRAGMENT_SHADER, GetFragmentShader(kind));
    // Bindings take effect at the next link, so they have to come before it.
    glBindAttribLocation(program_, kPosition, "position");
    glBindAttribLocation(program_, kColor, "color");
    glBindAttribLocation(program_, kTextureCoordinate, "textureCoordinate");
    glLinkProgram(program_);

    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        std::array<char, 512> log{};
        glGetProgramInfoLog(program_, log.size(), nullptr, log.data());
        // The destructor does not run when the constructor throws, so the program is deleted here,
        // once its log has been read.
        glDeleteProgram(program_);
        throw PlatformError(std::string("the graphics driver rejected a shader: ") + log.data());
    }
    transformLocation_ = glGetUniformLocation(program_, "transform");
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

void ShaderProgram::Use(const Matrix& transform) const {
    glUseProgram(program_);
    // Uniforms are set on the current program, hence glUseProgram first.
    glUniformMatrix4fv(transformLocation_, 1, GL_FALSE, &transform.m[0][0]);
}

}  // namespace framework
