#pragma once
// The drawing shared by both SDL backends: everything goes through SDL_RenderGeometry
// on an SDL_Renderer, which may draw to a window or to a memory surface.
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine {

class SdlRenderer : public Renderer {
  public:
    ~SdlRenderer() override;
    SDL_Renderer* sdlRenderer() const { return m_sdl; }
    bool isValid() const { return m_sdl != nullptr; }
    // What was drawn into render targets is gone (SDL's event for a lost device).
    void targetsReset();

    // Draws a batch straight to the backend, bypassing the engine's batching; the
    // benchmark uses it as its baseline.
    void submitDirect(Texture* texture, BlendMode blend, const PixelVertex* vertices,
                      int vertexCount, const int* indices, int indexCount);

  protected:
    // Takes ownership of `sdl` (may be null when creation failed).
    explicit SdlRenderer(SDL_Renderer* sdl) { adopt(sdl); }
    // For subclasses that create the SDL renderer later in their constructor.
    SdlRenderer() = default;
    void adopt(SDL_Renderer* sdl);
    void destroySdl();

    void backendClear(Color4B colour) override;
    void backendSubmit(const Batch& batch) override;
    void backendPresent() override;
    Size backendPixelSize() const override;
    void backendSetClip(const int* xywh) override;
    void* backendCreateTexture(const Texture& texture, bool renderTarget) override;
    void backendUpdateTexture(void* handle, const Texture& texture) override;
    void backendDestroyTexture(void* handle) override;
    bool backendSetTarget(void* handle) override;
    bool backendReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  private:
    SDL_Renderer* m_sdl = nullptr;
    bool m_software = false;
    std::vector<PixelVertex> m_nudged;
    // Geometry of a batch whose far too large triangles were cut to the screen.
    std::vector<PixelVertex> m_cutVertices;
    std::vector<int> m_cutIndices;
};

}  // namespace engine
