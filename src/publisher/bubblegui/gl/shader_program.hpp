#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/strings.hpp"
#include "publisher/bubblegui/gl/gl_object.hpp"

namespace bubblegui {

/// One GL program with its attributes bound by name and its uniforms looked up by name. Float and integer
/// uniforms remember the value last sent and skip sending it again, so set them only while this program is
/// the current one. Compile and link failures are logged with GL's own account of them.
class ShaderProgram {
public:
    /// Compiles both stages; nothing when either text is empty. A stage that fails to compile leaves a
    /// program that does not link.
    static std::unique_ptr<ShaderProgram> FromSource(std::string_view vertexSource,
                                                     std::string_view fragmentSource);
    /// The two files `<name>.<type>` of the game's bundle; nothing when a name is empty or a file is missing.
    static std::unique_ptr<ShaderProgram> FromFiles(std::string_view vertexName,
                                                    std::string_view fragmentName, std::string_view type);

    /// Before `Link`.
    void AddAttributeAtIndex(GLuint location, const std::string& name);
    /// False when the program is gone or did not link; a failed link deletes it.
    bool Link();
    /// After `Link`: a name that the program lacks is remembered at location -1.
    void AddUniformForKey(const std::string& name);
    /// Detaches and deletes the shaders once the program is linked.
    void CleanUp();

    /// Makes it current unless it is already.
    void Use() const;
    bool IsUsable() const { return static_cast<bool>(program_); }
    GLuint GetProgram() const { return program_.Get(); }

    /// A 4 x 4 matrix in column order; sent every time.
    void SetUniform4FloatVectorValue(const float* matrix, std::string_view name);
    /// Sent only when it differs from the last value by more than 0.001.
    void SetUniformFloatValue(float value, std::string_view name);
    /// Sent only when it differs from the last value; a fresh uniform counts as 0.
    void SetUniformIntValue(int value, std::string_view name);

    /// Deletes every GL object of the program.
    void Shutdown();
    void DeleteProgram() { program_.Reset(); }
    void DeleteShaders();

    /// How many uniform values have gone to GL so far; tests watch it.
    int GetUniformSends() const { return uniformSends_; }

private:
    struct Uniform {
        GLint location = -1;
        std::optional<float> value;
    };

    static bool CompileShader(GlObject& shader, GLenum type, std::string_view source);
    Uniform* FindUniform(std::string_view name);

    GlObject vertShader_;
    GlObject fragShader_;
    GlObject program_;
    StringMap<Uniform> uniforms_;
    int uniformSends_ = 0;
};

}  // namespace bubblegui
