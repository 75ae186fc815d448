#pragma once

#include <GLES2/gl2.h>

#include <memory>

#include "framework/game/overlay.hpp"
#include "publisher/bubblegui/geometry.hpp"
#include "publisher/bubblegui/gl/drawn_area.hpp"
#include "publisher/bubblegui/gl/gl_object.hpp"

namespace bubblegui {

class OpenGLView;
class ShaderProgram;

class OpenGLViewDelegate {
public:
    /// Clears and draws a frame; the view's framebuffer is bound and the viewport set.
    virtual void DrawInRect(OpenGLView& view, const RectF& bounds) = 0;
    /// The framebuffer has been (re)made.
    virtual void OnSetupView() = 0;
    /// Each game update while the view lies over the game.
    virtual void OnGameUpdate() {}

protected:
    ~OpenGLViewDelegate() = default;
};

/// The GUI's layer over the game: an overlay that renders into a framebuffer of its own, a premultiplied RGBA
/// texture the size of the back buffer, and lays that over the game's picture on every frame, times its
/// alpha. Only the part that was drawn is laid over, unless the background layer shows. Hidden, or at alpha
/// 0, it renders and lays over nothing. Every pass saves and restores the GL state it touches.
///
/// Its bounds are the game's virtual screen, in points; only the framebuffer and the viewport are in pixels.
/// Touches reach subclasses through `OnTouch` in back-buffer pixels; `ToViewPoint` turns them into points.
class OpenGLView : public Overlay {
public:
    OpenGLView(GraphicsDevice& device, Vector2 sizeInPoints);
    ~OpenGLView() override;

    void SetDelegate(OpenGLViewDelegate* delegate) { delegate_ = delegate; }
    RectF GetBounds() const { return {{0, 0}, {sizeInPoints_.x, sizeInPoints_.y}}; }
    /// Back-buffer pixels to view points, y downwards.
    Point2f ToViewPoint(Vector2 pixels) const;
    /// Back-buffer pixels across one point; what texts are drawn at (`TextureManager::SetPixelsPerPoint`).
    float GetPixelsPerPoint() const;
    int GetBackingWidth() const { return backingWidth_; }
    int GetBackingHeight() const { return backingHeight_; }

    /// Renders one frame into the framebuffer, making it first when needed. False when nothing was rendered.
    bool Display();
    bool RecreateFrameBuffer();
    bool CreateFramebuffer();
    bool DestroyFramebuffer();
    bool CheckFrameBufferCreated() const;
    /// Viewport, blending and clear colour.
    void SetupView();
    /// Drops the GL objects; the next frame makes them again.
    void Cleanup();
    void SetNeedsLayout() { recreateBuffers_ = true; }

    /// Once a GUI update: eases the background colour while the layer is enabled.
    void UpdateWithTimestep(double timestep, double nominalTimestepFactor);
    /// Whether the colour changed.
    bool UpdateBackgroundColourWithTimestep(double timestep, double nominalTimestepFactor);
    void SetClearColour() const;
    void SetTargetBackgroundColour(const Colour4f& colour);
    const Colour4f& GetTargetBackgroundColour() const { return targetBackgroundColour_; }
    const Colour4f& GetCurrentBackgroundColour() const { return currentBackgroundColour_; }
    void SetBackgroundLayerEnabled(bool enabled) { backgroundLayerEnabled_ = enabled; }
    bool IsBackgroundLayerEnabled() const { return backgroundLayerEnabled_; }
    void SetBackgroundLayerActive(bool active) { backgroundLayerActive_ = active; }
    bool IsBackgroundLayerActive() const { return backgroundLayerActive_; }

    void SetAlpha(float alpha) { alpha_ = alpha; }
    float GetAlpha() const { return alpha_; }
    /// Whether a frame would be rendered and laid over the game now.
    bool IsShowing() const { return alpha_ > 0; }
    /// What the last frame drew on; sprites add to it.
    DrawnArea& GetDrawnArea() { return drawnArea_; }

    // Overlay
    void Update(const GameTime& gameTime) override;
    void Draw(GraphicsDevice& device) override;

    static bool IsRunningInLandscape(int orientation) { return orientation == 3 || orientation == 4; }
    static bool IsRunningInPortrait(int orientation) { return orientation == 1 || orientation == 2; }

private:
    void Composite();

    GraphicsDevice& device_;
    Vector2 sizeInPoints_;
    OpenGLViewDelegate* delegate_ = nullptr;
    GlObject viewTexture_;
    GlObject viewFramebuffer_;
    int backingWidth_ = 0;
    int backingHeight_ = 0;
    bool backgroundColourChanged_ = false;
    bool backgroundLayerEnabled_ = false;
    bool backgroundLayerActive_ = false;
    bool recreateBuffers_ = true;
    bool hasFrame_ = false;
    float alpha_ = 1;
    Colour4f currentBackgroundColour_;
    Colour4f targetBackgroundColour_;
    DrawnArea drawnArea_;
    std::unique_ptr<ShaderProgram> compositeProgram_;
    GlObject compositeBuffer_;
};

}  // namespace bubblegui
