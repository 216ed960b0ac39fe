// No dead ends: a player who has finished the tutorial taps every shown "@" widget on
// every screen and dialog the game can reach from the hub, one at a time. Each tap must
// answer (another screen or dialog, a notice, a changed screen, the dog's reaction, a
// sound) and from wherever it leads the back key (or a minigame's pause and home) must
// bring the player back to the hub; a room's home button goes straight there.
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "first_hour_support.h"
#include "game/dialogs/ComingSoonDialog.h"

namespace {

class NoDeadEnds : public FirstHourTest {
  protected:
    // Walks the taps of `path` from the hub; false when one of them is not shown.
    bool replay(const std::vector<std::string>& path) {
        if (!goHome()) return false;
        homeHubPage();
        for (const std::string& name : path) {
            if (!driver->tap(name)) return false;
            driver->advance(0.8);
            waitOutLoading();
        }
        return true;
    }
};

TEST_F(NoDeadEnds, EveryShownWidgetOnEveryReachableScreenAnswersAndTheHubIsAlwaysNear) {
    options.screen = engine::Size(640, 960);
    launch();
    closeDailyCheckIn();
    game()->setNeedGuideEnd();
    // Rich enough that every shop answers with its item, not only with "too few".
    game()->alterGold(50000);
    game()->alterStone(5000);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(1.0);
    ASSERT_TRUE(goHome()) << describe();

    struct Place {
        std::vector<std::string> path;
    };
    std::deque<Place> queue = {Place{}};
    std::set<std::string> seen = {stateKey()};
    std::set<std::string> silent;  // "state: widget" taps that changed nothing
    int taps = 0, covered = 0, comingSoon = 0, oneShot = 0;
    const size_t kMaxPlaces = 160;  // a bound for safety; the game has fewer
    while (!queue.empty()) {
        Place place = queue.front();
        queue.pop_front();
        std::string where;
        for (const std::string& step : place.path) where += " > " + step;
        SCOPED_TRACE("hub" + where);
        if (!replay(place.path)) {
            ++oneShot;  // a reward taken, a day's check-in done: that place is gone
            continue;
        }
        const std::string key = stateKey();
        const std::vector<std::string> names = shownWidgetNames();
        bool here = true;
        for (const std::string& name : names) {
            if (!here) {
                if (!replay(place.path) || stateKey() != key) {
                    ++oneShot;  // the way there was spent by an earlier tap here
                    break;
                }
                here = true;
            }
            if (!driver->isShown(name)) continue;  // gone with an earlier tap here
            // A list is a surface to scroll; its items are the widgets to tap.
            if (dynamic_cast<engine::ScrollView*>(driver->find(name))) continue;
            engine::SilentAudioBackend* audio = silentAudio();
            if (audio) audio->clearCalls();
            Look before = look();
            if (!pressReaches(name)) {
                ++covered;
                continue;
            }
            ++taps;
            bool animated = lastPressAnimated;
            driver->advance(0.8);
            waitOutLoading();
            Look after = look();
            bool sound = audio && audio->count("playEffect") > 0;
            if (!(after == before) || sound || animated) {
                // answered
            } else {
                silent.insert(key + ": " + name);
            }
            if (after.state.find("ComingSoon") != std::string::npos &&
                before.state.find("ComingSoon") == std::string::npos)
                ++comingSoon;
            // Settings switched off stay off for the player; the walk turns them back on
            // so later taps are heard.
            PZAudioHelp::SetEffectEnable(true);
            PZAudioHelp::SetAudioMute(false);
            // A room's home button goes straight to the hub (the hub's own is the way to
            // the title).
            bool inRoom = before.state.find("HuWai") == std::string::npos &&
                          before.state.find("Login") == std::string::npos &&
                          before.state.find(' ') == std::string::npos;
            if (name == "@Button_Home" && inRoom) {
                EXPECT_NE(topScreen<HuWaiLayer>(), nullptr) << "home from " << key;
            }
            if (after.state != before.state) {
                here = false;
                std::string reached = stateKey();
                if (!seen.count(reached) && seen.size() < kMaxPlaces) {
                    seen.insert(reached);
                    Place next = place;
                    next.path.push_back(name);
                    queue.push_back(next);
                }
                int steps = 0;
                EXPECT_TRUE(goHome(&steps)) << "no way back to the hub from " << reached
                                            << " (after " << name << "): " << describe();
            } else if (after.state == before.state && stateKey() != key) {
                here = false;
            }
        }
    }
    for (const std::string& s : silent) ADD_FAILURE() << "a tap that nothing answered: " << s;
    std::printf(
        "[ no dead ends ] %zu places, %d taps, %d covered, %d coming-soon notices, "
        "%d places spent\n",
        seen.size(), taps, covered, comingSoon, oneShot);
    if (std::getenv("WOOF_TRACE"))
        for (const std::string& place : seen)
            std::printf("[ no dead ends ] place %s\n", place.c_str());
    for (const std::string& place : backIgnoredBy)
        std::printf("[ no dead ends ] the back key left open: %s\n", place.c_str());
    EXPECT_GE(seen.size(), size_t(30)) << "the walk reached the rooms, dialogs and minigames";
    EXPECT_GT(comingSoon, 0) << "the spots still to come say so";
}

}  // namespace
