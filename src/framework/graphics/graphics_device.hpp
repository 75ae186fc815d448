#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "base/event.hpp"
#include "framework/graphics/blend_state.hpp"
#include "framework/graphics/image.hpp"
#include "framework/graphics/sampler_state.hpp"
#include "framework/graphics/vertex.hpp"
#include "framework/math/matrix.hpp"
#include "framework/math/rectangle.hpp"
#include "framework/prelude.hpp"

namespace framework {

class BasicEffect;
class GameWindow;
class RenderTarget2D;
class Texture2D;

/// What has been drawn since the frame began.
struct GraphicsMetrics {
    int drawCalls = 0;
    int primitives = 0;
    int clears = 0;
    /// Sprite batches ended, each of which may take several draw calls or none.
    int spriteBatches = 0;
    /// Draw calls that asked for wrapping and were sent clamped (see DrawingShortcuts).
    int clampedDraws = 0;
    /// Draw calls that asked for the default blend and were sent unblended (see DrawingShortcuts).
    int unblendedDraws = 0;
    /// Sprites drawn without the parts that an opaque sprite later in their batch hides (see
    /// DrawingShortcuts).
    int hiddenCuts = 0;
    /// Sprites drawn without their clear corners (see DrawingShortcuts).
    int cornerCuts = 0;
    /// Sprites drawn out of turn, with an earlier sprite of their texture (see DrawingShortcuts).
    int joinedSprites = 0;
};

/// Ways of sending a draw to the driver for less of its time. Those that are on leave every pixel as it would
/// be without them, which a test checks by switching them off to compare. The sprite batch's own three are
/// off: the pieces and runs they make are drawn a little differently by the driver, and leave some pixels one
/// level away from the sprites drawn whole and in turn.
struct DrawingShortcuts {
    /// Quads that ask for wrapping but whose every pixel reads the same texels clamped are sent clamped,
    /// which a software renderer samples faster.
    bool clampWhereWrapReadsTheSame = true;
    /// Quads drawn with the default blend from an opaque picture, or none, in opaque colours, replace what
    /// lies beneath them, and are sent without blending, which spares reading the target.
    bool unblendedWhereOpaque = true;
    /// A sprite batch leaves out the parts of its sprites that an opaque sprite drawn after them in the same
    /// batch hides.
    bool cutHiddenParts = false;
    /// A sprite batch draws a large sprite whose corners are clear as the octagon without them.
    bool cutClearCorners = false;
    /// A sprite batch draws a sprite with an earlier one of its texture when nothing drawn between them
    /// overlaps it, which takes fewer draw calls.
    bool joinRunsOfATexture = false;

    /// Every draw sent just as it was asked for.
    static constexpr DrawingShortcuts None() {
        return {.clampWhereWrapReadsTheSame = false,
                .unblendedWhereOpaque = false,
                .cutHiddenParts = false,
                .cutClearCorners = false,
                .joinRunsOfATexture = false};
    }
};

/// Draws into the window's GL context. The back buffer keeps its start size and is opaque; a resized window
/// only stretches the viewport. There is no depth test and no face culling.
class GraphicsDevice {
public:
    GraphicsDevice(GameWindow& window, bool deferTextureLoads);
    ~GraphicsDevice();

    /// Never raised on the desktop, where a context is not lost.
    Event<> DeviceReset;

    int GetBackBufferWidth() const { return backBufferSize_.x; }
    int GetBackBufferHeight() const { return backBufferSize_.y; }
    /// The back buffer, or the render target in its units.
    Rectangle GetViewport() const;
    int GetMaxTextureSize() const { return maxTextureSize_; }
    const GraphicsMetrics& GetMetrics() const { return metrics_; }
    /// For SpriteBatch::End.
    void CountSpriteBatch() { ++metrics_.spriteBatches; }
    /// For SpriteBatch, which counts the shortcuts it takes.
    GraphicsMetrics& GetBatchMetrics() { return metrics_; }

    const DrawingShortcuts& GetShortcuts() const { return shortcuts_; }
    void SetShortcuts(const DrawingShortcuts& shortcuts) { shortcuts_ = shortcuts; }

    /// Null is the back buffer.
    void SetRenderTarget(RenderTarget2D* target);
    RenderTarget2D* GetRenderTarget() const { return renderTarget_; }
    void Clear(Color color);

    /// Draw with the effect last applied, premultiplied alpha and a wrapping sampler. The spans may be longer
    /// than the primitives need; one that is too short throws std::invalid_argument.
    void DrawUserPrimitives(PrimitiveType type, std::span<const VertexPositionColorTexture> vertices,
                            int primitiveCount);
    void DrawUserIndexedPrimitives(PrimitiveType type, std::span<const VertexPositionColorTexture> vertices,
                                   std::span<const std::uint32_t> indices, int primitiveCount);
    void DrawUserIndexedPrimitives(PrimitiveType type, std::span<const VertexPositionColorTexture> vertices,
                                   std::span<const int> indices, int primitiveCount);

    /// The frame drawn so far, at the back buffer's size, top row first and opaque. Read it before the swap.
    Image GetBackBufferData();
    /// Whether CopyBackBufferTo can copy: not while a render target is set or the window shows the picture
    /// at another size than the back buffer's.
    bool CanCopyBackBuffer() const;
    /// Copies the frame drawn so far into a texture of the back buffer's size on the device, bottom row first
    /// (drawn with SpriteEffects::FlipVertically, it comes out the right way up). Throws std::logic_error
    /// where it cannot.
    void CopyBackBufferTo(Texture2D& texture);

    /// Starts a frame: resets the metrics and the state and blacks out the bars beside the picture.
    void BeginFrame();
    /// Sets up again all the GL state that drawing relies on. Call it after using GL directly.
    void ResetState();
    /// Hands what is drawn so far to the driver without waiting for it. A software renderer then shades it on
    /// its own threads while the game goes on with the frame.
    void Flush();
    /// Waits until everything is drawn; for measurements.
    void Finish();

private:
    friend class BasicEffect;
    friend class SpriteBatch;
    friend class Texture2D;
    struct Pipeline;

    /// Everything a draw call needs besides its vertices.
    struct DrawState {
        Matrix transform;
        const Texture2D* texture = nullptr;
        bool vertexColors = true;
        const BlendState* blend = &BlendState::AlphaBlend;
        SamplerState sampler = SamplerState::LinearWrap;
    };

    void ApplyEffect(const BasicEffect& effect);
    void DrawQuads(const DrawState& state, std::span<const VertexPositionColorTexture> corners);
    /// Whether every pixel that the quads cover reads the same texels of the state's texture whether the
    /// texture coordinates wrap or are clamped.
    bool ReadsAlikeClamped(const DrawState& state, std::span<const VertexPositionColorTexture> corners) const;
    /// Whether every pixel that the quads draw is opaque.
    static bool DrawsOpaque(const DrawState& state, std::span<const VertexPositionColorTexture> corners);
    bool Prepare(const DrawState& state, std::span<const VertexPositionColorTexture> vertices);
    void BindTarget();
    void BindTexture(const Texture2D& texture, SamplerState sampler);
    void SetBlend(const BlendState& blend);
    Matrix GetClipCorrection() const;

    GameWindow& window_;
    Point backBufferSize_;
    bool deferTextureLoads_;
    int maxTextureSize_ = 0;
    bool wrapsAnySize_ = false;
    bool hasWideIndices_ = false;
    RenderTarget2D* renderTarget_ = nullptr;
    DrawState appliedEffect_;
    std::shared_ptr<Texture2D> appliedTexture_;
    GraphicsMetrics metrics_;
    DrawingShortcuts shortcuts_;
    /// Textures watch it to learn whether the context is still there.
    std::shared_ptr<Pipeline> pipeline_;
};

}  // namespace framework
