/*
 * Builds a GL program and sends its uniforms, skipping float and integer values that have barely
 * changed or not at all. The order is FromSource or FromFiles, attributes, Link, uniforms,
 * CleanUp, and then Use before any value is set. A failure at any stage empties program_ rather
 * than throwing: the remaining build calls then do no harm, uniforms get location -1, and IsUsable
 * tells the caller.
 */
#include "publisher/bubblegui/gl/shader_program.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "framework/files/bundle.hpp"

namespace bubblegui {
namespace {

constexpr float kFloatTolerance = 0.001f;

std::string ReadInfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating null in the length, so 1 also means an empty log.
    if (length <= 1) return "no details";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::FromSource(std::string_view vertexSource,
                                                         std::string_view fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) return nullptr;
    auto shader = std::make_unique<ShaderProgram>();
    shader->program_ = GlObject::CreateProgram();
    if (CompileShader(shader->vertShader_, GL_VERTEX_SHADER, vertexSource)) {
        glAttachShader(shader->program_.Get(), shader->vertShader_.Get());
    } else {
        // Dropping the program marks the failure, and Link then returns false. The fragment stage
        // is compiled all the same, so errors in both stages reach the log in one run.
        shader->program_.Reset();
    }
    if (CompileShader(shader->fragShader_, GL_FRAGMENT_SHADER, fragmentSource)) {
        if (shader->program_) glAttachShader(shader->program_.Get(), shader->fragShader_.Get());
    } else {
        shader->program_.Reset();
    }
    return shader;
}

std::unique_ptr<ShaderProgram> ShaderProgram::FromFiles(std::string_view vertexName,
                                                        std::string_view fragmentName,
                                                        std::string_view type) {
    if (vertexName.empty() || fragmentName.empty() || type.empty()) return nullptr;
    const auto read = [&](std::string_view name) {
        return ReadFile(Bundle::Resolve(std::string(name) + "." + std::string(type)));
    };
    const auto vertex = read(vertexName);
    const auto fragment = read(fragmentName);
    // Both files are read before this check. One that exists but is empty passes it and is turned
    // away by FromSource.
    if (!vertex || !fragment) {
        LogError("[Rivave] Shader files {} and {} of type {} were not found", vertexName, fragmentName, type);
        return nullptr;
    }
    return FromSource(*vertex, *fragment);
}

bool ShaderProgram::CompileShader(GlObject& shader, GLenum type, std::string_view source) {
    shader = GlObject::CreateShader(type);
    if (!shader) return false;
    const GLchar* text = source.data();
    // The length is passed along because a string_view need not end in a null character.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader.Get(), 1, &text, &length);
    glCompileShader(shader.Get());
    GLint compiled = 0;
    glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &compiled);
    if (compiled) return true;
    LogError("[Rivave] A {} shader failed to compile: {}", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
             ReadInfoLog(shader.Get(), false));
    // Only after the log has been read, since the log goes with the shader.
    shader.Reset();
    return false;
}

void ShaderProgram::AddAttributeAtIndex(GLuint location, const std::string& name) {
    // GL applies the binding at the next link; on a program already linked it changes nothing
    // until then.
    if (program_) glBindAttribLocation(program_.Get(), location, name.c_str());
}

bool ShaderProgram::Link() {
    if (!program_) return false;
    glLinkProgram(program_.Get());
    GLint linked = 0;
    glGetProgramiv(program_.Get(), GL_LINK_STATUS, &linked);
    if (linked) return true;
    // Has to come before DeleteProgram, which takes the log with it.
    LogError("[Rivave] A shader program failed to link: {}", ReadInfoLog(program_.Get(), true));
    DeleteShaders();
    DeleteProgram();
    return false;
}

void ShaderProgram::AddUniformForKey(const std::string& name) {
    const GLint location = program_ ? glGetUniformLocation(program_.Get(), name.c_str()) : -1;
    // GL silently ignores values sent to location -1, so a missing uniform needs no check in the
    // setters. Adding a name again forgets its remembered value, and the next float is sent
    // afresh.
    uniforms_[name] = Uniform{location, std::nullopt};
}

void ShaderProgram::CleanUp() {
    for (GlObject* shader : {&vertShader_, &fragShader_}) {
        // GL keeps a deleted shader alive while it is attached to a program, so it is detached
        // first. If linking failed, the program and both shaders are gone already and nothing
        // happens here.
        if (*shader && program_) glDetachShader(program_.Get(), shader->Get());
    }
    DeleteShaders();
}

// Asks GL instead of remembering, because the game's own drawing changes the current program too.
void ShaderProgram::Use() const {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    if (static_cast<GLuint>(current) != program_.Get()) glUseProgram(program_.Get());
}

// Finds only names registered through AddUniformForKey; any other name logs a warning and its
// value is dropped.
ShaderProgram::Uniform* ShaderProgram::FindUniform(std::string_view name) {
    const auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return &found->second;
    LogWarning("Failed to get shader uniform {}", name);
    return nullptr;
}

// Reads 16 floats from the pointer. A null pointer sends nothing.
void ShaderProgram::SetUniform4FloatVectorValue(const float* matrix, std::string_view name) {
    Uniform* uniform = FindUniform(name);
    if (!uniform || !matrix) return;
    glUniformMatrix4fv(uniform->location, 1, GL_FALSE, matrix);
    ++uniformSends_;
}

void ShaderProgram::SetUniformFloatValue(float value, std::string_view name) {
    Uniform* uniform = FindUniform(name);
    if (!uniform) return;
    // A uniform never sent counts as the largest float, so an ordinary first value, 0 included,
    // always goes out.
    const float last = uniform->value.value_or(std::numeric_limits<float>::max());
    // The comparison is with the value last sent, not last asked for, so small steps add up: after
    // 0.5, 0.5006 is skipped but 0.5012 is sent. Written as a negation, it also skips NaN.
    if (!(std::fabs(value - last) > kFloatTolerance)) return;
    glUniform1f(uniform->location, value);
    uniform->value = value;
    ++uniformSends_;
}

void ShaderProgram::SetUniformIntValue(int value, std::string_view name) {
    Uniform* uniform = FindUniform(name);
    if (!uniform) return;
    // Counting a fresh uniform as 0 agrees with GL, which sets uniforms to 0 when a program links,
    // so a first 0 need not be sent.
    if (static_cast<int>(uniform->value.value_or(0)) == value) return;
    glUniform1i(uniform->location, value);
    uniform->value = static_cast<float>(value);
    ++uniformSends_;
}

void ShaderProgram::DeleteShaders() {
    vertShader_.Reset();
    fragShader_.Reset();
}

// The registered uniforms and the send count stay; only the GL objects go, and IsUsable is false
// from then on.
void ShaderProgram::Shutdown() {
    DeleteShaders();
    DeleteProgram();
}

}  // namespace bubblegui
