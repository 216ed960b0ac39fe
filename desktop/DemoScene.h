#pragma once
// The scene the desktop shows until the game takes over: a meadow under a pastel
// sky with a puppy, a status panel and a few toys, all moving under actions.
// Each part is built by its own method; new engine features join in showcase().
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"

namespace desktop {

class DemoScene : public engine::Scene {
  public:
    static DemoScene* create();
    bool init() override;

    // Where the sky meets the meadow, in design units from the bottom.
    float horizon() const { return m_horizon; }

  protected:
    void buildSky();
    void buildMeadow();
    void buildStatusPanel();
    void buildPuppy();
    void buildToys();
    // Sheet sprites, text, particles and skeletons are shown off here as they arrive.
    void showcase();
    // Particle effects from Resources/Effect.
    void showcaseEffects();
    // TTF and bitmap-font text, music and an effect.
    void showcaseTextAndSound();

    engine::Size m_size;
    engine::Vec2 m_origin;
    float m_horizon = 0;
};

}  // namespace desktop
