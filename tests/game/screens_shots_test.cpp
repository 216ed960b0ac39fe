// Screenshots of the home screens in states a script cannot reach (a returning
// player, a due online gift, a level up, the hub's tutorial), at a small and a tall
// phone, for looking at. The folder is WOOF_SHOTS_DIR when set (kept), else a
// temporary one.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/Widget.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/tables/PZConfData.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

// Every run draws the same pictures: the clock stands still at one moment (the
// countdowns and the day's draws follow it) and the random draws start from one seed.
constexpr int64_t kShotNow = 1767261600;  // a Thursday morning
// Called from SetUp and again by ClockOverride, so a test that moves the clock always comes back
// to the same moment it started from.
void fixClock() {
    PZStdHelp::SetTimeSource([] { return kShotNow; });
}
// Guard for tests that move the clock. Its destructor also runs when a failed ASSERT returns early
// from the test body, and it runs before TearDown, so the base class shuts down on the fixed time
// and not on a moved one.
struct ClockOverride {
    ~ClockOverride() { fixClock(); }
};

// The name serves twice: as the subfolder for this size's pictures and, by its first character, as
// the source of the test's suffix.
struct Screen {
    const char* name;
    engine::Size size;
};
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class ScreensShots : public ScreensTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        // ShotsFolder also sets keep, which decides in TearDown whether the pictures stay. The
        // size's own subfolder is appended only after the check for an empty path.
        folder = ShotsFolder("woof_screens_shots", keep);
        ASSERT_FALSE(folder.empty());
        folder /= GetParam().name;
        std::filesystem::create_directories(folder);
        options.screen = GetParam().size;
        fixClock();
        PZStdHelp::SeedRandom(2027);
    }
    // The base class closes the game first, while the fixed clock is still installed. The parent
    // path is the root that ShotsFolder gave, so a temporary run removes the whole root and not
    // just this size's subfolder. The error code keeps a failed removal from throwing.
    void TearDown() override {
        ScreensTest::TearDown();
        PZStdHelp::SetTimeSource(nullptr);
        std::error_code ignored;
        if (!keep) std::filesystem::remove_all(folder.parent_path(), ignored);
    }
    // Uses EXPECT, so a picture that cannot be written fails the test but the later pictures are
    // still taken.
    void shot(const std::string& name) {
        EXPECT_TRUE(driver->capture((folder / (name + ".png")).string())) << name;
    }

    bool keep = false;
    std::filesystem::path folder;
    desktop::GameDriverOptions options;
};

}  // namespace

TEST_P(ScreensShots, TitleAndLoading) {
    boot(options);
    driver->advance(0.3);
    shot("loading_early");
    driver->advance(0.6);
    shot("loading_late");
    advanceUntil([this] { return topScreen<LoginLayer>() != nullptr; }, 5.0);
    // Four pictures a quarter of a second apart, from 0.25 to 1.0 s after the wait ends; the
    // settled and later ones follow at 1.6 and 3.6 s.
    for (int i = 1; i <= 4; ++i) {
        driver->advance(0.25);
        shot("title_logo_" + std::to_string(i));
    }
    driver->advance(0.6);
    shot("title_settled");
    driver->advance(2.0);
    shot("title_later");
}

TEST_P(ScreensShots, HubPagesGiftAndLevelUp) {
    ASSERT_NE(bootToTitle(options), nullptr);
    PZGameData* game = PZGameData::getInstance();
    // Ends the tutorial before the start panel is tapped, so the hub opens for a returning player.
    // HubTutorial leaves this call out to get the opposite state.
    game->setNeedGuideEnd();
    game->setLastScene(0);
    driver->frames(2);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(1.0);
    shot("hub_page2");
    // The hub opens on page 2. One tap left gives page 1, two right give page 3, one more gives
    // page 4, and the two left taps at the end return to page 2 for the gift pictures.
    ASSERT_TRUE(driver->tap("@Button_Left"));
    driver->advance(1.0);
    shot("hub_page1");
    ASSERT_TRUE(driver->tap("@Button_Right"));
    ASSERT_TRUE(driver->tap("@Button_Right"));
    driver->advance(1.0);
    shot("hub_page3");
    ASSERT_TRUE(driver->tap("@Button_Right"));
    driver->advance(1.0);
    shot("hub_page4");
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(driver->tap("@Button_Left"));
    driver->advance(1.0);

    int64_t due = game->getConfData()->getNextOnlineTime();
    // Declared before the clock moves, so that every way out of the test from here on restores it.
    ClockOverride restore;
    // The lambda holds due by value and answers five seconds past it. The driver must still run
    // frames, here 1.1 s of them, before the gift shows as ready.
    PZStdHelp::SetTimeSource([due] { return due + 5; });
    driver->advance(1.1);
    shot("hub_gift_ready");
    ASSERT_TRUE(driver->tap("@Panel_OnLine"));
    driver->advance(0.3);
    shot("reward_popping");
    driver->advance(1.5);
    shot("reward");
    ASSERT_TRUE(driver->tap("@Button_OK"));
    driver->advance(0.5);

    game->alterExperienceValue(game->getMaxExperience() / 2);
    driver->advance(0.5);
    shot("hub_half_experience");
    // The status bar as a room shows it: a need bar and a count tip.
    CommonUILayer::m_Instance->setUIType(CommonUILayer::Hunger);
    CommonUILayer::m_Instance->showTips(17);
    driver->advance(0.3);
    shot("status_need_bar");
    CommonUILayer::m_Instance->setUIType(CommonUILayer::Hub);
    driver->advance(1.5);
    // A full level's worth on top of the half added earlier is sure to pass the target: with a
    // target of 100, 50 + 100 = 150.
    game->alterExperienceValue(game->getMaxExperience());
    // Waits by the layer's own delay constant plus 0.3 s, so the picture still catches the popup
    // mid-way if that delay is changed.
    driver->advance(HuWaiLayer::kCelebrationDelay + 0.3);
    shot("levelup_popping");
    driver->advance(1.5);
    shot("levelup");
}

TEST_P(ScreensShots, HubTutorial) {
    ASSERT_NE(bootToTitle(options), nullptr);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(1.0);
    shot("tutorial_start");
    GuideLayer::m_Instance->setAllUnVisible();
    GuideLayer::m_Instance->showDogNeed(GuideLayer::NeedFood, true);
    driver->advance(0.8);
    shot("guide_bubble");
    GuideLayer::m_Instance->setAllUnVisible();
    // With more than one node stacked, the way back to the hub is the home button; otherwise the
    // notification is posted directly. Both branches must lead to the same guide step.
    if (PZGameManager::getInstance()->getNodeList().size() > 1) {
        ASSERT_TRUE(driver->tap("@Button_Home"));
    } else {
        PZNotificationCenter::getInstance()->postNotification("notify_back_to_huwai");
    }
    driver->advance(1.0);
    shot("guide_gift");
    PZGameData* game = PZGameData::getInstance();
    int64_t due = game->getConfData()->getNextOnlineTime();
    ClockOverride restore;
    PZStdHelp::SetTimeSource([due] { return due + 1; });
    driver->advance(1.1);
    engine::Widget* touch =
        GuideLayer::m_Instance->getFormNode()->findControlByName("@Panel_Touch");
    ASSERT_NE(touch, nullptr);
    // Taps by position and not by name, so the touch has to find its target through whatever
    // layers lie at that point.
    driver->tapAt(desktop::GameDriver::centreOf(touch));  // through the backdrop to the gift
    driver->advance(1.5);
    shot("guide_reward");
    // A plain if, so a run without the OK button skips the task picture and still goes on to the
    // text step.
    if (driver->tap("@Button_OK")) {
        driver->advance(1.0);
        shot("guide_task");
    }
    PZNotificationCenter::getInstance()->postNotification("notify_task_dialog_close");
    driver->advance(1.0);
    shot("guide_text");
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreensShots, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // "640x960" gives Small and "1080x2400" gives Tall. Test suffixes
                             // must be unique, so a further size in kScreens needs its own name
                             // here.
                             return std::string(info.param.name[0] == '6' ? "Small" : "Tall");
                         });
