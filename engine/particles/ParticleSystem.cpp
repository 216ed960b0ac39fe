/*
 * Runs a particle effect described by a ParticleConfig: update() emits and ages particles, and
 * draw() turns the live ones into one batch of quads. Both create functions end in
 * initWithConfig(), which clamps the config, chooses the texture, resets the emitter and then
 * schedules updates. A particle keeps its offset and its emission origin at birth apart; draw()
 * joins them according to the position type, so currentOrigin() and draw() must agree on the space
 * that origin is in.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color4F clampColour(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// The effect's picture: beside the effect file, then through the search paths,
// then inline in the file.
Texture* loadTexture(const ParticleConfig& config, const std::string& effectPath) {
    const std::string& name = config.textureFileName;
    auto& files = FileUtils::instance();
    if (!name.empty()) {
        std::string beside = FileUtils::directoryOf(effectPath) + name;
        // A file that exists beside the effect but fails to load falls through to the inline
        // picture; the search paths are tried only when no such file exists.
        if (files.isFileExist(beside)) {
            if (Texture* t = TextureCache::instance().addImage(beside)) return t;
        } else if (!files.fullPathFor(name).empty()) {
            if (Texture* t = TextureCache::instance().addImage(name)) return t;
        }
    }
    if (!config.textureImageData.empty()) {
        // Keyed by the effect's path, so loading the same effect again finds the cached texture
        // and skips the decoding.
        std::string key = effectPath + "#inline";
        if (Texture* cached = TextureCache::instance().getTextureForKey(key)) return cached;
        if (Texture* t = textureFromEmbeddedImage(config.textureImageData, effectPath)) {
            TextureCache::instance().addTexture(key, t);
            return t;
        }
    }
    // An effect that names no picture simply uses the dot.
    if (name.empty() && config.textureImageData.empty()) return nullptr;
    log("ParticleSystem: %s: picture \"%s\" not found, drawing soft dots", effectPath.c_str(),
        name.c_str());
    return nullptr;
}

}  // namespace

// The lambda runs on the first call only. If the texture cannot be made, the null is remembered
// too and creation is not tried again.
Texture* ParticleSystem::defaultTexture() {
    // Made once and kept for the life of the program.
    static Texture* dot = [] {
        constexpr int kSide = 32;
        std::vector<uint8_t> rgba(kSide * kSide * 4, 255);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Pixel centres map to -1..1 on both axes, so d is near 0 in the middle and 1 on
                // the circle that touches the sides.
                float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Only alpha varies; colour stays white so particle colours tint it exactly. The
                // smoothstep curve softens the edge: d = 0.5 gives a = 0.5 and a byte of 127, and
                // beyond the circle alpha is 0.
                rgba[size_t(y * kSide + x) * 4 + 3] = uint8_t(a * a * (3 - 2 * a) * 255);
            }
        Texture* t = Texture::createWithPixels(kSide, kSide, rgba.data());
        if (t) t->retain();
        return t;
    }();
    return dot;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithConfig(config, texture)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string path = FileUtils::instance().fullPathFor(plistFile);
    if (path.empty()) {
        log("ParticleSystem: effect file not found: %s", plistFile.c_str());
        return false;
    }
    auto text = FileUtils::instance().readText(path);
    // Remains the logged reason when there is no text to parse; the parser gets its address to
    // report its own failures.
    std::string error = "unreadable";
    std::optional<ParticleConfig> config;
    if (text) config = ParticleConfig::fromText(*text, &error);
    if (!config) {
        log("ParticleSystem: cannot read %s (%s)", plistFile.c_str(), error.c_str());
        return false;
    }
    return initWithConfig(*config, loadTexture(*config, path));
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
    if (!Node::init()) return false;
    setConfig(config);
    setTexture(texture);
    // Must follow setConfig(): a negative maximum has become 0 there, while casting it unclamped
    // to size_t would ask for an enormous block.
    m_particles.reserve(size_t(m_config.maxParticles));
    resetSystem();
    scheduleUpdate();
    return true;
}

// If the new maximum is below the live count, the particles at the end of the list vanish at once.
// The elapsed time and the active state are left alone.
void ParticleSystem::setConfig(const ParticleConfig& config) {
    m_config = config;
    m_config.maxParticles =
        std::clamp(m_config.maxParticles, 0, ParticleConfig::kMaxParticlesLimit);
    if (int(m_particles.size()) > m_config.maxParticles)
        m_particles.resize(size_t(m_config.maxParticles));
}

// Goes through setConfig() so that the limit and the trimming of live particles apply here too.
void ParticleSystem::setTotalParticles(int count) {
    ParticleConfig c = m_config;
    c.maxParticles = count;
    setConfig(c);
}

void ParticleSystem::setTexture(Texture* texture) {
    m_texture = texture ? texture : defaultTexture();
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Leaves m_particles alone so that update() can run them out. Emission begins again only through
// resetSystem().
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_config.duration;
    m_emitCounter = 0;
}

// Scales every variance in emitOne(): a life of 2 with a variance of 0.5 falls between 1.5 and
// 2.5. Each call advances m_random, so adding, dropping or reordering calls changes what a given
// seed produces.
float ParticleSystem::random11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(m_random);
}

// Gives the node's origin in the space where the particle will stay put: world for Free, parent
// for Relative. Grouped particles follow the node, so theirs is zero and draw() adds no shift.
Vec2 ParticleSystem::currentOrigin() const {
    switch (m_config.positionType) {
        case PositionType::Free:
            return getNodeToWorldTransform().apply(Vec2());
        case PositionType::Relative:
            return getNodeToParentTransform().apply(Vec2());
        case PositionType::Grouped:
            break;
    }
    return Vec2();
}

// Draws a particle's starting values and turns each end value into a rate per second over its
// lifetime. The caller checks for room in the pool; nothing here does.
void ParticleSystem::emitOne(const Vec2& origin) {
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
    // Braced lists are evaluated left to right, which fixes the order of the random draws and
    // keeps seeded runs repeatable. The same holds for the colours below.
    p.pos = {c.sourcePosition.x + c.sourcePositionVar.x * random11(),
             c.sourcePosition.y + c.sourcePositionVar.y * random11()};
    p.origin = origin;

    auto vary = [this](Color4F base, Color4F var) {
        return clampColour({base.r + var.r * random11(), base.g + var.g * random11(),
                            base.b + var.b * random11(), base.a + var.a * random11()});
    };
    Color4F start = vary(c.startColor, c.startColorVar);
    Color4F end = vary(c.endColor, c.endColorVar);
    p.color = start;
    // A particle that lives no time at all just shows its start for its one frame.
    float inv = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    // Rates come from the clamped colours: red going from 1 to 0 over 2 seconds gives -0.5 per
    // second.
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    // The marker value means constant size, so no end size is drawn and the end variance is
    // ignored.
    if (c.endSize == ParticleConfig::kSizeSameAsStart) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * random11());
        p.deltaSize = (endSize - p.size) * inv;
    }

    p.spin = c.startSpin + c.startSpinVar * random11();
    float endSpin = c.endSpin + c.endSpinVar * random11();
    p.deltaSpin = (endSpin - p.spin) * inv;

    float angle = (c.angle + c.angleVar * random11()) * kDegToRad;
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.speed + c.speedVar * random11();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
    } else {
        p.radius = c.startRadius + c.startRadiusVar * random11();
        if (c.endRadius == ParticleConfig::kRadiusSameAsStart) {
            p.deltaRadius = 0;
        } else {
            float endRadius = c.endRadius + c.endRadiusVar * random11();
            p.deltaRadius = (endRadius - p.radius) * inv;
        }
        p.angle = angle;
        // Converted to radians per second, because update() adds it to p.angle, which is in
        // radians as well.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * random11()) * kDegToRad;
        // Replaces the varied position set above: in radius mode the particle sits on a circle
        // around the exact source position.
        p.pos = c.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Written as a negated comparison so that a NaN step is turned away along with zero and
    // negative ones.
    if (!(dt > 0)) return;
    const ParticleConfig& c = m_config;
    if (m_active && c.emissionRate > 0) {
        float interval = 1.0f / c.emissionRate;
        if (!isFull()) m_emitCounter += dt;
        Vec2 origin = currentOrigin();
        // The remainder carries over between frames, keeping the average rate independent of frame
        // length. At 4 per second the interval is 0.25; a step of 0.6 emits two particles and
        // leaves 0.1 in the counter. All particles born in one step share one origin.
        while (!isFull() && m_emitCounter > interval) {
            emitOne(origin);
            m_emitCounter -= interval;
        }
        // A full pool does not bank emissions for later.
        if (isFull()) m_emitCounter = 0;
        m_elapsed += dt;
        if (c.duration != ParticleConfig::kDurationForever && c.duration < m_elapsed) stopSystem();
    } else if (m_active) {
        // With no emission rate the clock still runs, so a finite effect can end.
        m_elapsed += dt;
        if (c.duration != ParticleConfig::kDurationForever && c.duration < m_elapsed) stopSystem();
    }

    // Particles emitted just above are also aged and moved by the whole step.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the list but changes the
            // drawing order. The index stays where it is so that the moved particle gets its own
            // update.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (c.mode == EmitterMode::Gravity) {
            // Radial acceleration pushes away from the emitter, tangential turns around it.
            Vec2 radial;
            float len = p.pos.length();
            // At the origin there is no outward direction; radial then stays zero, which avoids
            // dividing by zero and leaves gravity as the only pull.
            if (len > 1e-6f) radial = p.pos / len;
            // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity changes before position, so this step's acceleration already affects this
            // step's movement.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = c.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color = clampColour({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.spin += p.deltaSpin * dt;
        ++i;
    }

    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        // Kept alive until the frame ends: the scheduler is still calling us.
        retain();
        autorelease();
        // Kept as the last statement, since removal with cleanup takes the node out of its parent.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_particles.empty()) return;
    uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    Color3B tint = getDisplayedColor();
    Color4F nodeColour(Color4B(tint, opacity));

    // Where the emission origin of each particle is now, relative to the node's origin.
    // Free particles remember world points; when this node is drawn into some other
    // space (an offscreen picture), their offsets are carried into that space.
    Vec2 here = nodeToWorld.apply(Vec2());
    // Undoes the node's own transform to get from parent space to the drawing space, where
    // Relative origins are needed.
    AffineTransform parentToWorld = nodeToWorld * getNodeToParentTransform().inverted();
    AffineTransform trueNodeToWorld = getNodeToWorldTransform();
    Vec2 trueHere = trueNodeToWorld.apply(Vec2());
    // Has no effect when the node is drawn with its ordinary world transform.
    AffineTransform worldToDrawn = nodeToWorld * trueNodeToWorld.inverted();

    // Sized for the case where every particle is visible; n counts the quads really written, and
    // only those are passed to the renderer. Keeping the buffers as members lets their storage be
    // reused next frame.
    m_vertices.resize(m_particles.size() * 4);
    m_indices.resize(m_particles.size() * 6);
    // Matched by index with kCorner: the lower left corner takes v = 1, because v runs down the
    // picture while y runs up.
    static const Vec2 kUv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    static const Vec2 kCorner[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    size_t n = 0;
    for (const Particle& p : m_particles) {
        Vec2 shift;
        if (m_config.positionType == PositionType::Free)
            shift = worldToDrawn.applyVector(p.origin - trueHere);
        else if (m_config.positionType == PositionType::Relative)
            shift = parentToWorld.apply(p.origin) - here;
        float half = p.size * 0.5f;
        // Spin is clockwise on screen, as node rotation is.
        float s = std::sin(p.spin * kDegToRad), co = std::cos(p.spin * kDegToRad);
        Color4B colour = (p.color * nodeColour).toColor4B();
        if (colour.a == 0 || half <= 0) continue;
        Vertex* v = &m_vertices[n * 4];
        for (int k = 0; k < 4; ++k) {
            Vec2 off = kCorner[k] * half;
            // Turns the corner by -spin in y-up axes. At a spin of 90 the upper right corner (h,
            // h) moves to (h, -h), the lower right.
            Vec2 local(p.pos.x + off.x * co + off.y * s, p.pos.y - off.x * s + off.y * co);
            v[k] = Vertex{nodeToWorld.apply(local) + shift, kUv[k], colour};
        }
        // Two triangles share the diagonal from corner 1 to corner 2 and wind the same way. The
        // second quad has base 4 and indices 4, 5, 6, 6, 5, 7.
        uint16_t base = uint16_t(n * 4);
        uint16_t* idx = &m_indices[n * 6];
        idx[0] = base;
        idx[1] = uint16_t(base + 1);
        idx[2] = uint16_t(base + 2);
        idx[3] = uint16_t(base + 2);
        idx[4] = uint16_t(base + 1);
        idx[5] = uint16_t(base + 3);
        ++n;
    }
    if (n == 0) return;
    renderer.drawTriangles(m_texture.get(), m_config.blend, m_vertices.data(), n * 4,
                           m_indices.data(), n * 6);
}

}  // namespace engine
