#pragma once
// Draws into a memory surface with SDL's software renderer: no display and no video
// subsystem needed. Used headless, by tests and by the benchmarks.
#include <string>

#include "engine/render/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class OffscreenRenderer : public SdlRenderer {
  public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;

    // Writes the current frame as PNG (creating the folder); false and a log line on failure.
    bool savePNG(const std::string& path);
    // The colour of one pixel of the current frame (y counted from the top).
    Color4B pixelAt(int x, int y);

  private:
    SDL_Surface* m_surface = nullptr;
};

}  // namespace engine
