// The whole game booted headless: launch, the first screen's bound widgets, the
// store on a real database in the player's folder, background and foreground.
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/frame/PZGameManager.h"
#include "game/state/PZSQLiteData.h"
#include "support/GameTest.h"
#include "support/ScratchFolder.h"

TEST_F(GameTest, BootsOnATallPhoneWithTheRealDesignSize) {
    desktop::GameDriverOptions options;
    options.screen = {1080, 2400};
    boot(options);
    // The width stays at 640 and the height follows the shape of the screen: 640 * 2400 / 1080 =
    // 1422.22. The height is compared with a tolerance because the quotient is not a whole number.
    EXPECT_FLOAT_EQ(PZGameManager::m_RealDesignSize.width, 640);
    EXPECT_NEAR(PZGameManager::m_RealDesignSize.height, 1422.22f, 0.01f);
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(PZGameManager::getInstance()->getNodeList().empty());
}

TEST_F(GameTest, TheStoreLivesInTheWritableFolderAndSurvivesARestart) {
    ScratchFolder scratch("restart");
    std::string folder = scratch.slashed();
    desktop::GameDriverOptions options;
    options.writablePath = folder;
    boot(options);
    PZSQLiteData::getInstance()->set("probe", 41);
    EXPECT_TRUE(std::filesystem::exists(folder + "Common/common.conf"));

    driver.reset();  // a folder given by the caller stays
    boot(options);
    // The fallback of 0 differs from the stored 41, so a value lost between the two boots would
    // show up here.
    EXPECT_EQ(PZSQLiteData::getInstance()->get("probe", 0), 41);
    driver.reset();
}

TEST_F(GameTest, BackgroundStopsTheFrameLoopUntilForeground) {
    boot();
    auto* director = engine::Director::getInstance();
    driver->enterBackground();
    // The count is taken after the switch to the background, so frames run before it don't matter.
    // Ten requested frames must then leave it unchanged.
    uint64_t frames = director->getTotalFrames();
    driver->frames(10);
    EXPECT_EQ(director->getTotalFrames(), frames) << "nothing runs in the background";
    driver->enterForeground();
    driver->frames(10);
    EXPECT_GT(director->getTotalFrames(), frames);
}

TEST_F(GameTest, ScriptStepsReportTheFirstFailure) {
    boot();
    EXPECT_TRUE(driver->runScript("# a comment\nwait 0.5\nframes 3\nback\n", ""));
    EXPECT_FALSE(driver->runScript("wait 0.1\ntap @No_Such_Widget\n", ""));
    EXPECT_NE(driver->lastError().find("line 2"), std::string::npos) << driver->lastError();
    // An unknown step word makes the script fail too; it isn't skipped.
    EXPECT_FALSE(driver->runScript("jump 3\n", ""));
}
