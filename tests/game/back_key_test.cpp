// The phone's back key goes one step back: the dialog on top closes, else the room
// is left as Home leaves it, else the hub does what the hub does (the title).
#include "game/dialogs/DailyCheckInDialog.h"
#include "game/dialogs/GetFoodDialog.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/LoginLayer.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

class BackKeyTest : public ScreensTest {
  protected:
    size_t screens() const { return PZGameManager::getInstance()->getNodeList().size(); }
    int dialogs() const {
        PZGameManager* manager = PZGameManager::getInstance();
        int n = 0;
        for (engine::Node* child : manager->getTopNode()->getChildren())
            n += !manager->isOverlay(child) && dynamic_cast<PZUILayer*>(child) != nullptr;
        return n;
    }
};

}  // namespace

TEST_F(BackKeyTest, OneStepBackFromADialogOverARoomToTheTitle) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    hub->gotoGameScene(GameScene_CanTing);
    driver->frames(2);
    ASSERT_NE(topScreen<CanTingLayer>(), nullptr);
    ASSERT_TRUE(PZGameManager::ShowOnTop(GetFoodDialog::create()));
    driver->advance(0.5);
    ASSERT_EQ(dialogs(), 1);

    // The shop closes; the room stays.
    driver->back();
    driver->advance(0.5);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_NE(topScreen<CanTingLayer>(), nullptr) << "the back key jumped past the room";
    EXPECT_EQ(screens(), 2u);

    // The room is left as Home leaves it.
    driver->back();
    driver->advance(0.5);
    EXPECT_EQ(screens(), 1u);
    EXPECT_EQ(topScreen<HuWaiLayer>(), hub);
    EXPECT_EQ(CommonUILayer::m_Instance->getUIType(), CommonUILayer::Hub);
    EXPECT_EQ(PZGameData::getInstance()->getLastScene(), GameScene_HuWai);

    // On the hub the back key goes to the title, with nothing left over it but the
    // day's check-in, which the title opens while it is due.
    driver->back();
    driver->advance(0.5);
    EXPECT_NE(topScreen<LoginLayer>(), nullptr);
    EXPECT_EQ(dialogs(), countOnTop<DailyCheckInDialog>());
    EXPECT_LE(dialogs(), 1);
}

TEST_F(BackKeyTest, OnTheHubADialogClosesFirst) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(driver->tap("@Panel_Gold"));
    driver->advance(0.5);
    ASSERT_EQ(dialogs(), 1);
    driver->back();
    driver->advance(0.5);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(topScreen<HuWaiLayer>(), hub) << "still on the hub";
}

TEST_F(BackKeyTest, ARewardDialogTakesTheBackKeyAsItsOk) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    ItemTipDialog* dialog = ItemTipDialog::create();
    ASSERT_NE(dialog, nullptr);
    dialog->initLayer("icon_gold.png", 5, false);
    int called = 0;
    dialog->setCallBackOnClick([&] { ++called; });
    ASSERT_TRUE(PZGameManager::ShowOnTop(dialog));
    driver->advance(0.5);
    driver->back();
    driver->advance(0.5);
    EXPECT_EQ(called, 1) << "what OK starts happens";
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(topScreen<HuWaiLayer>(), hub);
}

TEST_F(BackKeyTest, TheTutorialKeepsTheRoom) {
    ASSERT_NE(bootToTitle(), nullptr);
    ASSERT_TRUE(PZGameData::getInstance()->getIsNeedGuide());
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(1.0);
    ASSERT_NE(topScreen<KeTingLayer>(), nullptr);
    driver->back();
    driver->advance(0.5);
    EXPECT_NE(topScreen<KeTingLayer>(), nullptr) << "the tutorial's room stays";
    EXPECT_EQ(screens(), 2u);
}
