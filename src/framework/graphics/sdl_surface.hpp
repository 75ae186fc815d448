#pragma once

#include <SDL_surface.h>

#include <memory>

namespace framework {

struct Image;

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

/// A copy with the alpha divided out again, as files and window systems want it.
SdlSurface ToSdlSurface(const Image& image);

}  // namespace framework
