// The status bar always matches the screen on top, whatever route closed a room,
// and the home button never takes the hub itself away.
#include "engine/ui/Button.h"
#include "game/dialogs/ComingSoonDialog.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/LoginLayer.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

class ScreenStackTest : public ScreensTest {
  protected:
    void SetUp() override {
        hub = startHubPastTutorial();
        ASSERT_NE(hub, nullptr);
        PZGameData::getInstance()->stopTimer();
    }
    CommonUILayer* bar() const { return CommonUILayer::m_Instance; }
    size_t screens() const { return PZGameManager::getInstance()->getNodeList().size(); }
    // The hub alone, its status bar as the hub's.
    void expectTheHubWithItsBar() {
        EXPECT_EQ(screens(), 1u);
        EXPECT_EQ(topScreen<HuWaiLayer>(), hub);
        ASSERT_NE(bar(), nullptr);
        EXPECT_EQ(bar()->getUIType(), CommonUILayer::Hub) << "the bar still shows the room";
        EXPECT_FALSE(driver->isShown("@Panel_Type")) << "a need bar over the hub's roof";
        EXPECT_EQ(bar()->getObservedName(), "");
        EXPECT_EQ(PZGameData::getInstance()->getLastScene(), GameScene_HuWai);
    }
    HuWaiLayer* hub = nullptr;
};

}  // namespace

TEST_F(ScreenStackTest, ARouteToAPlaceNotBuiltLeavesTheHubWithItsBar) {
    hub->gotoGameScene(GameScene_CanTing);
    driver->frames(2);
    ASSERT_NE(topScreen<CanTingLayer>(), nullptr);
    ASSERT_EQ(bar()->getUIType(), CommonUILayer::Hunger);

    // A place the game has no room for (a scene number from a damaged save or a
    // newer table): the room goes, a notice says so.
    EXPECT_FALSE(HuWaiLayer::GoToGameScene(42));
    driver->advance(0.5);
    expectTheHubWithItsBar();
    EXPECT_EQ(countOnTop<ComingSoonDialog>(), 1) << "the tap answers";

    // Home on the hub goes to the title; it never pops the hub into a black screen.
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->advance(0.5);
    EXPECT_EQ(screens(), 1u);
    EXPECT_NE(topScreen<LoginLayer>(), nullptr);
}

TEST_F(ScreenStackTest, AGuideBubbleFromOneRoomToAnotherSwapsTheRoomAndHomeShowsTheHubsBar) {
    hub->gotoGameScene(GameScene_KeTing);
    driver->frames(2);
    ASSERT_NE(topScreen<KeTingLayer>(), nullptr);
    ASSERT_EQ(bar()->getUIType(), CommonUILayer::Mood);
    GuideLayer::m_Instance->showDogNeed(GuideLayer::NeedFood, false);
    driver->frames(2);
    ASSERT_TRUE(driver->tap("@Panel_Need"));
    driver->advance(0.5);
    EXPECT_EQ(screens(), 2u) << "the living room is swapped, not stacked under";
    EXPECT_NE(topScreen<CanTingLayer>(), nullptr);
    EXPECT_EQ(bar()->getUIType(), CommonUILayer::Hunger);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->advance(0.5);
    expectTheHubWithItsBar();
}

TEST_F(ScreenStackTest, GoingToTheHubFromARoomShowsTheHubsBar) {
    hub->gotoGameScene(GameScene_CanTing);
    driver->frames(2);
    HuWaiLayer::GoToGameScene(GameScene_HuWai);
    driver->frames(2);
    expectTheHubWithItsBar();
    // And straight into another room from there.
    HuWaiLayer::GoToGameScene(GameScene_KeTing);
    driver->frames(2);
    EXPECT_NE(topScreen<KeTingLayer>(), nullptr);
    EXPECT_EQ(bar()->getUIType(), CommonUILayer::Mood);
    EXPECT_EQ(screens(), 2u);
}

TEST_F(ScreenStackTest, HomeNeverPopsTheBaseScreen) {
    // However the bar came to show a room's type over the hub, Home takes the hub's way.
    bar()->setUIType(CommonUILayer::Hunger);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->advance(0.5);
    EXPECT_EQ(screens(), 1u) << "the hub's stack was emptied";
    EXPECT_NE(topScreen<LoginLayer>(), nullptr);
}
