// A bounded random-input run on a fixed seed: a few thousand taps (on shown widgets and
// anywhere), drags, back keys, trips to the background and a kill now and then, over
// every screen the game reaches, first in the tutorial and then in free play. Any crash
// or sanitizer report ends the run; a screen the player cannot leave for the hub, or a
// tutorial that can no longer be finished after the poking, fails it.
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "first_hour_support.h"

namespace {

class RandomInput : public FirstHourTest {
  protected:
    std::mt19937 rng{20261225u};

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    engine::Vec2 anywhere() {
        engine::Size size = engine::Director::getInstance()->getWinSize();
        return {uniform(0, size.width), uniform(0, size.height)};
    }

    // One random thing a restless finger does; its kind, for the tally.
    int poke() {
        int roll = pick(100);
        if (roll < 50) {
            std::vector<std::string> names = shownWidgetNames();
            if (!names.empty()) {
                driver->tap(names[size_t(pick(int(names.size())))]);
                return 0;
            }
            driver->tapAt(anywhere());
            return 0;
        }
        if (roll < 68) {
            driver->tapAt(anywhere());
            return 0;
        }
        if (roll < 86) {
            engine::Vec2 from = anywhere();
            std::vector<std::string> names = shownWidgetNames();
            if (!names.empty() && pick(2) == 0)
                if (engine::Widget* w = driver->find(names[size_t(pick(int(names.size())))]))
                    from = desktop::GameDriver::centreOf(w);
            driver->dragBetween(from, anywhere(), uniform(0.1f, 0.8f));
            return 1;
        }
        if (roll < 97) {
            driver->back();
            return 2;
        }
        driver->enterBackground();
        driver->advance(uniform(0.1f, 2.0f));
        driver->enterForeground();
        return 3;
    }

    // The game may have been closed from its title by the back key: open it again.
    void keepRunning() {
        if (driver->quitRequested()) restart();
    }
};

TEST_F(RandomInput, ThousandsOfRandomTouchesBackKeysAndPausesNeverCrashOrStrandThePlayer) {
    options.screen = engine::Size(640, 960);
    launch();
    int tally[4] = {0, 0, 0, 0};
    std::set<std::string> places;

    // The tutorial poked at at random, killed, and then still finished by following it.
    for (int i = 0; i < 600; ++i) {
        ++tally[poke()];
        driver->advance(uniform(0.05f, 0.5f));
        keepRunning();
        places.insert(stateKey());
        if (i == 300) restart();
    }
    restart();
    minigameSeconds = 20;
    for (int i = 0; i < 900 && game()->getIsNeedGuide(); ++i) followOnce();
    ASSERT_FALSE(game()->getIsNeedGuide())
        << "after random poking the tutorial could not be finished: step " << game()->getGuideStep()
        << ", " << describe();

    // Free play: bursts of random input, each ended by the way home.
    for (int burst = 0; burst < 10; ++burst) {
        for (int i = 0; i < 240; ++i) {
            ++tally[poke()];
            driver->advance(uniform(0.05f, 0.5f));
            keepRunning();
            places.insert(stateKey());
        }
        std::string where = stateKey();
        ASSERT_TRUE(goHome()) << "burst " << burst << ": stuck on " << where << ": " << describe();
        if (burst == 4) restart();
        if (topScreen<LoginLayer>() || driver->quitRequested()) {
            keepRunning();
            ASSERT_TRUE(goHome()) << describe();
        }
    }
    std::printf("[ random input ] %d taps, %d drags, %d back keys, %d trips away; %zu places\n",
                tally[0], tally[1], tally[2], tally[3], places.size());
    EXPECT_GE(places.size(), size_t(12)) << "the run reached many screens and dialogs";
}

}  // namespace
