#pragma once
// An SDL surface owned by a unique_ptr: freed once on every way out. Only for the
// engine's own SDL code (backends and decoders); nothing above the engine sees SDL.
#include <SDL.h>

#include <memory>

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const {
        if (surface) SDL_FreeSurface(surface);
    }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace engine
