#pragma once
// A particle effect node: emits particles described by a ParticleConfig (usually
// read from an effect property list), moves them every frame and draws them all
// as one batch of textured quads, tinted by the node's displayed colour/opacity.
//
//   auto* fx = ParticleSystem::create("Effect/effect_ui_shengji01.plist");
//   if (fx) { fx->setAutoRemoveOnFinish(true); fx->setPosition(p); parent->addChild(fx); }
//
// Particles are simulated only while the node is in a running scene.
#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    // From an effect file (searched in the resource paths). A missing or malformed
    // file logs one line and gives nullptr. A missing picture logs a line and the
    // particles are drawn as soft round dots.
    static ParticleSystem* create(const std::string& plistFile);
    // From a description already in memory; a null texture uses the soft dot.
    static ParticleSystem* createWithConfig(const ParticleConfig& config,
                                            Texture* texture = nullptr);

    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, Texture* texture);

    // --- running ---
    // Starts emitting again from the beginning, dropping live particles.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Still emitting (a finite system stops after its duration).
    bool isActive() const { return m_active; }
    int getParticleCount() const { return int(m_particles.size()); }
    bool isFull() const { return getParticleCount() >= m_config.maxParticles; }
    // A system that stopped and has no live particles left removes itself from its
    // parent (with cleanup) when this is set.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    // --- description ---
    const ParticleConfig& getConfig() const { return m_config; }
    // Replaces the description; live particles keep moving as they were.
    void setConfig(const ParticleConfig& config);
    void setDuration(float seconds) { m_config.duration = seconds; }
    float getDuration() const { return m_config.duration; }
    void setEmissionRate(float perSecond) { m_config.emissionRate = perSecond; }
    float getEmissionRate() const { return m_config.emissionRate; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return m_config.maxParticles; }
    void setPositionType(PositionType type) { m_config.positionType = type; }
    PositionType getPositionType() const { return m_config.positionType; }
    void setSourcePosition(const Vec2& p) { m_config.sourcePosition = p; }
    const Vec2& getSourcePosition() const { return m_config.sourcePosition; }
    void setPosVar(const Vec2& v) { m_config.sourcePositionVar = v; }
    void setGravity(const Vec2& g) { m_config.gravity = g; }
    void setBlendMode(BlendMode blend) { m_config.blend = blend; }
    BlendMode getBlendMode() const { return m_config.blend; }
    void setBlendAdditive(bool additive) {
        m_config.blend = additive ? BlendMode::Additive : BlendMode::Normal;
    }
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // Makes the random draws repeatable (tests, screenshots).
    void setRandomSeed(uint32_t seed) { m_random.seed(seed); }

    // One live particle, in the emitter's space (see positionPrecise()).
    struct Particle {
        Vec2 pos;     // offset from the emission origin
        Vec2 origin;  // emitter origin at birth (world or parent space by position type)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float spin = 0, deltaSpin = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    const std::vector<Particle>& particles() const { return m_particles; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The soft round white dot used when an effect's picture cannot be found.
    static Texture* defaultTexture();

  private:
    float random11();  // uniform in [-1, 1]
    void emitOne(const Vec2& origin);
    Vec2 currentOrigin() const;

    ParticleConfig m_config;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::mt19937 m_random{0x5eed};
    float m_elapsed = 0;
    float m_emitCounter = 0;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
};

}  // namespace engine
