// Particle effects: reading effect property lists, emission over time, finite
// systems removing themselves, the two emitter kinds' motion, drawing in one batch,
// and bad files giving nothing but a log line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "OffscreenCapture.h"
#include "engine/base/FileUtils.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/ScratchFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An effect property list from key -> value pairs (numbers as <real>, text as <string>).
std::string effectPlist(const std::map<std::string, std::string>& keys) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys) {
        // The first character picks the element: a letter or '/' makes text, anything else a
        // number. So "1e9" and "-3" go out as numbers, while "nan" reaches the parser as text.
        // Values are not escaped, so one holding an ampersand would break the XML.
        bool text = !value.empty() && (std::isalpha(uint8_t(value[0])) || value[0] == '/');
        xml += "  <key>" + key + "</key>" + (text ? "<string>" : "<real>") + value +
               (text ? "</string>" : "</real>") + "\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// Parses the list built from the pairs. A failure is recorded with the parser's message, and the
// caller goes on with a default config. EXPECT is needed because gtest's ASSERT macros work only
// in functions returning void.
ParticleConfig configFrom(const std::map<std::string, std::string>& keys) {
    std::string error;
    auto config = ParticleConfig::fromText(effectPlist(keys), &error);
    EXPECT_TRUE(config) << error;
    return config.value_or(ParticleConfig{});
}

// A 2 x 2 opaque red PNG, gzip'd and base64'd as effect files carry inline pictures.
const char* kInlineRedPng =
    "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0kwgzMEGJIu28aoAKUFPF8eQijnJP84f+CDfIpnAw+B+iv1nemTedqAkg6"
    "ern8s6p4QmAGq3RGxKAAAA";

// Gives each test a scratch folder and puts process-wide state back afterwards. Search paths and
// the texture cache belong to singletons that outlive a test, so changes to them would otherwise
// leak into the next one.
class ParticleTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = m_scratch.path();
        m_savedPaths = FileUtils::instance().searchPaths();
    }
    void TearDown() override {
        FileUtils::instance().setSearchPaths(m_savedPaths);
        TextureCache::instance().removeAllTextures();
        EngineFixture::TearDown();
        fs::remove_all(m_dir);
    }
    // Creates folders on the way, so a name like "fx/burst.plist" works, and binary mode keeps the
    // bytes as given. The unnamed stream closes at the end of its statement, so the file is
    // complete when the path is returned.
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = m_dir / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // A running system at the origin of the scene.
    ParticleSystem* run(const ParticleConfig& config, Vec2 at = {}) {
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        // A fixed seed makes the random choices repeat from run to run. It is set before any frame
        // is advanced, so the first particle already depends on it.
        system->setRandomSeed(7);
        system->setPosition(at);
        scene()->addChild(system);
        return system;
    }

    ScratchFolder m_scratch{"particles"};
    fs::path m_dir;
    std::vector<std::string> m_savedPaths;
};

TEST_F(ParticleTest, ReadsTheDesignerKeys) {
    ParticleConfig c = configFrom({{"emitterType", "1"},
                                   {"maxParticles", "120"},
                                   {"duration", "0.75"},
                                   {"particleLifespan", "2"},
                                   {"particleLifespanVariance", "0.5"},
                                   {"angle", "45"},
                                   {"angleVariance", "10"},
                                   {"speed", "200"},
                                   {"speedVariance", "20"},
                                   {"gravityx", "3"},
                                   {"gravityy", "-98"},
                                   {"radialAcceleration", "5"},
                                   {"tangentialAcceleration", "6"},
                                   {"tangentialAccelVariance", "7"},
                                   {"sourcePositionx", "11"},
                                   {"sourcePositiony", "12"},
                                   {"sourcePositionVariancex", "13"},
                                   {"sourcePositionVariancey", "14"},
                                   {"startColorRed", "0.25"},
                                   {"startColorAlpha", "0.5"},
                                   {"finishColorBlue", "0.75"},
                                   {"finishColorVarianceGreen", "0.1"},
                                   {"startParticleSize", "40"},
                                   {"startParticleSizeVariance", "4"},
                                   {"finishParticleSize", "10"},
                                   {"rotationStart", "30"},
                                   {"rotationEndVariance", "90"},
                                   {"maxRadius", "100"},
                                   {"minRadius", "20"},
                                   {"rotatePerSecond", "180"},
                                   {"positionType", "2"},
                                   {"textureFileName", "spark.png"}});
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_FLOAT_EQ(c.duration, 0.75f);
    EXPECT_FLOAT_EQ(c.life, 2);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.5f);
    EXPECT_FLOAT_EQ(c.angle, 45);
    EXPECT_FLOAT_EQ(c.angleVar, 10);
    EXPECT_FLOAT_EQ(c.speed, 200);
    EXPECT_FLOAT_EQ(c.speedVar, 20);
    EXPECT_EQ(c.gravity, Vec2(3, -98));
    EXPECT_FLOAT_EQ(c.radialAccel, 5);
    EXPECT_FLOAT_EQ(c.tangentialAccel, 6);
    EXPECT_FLOAT_EQ(c.tangentialAccelVar, 7);
    EXPECT_EQ(c.sourcePosition, Vec2(11, 12));
    EXPECT_EQ(c.sourcePositionVar, Vec2(13, 14));
    EXPECT_FLOAT_EQ(c.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(c.startColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.b, 0.75f);
    EXPECT_FLOAT_EQ(c.endColorVar.g, 0.1f);
    EXPECT_FLOAT_EQ(c.startSize, 40);
    EXPECT_FLOAT_EQ(c.startSizeVar, 4);
    EXPECT_FLOAT_EQ(c.endSize, 10);
    EXPECT_FLOAT_EQ(c.startSpin, 30);
    EXPECT_FLOAT_EQ(c.endSpinVar, 90);
    EXPECT_FLOAT_EQ(c.startRadius, 100);
    EXPECT_FLOAT_EQ(c.endRadius, 20);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 180);
    EXPECT_EQ(c.positionType, PositionType::Grouped);
    EXPECT_EQ(c.textureFileName, "spark.png");
    // The pool refills once per life: 120 particles living 2 s.
    EXPECT_FLOAT_EQ(c.emissionRate, 60);
}

// An empty dictionary is a valid effect. End size, end radius and duration then hold marker
// values, which is why they are compared exactly against the named constants.
TEST_F(ParticleTest, MissingKeysTakeDefaults) {
    ParticleConfig c = configFrom({});
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_EQ(c.positionType, PositionType::Free);
    EXPECT_EQ(c.duration, ParticleConfig::kDurationForever);
    EXPECT_EQ(c.endSize, ParticleConfig::kSizeSameAsStart);
    EXPECT_EQ(c.endRadius, ParticleConfig::kRadiusSameAsStart);
    EXPECT_EQ(c.blend, BlendMode::Normal);
    EXPECT_GT(c.emissionRate, 0);
    EXPECT_TRUE(c.textureFileName.empty());
}

// What each value becomes: a pool of 1e9 is cut to the limit, a speed that is not a number falls
// back to the default, a lifespan of -3 becomes 0, and a duration of -7 counts as forever.
TEST_F(ParticleTest, BadNumbersAndHugePoolsAreTamed) {
    ParticleConfig c = configFrom({{"maxParticles", "1e9"},
                                   {"speed", "nan"},
                                   {"particleLifespan", "-3"},
                                   {"duration", "-7"}});
    EXPECT_EQ(c.maxParticles, ParticleConfig::kMaxParticlesLimit);
    EXPECT_FLOAT_EQ(c.speed, ParticleConfig{}.speed);
    EXPECT_FLOAT_EQ(c.life, 0);
    EXPECT_EQ(c.duration, ParticleConfig::kDurationForever);
    // The rate comes from pool size over life, as 120 / 2 = 60 shows above. Life is 0 here, so a
    // plain division would give infinity.
    EXPECT_TRUE(std::isfinite(c.emissionRate));
}

TEST_F(ParticleTest, BlendFactorsMapToModes) {
    struct Case {
        int source, destination;
        BlendMode expected;
    } cases[] = {{770, 1, BlendMode::Additive},
                 {1, 1, BlendMode::Additive},
                 {770, 771, BlendMode::Normal},
                 {1, 771, BlendMode::Normal},
                 {0, 0, BlendMode::Normal}};
    for (const Case& k : cases) {
        EXPECT_EQ(blendModeFromFactors(k.source, k.destination), k.expected)
            << k.source << "/" << k.destination;
        // The same pair goes through the property list as well, so a fault in reading the two keys
        // shows even when the mapping function is right.
        ParticleConfig c = configFrom({{"blendFuncSource", std::to_string(k.source)},
                                       {"blendFuncDestination", std::to_string(k.destination)}});
        EXPECT_EQ(c.blend, k.expected);
    }
}

TEST_F(ParticleTest, EmitsAtItsRateUpToThePool) {
    ParticleConfig c;
    c.maxParticles = 25;
    c.life = 100;
    c.emissionRate = 10;
    ParticleSystem* system = run(c);
    // At 10 a second the count is about 10 after 1 s and 20 after 2 s; by 4 s the rate alone would
    // give 40, but the pool holds 25. The life of 100 s keeps deaths out of the sums.
    advanceSeconds(1.0f);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
    advanceSeconds(1.0f);
    EXPECT_NEAR(system->getParticleCount(), 20, 1);
    advanceSeconds(2.0f);
    EXPECT_EQ(system->getParticleCount(), 25);
    EXPECT_TRUE(system->isFull());
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLives) {
    ParticleConfig c;
    c.maxParticles = 100;
    c.life = 0.5f;
    c.emissionRate = 20;
    ParticleSystem* system = run(c);
    advanceSeconds(3.0f);
    // Steady state: rate x life alive at once.
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
}

// Emission runs for 0.25 s, and the last particle, born near that time, lives to about 0.75 s. So
// at 0.2 s the system is active, at 0.4 s it has stopped but stays in the scene, and at 1.0 s it
// is empty and gone.
TEST_F(ParticleTest, FiniteSystemStopsThenRemovesItself) {
    ParticleConfig c;
    c.maxParticles = 50;
    c.life = 0.5f;
    c.emissionRate = 40;
    c.duration = 0.25f;
    ParticleSystem* system = run(c);
    system->setAutoRemoveOnFinish(true);
    // Holds a reference so that the checks after self-removal do not read a freed object, since
    // the scene has let go of the system by then.
    RefPtr<ParticleSystem> watch(system);
    advanceSeconds(0.2f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
    advanceSeconds(0.2f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene());
    advanceSeconds(0.6f);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_TRUE(scene()->getChildren().empty());
}

TEST_F(ParticleTest, WithoutAutoRemovalAFinishedSystemStaysAndCanRestart) {
    ParticleConfig c;
    c.life = 0.1f;
    c.emissionRate = 50;
    c.duration = 0.1f;
    ParticleSystem* system = run(c);
    advanceSeconds(0.5f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    advanceSeconds(0.05f);
    EXPECT_GT(system->getParticleCount(), 0);
    // After a stop, live particles may die but no new ones may appear, so the count may stay or
    // fall. At 50 a second, 0.02 s would be time for one more birth if emission went on.
    system->stopSystem();
    int before = system->getParticleCount();
    advanceSeconds(0.02f);
    EXPECT_LE(system->getParticleCount(), before);
}

TEST_F(ParticleTest, GravityEmitterThrowsAlongItsAngleAndFalls) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.life = 10;
    c.emissionRate = 1000;
    c.angle = 0;
    c.speed = 100;
    c.gravity = Vec2(0, -50);
    ParticleSystem* system = run(c);
    // In a 0.01 s frame the rate asks for about 10 particles, but the pool lets out one. The timed
    // second then runs in 1 ms steps, which keeps the stepping error small against the tolerances.
    advance(1, 0.01f);
    ASSERT_EQ(system->getParticleCount(), 1);
    advanceSeconds(1.0f, 0.001f);
    const auto& p = system->particles()[0];
    // ~1 s at 100 to the right; falling half of 50 * t^2.
    EXPECT_NEAR(p.pos.x, 100, 2);
    EXPECT_NEAR(p.pos.y, -25, 1.5);
}

TEST_F(ParticleTest, RadialEmitterCirclesAndShrinksItsRadius) {
    ParticleConfig c;
    c.mode = EmitterMode::Radius;
    c.maxParticles = 1;
    c.life = 2;
    c.emissionRate = 1000;
    c.angle = 0;
    c.startRadius = 100;
    c.endRadius = 50;
    c.rotatePerSecond = 90;
    c.sourcePosition = Vec2(10, 20);
    c.emissionRate = 2000;
    ParticleSystem* system = run(c);
    // At 2000 a second a single 1 ms frame brings out the particle, so it is practically new when
    // the timed second begins. That second is half its life, giving radius 100 - 50 / 2 = 75 and a
    // turn of 90 degrees.
    advance(1, 0.001f);
    ASSERT_EQ(system->getParticleCount(), 1);
    advanceSeconds(1.0f, 0.001f);
    const auto& p = system->particles()[0];
    // A quarter turn counter-clockwise from +x, halfway from radius 100 to 50.
    Vec2 offset = p.pos - c.sourcePosition;
    EXPECT_NEAR(offset.length(), 75, 0.5);
    EXPECT_NEAR(offset.x, 0, 1.5);
    EXPECT_NEAR(offset.y, 75, 1.5);
}

TEST_F(ParticleTest, ColourAndSizeMoveFromStartToFinish) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.life = 1;
    c.emissionRate = 1000;
    c.speed = 0;
    c.startColor = Color4F(1, 0, 0, 1);
    c.endColor = Color4F(0, 0, 1, 0);
    c.startSize = 40;
    c.endSize = 20;
    ParticleSystem* system = run(c);
    // By the rate alone this 0.0001 s frame asks for a tenth of a particle, so the particle may
    // come only in the first few 1 ms steps that follow.
    advance(1, 0.0001f);
    advanceSeconds(0.5f, 0.001f);
    ASSERT_EQ(system->getParticleCount(), 1);
    const auto& p = system->particles()[0];
    // Halfway through a life of 1 s each value is midway between its ends: red and blue both reach
    // 0.5, and size from 40 to 20 gives 30. The tolerances of 0.01 and 0.2 each allow about 10 ms
    // of life.
    EXPECT_NEAR(p.color.r, 0.5, 0.01);
    EXPECT_NEAR(p.color.b, 0.5, 0.01);
    EXPECT_NEAR(p.color.a, 0.5, 0.01);
    EXPECT_NEAR(p.size, 30, 0.2);
}

// One still particle is born at x = 50, then its emitter moves to x = 150. A free particle stays
// where it was born and a grouped one moves along, so one spot must be lit and the other dark.
TEST_F(ParticleTest, PositionTypesDecideWhetherParticlesFollowTheEmitter) {
    struct Case {
        PositionType type;
        float expectedX;  // world x of a still particle after the emitter moved 100 right
    } cases[] = {{PositionType::Free, 50}, {PositionType::Grouped, 150}};
    for (const Case& k : cases) {
        ParticleConfig c;
        c.maxParticles = 1;
        c.life = 10;
        c.emissionRate = 1000;
        c.speed = 0;
        c.startSize = 4;
        c.positionType = k.type;
        ParticleSystem* system = run(c, Vec2(50, 100));
        // The particle has to be born before the move. Emitted afterwards, it would sit at 150 for
        // both types and the cases could not be told apart.
        advance(1);
        system->setPosition(150, 100);
        advance(1);
        OffscreenCapture& cap = enableCapture(640, 960);
        cap.capturePixels();
        EXPECT_GT(cap.pixelAtWorld(Vec2(k.expectedX, 100)).r, 100) << int(k.type);
        float other = k.expectedX == 50 ? 150 : 50;
        EXPECT_LT(cap.pixelAtWorld(Vec2(other, 100)).r, 20) << int(k.type);
        // Both cases share one scene; a system left behind would light the spot the next case
        // expects to be dark.
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, AllParticlesGoOutInOneDrawCall) {
    ParticleConfig c;
    c.maxParticles = 300;
    c.life = 100;
    c.emissionRate = 100000;
    run(c, Vec2(320, 480));
    advance(2);
    OffscreenCapture& cap = enableCapture(320, 480);
    cap.capturePixels();
    EXPECT_EQ(cap.renderer().quadsLastFrame(), 0);  // sent as triangles, not quads
    // The counter covers the whole frame, so this holds only while the particle system is the one
    // thing in the scene that draws.
    EXPECT_EQ(cap.renderer().drawCallsLastFrame(), 1);
}

TEST_F(ParticleTest, LoadsTheEffectFileAndThePictureBesideIt) {
    uint8_t px[4 * 4 * 4];
    for (int i = 0; i < 16; ++i)
        px[i * 4] = 255, px[i * 4 + 1] = 0, px[i * 4 + 2] = 0, px[i * 4 + 3] = 255;
    fs::create_directories(m_dir / "fx");
    ASSERT_TRUE(writeTestImage((m_dir / "fx/spark.png").string(), 4, 4, px));
    // The list names the picture as plain "spark.png" while both files lie in fx, so the name has
    // to be resolved from the effect file's own folder.
    std::string path = write("fx/burst.plist", effectPlist({{"maxParticles", "5"},
                                                            {"blendFuncSource", "770"},
                                                            {"blendFuncDestination", "1"},
                                                            {"textureFileName", "spark.png"}}));
    ParticleSystem* system = ParticleSystem::create(path);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 5);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->pixelsWide(), 4);
    EXPECT_FALSE(logContains("not found"));
}

TEST_F(ParticleTest, FindsEffectsThroughTheSearchPaths) {
    write("res/Effect/a.plist", effectPlist({{"maxParticles", "3"}}));
    FileUtils::instance().setSearchPaths({(m_dir / "res").string() + "/"});
    ParticleSystem* system = ParticleSystem::create("Effect/a.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 3);
}

TEST_F(ParticleTest, InlinePictureIsUsedWhenNoFileIsThere) {
    // The named file does not exist, so the embedded data has to supply the texture. A width of 2
    // and a red pixel at (1, 1) show that this picture was really decoded.
    std::string path = write("inline.plist", effectPlist({{"textureFileName", "nowhere.png"},
                                                          {"textureImageData", kInlineRedPng}}));
    ParticleSystem* system = ParticleSystem::create(path);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->pixelsWide(), 2);
    EXPECT_EQ(system->getTexture()->pixelAt(1, 1), Color4B(255, 0, 0, 255));
}

TEST_F(ParticleTest, MissingPictureDrawsSoftDotsAndSaysSo) {
    std::string path = write("nopic.plist", effectPlist({{"textureFileName", "gone.png"}}));
    ParticleSystem* system = ParticleSystem::create(path);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), ParticleSystem::defaultTexture());
    EXPECT_TRUE(logContains("gone.png"));
    // An effect naming no picture at all is not a fault.
    size_t before = logLines().size();
    ASSERT_NE(ParticleSystem::create(write("dots.plist", effectPlist({}))), nullptr);
    EXPECT_EQ(logLines().size(), before);
}

// The last case is well-formed XML, but its root holds an array where a dictionary is needed, so
// parsing alone is not enough to accept a file.
TEST_F(ParticleTest, BadFilesGiveNullAndOneLogLine) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
    } cases[] = {{"missing.plist", nullptr},
                 {"empty.plist", ""},
                 {"garbage.plist", "\x01\x02 not xml at all <<<"},
                 {"truncated.plist", "<plist version=\"1.0\"><dict><key>maxParticles</key><real>4"},
                 {"array.plist", "<plist version=\"1.0\"><array><real>1</real></array></plist>"}};
    for (const Case& k : cases) {
        std::string path = (m_dir / k.name).string();
        if (k.text) write(k.name, k.text);
        // Log lines pile up over the loop, so each case counts from its own start. Exactly one
        // more line means the failure is neither silent nor reported at two levels.
        size_t before = logLines().size();
        EXPECT_EQ(ParticleSystem::create(path), nullptr) << k.name;
        EXPECT_EQ(logLines().size(), before + 1) << k.name;
        EXPECT_TRUE(logContains(k.name)) << k.name;
    }
}

TEST_F(ParticleTest, InlineDataDecoding) {
    auto bytes = decodeBase64("aGVsbG8=");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "hello");
    EXPECT_FALSE(decodeBase64("not*base64"));
    // Plain bytes pass through; a broken gzip stream is refused.
    auto plain = inflateIfCompressed({'a', 'b'});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), 2u);
    // The first four bytes start a valid gzip header: two magic bytes, method 8 for deflate and no
    // flags. The data is thus taken for gzip, and the 0xff bytes after the header are no valid
    // deflate block.
    std::vector<uint8_t> brokenGzip(20, 0xff);
    brokenGzip[0] = 0x1f, brokenGzip[1] = 0x8b, brokenGzip[2] = 8, brokenGzip[3] = 0;
    EXPECT_FALSE(inflateIfCompressed(brokenGzip));
    // "////" is valid base64 for three 0xff bytes, so decoding succeeds and it is the image step
    // that has to refuse them.
    EXPECT_EQ(textureFromEmbeddedImage("////", "junk"), nullptr);
}

TEST_F(ParticleTest, EveryShippedEffectLoadsWithItsPicture) {
    fs::path resources(WOOF_TEST_RESOURCES);
    fs::path effects = resources / "Effect";
    ASSERT_TRUE(fs::is_directory(effects));
    // Mini-game effects name their pictures by resource path, found through the search paths.
    FileUtils::instance().setSearchPaths({resources.string() + "/"});
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".plist" || file.rfind("effect_", 0) != 0) continue;
        ++count;
        size_t before = logLines().size();
        ParticleSystem* system = ParticleSystem::create(entry.path().string());
        ASSERT_NE(system, nullptr) << entry.path();
        // A quiet log shows that the effect parsed and its picture was found, since both failures
        // write a line in the tests above.
        EXPECT_EQ(logLines().size(), before) << entry.path();
        EXPECT_NE(system->getTexture(), ParticleSystem::defaultTexture()) << entry.path();
        EXPECT_GT(system->getDuration(), 0)
            << entry.path() << ": effects the game fires must end by themselves";
    }
    // Guards against the loop matching nothing, in which case every check inside it would be
    // skipped unnoticed.
    EXPECT_GT(count, 0);
    // The effects the game's screens fire by name.
    for (const char* name :
         {"effect_ui_shengji01", "effect_ui_shengji02", "effect_ui_shengji03", "effect_shengji01",
          "effect_shengji02", "effect_shengji03", "effect_yaoji01", "effect_yaoshui",
          "effect_game_shengli_left_star", "effect_game_shengli_star",
          "effect_game_shengli_right_star", "effect_jiangli_01", "effect_jiangli_caidai_left"})
        EXPECT_TRUE(fs::exists(effects / (std::string(name) + ".plist"))) << name;
    // These paths start at the resource folder, not at Effect. Only existence is checked, as the
    // loop above has already loaded each "effect_" list it found.
    for (const char* name : {"SmallGame/DaYaZi/effect_game_qiang01.plist",
                             "SmallGame/DaYaZi/effect_game_qiang02.plist",
                             "SmallGame/DaYaZi/effect_game_baozha01.plist",
                             "SmallGame/DaYaZi/effect_game_baozha02.plist",
                             "SmallGame/Common/effect_game_shengli_left_star.plist",
                             "SmallGame/Common/effect_game_shengli_star.plist",
                             "SmallGame/Common/effect_game_shengli_right_star.plist"})
        EXPECT_TRUE(fs::exists(resources / name)) << name;
}

}  // namespace
