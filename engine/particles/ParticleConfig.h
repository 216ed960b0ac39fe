#pragma once
// What a particle effect file describes: the emitter's shape, rates and the
// ranges every particle's life, motion, colour, size and spin are drawn from.
// Read from the property lists particle designers write (the usual keys:
// "maxParticles", "particleLifespan", "startColorRed", ...). Every value has a
// sane default, so a file may leave any key out.
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class PlistValue;

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where live particles stay when the emitter moves:
// Free - where they were emitted in the world (smoke trails behind a moving emitter);
// Relative - where they were emitted in the emitter's parent (they follow the parent);
// Grouped - with the emitter (they move with it).
enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
    EmitterMode mode = EmitterMode::Gravity;
    PositionType positionType = PositionType::Free;

    int maxParticles = 50;
    // Seconds the emitter emits; kDurationForever never stops.
    float duration = -1;
    // Particles a second; from maxParticles / lifespan unless the file names one.
    float emissionRate = 10;

    float life = 5, lifeVar = 0;
    // Direction of emission, degrees counter-clockwise from +x (90 = up).
    float angle = 90, angleVar = 0;

    Vec2 sourcePosition, sourcePositionVar;

    // Colours as 0..1 floats, straight alpha.
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};

    // Diameter in design units; endSize kSizeSameAsStart keeps the start size.
    float startSize = 32, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;

    // Spin, degrees clockwise on screen like node rotation.
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;

    // Gravity mode.
    Vec2 gravity;
    float speed = 100, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode: particles start at startRadius around the source and move to
    // endRadius (kRadiusSameAsStart keeps it), turning rotatePerSecond degrees a
    // second counter-clockwise.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = -1, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    BlendMode blend = BlendMode::Normal;

    // The picture's file name as written (looked up beside the effect file first),
    // and the picture itself when the file carries it (base64 of gzip'd PNG bytes).
    std::string textureFileName;
    std::string textureImageData;

    static constexpr float kDurationForever = -1;
    static constexpr float kSizeSameAsStart = -1;
    static constexpr float kRadiusSameAsStart = -1;
    // Larger counts in a file are cut to this (a bad file must not eat memory).
    static constexpr int kMaxParticlesLimit = 10000;

    // The effect a property-list root describes; nullopt (with `error` set) when it
    // is not a dictionary.
    static std::optional<ParticleConfig> fromPlist(const PlistValue& root, std::string* error);
    // Parses property-list text; nullopt when it is malformed.
    static std::optional<ParticleConfig> fromText(const std::string& text, std::string* error);
};

// GL blend factors as effect files name them, to the engine's blend modes:
// (770, 1) and (1, 1) are additive, everything else (770/771, 1/771, ...) normal.
BlendMode blendModeFromFactors(int source, int destination);

}  // namespace engine
