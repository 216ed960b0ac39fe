// The audio player's face, checked on the silent backend that records every call.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"

using engine::AudioEngine;
using engine::AudioId;
using engine::kInvalidAudioId;
using engine::SilentAudioBackend;

namespace {

// Each test drives an AudioEngine through its public calls, then reads the backend's call log or
// its live state to see what arrived. SetUp hands the backend over to the engine and keeps a plain
// pointer for looking inside. Some checks read the log, which shows what was forwarded. Others
// read the live effects and music state, which show the result. The volume and shutdown tests
// install further backends, so they watch those objects instead of the fixture's.
class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<SilentAudioBackend>();
        silent = backend.get();
        audio.setBackend(std::move(backend));
        // Attaching a backend may itself record calls, so the log is emptied to let a test count
        // only its own.
        silent->clearCalls();
    }
    AudioEngine audio;
    // Borrowed: the engine owns the backend, so this is good only while that backend stays
    // installed.
    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    audio.playMusic("Sound/bgm.ogg", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(silent->musicLooping());
    EXPECT_EQ(silent->musicPath(), "Sound/bgm.ogg");

    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(silent->musicLoaded());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.stopMusic(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(silent->musicLoaded()) << "a stop without release keeps the track";
    audio.playMusic("Sound/other.ogg", false);
    EXPECT_FALSE(silent->musicLooping());
    audio.stopMusic(true);
    EXPECT_FALSE(silent->musicLoaded());
    // Counts the two explicit stops above; starting the second track must not record a stop of its
    // own.
    EXPECT_EQ(silent->count("stopMusic"), 2u);
    EXPECT_TRUE(silent->calls().back().releaseData);
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndCarryPitchPanGain) {
    AudioId a = audio.playEffect("Sound/bark.ogg");
    AudioId b = audio.playEffect("Sound/splash.ogg", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(a, kInvalidAudioId);
    EXPECT_NE(b, kInvalidAudioId);
    EXPECT_NE(a, b);
    // The reference points into the log, so it is read before another engine call can append to
    // it.
    const engine::AudioCall& call = silent->calls().back();
    EXPECT_EQ(call.op, "playEffect");
    EXPECT_EQ(call.id, b);
    EXPECT_TRUE(call.loop);
    EXPECT_FLOAT_EQ(call.pitch, 1.5f);
    EXPECT_FLOAT_EQ(call.pan, -0.5f);
    EXPECT_FLOAT_EQ(call.gain, 0.25f);
    EXPECT_EQ(silent->liveEffects().size(), 2u);
}

TEST_F(AudioEngineTest, StopPauseResumeOneOrAll) {
    AudioId once = audio.playEffect("Sound/a.ogg");
    AudioId loop = audio.playEffect("Sound/b.ogg", true);

    audio.pauseEffect(loop);
    // at() throws for an unknown id, so this also proves that a paused effect stays in the live
    // list.
    EXPECT_TRUE(silent->liveEffects().at(loop).paused);
    EXPECT_FALSE(silent->liveEffects().at(once).paused);
    audio.resumeEffect(loop);
    EXPECT_FALSE(silent->liveEffects().at(loop).paused);

    audio.pauseAllEffects();
    for (const auto& [id, effect] : silent->liveEffects()) EXPECT_TRUE(effect.paused);
    audio.resumeAllEffects();
    for (const auto& [id, effect] : silent->liveEffects()) EXPECT_FALSE(effect.paused);

    audio.stopEffect(once);
    EXPECT_EQ(silent->liveEffects().count(once), 0u);
    EXPECT_EQ(silent->liveEffects().count(loop), 1u);
    audio.stopAllEffects();
    EXPECT_TRUE(silent->liveEffects().empty()) << "looping effects stop too";
}

TEST_F(AudioEngineTest, InvalidIdIsHarmless) {
    AudioId loop = audio.playEffect("Sound/b.ogg", true);
    // Drops the playEffect record, so the empty log below means the invalid id was turned away
    // before reaching the backend.
    silent->clearCalls();
    audio.stopEffect(kInvalidAudioId);
    audio.pauseEffect(kInvalidAudioId);
    audio.resumeEffect(kInvalidAudioId);
    EXPECT_TRUE(silent->calls().empty());
    EXPECT_EQ(silent->liveEffects().count(loop), 1u);
    // Unlike the invalid id, this one may reach the backend, so only the survival of the real loop
    // is checked.
    audio.stopEffect(loop + 1000);  // an id nobody was given
    EXPECT_EQ(silent->liveEffects().count(loop), 1u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
    struct Case {
        float given;
        float kept;
    };
    // Values are held to 0..1, so -1 becomes 0 and 2 becomes 1. NaN fails every ordered comparison
    // and can slip through a plain min/max clamp, so it has its own row and must become 0.
    const Case cases[] = {{0.5f, 0.5f},
                          {-1.0f, 0.0f},
                          {2.0f, 1.0f},
                          {0.0f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        audio.setMusicVolume(c.given);
        audio.setEffectVolume(c.given);
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(silent->musicVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(silent->effectVolume(), c.kept) << c.given;
    }
    // Two different values, so a backend that received them swapped would fail.
    audio.setMusicVolume(0.3f);
    audio.setEffectVolume(0.7f);
    auto next = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* second = next.get();
    audio.setBackend(std::move(next));
    EXPECT_FLOAT_EQ(second->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(second->effectVolume(), 0.7f);
}

TEST_F(AudioEngineTest, OutOfRangeEffectParametersArePulledIn) {
    // Pitch 0, pan 3 and gain 9 go in. Pan and gain stop at their upper limit of 1, while a pitch
    // of 0 becomes the normal 1 and not some small minimum.
    audio.playEffect("Sound/a.ogg", false, 0.0f, 3.0f, 9.0f);
    const engine::AudioCall& call = silent->calls().back();
    EXPECT_FLOAT_EQ(call.pitch, 1.0f);
    EXPECT_FLOAT_EQ(call.pan, 1.0f);
    EXPECT_FLOAT_EQ(call.gain, 1.0f);
}

TEST_F(AudioEngineTest, PreloadAndUnloadEffects) {
    audio.preloadEffect("Sound/a.ogg");
    audio.preloadMusic("Sound/bgm.ogg");
    EXPECT_EQ(silent->preloadedEffects().count("Sound/a.ogg"), 1u);
    EXPECT_EQ(silent->preloadedMusic().count("Sound/bgm.ogg"), 1u);
    // Looping, so the play cannot end by itself before the unload.
    AudioId id = audio.playEffect("Sound/a.ogg", true);
    audio.unloadEffect("Sound/a.ogg");
    EXPECT_EQ(silent->preloadedEffects().count("Sound/a.ogg"), 0u);
    EXPECT_EQ(silent->liveEffects().count(id), 0u) << "unloading stops the sound's plays";
}

TEST_F(AudioEngineTest, ManyOneShotsStayBoundedButLoopsStay) {
    AudioId loop = audio.playEffect("Sound/loop.ogg", true);
    for (int i = 0; i < 1000; ++i) audio.playEffect("Sound/a.ogg");
    // The extra one is the loop, which does not count towards the one-shot limit and is not pushed
    // out by it.
    EXPECT_EQ(silent->liveEffects().size(), SilentAudioBackend::kMaxLiveOneShots + 1);
    EXPECT_EQ(silent->liveEffects().count(loop), 1u);
    EXPECT_LE(silent->calls().size(), SilentAudioBackend::kMaxRecordedCalls);
}

TEST_F(AudioEngineTest, EndAndReplacementShutTheOldBackendDown) {
    // Counts through a pointer because the backend itself may be gone by the time the count is
    // read. The base shutdown still runs.
    struct Watched : SilentAudioBackend {
        explicit Watched(int* shutdowns) : shutdowns(shutdowns) {}
        void shutdown() override {
            ++*shutdowns;
            SilentAudioBackend::shutdown();
        }
        int* shutdowns;
    };
    // A local, while audio is a fixture member that outlives the test body. The last Watched must
    // therefore be shut down before the body returns, or it would write to a dead counter.
    int shutdowns = 0;
    audio.setBackend(std::make_unique<Watched>(&shutdowns));
    audio.setBackend(std::make_unique<Watched>(&shutdowns));
    EXPECT_EQ(shutdowns, 1);
    audio.end();
    EXPECT_EQ(shutdowns, 2);
    audio.end();  // a second end has nothing left to shut
    EXPECT_EQ(shutdowns, 2);
}

}  // namespace
