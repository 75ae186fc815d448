#include "publisher/bubblegui/sprite/sprite.hpp"

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "publisher/bubblegui/gl/opengl_extensions.hpp"
#include "publisher/bubblegui/gl/shader_program.hpp"
#include "publisher/bubblegui/gui_resources.hpp"

namespace bubblegui {
namespace {

constexpr const char* kVertexSource = R"(
attribute vec4 Position;
attribute vec4 SourceColor;
attribute vec2 TexCoordIn;
uniform mat4 Projection;
uniform mat4 Modelview;
uniform float alphaMultiplier;
varying vec4 DestinationColor;
varying vec2 TexCoordOut;
void main() {
    DestinationColor = SourceColor * alphaMultiplier;
    TexCoordOut = TexCoordIn;
    gl_Position = Projection * Modelview * Position;
}
)";

constexpr const char* kFragmentSource = R"(
varying lowp vec4 DestinationColor;
varying lowp vec2 TexCoordOut;
uniform sampler2D Texture;
void main() {
    gl_FragColor = DestinationColor * texture2D(Texture, TexCoordOut);
}
)";

Matrix4 ToMatrix(const float* values) {
    Matrix4 matrix;
    std::copy(values, values + 16, matrix.m.begin());
    return matrix;
}

}  // namespace

const Json& Sprite::DefaultShaderData() {
    static const Json data = {
        {"identifier", "simple"},
        {"attributes", {{"Position", 0}, {"SourceColor", 1}, {"TexCoordIn", 2}}},
        {"uniforms", {"Projection", "Modelview", "Texture", "alphaMultiplier"}},
    };
    return data;
}

Sprite::Sprite(GuiResources& resources) : resources_(resources) {}

std::unique_ptr<Sprite> Sprite::FromImageFile(GuiResources& resources, const TextureKey& key,
                                              std::string_view imageFile, const Json* shaderData) {
    if (key.id.empty() || imageFile.empty()) return nullptr;
    auto sprite = std::make_unique<Sprite>(resources);
    sprite->SetupShaderWithData(shaderData);
    sprite->SetupTexture(key, [&] {
        auto texture = Texture::FromImageFile(imageFile, resources.themes.BundleForActiveTheme(),
                                              resources.textures.GetOptions());
        // Kept empty, so that a missing picture is reported once and then simply not drawn.
        if (!texture) {
            LogError("[Rivave] No theme to take the picture {} from", imageFile);
            texture = std::make_unique<Texture>();
        }
        return texture;
    });
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromImage(GuiResources& resources, const TextureKey& key, const Image& image,
                                          const Json* shaderData) {
    if (key.id.empty() || image.pixels.empty()) return nullptr;
    auto sprite = std::make_unique<Sprite>(resources);
    sprite->SetupShaderWithData(shaderData);
    sprite->SetupTexture(key, [&] { return Texture::FromImage(image, resources.textures.GetOptions()); });
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromString(GuiResources& resources, const TextureKey& key,
                                           std::string_view text, Point2f dimensions, TextAlignment alignment,
                                           float fontSize, std::optional<Colour4f> textColour,
                                           std::optional<Colour4f> backgroundColour, const Json* shaderData) {
    if (key.id.empty() || text.empty()) return nullptr;
    auto sprite = std::make_unique<Sprite>(resources);
    sprite->SetupShaderWithData(shaderData);
    sprite->SetupTexture(key, [&] {
        return Texture::FromString(text, dimensions, alignment, fontSize, textColour, backgroundColour,
                                   resources.textures.GetOptions());
    });
    return sprite;
}

void Sprite::SetupShaderWithData(const Json* shaderData) {
    const Json& data = shaderData && shaderData->is_object() ? *shaderData : DefaultShaderData();
    const std::string identifier = FindString(data, "identifier").value_or("");
    if (auto cached = resources_.programs.ProgramForKey(identifier)) {
        shaderProgram_ = std::move(cached);
        return;
    }
    std::shared_ptr<ShaderProgram> program;
    if (const auto vertexFile = FindString(data, "vertexShaderFile")) {
        program = ShaderProgram::FromFiles(*vertexFile, FindString(data, "fragmentShaderFile").value_or(""),
                                           FindString(data, "fileType").value_or(""));
    } else {
        program = ShaderProgram::FromSource(kVertexSource, kFragmentSource);
    }
    if (!program) return;
    if (const Json* attributes = FindMember(data, "attributes"); attributes && attributes->is_object()) {
        for (const auto& [name, location] : attributes->items()) {
            if (location.is_number_integer() && location.get<std::int64_t>() >= 0)
                program->AddAttributeAtIndex(static_cast<GLuint>(location.get<std::int64_t>()), name);
        }
    }
    program->Link();
    if (const Json* uniforms = FindMember(data, "uniforms"); uniforms && uniforms->is_array()) {
        for (const Json& name : *uniforms) {
            if (name.is_string()) program->AddUniformForKey(name.get<std::string>());
        }
    }
    program->CleanUp();
    resources_.programs.AddProgram(program, identifier);
    shaderProgram_ = std::move(program);
}

void Sprite::SetupTexture(const TextureKey& key, const std::function<std::unique_ptr<Texture>()>& make) {
    texture_ = resources_.textures.TextureForKey(key);
    if (texture_) return;
    texture_ = make();
    resources_.textures.AddTexture(texture_, key);
}

void Sprite::DrawWithProjection(const float* projection, bool projectionMatrixChanged) {
    if (shutDown_ || !projection || !shaderProgram_ || !shaderProgram_->IsUsable() || !texture_ ||
        !texture_->HasImage())
        return;
    const GroupMarker marker("Rivave Render - Sprite");
    if (enableCustomBlending_) glBlendFunc(blendFactorSource_, blendFactorDestination_);
    shaderProgram_->Use();
    if (projectionMatrixChanged || needsProjectionMatrixUpdate_) {
        shaderProgram_->SetUniform4FloatVectorValue(projection, "Projection");
        needsProjectionMatrixUpdate_ = false;
    }
    shaderProgram_->SetUniform4FloatVectorValue(matrix_.Data(), "Modelview");
    shaderProgram_->SetUniformFloatValue(alphaMultiplier_, "alphaMultiplier");
    texture_->Use();
    resources_.quad.Draw();
    if (resources_.drawnArea) resources_.drawnArea->AddQuad(ToMatrix(projection), matrix_);
}

void Sprite::Shutdown() {
    shutDown_ = true;
    shaderProgram_.reset();
    texture_.reset();
}

}  // namespace bubblegui
