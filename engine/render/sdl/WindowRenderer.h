#pragma once
// Draws into a desktop window through SDL's accelerated renderer, synchronised to the
// display when asked (falls back to the software renderer when no GPU driver works).
#include "engine/render/sdl/SdlRenderer.h"

struct SDL_Window;

namespace engine {

class WindowRenderer : public SdlRenderer {
  public:
    WindowRenderer(SDL_Window* window, bool vsync);
    ~WindowRenderer() override;
    bool isAccelerated() const { return m_accelerated; }

  private:
    bool m_accelerated = false;
};

}  // namespace engine
