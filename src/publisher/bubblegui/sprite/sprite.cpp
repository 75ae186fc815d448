/*
 * Draws one textured quad through OpenGL ES and builds what that takes. Each factory refuses an
 * empty key or empty input, then uploads the quad, obtains a program and obtains a texture. The
 * buffers belong to the sprite alone, while program and texture are shared through the caches in
 * the GUI resources. A draw sends the matrices and alpha as uniforms, binds the texture and the
 * geometry, and draws a single strip. Shutting down lets go of everything and ends drawing for
 * good.
 */
#include "publisher/bubblegui/sprite/sprite.hpp"

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "publisher/bubblegui/gl/opengl_extensions.hpp"
#include "publisher/bubblegui/gl/shader_program.hpp"
#include "publisher/bubblegui/gui_resources.hpp"

namespace bubblegui {
namespace {

// The multiplier scales all four channels, not only alpha: at 0.5 a white vertex becomes (0.5,
// 0.5, 0.5, 0.5).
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

// GLSL ES gives floats no default precision in a fragment shader, so each varying names its own;
// without the qualifiers this would not compile.
constexpr const char* kFragmentSource = R"(
varying lowp vec4 DestinationColor;
varying lowp vec2 TexCoordOut;
uniform sampler2D Texture;
void main() {
    gl_FragColor = DestinationColor * texture2D(Texture, TexCoordOut);
}
)";

// The quad: -1 to 1 on both axes, white, with the picture's top row at y = 1. Position x, y, z; colour;
// texture coordinates s, t.
constexpr GLuint kPositionAttribute = 0;
// BindAttributes uses these locations whatever program the sprite has. DefaultShaderData repeats
// them as plain numbers, and any other shader data must put its attributes at the same places.
constexpr GLuint kColourAttribute = 1;
constexpr GLuint kTextureAttribute = 2;
constexpr int kFloatsPerVertex = 9;
constexpr std::array<float, 4 * kFloatsPerVertex> kVertices = {
    1,  -1, 0, 1, 1, 1, 1, 1, 1,  //
    1,  1,  0, 1, 1, 1, 1, 1, 0,  //
    -1, 1,  0, 1, 1, 1, 1, 0, 0,  //
    -1, -1, 0, 1, 1, 1, 1, 0, 1,
};
// As a strip, 1, 0, 2, 3 gives two triangles: top right, bottom right, top left, then bottom
// right, top left, bottom left. They share the diagonal between vertices 0 and 2.
constexpr std::array<std::uint16_t, 4> kIndices = {1, 0, 2, 3};
// 9 floats of 4 bytes make 36 bytes from one vertex to the next; the colour starts at byte 12 and
// the texture coordinates at byte 28.
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

/// GL takes the offset into the bound buffer in the place of a pointer.
const void* Offset(int floats) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats * sizeof(float)));
}

// Reads exactly 16 floats, so the pointer must not be null; the draw has checked it by then.
Matrix4 ToMatrix(const float* values) {
    Matrix4 matrix;
    std::copy(values, values + 16, matrix.m.begin());
    return matrix;
}

}  // namespace

const Json& Sprite::DefaultShaderData() {
    // Built once and kept, so the reference stays valid. The JSON library reads a list of pairs
    // that start with a string as an object and the plain list of names as an array, the shapes
    // SetupShaderWithData looks for.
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
    // Only the key and the name are checked, before any GL object is made. A sprite is returned
    // even if its program or picture could not be had; its draws are then skipped.
    if (key.id.empty() || imageFile.empty()) return nullptr;
    auto sprite = std::make_unique<Sprite>(resources);
    sprite->SetupQuad();
    sprite->SetupShaderWithData(shaderData);
    sprite->SetupTextureWithIdFromImageFile(key, imageFile);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromImage(GuiResources& resources, const TextureKey& key, const Image& image,
                                          const Json* shaderData) {
    if (key.id.empty() || image.pixels.empty()) return nullptr;
    auto sprite = std::make_unique<Sprite>(resources);
    sprite->SetupQuad();
    sprite->SetupShaderWithData(shaderData);
    sprite->SetupTextureWithIdFromImageData(key, image);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromString(GuiResources& resources, const TextureKey& key,
                                           std::string_view text, Point2f dimensions, TextAlignment alignment,
                                           float fontSize, std::optional<Colour4f> textColour,
                                           std::optional<Colour4f> backgroundColour, const Json* shaderData) {
    if (key.id.empty() || text.empty()) return nullptr;
    auto sprite = std::make_unique<Sprite>(resources);
    sprite->SetupQuad();
    sprite->SetupShaderWithData(shaderData);
    sprite->SetupTextureWithIdString(key, text, dimensions, alignment, fontSize, textColour,
                                     backgroundColour);
    return sprite;
}

// The vertex array object comes last because it records the two buffers made before it.
void Sprite::SetupQuad() {
    SetupVertexBuffer();
    SetupIndexBuffer();
    SetupVertexArrayObject();
}

void Sprite::SetupVertexBuffer() {
    vertexBuffer_ = GlObject::CreateBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(kVertices), kVertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Sprite::SetupIndexBuffer() {
    indexBuffer_ = GlObject::CreateBuffer();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kIndices), kIndices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Sprite::SetupVertexArrayObject() {
    vertexArray_ = GlObject::CreateVertexArray();
    // Without a vertex array object the draw calls BindAttributes each time instead.
    if (!vertexArray_) return;
    OpenGLExtensions::BindVertexArray(vertexArray_.Get());
    BindAttributes();
    // The vertex array must be unbound before the index buffer: the index buffer binding is part
    // of its state, so clearing it first would erase it from the record.
    OpenGLExtensions::BindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Serves both for recording into the vertex array object and for direct binding in a draw. It
// leaves the index buffer bound, as glDrawElements needs it.
void Sprite::BindAttributes() const {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
    for (GLuint attribute : {kPositionAttribute, kColourAttribute, kTextureAttribute})
        glEnableVertexAttribArray(attribute);
    // Each pointer call takes the array buffer bound at that moment. Position is a vec4 fed with
    // three floats; GL fills in w as 1.
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, kStride, Offset(0));
    glVertexAttribPointer(kColourAttribute, 4, GL_FLOAT, GL_FALSE, kStride, Offset(3));
    glVertexAttribPointer(kTextureAttribute, 2, GL_FLOAT, GL_FALSE, kStride, Offset(7));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Get());
}

void Sprite::DeleteBuffers() {
    vertexBuffer_.Reset();
    indexBuffer_.Reset();
}

void Sprite::DeleteVertexArrayObject() {
    vertexArray_.Reset();
}

// The identifier alone decides a cache hit, so data with a known identifier but other shader files
// gets the earlier program. If no program can be made, nothing is cached and the sprite keeps what
// it had.
void Sprite::SetupShaderWithData(const Json* shaderData) {
    const Json& data = shaderData && shaderData->is_object() ? *shaderData : DefaultShaderData();
    const std::string identifier = FindString(data, "identifier").value_or("");
    if (auto cached = resources_.programs.ProgramForKey(identifier)) {
        shaderProgram_ = std::move(cached);
        return;
    }
    std::shared_ptr<ShaderProgram> program;
    // Only a vertex shader file selects the files; a fragment shader file named alone is ignored
    // and the built-in sources are used.
    if (const auto vertexFile = FindString(data, "vertexShaderFile")) {
        program = ShaderProgram::FromFiles(*vertexFile, FindString(data, "fragmentShaderFile").value_or(""),
                                           FindString(data, "fileType").value_or(""));
    } else {
        program = ShaderProgram::FromSource(kVertexSource, kFragmentSource);
    }
    if (!program) return;
    // Attribute locations take effect when a program is linked, so they are set before Link.
    if (const Json* attributes = FindMember(data, "attributes"); attributes && attributes->is_object()) {
        for (const auto& [name, location] : attributes->items()) {
            // A negative number is skipped, since the cast to an unsigned location would turn -1
            // into a huge one.
            if (location.is_number_integer() && location.get<std::int64_t>() >= 0)
                program->AddAttributeAtIndex(static_cast<GLuint>(location.get<std::int64_t>()), name);
        }
    }
    program->Link();
    // Uniform locations exist only once the program is linked, so this follows Link.
    if (const Json* uniforms = FindMember(data, "uniforms"); uniforms && uniforms->is_array()) {
        for (const Json& name : *uniforms) {
            if (name.is_string()) program->AddUniformForKey(name.get<std::string>());
        }
    }
    program->CleanUp();
    resources_.programs.AddProgram(program, identifier);
    shaderProgram_ = std::move(program);
}

void Sprite::SetupTextureWithIdFromImageFile(const TextureKey& key, std::string_view imageFile) {
    SetupTexture(key, [&] {
        auto texture = Texture::FromImageFile(imageFile, resources_.themes.BundleForActiveTheme(),
                                              resources_.textures.GetOptions());
        // Kept empty, so that a missing picture is reported once and then simply not drawn.
        if (!texture) {
            LogError("[Rivave] No theme to take the picture {} from", imageFile);
            texture = std::make_unique<Texture>();
        }
        return texture;
    });
}

void Sprite::SetupTextureWithIdFromImageData(const TextureKey& key, const Image& image) {
    SetupTexture(key, [&] { return Texture::FromImage(image, resources_.textures.GetOptions()); });
}

void Sprite::SetupTextureWithIdString(const TextureKey& key, std::string_view text, Point2f dimensions,
                                      TextAlignment alignment, float fontSize,
                                      std::optional<Colour4f> textColour,
                                      std::optional<Colour4f> backgroundColour) {
    SetupTexture(key, [&] {
        return Texture::FromString(text, dimensions, alignment, fontSize, textColour, backgroundColour,
                                   resources_.textures.GetOptions());
    });
}

// `make` runs only on a cache miss and before this returns, which is why the callers' lambdas may
// capture their arguments by reference. On a hit the new picture or text is not looked at.
void Sprite::SetupTexture(const TextureKey& key, const std::function<std::unique_ptr<Texture>()>& make) {
    texture_ = resources_.textures.TextureForKey(key);
    if (texture_) return;
    texture_ = make();
    resources_.textures.AddTexture(texture_, key);
}

void Sprite::DrawWithProjection(const float* projection, bool projectionMatrixChanged) {
    // The null checks stand before the calls through the same pointers. Returning here also leaves
    // the projection flag set, so a new sprite that cannot draw yet still sends its projection at
    // its first real draw.
    if (shutDown_ || !projection || !vertexBuffer_ || !indexBuffer_ || !shaderProgram_ ||
        !shaderProgram_->IsUsable() || !texture_ || !texture_->HasImage())
        return;
    const GroupMarker marker("Rivave Render - Sprite");
    // The factors stay in force after this draw; nothing here restores the earlier ones or enables
    // blending.
    if (enableCustomBlending_) glBlendFunc(blendFactorSource_, blendFactorDestination_);
    // GL sets uniforms on the program in use, so this must come before the values are sent.
    shaderProgram_->Use();
    // Uniform values live in the program and last between draws, so an unchanged projection need
    // not be sent again.
    if (projectionMatrixChanged || needsProjectionMatrixUpdate_) {
        shaderProgram_->SetUniform4FloatVectorValue(projection, "Projection");
        needsProjectionMatrixUpdate_ = false;
    }
    shaderProgram_->SetUniform4FloatVectorValue(matrix_.Data(), "Modelview");
    shaderProgram_->SetUniformFloatValue(alphaMultiplier_, "alphaMultiplier");
    texture_->Use();
    if (vertexArray_) {
        OpenGLExtensions::BindVertexArray(vertexArray_.Get());
    } else {
        BindAttributes();
    }
    // The null pointer means offset 0 in the bound index buffer, on either path above.
    glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(kIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    // Unbound so that later buffer bindings elsewhere are not recorded into this sprite's vertex
    // array.
    if (vertexArray_) OpenGLExtensions::BindVertexArray(0);
    // Reached only after a real draw, so skipped sprites add nothing to the drawn area.
    if (resources_.drawnArea) resources_.drawnArea->AddQuad(ToMatrix(projection), matrix_);
}

// The flag is never cleared, so setting a new texture or program afterwards does not bring the
// sprite back. Program and texture lose only this sprite's share; the GL context must be current
// for the rest.
void Sprite::Shutdown() {
    shutDown_ = true;
    DeleteBuffers();
    DeleteVertexArrayObject();
    shaderProgram_.reset();
    texture_.reset();
}

}  // namespace bubblegui
