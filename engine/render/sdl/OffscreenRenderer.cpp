/*
 * Gives the SDL renderer a surface in memory to draw into. The constructor creates the surface,
 * puts a software renderer on it and passes that to adopt(); savePNG() and pixelAt() call flush()
 * and then read the surface directly.
 */
#include "engine/render/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    // Sizes below 1 are raised to 1, so a zero or negative request still asks for a valid surface.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                               SDL_PIXELFORMAT_RGBA32);
    if (!m_surface) {
        log("OffscreenRenderer: cannot make a %dx%d surface (%s)", width, height, SDL_GetError());
        return;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(m_surface);
    if (!sdl) log("OffscreenRenderer: no software renderer (%s)", SDL_GetError());
    // A null renderer is accepted; the backend calls then do nothing.
    adopt(sdl);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The SDL renderer draws into the surface, so it must go first. The base destructor's second
    // destroySdl() finds nothing left to do.
    destroySdl();
    if (m_surface) SDL_FreeSurface(m_surface);
}

bool OffscreenRenderer::savePNG(const std::string& path) {
    if (!m_surface) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    flush();
    // The surface keeps straight alpha; screenshots are opaque like the screen.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!copy || IMG_SavePNG(copy, path.c_str()) != 0) {
        log("OffscreenRenderer: cannot write %s (%s)", path.c_str(), IMG_GetError());
        if (copy) SDL_FreeSurface(copy);
        return false;
    }
    SDL_FreeSurface(copy);
    return true;
}

Color4B OffscreenRenderer::pixelAt(int x, int y) {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h)
        return Color4B(0, 0, 0, 0);
    flush();
    // Rows are stepped by pitch, which may exceed width * 4.
    const uint8_t* p =
        static_cast<const uint8_t*>(m_surface->pixels) + size_t(y) * m_surface->pitch + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
