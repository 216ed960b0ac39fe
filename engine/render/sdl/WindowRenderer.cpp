/*
 * Creates the SDL renderer for a window, trying an accelerated one first and then software, and
 * hands it to the base class.
 */
#include "engine/render/sdl/WindowRenderer.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

WindowRenderer::WindowRenderer(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    // Recorded before the software fallback, which therefore leaves it false.
    m_accelerated = sdl != nullptr;
    if (!sdl) {
        log("WindowRenderer: no accelerated renderer (%s), drawing in software", SDL_GetError());
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) log("WindowRenderer: no renderer for the window (%s)", SDL_GetError());
    adopt(sdl);
}

WindowRenderer::~WindowRenderer() {
    destroySdl();
}

}  // namespace engine
