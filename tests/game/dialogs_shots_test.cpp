// Screenshots of the notice, coming-soon, settings, info, video-gift and rating
// dialogs over the screens that open them, at a small and a tall phone, for
// looking at. The folder is WOOF_SHOTS_DIR when set (kept), else a temporary one.
#include <filesystem>
#include <string>

#include "engine/ui/Widget.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/ScreenLinks.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

// A fixed time keeps anything drawn from the clock the same from run to run.
constexpr int64_t kShotNow = 1767261600;  // the clock of every picture

// The name serves twice: as the subfolder for the pictures, and by its first character as the
// suffix of the test's name.
struct Screen {
    const char* name;
    engine::Size size;
};
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

// Runs every test once for each screen. Clock, random seed and screen size are set in SetUp, ahead
// of any boot, so the game starts with them.
class DialogShots : public ScreensTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        // Also sets `keep`, which TearDown uses to decide whether the pictures stay.
        folder = ShotsFolder("woof_dialog_shots", keep);
        ASSERT_FALSE(folder.empty());
        folder /= GetParam().name;
        std::filesystem::create_directories(folder);
        options.screen = GetParam().size;
        PZStdHelp::SetTimeSource([] { return kShotNow; });
        PZStdHelp::SeedRandom(2027);
    }
    // The game is closed first and only then loses the fixed clock. `folder` ends in the screen's
    // name, so its parent is the whole shots folder. The error code keeps a failed removal from
    // throwing.
    void TearDown() override {
        ScreensTest::TearDown();
        PZStdHelp::SetTimeSource(nullptr);
        std::error_code ignored;
        if (!keep) std::filesystem::remove_all(folder.parent_path(), ignored);
    }
    // A failed capture is reported but does not end the test, so the remaining pictures are still
    // taken.
    void shot(const std::string& name) {
        EXPECT_TRUE(driver->capture((folder / (name + ".png")).string())) << name;
    }
    // Goes from the title to the hub and gives null if a step fails or another screen ends up on
    // top. The guide and last scene are set before Start is tapped, because that tap leaves the
    // title.
    HuWaiLayer* hub() {
        if (!bootToTitle(options)) return nullptr;
        PZGameData* game = PZGameData::getInstance();
        game->setNeedGuideEnd();
        game->setLastScene(0);
        driver->frames(2);
        if (!driver->tap("@Panel_Start")) return nullptr;
        driver->advance(1.0);
        return topScreen<HuWaiLayer>();
    }

    bool keep = false;
    std::filesystem::path folder;
    desktop::GameDriverOptions options;
};

}  // namespace

TEST_P(DialogShots, Notices) {
    ASSERT_NE(hub(), nullptr);
    NormalTipDialog* tip = NormalTipDialog::ShowMessage(2);
    ASSERT_NE(tip, nullptr);
    // Short enough to catch the notice while it is still popping in.
    driver->advance(0.1);
    shot("notice_popping");
    driver->advance(0.6);
    shot("notice_gems");
    ASSERT_TRUE(driver->tap("@Button_Close"));
    // Each notice is given time to leave before the next one opens, so no picture shows two.
    driver->advance(0.5);
    ASSERT_NE(NormalTipDialog::ShowMessage(100), nullptr);
    driver->advance(0.6);
    shot("notice_video_failed");
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);
    // A long path without spaces, to see how the notice lays out words it did not choose itself.
    ASSERT_NE(NormalTipDialog::ShowText("Your puppy's picture is saved in "
                                        "/home/player/Pictures/Woofdales-20260101-100000.png"),
              nullptr);
    driver->advance(0.6);
    shot("notice_host_words");
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);

    HuWaiLayer::m_Instance->updataToPage(1);
    driver->advance(0.5);  // the page slides there
    ASSERT_TRUE(driver->tap("@Panel_YuCi"));
    driver->advance(0.7);
    shot("coming_soon");
}

TEST_P(DialogShots, VideoGiftAndRating) {
    ASSERT_NE(hub(), nullptr);
    ASSERT_TRUE(PZGameManager::ShowOnTop(ScreenLinks::CreateVideoGiftDialog()));
    // The waits add up: the pictures are taken about 0.3, 1.15 and 2.65 s after the dialog opens.
    driver->advance(0.3);
    shot("video_gift_entrance");
    driver->advance(0.85);
    shot("video_gift_event");
    driver->advance(1.5);
    shot("video_gift");
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.3);

    ASSERT_TRUE(PZGameManager::ShowOnTop(ScreenLinks::CreateRateDialog()));
    // Here the pictures fall at about 0.6, 1.35 and 2.85 s.
    driver->advance(0.6);
    shot("rate_entrance");
    driver->advance(0.75);
    shot("rate_event");
    driver->advance(1.5);
    shot("rate");
    ASSERT_TRUE(driver->tap("@Button_Rate"));
    driver->advance(1.5);
    shot("rate_reward");
}

TEST_P(DialogShots, SettingsOnTheTitle) {
    ASSERT_NE(bootToTitle(options), nullptr);
    driver->advance(1.0);
    ASSERT_TRUE(driver->tap("@Button_Setting"));
    driver->advance(0.12);
    shot("settings_popping");
    driver->advance(0.6);
    shot("settings");
    // The share button is only a place to drag towards; the knob itself stays in its track. The
    // second that follows covers the slide and the dimming.
    ASSERT_TRUE(driver->drag("@Button_Music", "@Button_Share", 0.3));
    driver->advance(1.0);
    shot("settings_music_off");
}

TEST_P(DialogShots, InfoAtTwoLevels) {
    ASSERT_NE(hub(), nullptr);
    ASSERT_TRUE(driver->tap("@Panel_Level"));
    driver->advance(0.8);
    shot("info_level1");
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);
    // Level 6 is reached by granting a full level's experience over and over, with the maximum
    // read anew each time.
    PZGameData* game = PZGameData::getInstance();
    while (game->getLevel() < 6) game->alterExperienceValue(game->getMaxExperience());
    driver->advance(0.5);
    // The level-up dialogs are not what this picture is about.
    while (engine::Widget* ok = driver->find("@Button_OK")) {
        // The button is looked up again on every pass, since closing one dialog may uncover
        // another. The loop ends once no OK button is found, so it relies on each tap closing
        // something.
        driver->tapAt(desktop::GameDriver::centreOf(ok));
        driver->advance(0.4);
    }
    ASSERT_TRUE(driver->tap("@Panel_Level"));
    driver->advance(0.8);
    shot("info_level6");
}

TEST_P(DialogShots, ShareFromTheLivingRoom) {
    ASSERT_NE(hub(), nullptr);
    HuWaiLayer::m_Instance->gotoGameScene(GameScene_KeTing);
    // Lets the change of room finish before the reward opens over it.
    driver->advance(1.5);
    ItemTipDialog* reward = ItemTipDialog::create();
    ASSERT_NE(reward, nullptr);
    reward->initLayer("icon_gem.png", 3, false);
    reward->setShowShareAndTitle(true, true);
    ASSERT_TRUE(PZGameManager::ShowOnTop(reward));
    driver->advance(1.0);
    ASSERT_TRUE(driver->tap("@Button_Share"));
    driver->advance(0.7);
    shot("share_notice");
    const std::filesystem::path pictures =
        std::filesystem::path(driver->writablePath()) / "Pictures";
    // The picture is saved in the run's own data folder, so it is copied to lie with the other
    // shots. Every copy gets the same name: a picture from an earlier run is replaced, and of
    // several the last one stays.
    for (auto& entry : std::filesystem::directory_iterator(pictures))
        std::filesystem::copy_file(entry.path(), folder / "shared_picture.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // Fails when the folder was there but held no picture, a case the loop passes over silently.
    EXPECT_TRUE(std::filesystem::exists(folder / "shared_picture.png"));
}

// "640x960" starts with 6 and becomes Small, anything else Tall. GoogleTest needs these suffixes
// to be unique, so a third screen also needs a change here.
INSTANTIATE_TEST_SUITE_P(Phones, DialogShots, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name[0] == '6' ? "Small" : "Tall");
                         });
