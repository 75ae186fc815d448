#pragma once

#include "framework/math/rectangle.hpp"

struct SDL_Window;

namespace framework {

struct Image;
struct PlatformOptions;

enum class DisplayOrientation { Default = 0, LandscapeLeft = 1, LandscapeRight = 2 };

/// The window and its GL context. The game sees a picture of a fixed size, which is the window's start size
/// cut to an aspect between 4:3 and 16:9; in a window of another shape it is shown as large as fits, between
/// bars.
class GameWindow {
public:
    /// Throws PlatformError.
    explicit GameWindow(const PlatformOptions& options);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    /// The picture's size in pixels, which is the back buffer's. It never changes.
    Rectangle GetClientBounds() const { return {0, 0, pictureSize_.x, pictureSize_.y}; }
    DisplayOrientation GetCurrentOrientation() const { return DisplayOrientation::LandscapeRight; }

    void SetIcon(const Image& icon);
    /// What dragging the window's corner does.
    void Resize(Point size);

    /// The window's present size in pixels, and where in it the picture is.
    Point GetSurfaceSize() const;
    Rectangle GetPictureArea() const;
    /// From fractions of the window's width and height to back-buffer pixels.
    Vector2 ToBackBuffer(Vector2 fraction) const;
    /// The size in the window system's units, which mouse positions come in.
    Point GetSize() const;

    /// Shows the frame that was drawn.
    void Present();

private:
    void Destroy();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Point pictureSize_;
};

}  // namespace framework
