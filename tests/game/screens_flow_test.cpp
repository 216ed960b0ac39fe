// The home screens end to end on the real game: first launch to the title, the
// hub for a returning player (pages, the online gift, a level up), the back key.
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/LeveUnLockDialog.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/HostRegistry.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

// The ASSERT_ macros leave a test body at once, so putting the time source back is done in a
// destructor: it runs on those early returns as well as at the normal end. Without it a test's
// pinned clock would stay in force for the tests that follow.
struct ClockOverride {
    ~ClockOverride() { PZStdHelp::SetTimeSource(nullptr); }
};

}  // namespace

TEST_F(ScreensTest, AFreshInstallLoadsThenShowsTheTitleOverTheThreeOverlays) {
    boot();
    ASSERT_NE(topScreen<LoadingLayer>(), nullptr) << "the game opens on the loading screen";
    EXPECT_TRUE(driver->isShown("@LoadingBar"));
    LoginLayer* title = nullptr;
    // Loading takes a number of frames, so the test waits for a condition, with 5.0 as the limit,
    // instead of counting frames.
    ASSERT_TRUE(advanceUntil([&] { return (title = topScreen<LoginLayer>()) != nullptr; }, 5.0));
    EXPECT_TRUE(driver->isShown("@Panel_Start"));
    EXPECT_TRUE(driver->isShown("@Button_CheckIn"));
    EXPECT_FALSE(driver->isShown("@Button_FreeCoin"));
    EXPECT_FALSE(driver->isShown("@Button_MoreGame"));

    // Random icon, status bar, guide: created in that order on the overlay node.
    const auto& overlays = PZGameManager::getInstance()->getTopNode()->getChildren();
    // This has to be an ASSERT: the checks below index entries 0 to 2, and an EXPECT would carry
    // on and read past the end of a shorter list. More than three children are accepted.
    ASSERT_GE(overlays.size(), 3u);
    EXPECT_NE(dynamic_cast<Random4IconLayer*>(overlays[0]), nullptr);
    EXPECT_NE(dynamic_cast<CommonUILayer*>(overlays[1]), nullptr);
    EXPECT_NE(dynamic_cast<GuideLayer*>(overlays[2]), nullptr);
    EXPECT_EQ(overlays[0]->getPosition(), engine::Vec2(10, 230));
    EXPECT_FALSE(overlays[1]->isVisible()) << "the status bar waits for the hub";
    EXPECT_FALSE(driver->isShown("@Panel_Icons"));
    EXPECT_TRUE(PZGameData::getInstance()->getIsNeedGuide());
}

TEST_F(ScreensTest, StartingWithTheTutorialDueOpensTheLivingRoomOverTheHub) {
    ASSERT_NE(bootToTitle(), nullptr);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    // The tap's screen change is given two frames to happen before the static instances and the
    // stack are read.
    driver->frames(2);
    ASSERT_NE(HuWaiLayer::m_Instance, nullptr);
    EXPECT_EQ(PZGameData::getInstance()->getLastScene(), GameScene_KeTing);
    EXPECT_TRUE(PZGameData::getInstance()->isTimerRunning());
    EXPECT_TRUE(CommonUILayer::m_Instance->isVisible());
    // The hub stays at the bottom of the screen stack; the living room, once it
    // exists, is pushed over it.
    const auto& nodes = PZGameManager::getInstance()->getNodeList();
    // front() on an empty vector is undefined, so the emptiness check must stop the test first.
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes.front(), HuWaiLayer::m_Instance);
    // One entry means the hub alone, two mean the hub with the living room over it. Both pass,
    // because the last scene is recorded as the living room in either case.
    EXPECT_LE(nodes.size(), 2u);
}

TEST_F(ScreensTest, AReturningPlayerPagesAroundTheHub) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(PZGameManager::getInstance()->getNodeList().size(), 1u) << "last scene 0: no room";
    EXPECT_EQ(hub->getPage(), 2);
    EXPECT_TRUE(driver->isShown("@Panel_OnLine"));

    // getPage changes with the tap itself while the strip is still moving, so the page number can
    // be checked with no wait. Positions need the slide to finish first.
    ASSERT_TRUE(driver->tap("@Button_Right"));
    EXPECT_EQ(hub->getPage(), 3);
    EXPECT_FALSE(driver->isShown("@Panel_OnLine")) << "the gift lives on page 2";
    ASSERT_TRUE(driver->tap("@Button_Right"));
    EXPECT_EQ(hub->getPage(), 4);
    EXPECT_FALSE(driver->isShown("@Button_Right"));
    EXPECT_TRUE(driver->isShown("@Button_Left"));
    engine::Widget* bg = hub->getFormNode()->findControlByName("@Panel_BG");
    engine::Widget* page4 = hub->getFormNode()->findControlByName("@Panel_4");
    driver->advance(HuWaiLayer::kPageSlideSeconds + 0.1);
    // The page stands in the middle of the screen.
    const float margin =
        (PZGameManager::m_RealDesignSize.width - page4->getContentSize().width) / 2;
    // The pages are children of the strip, so a page's place on screen is the strip's x plus its
    // own. For page 4 to start at the margin, the strip must stand at the margin minus the page's
    // offset. With a screen 640 wide, a page 600 wide and an offset of 1800, the margin is 20 and
    // the strip belongs at -1780.
    EXPECT_NEAR(bg->getPositionX(), margin - page4->getPositionX(), 1.0);

    // Three taps lead from page 4 over 3 and 2 to page 1. Waiting a little longer than a slide
    // after each tap lets the strip settle before the next.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver->tap("@Button_Left"));
        driver->advance(HuWaiLayer::kPageSlideSeconds + 0.1);
    }
    EXPECT_EQ(hub->getPage(), 1);
    EXPECT_FALSE(driver->isShown("@Button_Left"));
    EXPECT_TRUE(driver->isShown("@Button_Right"));
    EXPECT_TRUE(driver->isShown("@Panel_Icons")) << "outside the tutorial the random icon shows";
}

TEST_F(ScreensTest, TurningAPageSlidesTheStripThere) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    engine::Widget* bg = hub->getFormNode()->findControlByName("@Panel_BG");
    // The strip is sampled before the tap, a third of the way into the slide, and after it. Going
    // to a higher page moves the strip left, so x must fall from one sample to the next; a jump
    // would make the last two equal.
    const float start = bg->getPositionX();
    ASSERT_TRUE(driver->tap("@Button_Right"));
    EXPECT_EQ(hub->getPage(), 3);
    driver->advance(HuWaiLayer::kPageSlideSeconds / 3);
    const float midway = bg->getPositionX();
    // This comes on top of the third already spent, so the last sample is taken at four thirds of
    // the slide's length, when the strip has stopped.
    driver->advance(HuWaiLayer::kPageSlideSeconds);
    const float end = bg->getPositionX();
    EXPECT_LT(end, start);
    EXPECT_LT(midway, start) << "the strip moves at once";
    EXPECT_GT(midway, end) << "and takes a moment to arrive: the page slides, it does not jump";
}

TEST_F(ScreensTest, ASidewaysSwipeTurnsThePageAndOpensNothing) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(hub->getPage(), 2);
    // The stack size is kept so that the check after the swipes holds for whatever number of
    // screens the start left open.
    const size_t screens = PZGameManager::getInstance()->getNodeList().size();
    // A swipe that starts on a room's building: the page turns, the room stays shut.
    const engine::Vec2 middle = PZGameManager::m_RealDesignSize.toVec2() / 2;
    // The stroke is 300 units long, centred on the screen, and moves left, which leads to the
    // higher page. The same stroke the other way leads back.
    driver->dragBetween(middle + engine::Vec2(150, 0), middle - engine::Vec2(150, 0), 0.25);
    driver->advance(HuWaiLayer::kPageSlideSeconds + 0.1);
    EXPECT_EQ(hub->getPage(), 3) << "right to left shows the next page";
    driver->dragBetween(middle - engine::Vec2(150, 0), middle + engine::Vec2(150, 0), 0.25);
    driver->advance(HuWaiLayer::kPageSlideSeconds + 0.1);
    EXPECT_EQ(hub->getPage(), 2);
    EXPECT_EQ(PZGameManager::getInstance()->getNodeList().size(), screens) << "no room opened";
    EXPECT_EQ(PZGameManager::getInstance()->topDialog(), nullptr) << "no dialog opened";

    // A short stroke is a tap, and an upward drag turns nothing.
    driver->dragBetween(middle, middle + engine::Vec2(0, 300), 0.25);
    // This drag goes 300 units straight up with x unchanged, so it has no sideways part that could
    // turn the page.
    EXPECT_EQ(hub->getPage(), 2);
    // On the last page a further swipe stays there.
    for (int i = 0; i < 4; ++i) {
        // From page 2, four swipes would reach page 6 if nothing held them back. The first two
        // lead to 3 and 4; the other two must leave the page where it is.
        driver->dragBetween(middle + engine::Vec2(150, 0), middle - engine::Vec2(150, 0), 0.25);
        driver->advance(HuWaiLayer::kPageSlideSeconds + 0.1);
    }
    EXPECT_EQ(hub->getPage(), HuWaiLayer::kPageCount);
}

TEST_F(ScreensTest, ADueOnlineGiftIsCollectedThroughTheRewardDialog) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    PZConfData* conf = PZGameData::getInstance()->getConfData();
    int64_t due = conf->getNextOnlineTime();
    ClockOverride restore;
    // The due time is captured by value, so this clock stays at five seconds past it even after
    // collecting the gift changes the next time in the table.
    PZStdHelp::SetTimeSource([due] { return due + 5; });
    // A little over a second gives the hub's regular gift check time to run against the new clock.
    driver->advance(1.1);
    EXPECT_TRUE(hub->isOnlineReady());
    EXPECT_FALSE(driver->isShown("@BitmapFontLabel_OnLine"));
    int gold = PZGameData::getInstance()->getGold();

    ASSERT_TRUE(driver->tap("@Panel_OnLine"));
    driver->advance(0.2);
    ItemTipDialog* dialog = onTop<ItemTipDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->getEntries().empty());
    EXPECT_TRUE(driver->isShown("@Button_Share"));
    // The clock still stands at due + 5, so a next time later than that means the gift just taken
    // cannot be due again straight away.
    EXPECT_GT(conf->getNextOnlineTime(), due + 5) << "the next gift is timed from now";
    EXPECT_FALSE(hub->isOnlineReady());
    EXPECT_TRUE(driver->isShown("@BitmapFontLabel_OnLine"));

    ASSERT_TRUE(driver->tap("@Button_OK"));
    driver->frames(2);
    EXPECT_EQ(onTop<ItemTipDialog>(), nullptr);
    // Which reward the gift holds is left open, so the test asks no more than that gold has not
    // dropped.
    EXPECT_GE(PZGameData::getInstance()->getGold(), gold);
}

TEST_F(ScreensTest, EnoughExperienceOpensTheLevelUpDialog) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    PZGameData* game = PZGameData::getInstance();
    int level = game->getLevel();
    // Adding a whole level's worth of experience reaches the next level whatever was there before.
    // The check below asks for exactly one level, not two.
    game->alterExperienceValue(game->getMaxExperience());
    driver->frames(2);
    ASSERT_EQ(game->getLevel(), level + 1);
    // The reaction that earned it plays a moment first; then the celebration.
    EXPECT_EQ(onTop<LeveUnLockDialog>(), nullptr) << "the celebration covered the reaction";
    // The two frames above already count towards the delay, so advancing by its full length lands
    // just past its end.
    driver->advance(HuWaiLayer::kCelebrationDelay);
    LeveUnLockDialog* dialog = onTop<LeveUnLockDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(PZEngineHelper::GetTextString(
                  dialog->getFormNode()->findControlByName("@AtlasLabel_Level_2")),
              std::to_string(level + 1));
    EXPECT_FALSE(GuideLayer::m_Instance->isVisible()) << "the guide hides under the dialog";
    ASSERT_TRUE(driver->tap("@Button_OK"));
    driver->frames(2);
    EXPECT_EQ(onTop<LeveUnLockDialog>(), nullptr);
    EXPECT_TRUE(GuideLayer::m_Instance->isVisible());
}

TEST_F(ScreensTest, TheBackKeyOnTheTitleAsksTheHostToExit) {
    ASSERT_NE(bootToTitle(), nullptr);
    int asked = 0;
    // The handler holds a reference to the local counter, so it must be taken out of the registry
    // before this test returns. Nothing between add and remove can leave the test early; an ASSERT
    // there would leave the reference dangling.
    HostRegistry::instance().add("ExitGame", "()V", [&](const std::vector<HostValue>&) {
        ++asked;
        return HostValue();
    });
    driver->back();
    driver->frames(3);
    HostRegistry::instance().remove("ExitGame", "()V");
    // Three frames pass after the key, yet one press must make one request, so a request repeated
    // on each frame would fail here.
    EXPECT_EQ(asked, 1);
    EXPECT_NE(topScreen<LoginLayer>(), nullptr);
}

TEST_F(ScreensTest, TheBackKeyOnTheHubReturnsToTheTitle) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    driver->back();
    driver->frames(3);
    EXPECT_NE(topScreen<LoginLayer>(), nullptr);
    // A null instance shows that the hub was taken down and not just covered, so a pointer to it
    // kept from before the back key must not be used again.
    EXPECT_EQ(HuWaiLayer::m_Instance, nullptr);
}

TEST_F(ScreensTest, TheHubTutorialLeadsFromTheGiftToTheTasksAndEnds) {
    ASSERT_NE(bootToTitle(), nullptr);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->frames(2);
    HuWaiLayer* hub = HuWaiLayer::m_Instance;
    ASSERT_NE(hub, nullptr);
    GuideLayer* guide = GuideLayer::m_Instance;
    PZGameData* game = PZGameData::getInstance();
    ASSERT_TRUE(game->getIsNeedGuide());
    EXPECT_FALSE(driver->isShown("@Panel_Icons")) << "no random icon during the tutorial";

    // Coming back from the first room starts the hub's part.
    guide->setAllUnVisible();
    // The living room may or may not be on the stack at this point. With a room open the real Home
    // button is used; otherwise the notification that leaving a room sends is posted by hand, so
    // both ways start the hub's part of the tutorial.
    if (PZGameManager::getInstance()->getNodeList().size() > 1) {
        ASSERT_TRUE(driver->tap("@Button_Home"));
    } else {
        PZNotificationCenter::getInstance()->postNotification("notify_back_to_huwai");
    }
    driver->frames(2);
    std::vector<std::string> step1, step2, step3;
    // The expected texts come from the same table the guide reads, so rewording them does not
    // break the test. The step number picks the set: 1 for the gift, 2 for the task button, 3 for
    // the closing texts.
    game->getDataData()->getGuideStrings("HuWai", 1, step1);
    game->getDataData()->getGuideStrings("HuWai", 2, step2);
    game->getDataData()->getGuideStrings("HuWai", 3, step3);
    ASSERT_FALSE(step1.empty());
    engine::Widget* text = guide->getFormNode()->findControlByName("@Panel_Text");
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(PZEngineHelper::GetTextString(text->getChildByName("Text_Info")), step1[0]);
    engine::Widget* touch = guide->getFormNode()->findControlByName("@Panel_Touch");
    engine::Vec2 gift = hub->getFormNode()->findControlByName("@Panel_OnLine")->getWorldPosition();
    EXPECT_NEAR(touch->getWorldPosition().distance(gift), 0, 1) << "the hand points at the gift";

    int64_t due = game->getConfData()->getNextOnlineTime();
    ClockOverride restore;
    PZStdHelp::SetTimeSource([due] { return due + 1; });
    driver->advance(1.1);
    driver->tapAt(desktop::GameDriver::centreOf(touch));  // through the backdrop to the gift
    driver->advance(0.2);
    ItemTipDialog* dialog = onTop<ItemTipDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(driver->isShown("@Button_Share")) << "no sharing during the tutorial";
    EXPECT_FALSE(text->isVisible());

    ASSERT_TRUE(driver->tap("@Button_OK"));
    driver->frames(2);
    // The ASSERT stands before the use of step2[0], which would be out of range for an empty step.
    ASSERT_FALSE(step2.empty());
    EXPECT_TRUE(driver->isShown("@Panel_Text"));
    EXPECT_EQ(PZEngineHelper::GetTextString(text->getChildByName("Text_Info")), step2[0]);
    EXPECT_NEAR(touch->getWorldPosition().distance(CommonUILayer::m_Instance->getTaskNodePos()), 0,
                1)
        << "then at the task button";

    // The task dialog itself is not opened; its closing notification alone moves the guide on to
    // step 3.
    PZNotificationCenter::getInstance()->postNotification("notify_task_dialog_close");
    driver->frames(1);
    ASSERT_FALSE(step3.empty());
    EXPECT_EQ(PZEngineHelper::GetTextString(text->getChildByName("Text_Info")), step3[0]);
    // One tap on Next is needed per text. With three texts, the first two taps bring up the second
    // and third, and the last one ends the tutorial. The wait comes first because the button stays
    // hidden for 0.2 s after a text appears.
    for (size_t i = 0; i < step3.size(); ++i) {
        driver->advance(0.25);
        ASSERT_TRUE(driver->tap("@Button_Next")) << i;
    }
    EXPECT_FALSE(game->getIsNeedGuide()) << "the last text ends the tutorial";
    EXPECT_FALSE(driver->isShown("@Panel_Text"));
    EXPECT_FALSE(driver->isShown("@Panel_DuiHuanBlack"));
    EXPECT_TRUE(driver->isShown("@Panel_Icons"));
}
