/*
 * Drives a Scheduler directly with update() calls of known length, so the tick on which each job
 * runs can be counted by hand. Jobs are identified by key and target together, and a target is
 * simply the address of a local Target. The tests cover timing, pausing, run order, and adding or
 * removing work from inside a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scheduler.h"

using engine::Scheduler;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Target {
    int runs = 0;
    std::vector<float> elapsed;
};

void tick(Scheduler& s, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) s.update(dt);
}

}  // namespace

TEST(Scheduler, IntervalJobRunsOncePerIntervalWithoutDrift) {
    Scheduler s;
    Target t;
    s.schedule([&](float) { ++t.runs; }, &t, 1.0f, false, "decay");
    tick(s, 59);
    EXPECT_EQ(t.runs, 0);
    tick(s, 1);
    EXPECT_EQ(t.runs, 1);  // 60 frames of 1/60 s is one second, float sums notwithstanding
    // Nine more seconds give exactly nine more runs. Rounding errors in the summed frame times
    // must not build up into a late or missing run.
    tick(s, 60 * 9);
    EXPECT_EQ(t.runs, 10);
}

TEST(Scheduler, RepeatAndDelay) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> framesOfRuns;  // at 10 frames per second
    };
    // The repeat number counts the runs after the first. With interval 0.5, repeat 1 and delay
    // 0.3, the first run is at 0.3 s and the second at 0.8 s, which are frames 3 and 8.
    const Case cases[] = {
        {0.5f, 2, 0.0f, {5, 10, 15}},  // three runs in all: the first plus two repeats
        {0.5f, 0, 0.0f, {5}},         {0.5f, 1, 0.3f, {3, 8}},  // the delay replaces the first wait
        {0.0f, 2, 0.0f, {1, 2, 3}},                             // interval 0: every frame
        {0.0f, 0, 0.2f, {2}},                                   // one-shot after a delay
    };
    for (const Case& c : cases) {
        Scheduler s;
        Target t;
        std::vector<int> frames;
        int frame = 0;
        s.schedule([&](float) { frames.push_back(frame); }, &t, c.interval, c.repeat, c.delay,
                   false, "job");
        // The callback captures frame by reference, so the loop has to use that same variable.
        // Thirty frames go well past the last expected run at frame 15, so any extra run would
        // show.
        for (frame = 1; frame <= 30; ++frame) s.update(0.1f);
        EXPECT_EQ(frames, c.framesOfRuns)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        EXPECT_FALSE(s.isScheduled("job", &t));
    }
}

TEST(Scheduler, CallbackReceivesTheTimeCountedTowardsTheRun) {
    Scheduler s;
    Target t;
    s.schedule([&](float e) { t.elapsed.push_back(e); }, &t, 0.25f, false, "k");
    // The first run gets 0.3 and leaves 0.05 over the interval. Two more ticks make 0.05 + 0.2 =
    // 0.25, so the value passed includes the carried part.
    tick(s, 6, 0.1f);  // runs at 0.3 (0.05 carries over) and at 0.5
    ASSERT_EQ(t.elapsed.size(), 2u);
    EXPECT_NEAR(t.elapsed[0], 0.3f, 1e-5f);
    EXPECT_NEAR(t.elapsed[1], 0.25f, 1e-5f);
}

TEST(Scheduler, OneJobPerKeyAndTarget) {
    Scheduler s;
    Target a, b;
    int first = 0, second = 0;
    s.scheduleOnce([&](float) { ++first; }, &a, 0, "video_callback_key");
    // A second completion before the job has run: still one job, the first callback.
    s.scheduleOnce([&](float) { ++second; }, &a, 0, "video_callback_key");
    // The same key under another target is another job.
    s.scheduleOnce([&](float) { ++second; }, &b, 0, "video_callback_key");
    tick(s, 3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(Scheduler, SchedulingAnExistingKeyChangesItsInterval) {
    Scheduler s;
    Target t;
    s.schedule([&](float) { ++t.runs; }, &t, 1.0f, false, "k");
    // The second call changes the interval but keeps the first callback. One second at 0.5 s gives
    // 2 runs; had the callback been replaced, the total would be 200.
    s.schedule([&](float) { t.runs += 100; }, &t, 0.5f, false, "k");
    tick(s, 10, 0.1f);
    EXPECT_EQ(t.runs, 2);
}

TEST(Scheduler, UpdatesRunByPriorityThenJobs) {
    Scheduler s;
    Target a, b, c, d;
    std::string order;
    s.scheduleUpdate(&a, 5, false, [&](float) { order += 'a'; });
    s.scheduleUpdate(&b, -3, false, [&](float) { order += 'b'; });
    s.scheduleUpdate(&c, 5, false, [&](float) { order += 'c'; });
    s.schedule([&](float) { order += 'j'; }, &d, 0, false, "j");
    s.scheduleUpdate(&d, 0, false, [&](float) { order += 'd'; });
    s.update(kFrame);
    // Lower priorities go first, and equal ones (a and c) keep the order in which they were added.
    // The job j comes last although it was scheduled before d's update.
    EXPECT_EQ(order, "bdacj");
}

TEST(Scheduler, PausedTargetsWaitWithoutLosingTheirPlace) {
    Scheduler s;
    Target t;
    int updates = 0;
    s.schedule([&](float) { ++t.runs; }, &t, 1.0f, false, "k");
    s.scheduleUpdate(&t, 0, false, [&](float) { ++updates; });
    tick(s, 5, 0.1f);
    s.pauseTarget(&t);
    EXPECT_TRUE(s.isTargetPaused(&t));
    tick(s, 100, 0.1f);
    EXPECT_EQ(t.runs, 0);
    EXPECT_EQ(updates, 5);
    s.resumeTarget(&t);
    tick(s, 5, 0.1f);
    EXPECT_EQ(t.runs, 1);  // half a second before the pause, half after
    EXPECT_EQ(updates, 10);
}

TEST(Scheduler, SchedulingPausedPausesTheTarget) {
    Scheduler s;
    Target t;
    s.schedule([&](float) { ++t.runs; }, &t, 0, true, "k");
    tick(s, 3);
    EXPECT_EQ(t.runs, 0);
    s.resumeTarget(&t);
    tick(s, 3);
    EXPECT_EQ(t.runs, 3);
}

TEST(Scheduler, JobsRemovedDuringATickDoNotRun) {
    Scheduler s;
    Target a, b;
    s.schedule(
        [&](float) {
            // The killer was scheduled first, so it runs ahead of the victim in the very first
            // tick. The removal must count within that tick, or b would have one run.
            s.unschedule("victim", &b);
            ++a.runs;
        },
        &a, 0, false, "killer");
    s.schedule([&](float) { ++b.runs; }, &b, 0, false, "victim");
    tick(s, 3);
    EXPECT_EQ(a.runs, 3);
    EXPECT_EQ(b.runs, 0);
}

TEST(Scheduler, JobsAddedDuringATickStartNextTick) {
    Scheduler s;
    Target a, b;
    s.scheduleOnce(
        [&](float) {
            ++a.runs;
            s.schedule([&](float) { ++b.runs; }, &b, 0, false, "added");
            s.scheduleUpdate(&b, -100, false, [&](float) { b.runs += 10; });
        },
        &a, 0, "adder");
    s.update(kFrame);
    EXPECT_EQ(a.runs, 1);
    EXPECT_EQ(b.runs, 0);
    s.update(kFrame);
    // One run of the update (10) and one of the job (1). Even the priority of -100 did not let the
    // update into the tick that added it.
    EXPECT_EQ(b.runs, 11);
}

TEST(Scheduler, AJobCanUnscheduleAndRescheduleItself) {
    Scheduler s;
    Target t;
    // The function is named and captured by reference so that it can schedule itself again. It
    // must stay in scope as long as the scheduler may call it.
    std::function<void(float)> job = [&](float) {
        ++t.runs;
        // This removes the job whose callback is running right now. The captures are still used on
        // the next line, so the running callback must outlive its own removal.
        s.unschedule("self", &t);
        if (t.runs < 3) s.schedule(job, &t, 0, false, "self");
    };
    s.schedule(job, &t, 0, false, "self");
    tick(s, 10);
    EXPECT_EQ(t.runs, 3);
    EXPECT_FALSE(s.isScheduled("self", &t));
}

TEST(Scheduler, UnscheduleAllForTargetInsideTick) {
    Scheduler s;
    Target a, b;
    int updates = 0;
    s.scheduleUpdate(&b, 1, false, [&](float) { ++updates; });
    // Priority 0 runs before b's update at priority 1, so b loses its update and its job before
    // either has had a first turn.
    s.scheduleUpdate(&a, 0, false, [&](float) { s.unscheduleAllForTarget(&b); });
    s.schedule([&](float) { ++b.runs; }, &b, 0, false, "k");
    tick(s, 2);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(b.runs, 0);
    EXPECT_FALSE(s.isUpdateScheduled(&b));
    EXPECT_TRUE(s.isUpdateScheduled(&a));
}

TEST(Scheduler, ALongFrameRunsAJobOnceAndDropsTheBacklog) {
    Scheduler s;
    Target t;
    s.schedule([&](float) { ++t.runs; }, &t, 1.0f, false, "k");
    // Five seconds cover five intervals but cause one run, and the rest is dropped. The next run
    // is a full 60 ticks away; a kept backlog would fire on the very next tick.
    s.update(5.0f);
    EXPECT_EQ(t.runs, 1);
    tick(s, 59);
    EXPECT_EQ(t.runs, 1);
    tick(s, 1);
    EXPECT_EQ(t.runs, 2);
}

TEST(Scheduler, TimeScale) {
    Scheduler s;
    Target t;
    s.setTimeScale(2.0f);
    s.schedule([&](float) { ++t.runs; }, &t, 1.0f, false, "k");
    // Thirty frames are half a second, and the scale of 2 turns that into the full 1 s interval.
    tick(s, 30);
    EXPECT_EQ(t.runs, 1);
}
