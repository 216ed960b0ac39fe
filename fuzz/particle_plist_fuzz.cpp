// Particle effect property lists from arbitrary bytes: reading must never crash,
// and whatever is accepted must simulate and draw with finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

// Counts what would be drawn and checks every corner is a real number.
class CheckingRenderer : public engine::Renderer {
  protected:
    void backendClear(engine::Color4B) override {}
    void backendSubmit(const Batch& batch) override {
        for (int i = 0; i < batch.vertexCount; ++i)
            if (!std::isfinite(batch.vertices[i].x) || !std::isfinite(batch.vertices[i].y))
                std::abort();
    }
    void backendPresent() override {}
    engine::Size backendPixelSize() const override { return {64, 64}; }
    void backendSetClip(const int*) override {}
    void* backendCreateTexture(const engine::Texture&, bool) override { return this; }
    void backendUpdateTexture(void*, const engine::Texture&) override {}
    void backendDestroyTexture(void*) override {}
    bool backendSetTarget(void*) override { return false; }
    bool backendReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

  public:
    ~CheckingRenderer() override { releaseBackendTextures(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogQuiet(true);
    std::string text(reinterpret_cast<const char*>(data), size);
    auto config = engine::ParticleConfig::fromText(text, nullptr);
    // The inline-picture decoder on the raw bytes as well.
    if (size < 4096) engine::textureFromEmbeddedImage(text, "fuzz");
    if (config) {
        if (!config->textureImageData.empty())
            engine::textureFromEmbeddedImage(config->textureImageData, "fuzz");
        // Keep each run short: a handful of particles.
        config->maxParticles = std::min(config->maxParticles, 64);
        engine::RefPtr<engine::ParticleSystem> system(
            engine::ParticleSystem::createWithConfig(*config));
        if (system) {
            CheckingRenderer renderer;
            renderer.beginFrame({0, 0, 0, 255});
            for (int frame = 0; frame < 20; ++frame) {
                system->update(1.0f / 30.0f);
                system->draw(renderer, engine::AffineTransform::identity());
            }
            renderer.endFrame();
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
