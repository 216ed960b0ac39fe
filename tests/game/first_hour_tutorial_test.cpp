// The whole tutorial, end to end, as a new player meets it: checked in on the title,
// then led through the living room, the dining room, the toilet, the bedroom, the toy
// mouse, the duck pond, the hospital, the hub's gift and the day's tasks to free play,
// doing only what the screen shows. A picture is taken before every thing the player
// does; the game is killed and opened again at every step (and, on the small phone, also
// in the middle of each), and must open on that step with nothing paid twice.
#include <cstdio>
#include <set>
#include <string>

#include "first_hour_support.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/WeiShengJianLayer.h"
#include "game/screens/WoShiLayer.h"
#include "game/screens/YiYuanLayer.h"

namespace {

const char* StepName(int step) {
    static const char* kNames[] = {"hello",    "feed",     "toilet", "sleep", "toy",
                                   "duckgame", "hospital", "gift",   "tasks", "farewell"};
    return step >= 0 && step <= TutorialStep_Farewell ? kNames[step] : "?";
}

std::string FileWord(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text;
}

class TutorialEndToEnd : public FirstHourTest, public ::testing::WithParamInterface<engine::Size> {
  protected:
    // Whether the screen asks the player for something: a line to read on, the hand or
    // the dog's bubble.
    bool cueShown() const {
        return driver->isShown("@Button_Next") || driver->isShown("@Image_Hand") ||
               driver->isShown("@Panel_Need");
    }

    // The screen a tutorial resumed on that step must open on.
    ::testing::AssertionResult onTheStepsScreen(int step) {
        switch (step) {
            case TutorialStep_Hello:
            case TutorialStep_Toy:
            case TutorialStep_DuckGame:
                if (topScreen<KeTingLayer>()) return ::testing::AssertionSuccess();
                break;
            case TutorialStep_Feed:
                if (topScreen<CanTingLayer>()) return ::testing::AssertionSuccess();
                break;
            case TutorialStep_Toilet:
                if (auto* bath = topScreen<WeiShengJianLayer>();
                    bath && bath->getView() == WeiShengJianLayer::kViewToilet)
                    return ::testing::AssertionSuccess();
                break;
            case TutorialStep_Sleep:
                if (topScreen<WoShiLayer>()) return ::testing::AssertionSuccess();
                break;
            case TutorialStep_Hospital:
                if (topScreen<YiYuanLayer>()) return ::testing::AssertionSuccess();
                break;
            default:
                if (topScreen<HuWaiLayer>()) return ::testing::AssertionSuccess();
                break;
        }
        return ::testing::AssertionFailure() << "not on the screen of step " << StepName(step);
    }

    // Kills the game, opens it again, presses PLAY: the same step on its own screen, a
    // cue for the player within a few seconds, and not a coin or an item more or less.
    void restartAndResume(const std::string& when) {
        SCOPED_TRACE("restart " + when);
        int step = game()->getGuideStep();
        auto before = wallet();
        int64_t gift = conf()->getNextOnlineTime();
        restart();
        ASSERT_TRUE(game()->getIsNeedGuide());
        EXPECT_EQ(game()->getGuideStep(), step);
        EXPECT_EQ(wallet(), before) << "a restart neither pays nor takes anything";
        EXPECT_EQ(conf()->getNextOnlineTime(), gift);
        EXPECT_EQ(overlay<DailyCheckInDialog>(), nullptr) << "today's check-in is done";
        ASSERT_TRUE(driver->tap("@Panel_Start"));
        driver->advance(0.5);
        EXPECT_TRUE(onTheStepsScreen(step));
        EXPECT_TRUE(waitUntil([this] { return cueShown(); }, 6.0))
            << "nothing to do after the restart on step " << StepName(step);
        ++m_restarts;
    }

    int m_restarts = 0;
};

TEST_P(TutorialEndToEnd, ANewPlayerFollowsTheScreenToFreePlayThroughRestartsAtEveryStep) {
    options.screen = GetParam();
    const bool small = GetParam().height < 1000;
    const std::string size =
        std::to_string(int(GetParam().width)) + "x" + std::to_string(int(GetParam().height));
    launch();
    ASSERT_TRUE(game()->getIsNeedGuide());
    ASSERT_EQ(game()->getGuideStep(), TutorialStep_Hello);
    // Short enough to stay quick, long enough to earn the pond's reward.
    minigameSeconds = 30;

    // Every cue is pictured into a kept shots folder; otherwise the first of each step
    // only, which keeps the run quick and still proves every step draws.
    int pictures = 0;
    int picturedStep = -1;
    beforeCue = [&](const std::string& what) {
        if (what == "play") return;
        int step = game()->getGuideStep();
        if (!keepsShots() && step == picturedStep) return;
        picturedStep = step;
        char name[160];
        std::snprintf(name, sizeof name, "tutorial_%s_%02d_%s_%s", size.c_str(), ++pictures,
                      StepName(step), FileWord(what).c_str());
        shot(name);
    };

    std::set<int> stepsSeen = {TutorialStep_Hello};
    std::set<int> resumedSteps;  // the steps a restart resumed, each
    int currentStep = game()->getGuideStep();
    int inStep = -1;  // the player's actions so far in the current step
    int giftsOpened = 0;
    int64_t gift = conf()->getNextOnlineTime();
    auto collected = [this] {
        int n = 0;
        for (int id : conf()->getTaskIDs())
            if (const TaskItem* task = conf()->getTask(id)) n += task->IsReceived;
        return n;
    };
    std::string last;
    int same = 0;
    double idle = 0;
    for (int i = 0; i < 600 && game()->getIsNeedGuide(); ++i) {
        int collectedBefore = collected();
        std::string did = followOnce();
        ASSERT_GE(collected(), collectedBefore) << "a collected task came back";
        if (conf()->getNextOnlineTime() != gift) {
            gift = conf()->getNextOnlineTime();
            ++giftsOpened;
        }
        if (did.empty()) {
            idle += 0.1;
            ASSERT_LT(idle, 30.0) << "nothing asked of the player for 30 s on step "
                                  << StepName(game()->getGuideStep()) << ": " << describe();
            continue;
        }
        idle = 0;
        if (did == "play") continue;  // a shot in a minigame
        same = did == last ? same + 1 : 0;
        last = did;
        ASSERT_LT(same, 6) << "the same thing asked again and again: " << did << " on step "
                           << StepName(game()->getGuideStep());
        if (topScreen<LoginLayer>() || !game()->getIsNeedGuide()) continue;
        int step = game()->getGuideStep();
        ASSERT_GE(step, currentStep) << "the tutorial went back";
        if (step != currentStep) {
            currentStep = step;
            inStep = 0;
        } else {
            ++inStep;
        }
        stepsSeen.insert(step);
        // The small phone is killed the moment a step is reached (its bubble showing) and
        // again in its middle; the tall one once the player has followed the step's bubble
        // into its room, so that one run taps every bubble (the first step, a line read
        // in the room it opens on, right after that line).
        const int tallKill = step == TutorialStep_Hello ? 0 : 1;
        bool kill = small ? (inStep == 0 || inStep == 2) : inStep == tallKill;
        if (kill) {
            char when[64];
            std::snprintf(when, sizeof when, "%s, after its action %d", StepName(step), inStep);
            restartAndResume(when);
            resumedSteps.insert(step);
        }
    }
    ASSERT_FALSE(game()->getIsNeedGuide())
        << "the tutorial did not end; it stopped on step " << StepName(game()->getGuideStep());
    EXPECT_EQ(stepsSeen.size(), size_t(TutorialStep_Farewell + 1)) << "every step, in order";
    EXPECT_EQ(giftsOpened, 1) << "the hub's gift is paid once";
    EXPECT_GE(collected(), 1) << "a task was collected";
    EXPECT_EQ(resumedSteps, stepsSeen) << "a restart on every step";
    std::printf("[ tutorial ] %s: %d pictures, %d restarts, level %d, %d gold, %d gems\n",
                size.c_str(), pictures, m_restarts, game()->getLevel(), game()->getGold(),
                game()->getStone());

    // Free play: no backdrop, the random icon back, every room window opens its room and
    // the home button brings the player back to the hub.
    driver->advance(1.0);
    shot("tutorial_" + size + "_free_play");
    EXPECT_FALSE(driver->isShown("@Panel_DuiHuanBlack"));
    EXPECT_FALSE(driver->isShown("@Image_Hand"));
    ASSERT_NE(topScreen<HuWaiLayer>(), nullptr);
    for (const char* window : {"@Image_CanTing", "@Image_KeTing", "@Image_WoShi",
                               "@Image_WeiShengJian", "@Image_HuanYiJian"}) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(driver->tap(window)) << driver->lastError();
        driver->advance(0.6);
        EXPECT_EQ(topScreen<HuWaiLayer>(), nullptr) << "the room opened";
        ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
        driver->advance(0.6);
        EXPECT_NE(topScreen<HuWaiLayer>(), nullptr) << "home again";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TutorialEndToEnd,
                         ::testing::Values(engine::Size(640, 960), engine::Size(1080, 2400)),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return info.param.height < 1000 ? std::string("Small")
                                                             : std::string("Tall");
                         });

}  // namespace
