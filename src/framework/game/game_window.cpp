/*
 * Opens the window with its OpenGL ES 2 context and maps window positions to the picture the game
 * draws. The picture's size is settled once in the constructor; after that a resize changes only
 * the area it fills, centred between bars where the shapes differ. Drawing and pointer input must
 * agree on that area, so ToBackBuffer takes it from GetPictureArea.
 */
#include "framework/game/game_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "framework/game/game_platform.hpp"
#include "framework/graphics/sdl_surface.hpp"

namespace framework {
namespace {

constexpr Point kNarrowestAspect = {4, 3};
constexpr Point kWidestAspect = {16, 9};
constexpr Point kSmallestWindow = {320, 180};

/// The largest size of the given shape that fits.
Point Fit(Point shape, Point space) {
    // The tighter side decides: 16:9 in 1024x768 allows scales of 64 and 85.3, so the result is
    // 1024x576.
    const double scale =
        std::min(static_cast<double>(space.x) / shape.x, static_cast<double>(space.y) / shape.y);
    // At least one pixel each way, which keeps ToBackBuffer from dividing by zero.
    return {std::max(1, static_cast<int>(std::lround(shape.x * scale))),
            std::max(1, static_cast<int>(std::lround(shape.y * scale)))};
}

// Shapes between 4:3 and 16:9 are kept. 1280x1024 is too tall and becomes 1280x960; 2560x1080 is
// too wide and becomes 1920x1080.
Point CutToAllowedAspect(Point size) {
    // Sizes such as 1366x768 miss 16:9 by a hair; a bar of one pixel would only look like a fault.
    constexpr int kTolerancePixels = 2;
    const Point narrowest = Fit(kNarrowestAspect, size);
    const Point widest = Fit(kWidestAspect, size);
    if (size.y > narrowest.y + kTolerancePixels) return narrowest;
    if (size.x > widest.x + kTolerancePixels) return widest;
    return size;
}

// Has to run before the window is created, because SDL picks the window's pixel format from these
// values.
void RequestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    for (const SDL_GLattr unused : {SDL_GL_ALPHA_SIZE, SDL_GL_DEPTH_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(unused, 0);
}

}  // namespace

GameWindow::GameWindow(const PlatformOptions& options) {
    RequestContextAttributes();
    Point size = options.size;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        // Some window managers grant the full size only later, and the back buffer is fixed now.
        if (SDL_DisplayMode desktop; SDL_GetDesktopDisplayMode(0, &desktop) == 0)
            size = {desktop.w, desktop.h};
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Read before the cleanup, whose own SDL calls could replace the message. Destroy is
        // called by hand because a constructor that throws gets no destructor call.
        const std::string reason = SDL_GetError();
        Destroy();
        throw PlatformError("cannot open a window with OpenGL ES 2: " + reason);
    }

    if (!options.headless) {
        SDL_SetWindowMinimumSize(window_, kSmallestWindow.x, kSmallestWindow.y);
        SDL_GL_SetSwapInterval(1);  // only against tearing: the loop keeps its own time
    }
    // A headless picture has exactly the size asked for, so that tests can use any shape.
    pictureSize_ = options.headless ? size : CutToAllowedAspect(GetSurfaceSize());
}

GameWindow::~GameWindow() {
    Destroy();
}

// The context goes before its window. Either may be null after a failed construction.
void GameWindow::Destroy() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::SetIcon(const Image& icon) {
    SDL_SetWindowIcon(window_, ToSdlSurface(icon).get());
}

void GameWindow::Resize(Point size) {
    SDL_SetWindowSize(window_, size.x, size.y);
}

// In pixels, whereas GetSize is in the window's units; the two can differ on a high-density
// display.
Point GameWindow::GetSurfaceSize() const {
    Point size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

Point GameWindow::GetSize() const {
    Point size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

Rectangle GameWindow::GetPictureArea() const {
    const Point surface = GetSurfaceSize();
    const Point picture = Fit(pictureSize_, surface);
    return {(surface.x - picture.x) / 2, (surface.y - picture.y) / 2, picture.x, picture.y};
}

// With a picture of 1280x720 on a surface of 1280x960 the area starts at y = 120, so (0.5, 0.5)
// becomes (640, 360). Nothing is clamped: the top edge of the window gives y = -120, a point in
// the bar.
Vector2 GameWindow::ToBackBuffer(Vector2 fraction) const {
    const Rectangle area = GetPictureArea();
    const Vector2 inPicture = fraction * GetSurfaceSize().ToVector2() - area.GetLocation().ToVector2();
    return inPicture * pictureSize_.ToVector2() / area.GetSize().ToVector2();
}

void GameWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace framework
