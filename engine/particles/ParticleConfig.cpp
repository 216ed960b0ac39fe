/*
 * Translates a parsed property list into a ParticleConfig. Text is parsed first and then takes the
 * same path as a ready-made dictionary. Reading starts from a default-constructed config, and
 * nearly every numeric key passes through one filter that substitutes a fallback for missing or
 * unusable values. Only malformed text or a root that is not a dictionary fails; a bad single
 * value never rejects the whole effect.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PropertyList.h"

namespace engine {
namespace {

// Files come from tools and hands: NaN, infinities and absurd magnitudes are
// replaced by the default so the simulation stays finite.
float number(const PlistValue& root, const char* key, float fallback) {
    const PlistValue* v = root.find(key);
    if (!v) return fallback;
    double d = v->asDouble(fallback);
    // The magnitude limit also keeps the result within int range, which the callers that cast to
    // int rely on.
    if (!std::isfinite(d) || std::fabs(d) > 1e7) return fallback;
    return float(d);
}

// Channels fall back one by one, so a file may give only "startColorRed" and keep the other three
// defaults.
Color4F colour(const PlistValue& root, const char* prefix, Color4F fallback) {
    std::string p = prefix;
    return {number(root, (p + "Red").c_str(), fallback.r),
            number(root, (p + "Green").c_str(), fallback.g),
            number(root, (p + "Blue").c_str(), fallback.b),
            number(root, (p + "Alpha").c_str(), fallback.a)};
}

}  // namespace

BlendMode blendModeFromFactors(int source, int destination) {
    constexpr int kOne = 1, kSrcAlpha = 770;
    if (destination == kOne && (source == kSrcAlpha || source == kOne)) return BlendMode::Additive;
    return BlendMode::Normal;
}

std::optional<ParticleConfig> ParticleConfig::fromPlist(const PlistValue& root,
                                                        std::string* error) {
    if (!root.isDict()) {
        if (error) *error = "the root is not a dictionary";
        return std::nullopt;
    }
    ParticleConfig c;
    // Only exactly 1 selects Radius; any other value means Gravity.
    c.mode = number(root, "emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    // The fraction is cut off before the comparison, so 1.5 counts as 1 (Relative). Unknown
    // numbers become Free.
    int positionType = int(number(root, "positionType", 0));
    c.positionType = positionType == 1   ? PositionType::Relative
                     : positionType == 2 ? PositionType::Grouped
                                         : PositionType::Free;

    // Read without number() so that a huge count is cut to the limit instead of being replaced by
    // the default: 2e7 gives 10000, not 50. Negative counts become 0. Clamping comes before the
    // cast because an out-of-range double to int conversion is undefined.
    if (const PlistValue* max = root.find("maxParticles")) {
        double d = max->asDouble(c.maxParticles);
        if (std::isfinite(d)) c.maxParticles = int(std::clamp(d, 0.0, double(kMaxParticlesLimit)));
    }
    c.duration = number(root, "duration", c.duration);
    // Every negative duration is folded into the one constant, so -5 also means forever.
    if (c.duration < 0) c.duration = kDurationForever;

    c.life = std::max(0.0f, number(root, "particleLifespan", c.life));
    c.lifeVar = number(root, "particleLifespanVariance", 0);
    c.angle = number(root, "angle", c.angle);
    c.angleVar = number(root, "angleVariance", 0);

    c.sourcePosition = {number(root, "sourcePositionx", 0), number(root, "sourcePositiony", 0)};
    c.sourcePositionVar = {number(root, "sourcePositionVariancex", 0),
                           number(root, "sourcePositionVariancey", 0)};

    c.startColor = colour(root, "startColor", c.startColor);
    c.startColorVar = colour(root, "startColorVariance", c.startColorVar);
    // With no finishColor keys the end colour is white with alpha 0, so particles fade out.
    c.endColor = colour(root, "finishColor", c.endColor);
    c.endColorVar = colour(root, "finishColorVariance", c.endColorVar);

    c.startSize = number(root, "startParticleSize", c.startSize);
    c.startSizeVar = number(root, "startParticleSizeVariance", 0);
    c.endSize = number(root, "finishParticleSize", c.endSize);
    c.endSizeVar = number(root, "finishParticleSizeVariance", 0);

    c.startSpin = number(root, "rotationStart", 0);
    c.startSpinVar = number(root, "rotationStartVariance", 0);
    c.endSpin = number(root, "rotationEnd", 0);
    c.endSpinVar = number(root, "rotationEndVariance", 0);

    c.gravity = {number(root, "gravityx", 0), number(root, "gravityy", 0)};
    c.speed = number(root, "speed", c.speed);
    c.speedVar = number(root, "speedVariance", 0);
    c.radialAccel = number(root, "radialAcceleration", 0);
    c.radialAccelVar = number(root, "radialAccelVariance", 0);
    c.tangentialAccel = number(root, "tangentialAcceleration", 0);
    c.tangentialAccelVar = number(root, "tangentialAccelVariance", 0);

    // The file's maximum radius is where particles start and its minimum is where they end, so
    // they move inwards when both are given in the usual order.
    c.startRadius = number(root, "maxRadius", 0);
    c.startRadiusVar = number(root, "maxRadiusVariance", 0);
    // A missing key must give the sentinel rather than 0, which would pull particles to the
    // centre.
    c.endRadius = number(root, "minRadius", kRadiusSameAsStart);
    c.endRadiusVar = number(root, "minRadiusVariance", 0);
    c.rotatePerSecond = number(root, "rotatePerSecond", 0);
    c.rotatePerSecondVar = number(root, "rotatePerSecondVariance", 0);

    c.blend = blendModeFromFactors(int(number(root, "blendFuncSource", 770)),
                                   int(number(root, "blendFuncDestination", 771)));

    // An explicit rate wins; otherwise the emitter keeps the pool full.
    float rate = number(root, "emissionRate", 0);
    // Needs maxParticles and life to be final already. With the defaults, 50 particles over 5
    // seconds give 10 a second. The floor of 1/60 second avoids dividing by zero: a life of 0 with
    // 50 particles gives 3000. A zero or negative rate in the file counts as absent.
    if (rate <= 0) rate = float(c.maxParticles) / std::max(c.life, 1.0f / 60.0f);
    c.emissionRate = rate;

    // Only the strings are stored; no picture is loaded or decoded here.
    c.textureFileName = root.stringFor("textureFileName");
    c.textureImageData = root.stringFor("textureImageData");
    return c;
}

std::optional<ParticleConfig> ParticleConfig::fromText(const std::string& text,
                                                       std::string* error) {
    auto root = parsePropertyList(text);
    if (!root) {
        // Callers may pass a null error when they don't need the reason.
        if (error) *error = "not a property list";
        return std::nullopt;
    }
    return fromPlist(*root, error);
}

}  // namespace engine
