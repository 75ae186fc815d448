/*
 * Renders the GUI into a texture and blends that over the game's picture, in two separate steps.
 * Display fills the texture when the GUI ticks; Draw runs with the game's frames and lays the
 * latest texture over them, so one rendered frame can serve several game frames. Between them they
 * share hasFrame_, which says that the texture holds a picture, and drawnArea_, which limits how
 * much of it is blended. Size changes and Cleanup only raise recreateBuffers_, and the next
 * Display that is showing rebuilds the framebuffer.
 */
#include "publisher/bubblegui/gl/opengl_view.hpp"

#include <algorithm>
#include <cmath>

#include "base/log.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "publisher/bubblegui/gl/gl_state_scope.hpp"
#include "publisher/bubblegui/gl/opengl_extensions.hpp"
#include "publisher/bubblegui/gl/shader_program.hpp"

namespace bubblegui {
namespace {

// Serves twice: easing stops once each channel is this close to its target, and a background alpha
// up to this counts as invisible.
constexpr float kColourTolerance = 0.001f;
constexpr float kColourEasing = 0.2f;  // of the remaining distance per nominal step

// Clip coordinates become texture coordinates: -1 gives 0 and 1 gives 1.
constexpr const char* kCompositeVertex = R"(
attribute vec2 Position;
varying vec2 Coordinate;
void main() {
    Coordinate = Position * 0.5 + 0.5;
    gl_Position = vec4(Position, 0.0, 1.0);
}
)";

// Alpha scales all four channels, as it must for premultiplied colours; scaling only the fourth
// would leave a fading layer too bright.
constexpr const char* kCompositeFragment = R"(
precision mediump float;
uniform sampler2D Layer;
uniform float Alpha;
varying vec2 Coordinate;
void main() {
    gl_FragColor = texture2D(Layer, Coordinate) * Alpha;
}
)";

// Corners in strip order: bottom left, bottom right, top left, top right.
constexpr float kCompositeQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

OpenGLView::OpenGLView(GraphicsDevice& device, Vector2 sizeInPoints)
    : device_(device), sizeInPoints_(sizeInPoints) {
    OpenGLExtensions::CacheOpenGLESExtensions();
}

// Defined here because the header only declares ShaderProgram, and the unique_ptr needs the whole
// type to delete it.
OpenGLView::~OpenGLView() = default;

// With a view 480 points wide on a back buffer of 960 pixels, pixel 240 becomes point 120. A back
// buffer size of 0 counts as 1 to avoid dividing by zero.
Point2f OpenGLView::ToViewPoint(Vector2 pixels) const {
    const float width = static_cast<float>(std::max(1, device_.GetBackBufferWidth()));
    const float height = static_cast<float>(std::max(1, device_.GetBackBufferHeight()));
    return {pixels.x * sizeInPoints_.x / width, pixels.y * sizeInPoints_.y / height};
}

float OpenGLView::GetPixelsPerPoint() const {
    return sizeInPoints_.x > 0 ? static_cast<float>(device_.GetBackBufferWidth()) / sizeInPoints_.x : 1;
}

bool OpenGLView::Display() {
    if (!IsShowing()) return false;
    // The flag is cleared only on success, so after a failure each later Display tries again.
    if (recreateBuffers_) {
        if (!RecreateFrameBuffer()) {
            LogError("[Rivave] Failed to recreate buffers");
            return false;
        }
        recreateBuffers_ = false;
    }
    // Declared before the state scope and so destroyed after it, which keeps the scope's own GL
    // calls inside the group.
    const GroupMarker marker("Rivave Render");
    const GlStateScope scope;
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_.Get());
    // The game changes these between our passes.
    SetupView();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    scope.DisableAttributeArrays();
    // Starts empty for each frame; what the delegate draws adds to it, and Composite blends only
    // that part.
    drawnArea_.Clear();
    if (delegate_) delegate_->DrawInRect(*this, GetBounds());
    hasFrame_ = true;
    return true;
}

bool OpenGLView::RecreateFrameBuffer() {
    const GlStateScope scope;
    // This also clears hasFrame_, so Draw shows nothing until Display has filled the new texture.
    DestroyFramebuffer();
    if (!CreateFramebuffer()) return false;
    // Must follow CreateFramebuffer, which sets the backing size used for the viewport.
    SetupView();
    if (delegate_) delegate_->OnSetupView();
    return true;
}

bool OpenGLView::CreateFramebuffer() {
    backingWidth_ = device_.GetBackBufferWidth();
    backingHeight_ = device_.GetBackBufferHeight();
    viewTexture_ = GlObject::CreateTexture();
    glBindTexture(GL_TEXTURE_2D, viewTexture_.Get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 without extensions samples a texture whose sides are not powers of two only with
    // edge clamping and no mipmaps, and a back buffer is rarely such a size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer allocates storage with undefined contents, which is why hasFrame_ has to
    // guard it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, backingWidth_, backingHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    viewFramebuffer_ = GlObject::CreateFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, viewTexture_.Get(), 0);
    if (CheckFrameBufferCreated()) return true;
    LogError("[Rivave] failed to make complete framebuffer object {:x}",
             glCheckFramebufferStatus(GL_FRAMEBUFFER));
    DestroyFramebuffer();
    return false;
}

bool OpenGLView::DestroyFramebuffer() {
    viewFramebuffer_.Reset();
    viewTexture_.Reset();
    hasFrame_ = false;
    return true;
}

// GL reports on the framebuffer bound at the moment, so viewFramebuffer_ must be bound before this
// is called.
bool OpenGLView::CheckFrameBufferCreated() const {
    return viewFramebuffer_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void OpenGLView::SetupView() {
    glViewport(0, 0, backingWidth_, backingHeight_);
    glEnable(GL_BLEND);
    SetClearColour();
}

void OpenGLView::Cleanup() {
    DestroyFramebuffer();
    compositeProgram_.reset();
    compositeBuffer_.Reset();
    recreateBuffers_ = true;
}

void OpenGLView::UpdateWithTimestep(double timestep, double nominalTimestepFactor) {
    if (backgroundLayerEnabled_)
        backgroundColourChanged_ = UpdateBackgroundColourWithTimestep(timestep, nominalTimestepFactor);
}

// Moves each channel by a share of what remains. From 0 towards 1 at a factor of 1 the steps give
// 0.2, 0.36, 0.488. Once all four channels are within the tolerance the colour stays put, so it
// may rest just short of the target.
bool OpenGLView::UpdateBackgroundColourWithTimestep(double /*timestep*/, double nominalTimestepFactor) {
    Colour4f& current = currentBackgroundColour_;
    const Colour4f& target = targetBackgroundColour_;
    // Pointers, so that the loop below writes into the member itself.
    float* currentParts[] = {&current.red, &current.green, &current.blue, &current.alpha};
    const float targetParts[] = {target.red, target.green, target.blue, target.alpha};
    bool differs = false;
    for (int i = 0; i < 4; ++i)
        differs = differs || std::fabs(targetParts[i] - *currentParts[i]) > kColourTolerance;
    if (!differs) return false;
    const auto step = static_cast<float>(kColourEasing * nominalTimestepFactor);
    for (int i = 0; i < 4; ++i) *currentParts[i] += (targetParts[i] - *currentParts[i]) * step;
    return true;
}

// Only sets the colour for a later glClear. Half-opaque red (1, 0, 0, 0.5) is stored as (0.5, 0,
// 0, 0.5).
void OpenGLView::SetClearColour() const {
    const Colour4f& colour = backgroundLayerEnabled_ ? currentBackgroundColour_ : Colour4f{};
    // The layer is premultiplied.
    glClearColor(colour.red * colour.alpha, colour.green * colour.alpha, colour.blue * colour.alpha,
                 colour.alpha);
}

void OpenGLView::SetTargetBackgroundColour(const Colour4f& colour) {
    targetBackgroundColour_ = colour;
    if (backgroundLayerEnabled_) backgroundColourChanged_ = true;
}

// This is what drives the GUI: the controller, as delegate, advances its proxy here, and the
// proxy's ticks lead back to Display.
void OpenGLView::Update(const GameTime& /*gameTime*/) {
    if (delegate_) delegate_->OnGameUpdate();
}

void OpenGLView::Draw(GraphicsDevice& /*device*/) {
    if (!IsShowing() || !hasFrame_ || !viewTexture_) return;
    Composite();
}

void OpenGLView::Composite() {
    // A visible background covers the whole layer, so the drawn area may not limit the blending
    // then.
    const bool greyLayerShows = backgroundLayerEnabled_ && currentBackgroundColour_.alpha > kColourTolerance;
    if (drawnArea_.IsEmpty() && !greyLayerShows) return;
    const GroupMarker marker("Rivave Composite");
    const GlStateScope scope;
    if (!compositeProgram_) {
        compositeProgram_ = ShaderProgram::FromSource(kCompositeVertex, kCompositeFragment);
        // Index 0 must be bound before Link and match the attribute set up at the end. The Layer
        // sampler needs no call, since a sampler starts at 0 and the texture is bound to unit 0.
        compositeProgram_->AddAttributeAtIndex(0, "Position");
        compositeProgram_->Link();
        compositeProgram_->AddUniformForKey("Alpha");
        compositeProgram_->CleanUp();
        compositeBuffer_ = GlObject::CreateBuffer();
        glBindBuffer(GL_ARRAY_BUFFER, compositeBuffer_.Get());
        glBufferData(GL_ARRAY_BUFFER, sizeof(kCompositeQuad), kCompositeQuad, GL_STATIC_DRAW);
    }
    // A program that failed to build stays as an unusable object, so it is not compiled again on
    // every frame; Cleanup discards it.
    if (!compositeProgram_->IsUsable()) return;

    // The game's viewport maps its picture onto the window; our layer covers the same picture.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (greyLayerShows) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        const Point2f low = drawnArea_.GetMinimum();
        const Point2f high = drawnArea_.GetMaximum();
        // Maps -1..1 onto the viewport: with origin 0 and size 960, -0.5 lands on pixel 240.
        const auto toPixels = [](float clip, GLint origin, GLint size) {
            return origin + (clip + 1) * 0.5f * static_cast<float>(size);
        };
        // The low edges round down and the high edges up, so pixels that are only partly covered
        // stay inside. GL rejects a negative scissor size, hence the clamp to 0.
        const auto left = static_cast<GLint>(std::floor(toPixels(low.x, viewport[0], viewport[2])));
        const auto bottom = static_cast<GLint>(std::floor(toPixels(low.y, viewport[1], viewport[3])));
        const auto right = static_cast<GLint>(std::ceil(toPixels(high.x, viewport[0], viewport[2])));
        const auto top = static_cast<GLint>(std::ceil(toPixels(high.y, viewport[1], viewport[3])));
        glEnable(GL_SCISSOR_TEST);
        glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The source factor is 1 because the layer's colours are already multiplied by alpha; doing it
    // again would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    compositeProgram_->Use();
    // Goes to whichever program is current, so Use has to come first.
    compositeProgram_->SetUniformFloatValue(alpha_, "Alpha");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, viewTexture_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, compositeBuffer_.Get());
    // Arrays the game left enabled could make this draw read from its buffers. Only index 0 is
    // switched on again, and its null pointer means offset 0 in the buffer bound above.
    scope.DisableAttributeArrays();
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace bubblegui
