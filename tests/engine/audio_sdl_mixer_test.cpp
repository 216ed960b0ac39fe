// The SDL_mixer backend on SDL's dummy audio driver: real decoding and mixing of
// a small Ogg Vorbis file made for the test, with nothing reaching a speaker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using engine::AudioId;
using engine::kInvalidAudioId;
using engine::SdlMixerBackend;

namespace {

// One short tone is generated for the whole suite, and each test then opens its own mixer and
// plays that file through it. If the tone cannot be made, the tests are skipped, not failed. Log
// lines are collected for each test, so a test can demand silence or exactly one message. The last
// test here closes the fixture's mixer and lets AudioEngine pick its own backend, and a separate
// test without the fixture covers a driver that cannot open.
class SdlMixerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The final 0 means do not overwrite, so a driver already chosen in the environment is
        // kept.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        scratch = new ScratchFolder("audio");
        dir = scratch->path();
        tone = (dir / "tone.ogg").string();
        // Makes 0.4 seconds of a 440 Hz sine in stereo at 44100 Hz. The quotes keep a path with
        // spaces in one piece.
        std::string command =
            "sox -q -n -r 44100 -c 2 '" + tone + "' synth 0.4 sine 440 2>/dev/null";
        haveTone = std::system(command.c_str()) == 0 && fs::exists(tone);
    }
    static void TearDownTestSuite() {
        delete scratch;
        scratch = nullptr;
    }

    void SetUp() override {
        // The skip returns from SetUp and the test body does not run, but TearDown still does, so
        // shutdown must cope with a mixer that was never opened.
        if (!haveTone) GTEST_SKIP() << "sox could not make a test tone";
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        engine::setLogQuiet(true);
        ASSERT_TRUE(mixer.open()) << "the dummy driver should always open";
    }
    void TearDown() override {
        mixer.shutdown();
        engine::setLogSink(nullptr);
        engine::setLogQuiet(false);
    }

    static inline ScratchFolder* scratch = nullptr;
    static inline fs::path dir;
    static inline std::string tone;
    static inline bool haveTone = false;
    SdlMixerBackend mixer;
    std::vector<std::string> logLines;
};

TEST_F(SdlMixerTest, PlaysMusicAndEffects) {
    mixer.setMusicVolume(0.5f);
    // Looped because the tone lasts only 0.4 seconds; a single play could end before the checks.
    mixer.playMusic(tone, true);
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.resumeMusic();
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic(true);
    EXPECT_FALSE(mixer.isMusicPlaying());

    AudioId loop = mixer.playEffect(tone, true, 1.0f, -1.0f, 0.5f);
    ASSERT_NE(loop, kInvalidAudioId);
    EXPECT_TRUE(mixer.isEffectPlaying(loop));
    mixer.pauseEffect(loop);
    EXPECT_FALSE(mixer.isEffectPlaying(loop));
    mixer.resumeEffect(loop);
    EXPECT_TRUE(mixer.isEffectPlaying(loop));
    mixer.stopEffect(loop);
    EXPECT_FALSE(mixer.isEffectPlaying(loop));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SdlMixerTest, ChannelsGrowOnDemand) {
    std::vector<AudioId> ids;
    // Three more than twice the initial count, so doubling the channels once is not enough. The
    // effects loop, so none frees its channel early.
    for (int i = 0; i < SdlMixerBackend::kInitialChannels * 2 + 3; ++i)
        ids.push_back(mixer.playEffect(tone, true, 1.0f, 0.0f, 1.0f));
    for (AudioId id : ids) EXPECT_NE(id, kInvalidAudioId);
    EXPECT_GT(mixer.channelCount(), SdlMixerBackend::kInitialChannels * 2);
    // Growing must not cut off the effects that were already playing.
    for (AudioId id : ids) EXPECT_TRUE(mixer.isEffectPlaying(id));
    mixer.stopAllEffects();
    for (AudioId id : ids) EXPECT_FALSE(mixer.isEffectPlaying(id));
}

TEST_F(SdlMixerTest, PitchedCopiesAreMadeOncePerPitch) {
    AudioId a = mixer.playEffect(tone, false, 1.5f, 0.0f, 1.0f);
    AudioId b = mixer.playEffect(tone, false, 1.5f, 0.0f, 1.0f);
    AudioId c = mixer.playEffect(tone, false, 0.75f, 0.0f, 1.0f);
    mixer.playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(a, kInvalidAudioId);
    EXPECT_NE(b, kInvalidAudioId);
    EXPECT_NE(c, kInvalidAudioId);
    // Two plays at 1.5 share one copy, 0.75 adds the second, and pitch 1 uses the original sound.
    EXPECT_EQ(mixer.pitchVariantCount(tone), 2);
    // Forty pitches from 0.50 to 0.89, to push against the limit on copies kept for one file.
    for (int i = 0; i < 40; ++i) mixer.playEffect(tone, false, 0.5f + 0.01f * i, 0.0f, 1.0f);
    EXPECT_LE(mixer.pitchVariantCount(tone), SdlMixerBackend::kMaxPitchVariants);
    mixer.unloadEffect(tone);
    EXPECT_EQ(mixer.pitchVariantCount(tone), 0);
    EXPECT_FALSE(mixer.isEffectPlaying(a));
}

TEST_F(SdlMixerTest, UnreadableFileLogsOnceAndPlaysNothing) {
    const std::string missing = (dir / "missing.ogg").string();
    const std::string garbage = (dir / "garbage.ogg").string();
    {
        FILE* f = fopen(garbage.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs("this is not a sound", f);
        fclose(f);
    }
    for (const std::string& path : {missing, garbage}) {
        logLines.clear();
        EXPECT_EQ(mixer.playEffect(path, false, 1.0f, 0.0f, 1.0f), kInvalidAudioId);
        EXPECT_EQ(mixer.playEffect(path, true, 1.0f, 0.0f, 1.0f), kInvalidAudioId);
        mixer.preloadEffect(path);
        mixer.playMusic(path, true);
        EXPECT_FALSE(mixer.isMusicPlaying());
        // Two plays, a preload and a music start all fail on the same path, yet only the first
        // failure is logged. The log is cleared for each path, so each must report once.
        EXPECT_EQ(logLines.size(), 1u) << path;
    }
}

TEST_F(SdlMixerTest, TheEngineUsesTheMixerByDefault) {
    // SDL_mixer's state belongs to the whole process, so the fixture's mixer lets go before the
    // engine opens its own.
    mixer.shutdown();
    unsetenv("WOOF_AUDIO");
    engine::AudioEngine audio;
    EXPECT_STREQ(audio.backend().name(), "sdl_mixer");
    AudioId id = audio.playEffect(tone, true);
    EXPECT_NE(id, kInvalidAudioId);
    audio.end();
}

}  // namespace

namespace {

TEST(AudioFallbackTest, NoDeviceMeansTheSilentBackend) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned; afterwards the pointer serves
    // only to tell set from unset.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    unsetenv("WOOF_AUDIO");
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::setLogQuiet(true);
    {
        // The inner block destroys the engine while the log sink and the driver setting are still
        // in place.
        engine::AudioEngine audio;
        EXPECT_STREQ(audio.backend().name(), "silent");
        audio.playMusic("Sound/bgm.ogg", true);  // still answers, silently
        EXPECT_TRUE(audio.isMusicPlaying());
    }
    engine::setLogSink(nullptr);
    engine::setLogQuiet(false);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(lines.empty());
}

}  // namespace
