#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/graphics/blend_state.hpp"
#include "framework/graphics/image.hpp"
#include "framework/graphics/sampler_state.hpp"
#include "framework/graphics/vertex.hpp"
#include "framework/math/matrix.hpp"
#include "framework/math/rectangle.hpp"

namespace framework {

class BasicEffect;
class GraphicsDevice;
class SpriteFont;
class Texture2D;

enum class SpriteEffects { None = 0, FlipHorizontally = 1, FlipVertically = 2, FlipBoth = 3 };

constexpr SpriteEffects operator|(SpriteEffects a, SpriteEffects b) {
    return static_cast<SpriteEffects>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(SpriteEffects effects, SpriteEffects flag) {
    return (static_cast<int>(effects) & static_cast<int>(flag)) != 0;
}

/// Collects sprites between Begin and End and draws them, one draw call for each run that shares a texture.
/// A sprite joins an earlier run of its texture when it overlaps nothing drawn since, so the picture is that
/// of call order. A sprite that would change nothing (transparent, under the default blend) is left out, and
/// so is the part of an upright sprite that opaque sprites drawn later hide (a turned one, the upright box
/// that fits in it): pixels cost far more than sprites. Its buffers are reused, so a steady frame allocates
/// nothing.
/// Textures and the effect must live until End. Calls out of order throw std::logic_error.
class SpriteBatch {
public:
    explicit SpriteBatch(GraphicsDevice& device) : device_(device) {}

    /// A null blend state is premultiplied alpha. The effect's matrices are read at End; without an effect,
    /// coordinates are pixels of the current target.
    void Begin(const BlendState* blend = nullptr, SamplerState sampler = SamplerState::LinearClamp,
               const BasicEffect* effect = nullptr);
    void End();
    bool IsOpen() const { return open_; }

    /// The source (all of the texture when absent; it may reach beyond it) and the origin, which is relative
    /// to the source, are in the texture's units. The sprite is scaled and rotated about the origin, which
    /// lands on the position. Scales may be negative. A flip mirrors the picture within its rectangle.
    /// The opaque area, also in the texture's units, is a part of it that is opaque wherever it is sampled,
    /// filtering included; a texture that is opaque throughout needs none. Each corner of the source is
    /// transparent wherever it is sampled as far as `clearCorner` units along both sides: a large sprite is
    /// then drawn as the octagon without those corners, in three pieces.
    void Draw(const Texture2D& texture, Vector2 position, const std::optional<Rectangle>& source = {},
              Color tint = Color::White, float rotation = 0, Vector2 origin = {},
              Vector2 scale = Vector2::One, SpriteEffects effects = SpriteEffects::None,
              const Rectangle& opaqueArea = {}, float clearCorner = 0);
    /// Stretches the source to the destination's size; the origin lands on the destination's x and y.
    void Draw(const Texture2D& texture, const Rectangle& destination,
              const std::optional<Rectangle>& source = {}, Color tint = Color::White, float rotation = 0,
              Vector2 origin = {}, SpriteEffects effects = SpriteEffects::None);
    void DrawString(const SpriteFont& font, std::string_view text, Vector2 position, Color tint,
                    float scale = 1);

    GraphicsDevice& GetGraphicsDevice() const { return device_; }

private:
    static constexpr std::size_t kCornersPerQuad = 4;
    /// How far back a sprite looks for a run of its texture.
    static constexpr std::size_t kRunsToLookBack = 64;
    /// A longer run counts as overlapping whatever its box overlaps.
    static constexpr std::size_t kQuadsToCheck = 256;

    /// Hidden parts of sprites are cut away only where that saves at least so many square units, and a sprite
    /// is cut into so many pieces at most: each piece costs the renderer a little, whatever its size.
    static constexpr float kLeastCut = 256;
    static constexpr std::size_t kMostPieces = 16;
    /// A smaller opaque part is not worth comparing every sprite beneath with, nor are more than so many: the
    /// smallest give way.
    static constexpr float kLeastCover = 64;
    static constexpr std::size_t kMostCovers = 48;
    /// How far inside a turned sprite's opaque part the box that it hides is kept, in the batch's units.
    static constexpr float kTurnedCoverInset = 1;
    /// A sprite leaves out its clear corners only where each side is so long, and the corners together
    /// save at least that share of it.
    static constexpr float kLeastCornerCutSide = 128;
    static constexpr float kLeastCornerCutShare = 0.05f;

    /// The box around a sprite or sprites, in the batch's coordinates.
    struct Box {
        Vector2 low;
        Vector2 high;
        /// Touching boxes count as overlapping, so that no pixel on a shared edge can change hands.
        bool Overlaps(const Box& other) const {
            return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y &&
                   other.low.y <= high.y;
        }
        bool Contains(const Box& other) const {
            return low.x <= other.low.x && low.y <= other.low.y && other.high.x <= high.x &&
                   other.high.y <= high.y;
        }
        bool IsEmpty() const { return !(low.x < high.x && low.y < high.y); }
        float GetArea() const { return IsEmpty() ? 0 : (high.x - low.x) * (high.y - low.y); }
        static Box Intersect(const Box& a, const Box& b) {
            return {Vector2::Max(a.low, b.low), Vector2::Min(a.high, b.high)};
        }
    };
    static constexpr std::uint32_t kNoQuad = std::numeric_limits<std::uint32_t>::max();

    /// Sprites of one texture.
    struct Run {
        const Texture2D* texture;
        std::size_t quadCount;
        Box box;
        /// The run's latest sprite, which leads through `previousInRun_` to its others.
        std::uint32_t lastQuad;
    };

    /// A corner at the texture's coordinates.
    struct Corner {
        Vector2 position;
        Vector2 uv;
        Color color;
    };

    /// Adds one quad, in the order top left, top right, bottom left, bottom right, with the part of it that
    /// hides what lies beneath (empty for none) and whether its edges run along the axes, so that a part of
    /// it can be cut away.
    void AddQuad(const Texture2D& texture, const Corner (&corners)[kCornersPerQuad], const Box& opaque = {},
                 bool upright = false);

    /// What is left of a sprite once what hides it is cut away.
    struct Remains {
        static constexpr std::uint32_t kWhole = std::numeric_limits<std::uint32_t>::max();
        /// Its pieces in `pieces_`, unless it is whole.
        std::uint32_t first = 0;
        std::uint32_t count = kWhole;
    };

    /// The run that a sprite of that texture and box joins; a new one when none may take it.
    std::size_t ChooseRun(const Texture2D& texture, const Box& box);
    bool OverlapsAnyOf(const Run& run, const Box& box) const;
    /// The part of the sprite that its opaque area covers, in the batch's coordinates.
    static Box MapOpaqueArea(const Rectangle& opaqueArea, Vector2 areaLocation, Vector2 areaSize,
                             Vector2 position, Vector2 origin, Vector2 scale, SpriteEffects effects);
    /// Finds what later sprites hide of each sprite, from the last one back; whether any is hidden.
    bool CutHidden();
    /// Cuts away from the sprite's box what the covers hide, as pieces at the end of `pieces_`.
    Remains CutAway(const Box& box);
    void AddCover(const Box& cover);
    /// The corners of the sprites, or of what is left of them, in the order of their runs, whose counts it
    /// gives in `runQuads_`.
    std::span<const VertexPositionColorTexture> GetCornersByRun(bool cut);
    void AddCornersOfPiece(std::size_t quad, const Box& piece, VertexPositionColorTexture* to) const;

    GraphicsDevice& device_;
    bool open_ = false;
    const BlendState* blend_ = nullptr;
    SamplerState sampler_ = SamplerState::LinearClamp;
    const BasicEffect* effect_ = nullptr;
    std::vector<VertexPositionColorTexture> corners_;
    /// The run of each sprite, in call order.
    std::vector<std::uint32_t> quadRuns_;
    std::vector<Box> quadBoxes_;
    std::vector<std::uint32_t> previousInRun_;
    /// The part of each sprite that hides what lies beneath, empty for none; only upright sprites have one.
    std::vector<Box> quadOpaque_;
    /// Whether each sprite's edges run along the axes, so that a part of it can be cut away.
    std::vector<bool> quadUpright_;
    bool anyOpaque_ = false;
    /// What is left of each sprite, once `CutHidden` has found anything hidden.
    std::vector<Remains> remains_;
    std::vector<Box> pieces_;
    /// The opaque parts of the sprites after the one being cut, and the box around them.
    std::vector<Box> covers_;
    Box coversBox_;
    std::vector<std::size_t> runQuads_;
    std::vector<Run> runs_;
    /// Whether a sprite has joined a run other than the last.
    bool reordered_ = false;
    std::vector<VertexPositionColorTexture> sortedCorners_;
    std::vector<std::size_t> runStarts_;
};

}  // namespace framework
