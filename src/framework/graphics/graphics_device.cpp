/*
 * Turns vertices in client memory into GL ES 2 draws on the window's picture or on a render
 * target. Quads bring their own state with each call, while the DrawUser... calls use the state
 * that ApplyEffect stored last. Both go through Prepare, which sets texture, program, blend and
 * vertices, and only then are indices bound and drawn. BindTarget sets the framebuffer, viewport
 * and scissor for the current target; ResetState calls it too, to recover after other code has
 * used GL. Sizes come in two kinds: back-buffer pixels, which projections use, and window pixels,
 * which GL needs.
 */
#include "framework/graphics/graphics_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

#include "framework/game/game_window.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/gl.hpp"
#include "framework/graphics/render_target_2d.hpp"
#include "framework/graphics/shader_program.hpp"

namespace framework {
namespace {

using Vertex = VertexPositionColorTexture;

// The limit per call, 65536 corners, is a multiple of this, so cutting a long run of quads there
// gives 16384 whole ones.
constexpr std::size_t kCornersPerQuad = 4;
/// Corners come in reading order: top left, top right, bottom left, bottom right.
constexpr std::uint16_t kQuadIndices[] = {0, 1, 2, 2, 1, 3};
/// As many as 16-bit indices reach.
constexpr std::size_t kMaxCornersPerCall = std::numeric_limits<std::uint16_t>::max() + 1;

/// The back buffer counts as opaque even where the driver has given it an alpha channel.
GLenum ToGl(Blend factor, bool opaqueTarget) {
    switch (factor) {
        case Blend::One: return GL_ONE;
        case Blend::Zero: return GL_ZERO;
        case Blend::SourceColor: return GL_SRC_COLOR;
        case Blend::InverseSourceColor: return GL_ONE_MINUS_SRC_COLOR;
        case Blend::SourceAlpha: return GL_SRC_ALPHA;
        case Blend::InverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::DestinationColor: return GL_DST_COLOR;
        case Blend::InverseDestinationColor: return GL_ONE_MINUS_DST_COLOR;
        // A destination alpha of 1 turns these two factors into the constants 1 and 0.
        case Blend::DestinationAlpha: return opaqueTarget ? GL_ONE : GL_DST_ALPHA;
        case Blend::InverseDestinationAlpha: return opaqueTarget ? GL_ZERO : GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enumeration, since the switch names each enumerator.
    return GL_ONE;
}

/// A primitive type as GL names it, and the number of vertices that so many primitives take.
struct Primitives {
    GLenum mode;
    GLsizei vertexCount;
};

// Four triangles take 12 vertices as a list and 6 as a strip; four lines take 8 as a list and 5 as
// a strip. For an indexed draw both the result and `available` count indices instead. Callers turn
// away counts below 1 first, as the strip formulas would still give vertices for zero primitives.
Primitives Describe(PrimitiveType type, int count, std::size_t available) {
    Primitives primitives{GL_TRIANGLES, count * 3};
    if (type == PrimitiveType::TriangleStrip) primitives = {GL_TRIANGLE_STRIP, count + 2};
    if (type == PrimitiveType::LineList) primitives = {GL_LINES, count * 2};
    if (type == PrimitiveType::LineStrip) primitives = {GL_LINE_STRIP, count + 1};
    if (static_cast<std::size_t>(primitives.vertexCount) > available) {
        throw std::invalid_argument("too few vertices or indices for the primitives to draw");
    }
    return primitives;
}

// Bytes are normalised, so a colour byte of 255 reaches the shader as 1, while floats pass
// unchanged. GL records the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertices must
// be bound before this is called.
void PointAttributeAt(GLuint attribute, GLint size, GLenum type, std::size_t offset) {
    // GL takes the offset into the bound buffer in the place of a pointer.
    glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

// Replaces the buffer's whole contents and leaves it bound, which the attribute pointers and
// glDrawElements that follow rely on. Draws already issued still see the old contents.
template <typename T>
void Upload(GLenum target, GLuint buffer, std::span<const T> data, GLenum usage = GL_STREAM_DRAW) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), usage);
}

/// GL counts rows from the bottom of the window.
Rectangle GetGlPictureArea(const GameWindow& window) {
    Rectangle area = window.GetPictureArea();
    // In a window 1000 pixels high, a picture from row 100 to row 700 has its lower edge 300 above
    // the window's bottom, so y becomes 300.
    area.y = window.GetSurfaceSize().y - area.GetBottom();
    return area;
}

}  // namespace

/// The GL objects that all drawing goes through.
struct GraphicsDevice::Pipeline {
    ShaderProgram plain{ShaderProgram::Kind::Plain};
    ShaderProgram textured{ShaderProgram::Kind::Textured};
    ShaderProgram opacity{ShaderProgram::Kind::Opacity};
    GLuint vertices = 0;
    GLuint meshIndices = 0;
    GLuint quadIndices = 0;
    // Kept between draws so that its memory is reused; filled only where the driver lacks 32-bit
    // indices.
    std::vector<std::uint16_t> narrowedIndices;

    // Needs a current GL context, as does the destructor.
    Pipeline() {
        for (GLuint* buffer : {&vertices, &meshIndices, &quadIndices}) glGenBuffers(1, buffer);
        std::vector<std::uint16_t> indices;
        // The second quad starts at corner 4 and gets 4, 5, 6, 6, 5, 7. The last starts at 65532
        // and ends at 65535, the largest value that 16 bits hold, so the cast loses nothing.
        for (std::size_t first = 0; first < kMaxCornersPerCall; first += kCornersPerQuad) {
            for (const std::uint16_t corner : kQuadIndices)
                indices.push_back(static_cast<std::uint16_t>(first + corner));
        }
        Upload<std::uint16_t>(GL_ELEMENT_ARRAY_BUFFER, quadIndices, indices, GL_STATIC_DRAW);
    }

    ~Pipeline() {
        for (const GLuint buffer : {vertices, meshIndices, quadIndices}) glDeleteBuffers(1, &buffer);
    }
};

// The window comes first because the extension queries and the pipeline need its GL context, and
// it must outlive the device, which keeps a reference. GL ES 2 alone promises neither repeating
// textures of any size nor 32-bit indices, so both are asked for here and have fallbacks in
// BindTexture and DrawUserIndexedPrimitives.
GraphicsDevice::GraphicsDevice(GameWindow& window, bool deferTextureLoads)
    : window_(window),
      backBufferSize_(window.GetClientBounds().GetSize()),
      deferTextureLoads_(deferTextureLoads),
      wrapsAnySize_(SDL_GL_ExtensionSupported("GL_OES_texture_npot")),
      hasWideIndices_(SDL_GL_ExtensionSupported("GL_OES_element_index_uint")),
      pipeline_(std::make_shared<Pipeline>()) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    BeginFrame();
}

GraphicsDevice::~GraphicsDevice() = default;

// The size that projections work in. On the back buffer it stays the same when the window is
// resized; the real pixel area goes to glViewport in BindTarget.
Rectangle GraphicsDevice::GetViewport() const {
    return renderTarget_ ? renderTarget_->GetBounds() : Rectangle{0, 0, backBufferSize_.x, backBufferSize_.y};
}

void GraphicsDevice::SetRenderTarget(RenderTarget2D* target) {
    // Checked before anything changes, so a refusal leaves the former target set. Null selects the
    // back buffer.
    if (target && target->IsDisposed()) throw std::invalid_argument("the render target has been disposed");
    // Whatever is drawn from now on changes it.
    if (target) target->MarkChanged();
    renderTarget_ = target;
    BindTarget();
}

void GraphicsDevice::BindTarget() {
    // Stays off for a render target and for a picture that fills the window. BeginFrame reads this
    // switch to learn whether there are bars.
    glDisable(GL_SCISSOR_TEST);
    if (renderTarget_) {
        glBindFramebuffer(GL_FRAMEBUFFER, renderTarget_->GetFramebuffer());
        glViewport(0, 0, renderTarget_->GetPixelWidth(), renderTarget_->GetPixelHeight());
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Asked for at each binding, since the window may have changed size since the last one.
    const Rectangle area = GetGlPictureArea(window_);
    glViewport(area.x, area.y, area.width, area.height);
    if (area.GetSize() != window_.GetSurfaceSize()) {
        glEnable(GL_SCISSOR_TEST);  // keeps Clear off the bars
        glScissor(area.x, area.y, area.width, area.height);
    }
}

void GraphicsDevice::Clear(Color color) {
    constexpr float kFull = 255;
    // The back buffer counts as opaque, so its alpha is cleared to 1 whatever the colour says.
    glClearColor(color.r / kFull, color.g / kFull, color.b / kFull, renderTarget_ ? color.a / kFull : 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ++metrics_.clears;
}

void GraphicsDevice::BeginFrame() {
    metrics_ = {};
    // Must come before ResetState, which binds whichever target is set here.
    renderTarget_ = nullptr;
    ResetState();
    // Scissoring is on just when the picture leaves bars. Lifting it for one clear blackens the
    // whole window, bars included, and later clears stay inside the picture. This clear is counted
    // in the new frame's metrics.
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        glDisable(GL_SCISSOR_TEST);
        Clear(Color::Black);
        glEnable(GL_SCISSOR_TEST);
    }
}

// Restores the state that Prepare takes for granted; blend factors, program, texture and vertex
// attributes are set anew by each draw. The render target in use stays selected and is bound
// again, so this can be called in the middle of a frame.
void GraphicsDevice::ResetState() {
    for (const GLenum feature : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_DITHER}) glDisable(feature);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);
    glActiveTexture(GL_TEXTURE0);
    // Image rows are whole four-byte pixels, so this alignment adds no padding at any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, sizeof(Color));
    glPixelStorei(GL_PACK_ALIGNMENT, sizeof(Color));
    BindTarget();
}

void GraphicsDevice::Flush() {
    // Starts the queued work without waiting for it.
    glFlush();
}

void GraphicsDevice::Finish() {
    // Blocks until GL has completed all the work given to it.
    glFinish();
}

void GraphicsDevice::ApplyEffect(const BasicEffect& effect) {
    // Shares ownership, because the state below holds only a bare pointer: the texture lives on
    // even if the effect lets go of it before the draw.
    appliedTexture_ = effect.IsTextureEnabled() ? effect.GetTexture() : nullptr;
    // A copy, so later changes to the effect have no influence until it is applied again. The
    // sampler and blend are not named and take DrawState's defaults.
    appliedEffect_ = {.transform = effect.GetWorldViewProjection(),
                      .texture = appliedTexture_.get(),
                      .vertexColors = effect.IsVertexColorEnabled()};
}

/// Cancels the half-pixel shift of the projections, and turns a render target over so that its first row is
/// its top row like any other texture's.
Matrix GraphicsDevice::GetClipCorrection() const {
    // Clip space is 2 wide, so on an 800 pixel wide target half a pixel is 1/800, which is added
    // back to x. In y, which points up, the sign is reversed, and reversed again when a render
    // target is turned over.
    const Vector2 size = GetViewport().GetSize().ToVector2();
    const float flip = renderTarget_ ? -1 : 1;
    return Matrix::CreateTransform({1 / size.x, -flip / size.y}, 0, {1, flip});
}

void GraphicsDevice::SetBlend(const BlendState& blend) {
    // Compared by address: another state with the same factors gives the same picture but keeps
    // blending on.
    if (&blend == &BlendState::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    const bool opaque = renderTarget_ == nullptr;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(ToGl(blend.colorSource, opaque), ToGl(blend.colorDestination, opaque),
                        ToGl(blend.alphaSource, opaque), ToGl(blend.alphaDestination, opaque));
}

void GraphicsDevice::BindTexture(const Texture2D& texture, SamplerState sampler) {
    // Without the extension, GL ES 2 can repeat only textures whose sides are both powers of two:
    // 256 by 64 may wrap, 300 by 64 may not. Asking for repeat anyway would make the texture
    // incomplete and sample as black, so such a texture is clamped instead.
    const bool canWrap =
        wrapsAnySize_ || (std::has_single_bit(static_cast<unsigned>(texture.GetPixelWidth())) &&
                          std::has_single_bit(static_cast<unsigned>(texture.GetPixelHeight())));
    const GLint mode = sampler == SamplerState::LinearWrap && canWrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, texture.GetHandle());
    // In GL ES 2 these settings belong to the texture and not to the unit, so an earlier draw may
    // have left others on it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    // Setting a parameter to the value it has is next to free.
    const GLint filter = sampler == SamplerState::PointClamp ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Sets up everything a draw needs except indices, and counts the draw call. False means that the
// texture has been disposed and the caller must not draw.
bool GraphicsDevice::Prepare(const DrawState& state, std::span<const Vertex> vertices) {
    if (state.texture) {
        if (state.texture->IsDisposed()) return false;
        BindTexture(*state.texture, state.sampler);
    }
    const ShaderProgram& program = !state.texture                 ? pipeline_->plain
                                   : state.texture->IsWhiteOnly() ? pipeline_->opacity
                                                                  : pipeline_->textured;
    // The correction stands on the left and so acts last, on positions already in clip space.
    program.Use(GetClipCorrection() * state.transform);
    SetBlend(*state.blend);

    // Comes before the attribute pointers, which refer to the buffer bound here.
    Upload(GL_ARRAY_BUFFER, pipeline_->vertices, vertices);
    PointAttributeAt(ShaderProgram::kPosition, 3, GL_FLOAT, offsetof(Vertex, position));
    PointAttributeAt(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    PointAttributeAt(ShaderProgram::kTextureCoordinate, 2, GL_FLOAT, offsetof(Vertex, textureCoordinate));
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kTextureCoordinate);
    if (state.vertexColors) {
        glEnableVertexAttribArray(ShaderProgram::kColor);
    } else {
        // The switch outlasts a draw, so an earlier coloured draw may have left it on. With the
        // array off, each vertex gets the constant set here, opaque white.
        glDisableVertexAttribArray(ShaderProgram::kColor);
        glVertexAttrib4f(ShaderProgram::kColor, 1, 1, 1, 1);
    }
    ++metrics_.drawCalls;
    return true;
}

// Tells whether clamping would give the same picture as wrapping. Needs a texture, and whole quads
// with corners in reading order. One doubtful quad makes the answer false, which merely keeps the
// wrap mode.
bool GraphicsDevice::ReadsAlikeClamped(const DrawState& state, std::span<const Vertex> corners) const {
    // Linear filtering at a texture coordinate u reads the two texels either side of u * width - 0.5. Both
    // lie within the texture, and so read the same wrapped or clamped, while u * width stays from half a
    // texel inside one edge to half a texel inside the other; likewise for v.
    const Texture2D& texture = *state.texture;
    const Vector2 texels(static_cast<float>(texture.GetPixelWidth()),
                         static_cast<float>(texture.GetPixelHeight()));
    // For a texture 64 texels wide the limits are 0.5 / 64 and 63.5 / 64. A sprite that shows the
    // whole texture, from 0 to 1, lies outside them and needs the closer look at pixel centres
    // below.
    const Vector2 low = Vector2(0.5f) / texels;
    const Vector2 high = Vector2::One - low;
    const auto within = [](float value, float from, float to) { return from <= value && value <= to; };

    // On the back buffer, where the pixels lie is known: an upright quad reads its texture only at the
    // centres of the pixels that it covers, and only on the screen.
    const bool onScreen = renderTarget_ == nullptr;
    const Rectangle area = GetGlPictureArea(window_);
    const Vector2 pixels(static_cast<float>(area.width), static_cast<float>(area.height));
    const Vector2 half = pixels / 2;
    // Read from right to left: clip positions from -1 to 1 become 0 to the picture's size, with y
    // turned so that row 0 is on top. The size is in window pixels, because a picture shown
    // enlarged has its pixel centres elsewhere than the back buffer would.
    const Matrix toPixels = Matrix::CreateTranslation(half) * Matrix::CreateScale(half.x, -half.y) *
                            GetClipCorrection() * state.transform;
    // The rasteriser places corners to a fraction of a pixel; a pixel centre that close to an edge may be
    // covered, and is taken to be.
    constexpr float kPlacing = 1.0f / 128;
    // From the quad's edges at `from` and `to` (in pixels), with texture coordinates `at` and `atTo` there,
    // whether the coordinates at every covered pixel centre along that axis stay within the limits.
    const auto readsWithin = [&](float from, float to, float at, float atTo, float size, float least,
                                 float most) {
        // Also keeps the division below from dividing by zero.
        if (from == to) return true;  // covers no pixel
        // The first and last pixel centres that the quad can cover, cut to the screen. A quad from
        // 0 to 64 gives 0.5 and 63.5; with coordinates 0 to 1 over 64 texels these read exactly
        // the two limits, so an unscaled sprite passes. Drawn 128 pixels wide, its first centre
        // reads 0.5 / 128, below the limit, and it fails.
        const float first = std::max(std::ceil(std::min(from, to) - kPlacing - 0.5f), 0.0f) + 0.5f;
        const float last = std::min(std::floor(std::max(from, to) + kPlacing - 0.5f), size - 1) + 0.5f;
        if (first > last) return true;
        // Keeps its sign for a mirrored quad, whose `to` is less than `from`. The coordinate
        // changes evenly, so if both end centres are within the limits, those between are too.
        const float perPixel = (atTo - at) / (to - from);
        return within(at + (first - from) * perPixel, least, most) &&
               within(at + (last - from) * perPixel, least, most);
    };

    for (std::size_t quad = 0; quad < corners.size(); quad += kCornersPerQuad) {
        const Vertex* corner = &corners[quad];
        Vector2 uvLow = corner[0].textureCoordinate;
        Vector2 uvHigh = uvLow;
        for (std::size_t index = 1; index < kCornersPerQuad; ++index) {
            uvLow = Vector2::Min(uvLow, corner[index].textureCoordinate);
            uvHigh = Vector2::Max(uvHigh, corner[index].textureCoordinate);
        }
        // Every pixel of the quad reads between its corners' coordinates.
        if (within(uvLow.x, low.x, high.x) && within(uvHigh.x, low.x, high.x) &&
            within(uvLow.y, low.y, high.y) && within(uvHigh.y, low.y, high.y))
            continue;
        // For a render target only the corner test above counts.
        if (!onScreen) return false;
        const Vector2 topLeft = toPixels.Transform(Vector2(corner[0].position.x, corner[0].position.y));
        const Vector2 topRight = toPixels.Transform(Vector2(corner[1].position.x, corner[1].position.y));
        const Vector2 bottomLeft = toPixels.Transform(Vector2(corner[2].position.x, corner[2].position.y));
        const Vector2 uv = corner[0].textureCoordinate;
        // Upright, with u changing only across and v only down.
        const bool upright = topLeft.y == topRight.y && topLeft.x == bottomLeft.x &&
                             corner[1].textureCoordinate.y == uv.y && corner[2].textureCoordinate.x == uv.x;
        // A rotated or skewed quad mixes u and v across each row, so the two axes could not be
        // judged separately.
        if (!upright ||
            !readsWithin(topLeft.x, topRight.x, uv.x, corner[1].textureCoordinate.x, pixels.x, low.x,
                         high.x) ||
            !readsWithin(topLeft.y, bottomLeft.y, uv.y, corner[2].textureCoordinate.y, pixels.y, low.y,
                         high.y))
            return false;
    }
    return true;
}

// Tells whether every pixel drawn will have full alpha, so that blending can be left out.
bool GraphicsDevice::DrawsOpaque(const DrawState& state, std::span<const Vertex> corners) {
    // Opaque texels filter to opaque ones. What is drawn into a render target is not known to its texture.
    const Texture2D* texture = state.texture;
    if (texture && (!texture->IsOpaque() || dynamic_cast<const RenderTarget2D*>(texture))) return false;
    // With vertex colours off, Prepare supplies opaque white, so the corners' own alpha has no
    // effect. Colours are interpolated between corners, so opaque corners mean opaque pixels.
    return !state.vertexColors || std::ranges::all_of(corners, [](const Vertex& corner) {
        return corner.color.a == Color::White.a;
    });
}

// Expects whole quads, four corners each. A run of 100000 corners goes out as 65536 and then
// 34464, and each part is judged for the shortcuts by itself, so one may be drawn without blending
// and the next with it.
void GraphicsDevice::DrawQuads(const DrawState& state, std::span<const Vertex> corners) {
    while (!corners.empty()) {
        const auto part = corners.first(std::min(corners.size(), kMaxCornersPerCall));
        corners = corners.subspan(part.size());
        // A fresh copy for each part, so that a shortcut taken for one does not carry over to the
        // next.
        DrawState sent = state;
        if (shortcuts_.clampWhereWrapReadsTheSame && state.texture &&
            state.sampler == SamplerState::LinearWrap && ReadsAlikeClamped(state, part)) {
            sent.sampler = SamplerState::LinearClamp;
            ++metrics_.clampedDraws;
        }
        // Premultiplied, an opaque colour is the whole of the blend's result.
        if (shortcuts_.unblendedWhereOpaque && state.blend == &BlendState::AlphaBlend &&
            DrawsOpaque(state, part)) {
            sent.blend = &BlendState::Opaque;
            ++metrics_.unblendedDraws;
        }
        // All parts share the texture, so when it is disposed the rest are dropped as well.
        if (!Prepare(sent, part)) return;
        const auto quads = static_cast<int>(part.size() / kCornersPerQuad);
        // Each part's corners are uploaded to the start of the vertex buffer, so the same indices
        // from 0 serve them all. Ten quads use the first 60 indices and count as 20 primitives.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pipeline_->quadIndices);
        glDrawElements(GL_TRIANGLES, quads * static_cast<int>(std::size(kQuadIndices)), GL_UNSIGNED_SHORT,
                       nullptr);
        metrics_.primitives += quads * 2;
    }
}

// Draws with the effect applied last. A count of zero or less draws nothing, too few vertices
// throw, and surplus ones are not uploaded.
void GraphicsDevice::DrawUserPrimitives(PrimitiveType type, std::span<const Vertex> vertices,
                                        int primitiveCount) {
    if (primitiveCount <= 0) return;
    const Primitives primitives = Describe(type, primitiveCount, vertices.size());
    if (!Prepare(appliedEffect_, vertices.first(primitives.vertexCount))) return;
    glDrawArrays(primitives.mode, 0, primitives.vertexCount);
    metrics_.primitives += primitiveCount;
}

void GraphicsDevice::DrawUserIndexedPrimitives(PrimitiveType type, std::span<const Vertex> vertices,
                                               std::span<const std::uint32_t> indices, int primitiveCount) {
    if (primitiveCount <= 0) return;
    const Primitives primitives = Describe(type, primitiveCount, indices.size());
    // At least one primitive is drawn, so this is never empty, which the search for the largest
    // index requires.
    indices = indices.first(primitives.vertexCount);
    // Only vertices up to the highest index are uploaded: indices 0, 2 and 5 take six.
    const std::size_t usedVertices = std::size_t{std::ranges::max(indices)} + 1;
    if (usedVertices > vertices.size()) throw std::invalid_argument("an index lies beyond the vertices");
    // Sixteen bits number the vertices 0 to 65535, so 65536 is the most such a driver can address.
    // Passing this check also makes the narrowing below lossless.
    if (!hasWideIndices_ && usedVertices > kMaxCornersPerCall) {
        throw std::invalid_argument("the mesh is too large for this graphics driver");
    }
    if (!Prepare(appliedEffect_, vertices.first(usedVertices))) return;

    // Done after Prepare has succeeded, so a skipped draw uploads no indices.
    if (hasWideIndices_) {
        Upload(GL_ELEMENT_ARRAY_BUFFER, pipeline_->meshIndices, indices);
    } else {
        pipeline_->narrowedIndices.assign(indices.begin(), indices.end());
        Upload<std::uint16_t>(GL_ELEMENT_ARRAY_BUFFER, pipeline_->meshIndices, pipeline_->narrowedIndices);
    }
    glDrawElements(primitives.mode, primitives.vertexCount,
                   hasWideIndices_ ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    metrics_.primitives += primitiveCount;
}

void GraphicsDevice::DrawUserIndexedPrimitives(PrimitiveType type, std::span<const Vertex> vertices,
                                               std::span<const int> indices, int primitiveCount) {
    // The language allows an int to be read as its unsigned counterpart. An index of -1 reads as
    // 4294967295.
    const std::span unsignedIndices(reinterpret_cast<const std::uint32_t*>(indices.data()), indices.size());
    DrawUserIndexedPrimitives(type, vertices, unsignedIndices, primitiveCount);
}

bool GraphicsDevice::CanCopyBackBuffer() const {
    // GL copies pixels one to one from the framebuffer that is bound, so the back buffer must be
    // current and shown at its own size.
    return !renderTarget_ && GetGlPictureArea(window_).GetSize() == backBufferSize_;
}

void GraphicsDevice::CopyBackBufferTo(Texture2D& texture) {
    if (!CanCopyBackBuffer() || texture.IsDisposed() ||
        Point{texture.GetPixelWidth(), texture.GetPixelHeight()} != backBufferSize_)
        throw std::logic_error("the back buffer cannot be copied into that texture");
    const Rectangle area = GetGlPictureArea(window_);
    glBindTexture(GL_TEXTURE_2D, texture.GetHandle());
    // Starting at the picture's corner leaves the bars out. GL puts the picture's lowest row into
    // the texture's first row.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, area.x, area.y, area.width, area.height);
    texture.MarkChanged();
}

// Works while a render target is set too, since the scope binds that framebuffer again after the
// read.
Image GraphicsDevice::GetBackBufferData() {
    const Rectangle area = GetGlPictureArea(window_);
    Image image(area.width, area.height);
    {
        const FramebufferScope scope;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    }
    // GL delivers the lowest row first, so rows are swapped from the outside in. With five rows, 0
    // swaps with 4 and 1 with 3, and the middle one stays.
    for (int y = 0; y < image.height / 2; ++y) {
        Color* row = &image.At(0, y);
        std::swap_ranges(row, row + image.width, &image.At(0, image.height - 1 - y));
    }
    // The driver may keep an alpha channel with other values left in it by drawing, but the back
    // buffer counts as opaque.
    for (Color& pixel : image.pixels) pixel.a = Color::White.a;
    // The read is in window pixels, so a picture shown larger or smaller is brought back to the
    // size that the game knows.
    if (area.GetSize() != backBufferSize_) return ResizeImage(image, backBufferSize_);
    return image;
}

}  // namespace framework
