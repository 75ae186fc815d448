#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "base/json.hpp"
#include "framework/graphics/image.hpp"
#include "publisher/bubblegui/gl/gl_object.hpp"
#include "publisher/bubblegui/gl/texture_manager.hpp"
#include "publisher/bubblegui/sprite/sprite_renderer.hpp"

namespace bubblegui {

struct GuiResources;
class ShaderProgram;

/// One textured quad under its owner's model-view matrix and alpha. The program comes from the program cache
/// by the shader data's "identifier", and the texture from the texture cache by the sprite's key: sprites
/// with equal keys show the first picture made under it. A sprite without a picture draws nothing. Until its
/// owner sets a matrix the quad collapses to the origin.
class Sprite : public SpriteRenderer {
public:
    /// A picture of the active theme. Nothing for an empty key id or file name.
    static std::unique_ptr<Sprite> FromImageFile(GuiResources& resources, const TextureKey& key,
                                                 std::string_view imageFile,
                                                 const Json* shaderData = nullptr);
    /// Nothing for an empty key id or picture.
    static std::unique_ptr<Sprite> FromImage(GuiResources& resources, const TextureKey& key,
                                             const Image& image, const Json* shaderData = nullptr);
    /// Bold text in a box of `dimensions` points. Nothing for an empty key id or text.
    static std::unique_ptr<Sprite> FromString(GuiResources& resources, const TextureKey& key,
                                              std::string_view text, Point2f dimensions,
                                              TextAlignment alignment, float fontSize,
                                              std::optional<Colour4f> textColour,
                                              std::optional<Colour4f> backgroundColour,
                                              const Json* shaderData = nullptr);

    /// The "simple" program: position, colour and texture coordinates at 0, 1 and 2.
    static const Json& DefaultShaderData();

    explicit Sprite(GuiResources& resources);

    void DrawWithProjection(const float* projection, bool projectionMatrixChanged) override;
    void Shutdown() override;
    void SetMatrix(const Matrix4& matrix) override { matrix_ = matrix; }
    void SetAlphaMultiplier(float alpha) override { alphaMultiplier_ = alpha; }
    float GetAlphaMultiplier() const override { return alphaMultiplier_; }
    void SetEnableCustomBlending(bool enabled) override { enableCustomBlending_ = enabled; }
    void SetBlendFactorSource(GLenum factor) override { blendFactorSource_ = factor; }
    void SetBlendFactorDestination(GLenum factor) override { blendFactorDestination_ = factor; }

    const Matrix4& GetMatrix() const { return matrix_; }
    bool IsCustomBlendingEnabled() const { return enableCustomBlending_; }
    GLenum GetBlendFactorSource() const { return blendFactorSource_; }
    GLenum GetBlendFactorDestination() const { return blendFactorDestination_; }
    /// A new sprite sends its projection at its first draw; later draws only when this is set again or
    /// the projection has changed.
    bool NeedsProjectionMatrixUpdate() const { return needsProjectionMatrixUpdate_; }
    void SetNeedsProjectionMatrixUpdate(bool needed) { needsProjectionMatrixUpdate_ = needed; }
    const std::shared_ptr<ShaderProgram>& GetShaderProgram() const { return shaderProgram_; }
    void SetShaderProgram(std::shared_ptr<ShaderProgram> program) { shaderProgram_ = std::move(program); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    // The steps of making a sprite, in their order, and of releasing it. Each needs the GL context current.
    /// Uploads the quad's four vertices into a buffer of the sprite's own.
    void SetupVertexBuffer();
    /// Uploads the quad's four indices, drawn as one strip.
    void SetupIndexBuffer();
    /// Records the quad's attributes and buffers, where the driver has vertex array objects; without them the
    /// draw binds them itself.
    void SetupVertexArrayObject();
    /// Takes the program named by the shader data (the default for none) from the cache, building and caching
    /// it first when it is not there.
    void SetupShaderWithData(const Json* shaderData);
    /// Each takes the texture of the key from the cache, making it first when it is not there.
    void SetupTextureWithIdFromImageFile(const TextureKey& key, std::string_view imageFile);
    void SetupTextureWithIdFromImageData(const TextureKey& key, const Image& image);
    void SetupTextureWithIdString(const TextureKey& key, std::string_view text, Point2f dimensions,
                                  TextAlignment alignment, float fontSize, std::optional<Colour4f> textColour,
                                  std::optional<Colour4f> backgroundColour);
    void DeleteBuffers();
    void DeleteVertexArrayObject();

    GLuint GetVertexBuffer() const { return vertexBuffer_.Get(); }
    GLuint GetIndexBuffer() const { return indexBuffer_.Get(); }
    /// 0 without vertex array objects.
    GLuint GetVertexArray() const { return vertexArray_.Get(); }

private:
    void SetupQuad();
    void SetupTexture(const TextureKey& key, const std::function<std::unique_ptr<Texture>()>& make);
    /// The attributes as the vertex array object records them.
    void BindAttributes() const;

    GuiResources& resources_;
    GlObject vertexArray_;
    GlObject vertexBuffer_;
    GlObject indexBuffer_;
    bool enableCustomBlending_ = false;
    bool needsProjectionMatrixUpdate_ = true;
    bool shutDown_ = false;
    float alphaMultiplier_ = 1;
    GLenum blendFactorSource_ = GL_SRC_ALPHA;
    GLenum blendFactorDestination_ = GL_ONE_MINUS_SRC_ALPHA;
    std::shared_ptr<ShaderProgram> shaderProgram_;
    std::shared_ptr<Texture> texture_;
    Matrix4 matrix_;
};

}  // namespace bubblegui
