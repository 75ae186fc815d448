/*
 * Queues sprites as quads of four corners and submits them grouped by texture, leaving out areas
 * that later opaque sprites paint over. Each Draw turns its sprite into corners for AddQuad, which
 * records them in call order and assigns them a run; drawing waits until End. End cuts hidden
 * parts where that is enabled, arranges the corners by run and issues one call for each run with
 * something left to draw. The per-quad lists share one index, the quad's place in call order.
 */
#include "framework/graphics/sprite_batch.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <utility>

#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/sprite_font.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace framework {
namespace {

/// In floats, since a tiling source can be so wide that its far edge overflows an int.
struct Area {
    Vector2 location;
    Vector2 size;
};

Area GetSourceArea(const Texture2D& texture, const std::optional<Rectangle>& source) {
    const Rectangle area = source.value_or(texture.GetBounds());
    return {area.GetLocation().ToVector2(), area.GetSize().ToVector2()};
}

}  // namespace

void SpriteBatch::Begin(const BlendState* blend, SamplerState sampler, const BasicEffect* effect) {
    if (open_) throw std::logic_error("SpriteBatch::Begin was called twice without End");
    open_ = true;
    // Draw compares this pointer with the built-in states by address, so null has to become the
    // built-in one here, and an equal copy of a state gets none of their shortcuts.
    blend_ = blend ? blend : &BlendState::AlphaBlend;
    sampler_ = sampler;
    effect_ = effect;
    corners_.clear();
    quadRuns_.clear();
    quadBoxes_.clear();
    previousInRun_.clear();
    quadOpaque_.clear();
    quadUpright_.clear();
    anyOpaque_ = false;
    runs_.clear();
    reordered_ = false;
}

void SpriteBatch::End() {
    if (!open_) throw std::logic_error("SpriteBatch::End was called without Begin");
    open_ = false;
    device_.CountSpriteBatch();

    const Rectangle viewport = device_.GetViewport();
    GraphicsDevice::DrawState state{
        .transform = effect_ ? effect_->GetWorldViewProjection()
                             : BasicEffect::CreatePixelProjection(viewport.width, viewport.height),
        .vertexColors = !effect_ || effect_->IsVertexColorEnabled(),
        .blend = blend_,
        .sampler = sampler_,
    };
    const bool textured = !effect_ || effect_->IsTextureEnabled();
    // Without a texture every sprite is its tint, and only the textures know what is opaque.
    const bool cut = textured && anyOpaque_ && device_.GetShortcuts().cutHiddenParts && CutHidden();
    // The corners lie run after run, and a run of 3 quads takes the next 12. Each slice is taken
    // off before the test that may skip its run, or later runs would draw the wrong corners.
    std::span<const VertexPositionColorTexture> rest = GetCornersByRun(cut);
    for (std::size_t index = 0; index < runs_.size(); ++index) {
        const Run& run = runs_[index];
        const auto corners = rest.first(runQuads_[index] * kCornersPerQuad);
        rest = rest.subspan(corners.size());
        if (corners.empty() || (textured && run.texture->IsDisposed())) continue;
        // The white pixel changes no colour, and sampling it costs as much as any texture.
        state.texture = textured && !run.texture->IsWhitePixel() ? run.texture : nullptr;
        device_.DrawQuads(state, corners);
    }
}

// Walks back from the newest run. The sprite will be drawn before every run it passes, so it may
// pass only those it does not touch. With 70 runs and a look-back of 64, runs 69 down to 6 are
// tried at most.
std::size_t SpriteBatch::ChooseRun(const Texture2D& texture, const Box& box) {
    // Without joining, a sprite only continues the run just before it.
    const std::size_t lookBack = device_.GetShortcuts().joinRunsOfATexture ? kRunsToLookBack : 1;
    const std::size_t oldest = runs_.size() > lookBack ? runs_.size() - lookBack : 0;
    for (std::size_t index = runs_.size(); index > oldest; --index) {
        const Run& run = runs_[index - 1];
        // Compared before the overlap: corners within a run stay in call order, so a sprite may
        // overlap others of the run it joins.
        if (run.texture == &texture) return index - 1;
        if (OverlapsAnyOf(run, box)) break;
    }
    runs_.push_back({&texture, 0, box, kNoQuad});
    return runs_.size() - 1;
}

// May answer true without a real overlap, which costs only a draw call, but never false when there
// is one, which would change the picture.
bool SpriteBatch::OverlapsAnyOf(const Run& run, const Box& box) const {
    if (!run.box.Overlaps(box)) return false;
    if (run.quadCount > kQuadsToCheck) return true;  // not worth the time
    for (std::uint32_t quad = run.lastQuad; quad != kNoQuad; quad = previousInRun_[quad]) {
        if (quadBoxes_[quad].Overlaps(box)) return true;
    }
    return false;
}

// Clips the opaque area to the source, mirrors it for a flip, then scales it about the origin.
// Rotation is left to the caller.
SpriteBatch::Box SpriteBatch::MapOpaqueArea(const Rectangle& opaqueArea, Vector2 areaLocation,
                                            Vector2 areaSize, Vector2 position, Vector2 origin, Vector2 scale,
                                            SpriteEffects effects) {
    // From the source's top left, within it.
    const Vector2 location = opaqueArea.GetLocation().ToVector2() - areaLocation;
    Vector2 from = Vector2::Max(location, Vector2::Zero);
    Vector2 to = Vector2::Min(location + opaqueArea.GetSize().ToVector2(), areaSize);
    if (!(from.x < to.x && from.y < to.y)) return {};
    // A flip mirrors the texels within the sprite's rectangle.
    if (HasFlag(effects, SpriteEffects::FlipHorizontally)) {
        // With a width of 100, a span of 10 to 30 becomes 70 to 90. The exchange hands over the
        // old far edge while storing the new one.
        from.x = areaSize.x - std::exchange(to.x, areaSize.x - from.x);
    }
    if (HasFlag(effects, SpriteEffects::FlipVertically)) {
        from.y = areaSize.y - std::exchange(to.y, areaSize.y - from.y);
    }
    const Vector2 a = position + (from - origin) * scale;
    const Vector2 b = position + (to - origin) * scale;
    return {Vector2::Min(a, b), Vector2::Max(a, b)};
}

// Goes backwards so that `covers_` holds only what is drawn after the quad at hand. A quad's own
// opaque part is added once the quad has been cut, or it would hide itself.
bool SpriteBatch::CutHidden() {
    remains_.assign(quadBoxes_.size(), Remains{});
    pieces_.clear();
    covers_.clear();
    bool anyCut = false;
    for (std::size_t quad = quadBoxes_.size(); quad-- > 0;) {
        const Box& box = quadBoxes_[quad];
        // CutAway divides the bounding box, which only an upright quad fills. A turned quad stays
        // whole but can still hide others.
        if (quadUpright_[quad] && !covers_.empty() && coversBox_.Overlaps(box)) {
            remains_[quad] = CutAway(box);
            if (remains_[quad].count != Remains::kWhole) {
                anyCut = true;
                ++device_.GetBatchMetrics().hiddenCuts;
            }
        }
        // A disposed texture draws nothing, and so hides nothing.
        const Box& opaque = quadOpaque_[quad];
        if (!opaque.IsEmpty() && !runs_[quadRuns_[quad]].texture->IsDisposed()) AddCover(opaque);
    }
    return anyCut;
}

// Starts with the box as its one piece, and each cover removes or splits what the covers before it
// left. A box hidden entirely ends with a count of 0, unlike `kWhole`, which means that nothing
// was cut.
SpriteBatch::Remains SpriteBatch::CutAway(const Box& box) {
    const std::size_t first = pieces_.size();
    pieces_.push_back(box);
    bool cut = false;
    for (std::size_t cover = covers_.size(); cover-- > 0 && pieces_.size() > first;) {
        const Box over = covers_[cover];
        if (!over.Overlaps(box)) continue;
        for (std::size_t index = first; index < pieces_.size();) {
            const Box piece = pieces_[index];
            const Box hidden = Box::Intersect(piece, over);
            if (!hidden.IsEmpty() && over.Contains(piece)) {
                // The last piece fills the gap, so the index stays put to examine it next.
                pieces_[index] = pieces_.back();
                pieces_.pop_back();
                cut = true;
            } else if (hidden.IsEmpty() || hidden.GetArea() < kLeastCut ||
                       pieces_.size() - first + 3 > kMostPieces) {
                // A split can put four pieces in place of one, a gain of three: 13 pieces may
                // still become 16, but 14 are split no further.
                ++index;  // untouched, too little hidden, or in as many pieces as it may be
            } else {
                // The bands above and below the hidden part, across the whole piece, and what lies beside it.
                const std::array<Box, 4> around{
                    Box{piece.low, {piece.high.x, hidden.low.y}},
                    Box{{piece.low.x, hidden.high.y}, piece.high},
                    Box{{piece.low.x, hidden.low.y}, {hidden.low.x, hidden.high.y}},
                    Box{{hidden.high.x, hidden.low.y}, {piece.high.x, hidden.high.y}},
                };
                // If (20, 0) to (100, 60) is hidden of a piece from (0, 0) to (100, 100), what
                // remains is the band below, (0, 60) to (100, 100), and the left part, (0, 0) to
                // (20, 60). The first part that is not empty takes the piece's slot, the others go
                // to the end.
                bool replaced = false;
                for (const Box& part : around) {
                    if (part.IsEmpty()) continue;
                    if (std::exchange(replaced, true)) {
                        pieces_.push_back(part);
                    } else {
                        pieces_[index] = part;
                    }
                }
                cut = true;
                ++index;  // what took its place lies outside the cover
            }
        }
    }
    if (!cut) {
        pieces_.resize(first);
        return {};
    }
    return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(pieces_.size() - first)};
}

// `coversBox_` may stay larger than the covers that remain after a small one gives way. That costs
// needless comparisons but never skips a needed one.
void SpriteBatch::AddCover(const Box& cover) {
    coversBox_ = covers_.empty() ? cover
                                 : Box{Vector2::Min(coversBox_.low, cover.low),
                                       Vector2::Max(coversBox_.high, cover.high)};
    // The pieces of a nine-patch leave their opaque parts side by side, edge to edge: joined, they are
    // compared with every sprite beneath once.
    covers_.push_back(cover);
    // Two covers are joined only if their union is itself a box, since a gap would claim pixels
    // that nothing hides. With equal rows, spans of 0 to 10 and 10 to 25 become 0 to 25. The
    // result may in turn fit the cover before it, so the test repeats.
    while (covers_.size() > 1) {
        const Box& last = covers_.back();
        Box& before = covers_[covers_.size() - 2];
        const bool sameRows = last.low.y == before.low.y && last.high.y == before.high.y &&
                              last.low.x <= before.high.x && before.low.x <= last.high.x;
        const bool sameColumns = last.low.x == before.low.x && last.high.x == before.high.x &&
                                 last.low.y <= before.high.y && before.low.y <= last.high.y;
        if (!before.Contains(last) && !last.Contains(before) && !sameRows && !sameColumns) break;
        before = {Vector2::Min(before.low, last.low), Vector2::Max(before.high, last.high)};
        covers_.pop_back();
    }
    if (covers_.size() > kMostCovers) {
        // The newest cover takes the smallest one's place; if it is the smallest itself, it is
        // dropped.
        const auto smallest = std::ranges::min_element(
            covers_, [](const Box& a, const Box& b) { return a.GetArea() < b.GetArea(); });
        *smallest = covers_.back();
        covers_.pop_back();
    }
}

// A counting sort by run: count the quads, turn the counts into starting places, then copy each
// quad to its run's next free place. Call order within a run is kept, which overlapping sprites of
// one texture depend on.
std::span<const VertexPositionColorTexture> SpriteBatch::GetCornersByRun(bool cut) {
    runQuads_.clear();
    for (const Run& run : runs_) runQuads_.push_back(cut ? 0 : run.quadCount);
    if (!cut && !reordered_) return corners_;
    const auto countOf = [&](std::size_t quad) -> std::size_t {
        const Remains& left = remains_[quad];
        return left.count == Remains::kWhole ? 1 : left.count;
    };
    if (cut) {
        for (std::size_t quad = 0; quad < quadRuns_.size(); ++quad)
            runQuads_[quadRuns_[quad]] += countOf(quad);
    }
    runStarts_.clear();
    // Runs of 2 and 3 quads start at corners 0 and 8, and need 20 corners in all.
    std::size_t start = 0;
    for (const std::size_t quads : runQuads_) {
        runStarts_.push_back(start);
        start += quads * kCornersPerQuad;
    }
    sortedCorners_.resize(start);
    for (std::size_t quad = 0; quad < quadRuns_.size(); ++quad) {
        std::size_t& next = runStarts_[quadRuns_[quad]];
        // `cut` is tested first because without it `remains_` may still be that of an earlier
        // batch.
        if (!cut || remains_[quad].count == Remains::kWhole) {
            std::copy_n(corners_.begin() + static_cast<std::ptrdiff_t>(quad * kCornersPerQuad),
                        kCornersPerQuad, sortedCorners_.begin() + static_cast<std::ptrdiff_t>(next));
            next += kCornersPerQuad;
            continue;
        }
        const Remains& left = remains_[quad];
        for (std::uint32_t piece = left.first; piece < left.first + left.count; ++piece) {
            AddCornersOfPiece(quad, pieces_[piece], &sortedCorners_[next]);
            next += kCornersPerQuad;
        }
    }
    return sortedCorners_;
}

// Works only for upright quads, whose opposite corners 0 and 3 give the span along both axes. If x
// runs from 100 to 200 and u from 0.5 to 1, a piece's edge at 125 lies a quarter along and gets
// 0.625. A negative scale makes the span negative, and the fraction still comes out right.
void SpriteBatch::AddCornersOfPiece(std::size_t quad, const Box& piece,
                                    VertexPositionColorTexture* to) const {
    // A piece takes its texture coordinates from where its corners lie between the sprite's. Its own corners
    // are the cuts' coordinates themselves, so that no pixel on an edge between pieces can fall through.
    const VertexPositionColorTexture* corner = &corners_[quad * kCornersPerQuad];
    const Vector2 from(corner[0].position.x, corner[0].position.y);
    const Vector2 size = Vector2(corner[3].position.x, corner[3].position.y) - from;
    const Vector2 uvFrom = corner[0].textureCoordinate;
    const Vector2 uvSize = corner[3].textureCoordinate - uvFrom;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const Vector2 position(column == 0 ? piece.low.x : piece.high.x,
                                   row == 0 ? piece.low.y : piece.high.y);
            to[row * 2 + column] = {Vector3(position, corner[0].position.z), corner[0].color,
                                    uvFrom + (position - from) / size * uvSize};
        }
    }
}

void SpriteBatch::Draw(const Texture2D& texture, Vector2 position, const std::optional<Rectangle>& source,
                       Color tint, float rotation, Vector2 origin, Vector2 scale, SpriteEffects effects,
                       const Rectangle& opaqueArea, float clearCorner) {
    if (!open_) throw std::logic_error("SpriteBatch::Draw was called without Begin");
    if (tint == Color::Transparent && blend_ == &BlendState::AlphaBlend) return;
    const Area area = GetSourceArea(texture, source);

    // Takes texture units to the range of 0 to 1: at density 2 and 512 pixels wide, unit 64 lies
    // at 64 * 2 / 512 = 0.25.
    const Vector2 uvPerUnit =
        Vector2(texture.GetDensity()) / Vector2(texture.GetPixelWidth(), texture.GetPixelHeight());
    Vector2 uvFrom = area.location * uvPerUnit;
    Vector2 uvTo = (area.location + area.size) * uvPerUnit;
    if (HasFlag(effects, SpriteEffects::FlipHorizontally)) std::swap(uvFrom.x, uvTo.x);
    if (HasFlag(effects, SpriteEffects::FlipVertically)) std::swap(uvFrom.y, uvTo.y);

    const Vector2 direction =
        rotation == 0 ? Vector2::UnitX : Vector2(std::cos(rotation), std::sin(rotation));
    const Vector2 across = direction * scale.x;
    const Vector2 down = Vector2(-direction.y, direction.x) * scale.y;
    const auto corner = [&](float x, float y, Vector2 uv) {
        return Corner{position + across * (x - origin.x) + down * (y - origin.y), uv, tint};
    };
    const Corner corners[kCornersPerQuad] = {
        corner(0, 0, uvFrom),
        corner(area.size.x, 0, {uvTo.x, uvFrom.y}),
        corner(0, area.size.y, {uvFrom.x, uvTo.y}),
        corner(area.size.x, area.size.y, uvTo),
    };
    // Under the default blend an opaque pixel replaces the one beneath; without blending any pixel does.
    const bool upright = rotation == 0;
    // Stays empty, hiding nothing, for any other blend and, under the default one, for a tint
    // below full alpha.
    Box opaque{};
    if (upright && blend_ == &BlendState::Opaque) {
        opaque = {Vector2::Min(corners[0].position, corners[3].position),
                  Vector2::Max(corners[0].position, corners[3].position)};
    } else if (upright && blend_ == &BlendState::AlphaBlend && tint.a == Color::White.a) {
        opaque = texture.IsOpaque()
                     ? Box{Vector2::Min(corners[0].position, corners[3].position),
                           Vector2::Max(corners[0].position, corners[3].position)}
                     : MapOpaqueArea(opaqueArea, area.location, area.size, position, origin, scale, effects);
    } else if (blend_ == &BlendState::AlphaBlend && tint.a == Color::White.a) {
        // A turned sprite hides the largest upright box about the middle of its opaque part that fits in it,
        // kept a little inside, so that no pixel on an edge of the box can fall through.
        const Box local =
            MapOpaqueArea(texture.IsOpaque() ? source.value_or(texture.GetBounds()) : opaqueArea,
                          area.location, area.size, {}, origin, scale, effects);
        if (!local.IsEmpty()) {
            const Vector2 half = (local.high - local.low) / 2;
            const Vector2 middle = local.low + half;
            const Vector2 centre =
                position + direction * middle.x + Vector2(-direction.y, direction.x) * middle.y;
            const float cosine = std::abs(direction.x);
            const float sine = std::abs(direction.y);
            // Seen along the sprite's own axes, a corner of the upright box reaches x * cosine + y
            // * sine one way and x * sine + y * cosine the other, and neither may pass the part's
            // half side. Half sides of 50 turned by 45 degrees give a factor of 0.707, so 35.4,
            // and 34.4 after the inset.
            const float fits = std::min(half.x / (half.x * cosine + half.y * sine),
                                        half.y / (half.x * sine + half.y * cosine));
            const Vector2 inner = half * fits - Vector2(kTurnedCoverInset);
            if (inner.x > 0 && inner.y > 0) opaque = {centre - inner, centre + inner};
        }
    }
    const Vector2 size = area.size;
    const float cut = std::min({clearCorner, size.x / 2, size.y / 2});
    // The four triangles of cut * cut / 2 add up to 2 * cut * cut. For a source of 200 by 100 the
    // least share is 1000, so a corner of 23 units (1058) qualifies and one of 22 (968) does not.
    const bool cutsCorners = cut > 0 && device_.GetShortcuts().cutClearCorners &&
                             blend_ == &BlendState::AlphaBlend &&
                             std::abs(scale.x) * size.x >= kLeastCornerCutSide &&
                             std::abs(scale.y) * size.y >= kLeastCornerCutSide &&
                             2 * cut * cut >= kLeastCornerCutShare * size.x * size.y;
    if (cutsCorners) {
        ++device_.GetBatchMetrics().cornerCuts;
        // A top and a bottom trapezoid about the band between them; only the band keeps its edges along the
        // axes, and the texture coordinates follow the positions as across the whole sprite.
        const auto at = [&](float x, float y) {
            return corner(x, y, uvFrom + Vector2(x, y) / size * (uvTo - uvFrom));
        };
        const Corner top[kCornersPerQuad] = {at(cut, 0), at(size.x - cut, 0), at(0, cut), at(size.x, cut)};
        const Corner band[kCornersPerQuad] = {at(0, cut), at(size.x, cut), at(0, size.y - cut),
                                              at(size.x, size.y - cut)};
        const Corner bottom[kCornersPerQuad] = {at(0, size.y - cut), at(size.x, size.y - cut),
                                                at(cut, size.y), at(size.x - cut, size.y)};
        // The opaque box is that of the whole sprite and may reach beyond the band. The top piece
        // comes before the band, yet that box does not cut it, because it is not passed as
        // upright.
        AddQuad(texture, top);
        AddQuad(texture, band, opaque, upright);
        AddQuad(texture, bottom);
        return;
    }
    AddQuad(texture, corners, opaque, upright);
}

void SpriteBatch::AddQuad(const Texture2D& texture, const Corner (&corners)[kCornersPerQuad],
                          const Box& opaque, bool upright) {
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Corner& corner : corners) {
        low = Vector2::Min(low, corner.position);
        high = Vector2::Max(high, corner.position);
        corners_.push_back({Vector3(corner.position, 0), corner.color, corner.uv});
    }

    const Box box{low, high};
    const bool covers = opaque.GetArea() >= kLeastCover;
    anyOpaque_ = anyOpaque_ || covers;
    quadOpaque_.push_back(covers ? opaque : Box{});
    quadUpright_.push_back(upright);
    const std::size_t run = ChooseRun(texture, box);
    // Taken after ChooseRun, whose push can move the runs in memory.
    Run& joined = runs_[run];
    joined.box = {Vector2::Min(joined.box.low, low), Vector2::Max(joined.box.high, high)};
    ++joined.quadCount;
    if (run + 1 != runs_.size()) {
        reordered_ = true;
        ++device_.GetBatchMetrics().joinedSprites;
    }
    previousInRun_.push_back(joined.lastQuad);
    // `quadRuns_` has not grown yet, so its size is this quad's index. The old `lastQuad` had to
    // be saved first, as the next link of the run's chain.
    joined.lastQuad = static_cast<std::uint32_t>(quadRuns_.size());
    quadRuns_.push_back(static_cast<std::uint32_t>(run));
    quadBoxes_.push_back(box);
}

void SpriteBatch::Draw(const Texture2D& texture, const Rectangle& destination,
                       const std::optional<Rectangle>& source, Color tint, float rotation, Vector2 origin,
                       SpriteEffects effects) {
    const Vector2 sourceSize = GetSourceArea(texture, source).size;
    // An empty source has nothing to stretch, and would divide by zero below.
    if (sourceSize.x == 0 || sourceSize.y == 0) return;
    // A destination of 200 by 50 over a source of 100 by 100 gives a scale of 2 by 0.5. The origin
    // stays in the source's units.
    Draw(texture, destination.GetLocation().ToVector2(), source, tint, rotation, origin,
         destination.GetSize().ToVector2() / sourceSize, effects);
}

void SpriteBatch::DrawString(const SpriteFont& font, std::string_view text, Vector2 position, Color tint,
                             float scale) {
    // Each glyph is a sprite of its own, and its offset is scaled along with its size, so the
    // spacing keeps its proportions.
    font.ForEachGlyph(text, [&](const Rectangle& glyph, Point offset) {
        Draw(font.GetTexture(), position + offset.ToVector2() * scale, glyph, tint, 0, {}, Vector2(scale));
    });
}

}  // namespace framework
