// Animation tracks: queued entries, listener order, loops, events, listeners that
// start animations, crossfades and clearing.
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "skeleton_testing.h"

using namespace engine;
using namespace skeleton_testing;

namespace {

// The listeners write what they are told into calls as short texts, so a test can compare names,
// loop counts and the order across different kinds of callback at once.
class SkeletonState : public ::testing::Test {
  protected:
    void SetUp() override {
        data = loadPup();
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        state->setStartListener(
            [this](TrackEntry* e) { calls.push_back("start " + e->animationName()); });
        state->setEndListener(
            [this](TrackEntry* e) { calls.push_back("end " + e->animationName()); });
        state->setCompleteListener([this](TrackEntry* e, int loops) {
            calls.push_back("complete " + e->animationName() + " " + std::to_string(loops));
        });
        state->setEventListener([this](TrackEntry*, const SkeletonEvent& ev) {
            calls.push_back("event " + ev.name());
        });
    }
    // Mirrors a game frame: time moves first, then the pose is written to the skeleton. step(0.4f,
    // 6) covers 2.4 s in six frames, which is not the same test as one long step.
    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) {
            state->update(dt);
            state->apply(*skeleton);
        }
    }

    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(SkeletonState, QueuedAnimationPlaysAfterTheFirstInOrder) {
    ASSERT_TRUE(state->setAnimation(0, "jump", false));
    ASSERT_TRUE(state->addAnimation(0, "idle", true, 0));
    EXPECT_TRUE(calls.empty());  // nothing is told before the first update
    step(0.25f);
    EXPECT_EQ(calls, (Calls{"start jump"}));
    step(0.25f);
    EXPECT_EQ(calls, (Calls{"start jump", "event bark"}));
    calls.clear();
    step(0.25f);  // 0.75 s: jump ended at 0.6 and idle took over
    // One step passes the step event, the end of jump and the change of entry, so this fixes their
    // order: events first, then completion, then the old entry's end, then the new one's start.
    // The 0.75 s reached less the 0.6 s jump leaves idle at 0.15 s.
    EXPECT_EQ(calls, (Calls{"event step", "complete jump 1", "end jump", "start idle"}));
    EXPECT_EQ(state->getCurrent(0)->animationName(), "idle");
    EXPECT_NEAR(state->getCurrent(0)->trackTime(), 0.15f,
                1e-4);  // the rest of the step carries over
}

TEST_F(SkeletonState, LoopsCompleteEachTimeWithTheirCount) {
    state->setAnimation(0, "idle", true);
    step(0.4f, 6);  // 2.4 s of a 1 s loop
    EXPECT_EQ(calls, (Calls{"start idle", "complete idle 1", "complete idle 2"}));
    EXPECT_NEAR(state->getCurrent(0)->animationTime(), 0.4f, 1e-4);
    // Finished loops do not make a looping entry complete: after 2.4 s it is 0.4 s into its third
    // loop.
    EXPECT_FALSE(state->getCurrent(0)->isComplete());
}

// The clip gets its 0.5 s length from its last key. The steps of 0.25 s are exact in binary, so
// every second one lands right on a loop end. There z fires before the completion, and the string
// stops at the third bar because the key at time 0 of a fourth loop has to wait for time to move
// on.
TEST(SkeletonStateEvents, KeysAtBothEndsOfALoopFireOncePerLoop) {
    auto data = parse(R"({"bones": [{"name": "r"}], "events": {"a": {}, "z": {}},
        "animations": {"tick": {"events": [{"name": "a"}, {"time": 0.5, "name": "z"}]}}})");
    ASSERT_TRUE(data);
    AnimationState state(data);
    Skeleton skeleton(data);
    std::string seen;
    state.setEventListener([&](TrackEntry*, const SkeletonEvent& e) { seen += e.name(); });
    state.setCompleteListener([&](TrackEntry*, int) { seen += "|"; });
    state.setAnimation(0, "tick", true);
    for (int i = 0; i < 6; ++i) {
        state.update(0.25f);
        state.apply(skeleton);
    }
    EXPECT_EQ(seen, "az|az|az|");  // 1.5 s: three loops of 0.5 s
}

// Four steps reach 2 s, far past the 0.6 s length. The completion is told once, animationTime
// stays clamped at the end, and no end is told because the entry is still current.
TEST_F(SkeletonState, OneShotHoldsItsLastFrameUntilReplaced) {
    TrackEntry* jump = state->setAnimation(0, "jump", false);
    step(0.5f, 4);
    EXPECT_EQ(calls, (Calls{"start jump", "event bark", "event step", "complete jump 1"}));
    EXPECT_TRUE(jump->isComplete());
    EXPECT_EQ(state->getCurrent(0), jump);
    EXPECT_FLOAT_EQ(jump->animationTime(), 0.6f);
}

TEST_F(SkeletonState, ListenersMaySetAnimationsWhileBeingCalled) {
    // The dog's way: every animation plays once and the complete listener picks the next.
    std::vector<std::string> played;
    // The name is stored before setAnimation replaces the entry being reported, and e is not
    // touched after that. The size is odd after the first completion, so idle follows jump, and
    // even after the second, so jump follows idle. Clearing track 1, which has no animation,
    // covers a change to another track from inside a callback.
    state->setCompleteListener([&](TrackEntry* e, int) {
        played.push_back(e->animationName());
        state->setAnimation(0, played.size() % 2 ? "idle" : "jump", false);
        state->addAnimation(0, "jump", false, 0);
        state->clearTrack(1);
    });
    state->setAnimation(0, "jump", false);
    // Four seconds leave ample room for the three completions needed: 0.6 + 1 + 0.6 is 2.2 s.
    for (int i = 0; i < 40; ++i) step(0.1f);
    ASSERT_GE(played.size(), 3u);
    EXPECT_EQ(played[0], "jump");
    EXPECT_EQ(played[1], "idle");
    EXPECT_EQ(played[2], "jump");
}

// A positive delay counts from the start of the entry before it, not from the end of its loop.
// Jump is due at 0.5 s, so it is silent at 0.3 s and started at 0.6 s. After another 0.7 s it is
// at 0.8 s, past its length.
TEST_F(SkeletonState, EntryListenersAndPositiveDelay) {
    state->setAnimation(0, "idle", true);
    TrackEntry* jump = state->addAnimation(0, "jump", false, 0.5f);
    ASSERT_TRUE(jump);
    EXPECT_FLOAT_EQ(jump->delay(), 0.5f);
    std::vector<std::string> own;
    jump->setStartListener([&](TrackEntry*) { own.push_back("start"); });
    jump->setCompleteListener(
        [&](TrackEntry*, int n) { own.push_back("complete " + std::to_string(n)); });
    jump->setEndListener([&](TrackEntry*) { own.push_back("end"); });
    step(0.3f);
    EXPECT_TRUE(own.empty());
    step(0.3f);
    EXPECT_EQ(own, (std::vector<std::string>{"start"}));
    step(0.7f);
    // The end is told during the call itself, without another update.
    state->clearTracks();
    EXPECT_EQ(own, (std::vector<std::string>{"start", "complete 1", "end"}));
    EXPECT_EQ(state->getCurrent(0), nullptr);
}

TEST_F(SkeletonState, DelayBehindALoopCountsFromTheEndOfItsLoop) {
    state->setAnimation(0, "idle", true);
    step(1.3f);
    TrackEntry* jump = state->addAnimation(0, "jump", false, 0);
    // A delay of 0 is turned into a time measured from idle's start. At 1.3 s idle is in its
    // second loop, so jump waits for that loop to finish at 2 s.
    EXPECT_NEAR(jump->delay(), 2.0f, 1e-4);
    // Mixes are set per direction. This one covers idle to jump, so it has no part in the delay of
    // the idle queued behind jump: 0.6 - 0.1 = 0.5.
    state->setMix("idle", "jump", 0.25f);
    TrackEntry* again = state->addAnimation(0, "idle", false, -0.1f);
    // Behind the queued jump: its length, less the 0.1 s asked for.
    EXPECT_NEAR(again->delay(), 0.5f, 1e-4);
}

// Valid track numbers run from 0 to kMaxTracks - 1, so both neighbours of that range are tried. A
// refused call returns null and leaves the current entry the same object, and each unknown name is
// logged once per call.
TEST_F(SkeletonState, UnknownNamesLeaveTheTrackAlone) {
    LogCapture logs;
    TrackEntry* idle = state->setAnimation(0, "idle", true);
    EXPECT_EQ(state->setAnimation(0, "fly", false), nullptr);
    EXPECT_EQ(state->addAnimation(0, "fly", false, 0), nullptr);
    EXPECT_EQ(state->setAnimation(-1, "idle", false), nullptr);
    EXPECT_EQ(state->setAnimation(AnimationState::kMaxTracks, "idle", false), nullptr);
    EXPECT_EQ(state->getCurrent(0), idle);
    EXPECT_EQ(logs.count("fly"), 2u);
}

TEST_F(SkeletonState, CrossfadeBlendsThePreviousPose) {
    state->setMix("idle", "jump", 0.2f);
    state->setAnimation(0, "idle", true);
    step(0.5f);  // idle holds the head at +6 degrees (setup 0 relative to its bone)
    float idleHead = skeleton->bones()[2].rotation;
    state->setAnimation(0, "jump", false);
    step(0.1f);
    // Halfway through the fade the head, which jump does not key, is halfway home from
    // where idle (still running underneath, now at 0.6 s: 4.8 degrees) would put it.
    EXPECT_NEAR(idleHead, -84, 1e-3);
    // After 0.1 s of a 0.2 s fade the weight is one half: midway between -90 and -85.2 is -87.6.
    EXPECT_NEAR(skeleton->bones()[2].rotation, (-90 + (-90 + 4.8f)) / 2, 1e-2);
    step(0.2f);
    EXPECT_NEAR(skeleton->bones()[2].rotation, -90, 1e-3);
    EXPECT_EQ(calls.front(), "start idle");
    // The end of idle is told before jump's start, even though idle's pose goes on fading
    // underneath.
    EXPECT_EQ(calls[1], "end idle");
}

// No mix is set, so jump takes over at once. A slot value that only the old animation keyed must
// return to its setup value, or the eyes would stay shut and the glow would keep idle's alpha.
TEST_F(SkeletonState, SlotKeysFallBackWhenTheAnimationGoes) {
    state->setAnimation(0, "idle", true);
    step(0.85f);
    EXPECT_EQ(skeleton->slots()[2].attachmentName, "eyes-closed");
    state->setAnimation(0, "jump", false);
    step(0.01f);
    EXPECT_EQ(skeleton->slots()[2].attachmentName, "eyes-open");
    EXPECT_NEAR(skeleton->slots()[3].color.a, 128 / 255.f, 1e-3);
}

// Track 1 is applied after track 0 but overrides just what its animation keys, so the root follows
// jump while the head still follows idle.
TEST_F(SkeletonState, HigherTracksApplyOverLowerOnes) {
    state->setAnimation(0, "idle", true);
    state->setAnimation(1, "jump", true);
    step(0.3f);
    EXPECT_NEAR(skeleton->bones()[0].y, 40, 1e-3);  // jump's rise
    EXPECT_NE(skeleton->bones()[2].rotation, -90);  // idle still nods the head
    // With a time scale of 0 a full second of stepping leaves the track time at 0.3 s.
    state->setTimeScale(0);
    step(1);
    EXPECT_NEAR(state->getCurrent(1)->trackTime(), 0.3f, 1e-4);
}

TEST_F(SkeletonState, EndListenerReplacingTheNewEntry) {
    int ends = 0;
    state->setEndListener([&](TrackEntry*) {
        ++ends;
        // This call runs inside the setAnimation that is replacing idle with jump. It must not
        // report an end for the unstarted jump, or the listener would call itself again.
        state->setAnimation(0, "idle", false);
    });
    state->setAnimation(0, "idle", false);
    step(0.1f);
    // The jump is replaced before it ever started, so it ends quietly.
    state->setAnimation(0, "jump", false);
    // Checked before the next step, because ends are told within setAnimation. The first
    // setAnimation had nothing to replace, so the one end counted is that of the first idle.
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(state->getCurrent(0));
    EXPECT_EQ(state->getCurrent(0)->animationName(), "idle");
    step(0.1f);
    EXPECT_EQ(calls.back(), "start idle");
}
