// The home screens, rooms and dialogs in the layout check (layout_check_support.h):
// each in the state a player sees most, with counts and prices on show.
#include "game/dialogs/ComingSoonDialog.h"
#include "game/dialogs/GetFoodDialog.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/LeveUnLockDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/WeiShengJianLayer.h"
#include "game/screens/WoShiLayer.h"
#include "game/screens/YiYuanLayer.h"
#include "layout_check_support.h"

namespace {

// Some of everything owned, so the count badges show; money for the prices.
void stock(LayoutStage& s) {
    // The argument is the difference to 13 and not 13 itself: an item with a count of 4 passes 9,
    // and one with 15 passes -2.
    PZShopData* shop = s.shop();
    // Three kinds of food are enough; the size test covers a shorter list.
    for (size_t i = 0; i < 3 && i < shop->getFoodList().size(); ++i)
        shop->alertFoodItemAt(int(i), 13 - shop->getFoodList()[i].Count);
    // The last toy keeps its count. Written as i + 1 < size() because size() - 1 would wrap round
    // to a huge number on an empty list.
    for (size_t i = 0; i + 1 < shop->getToyList().size(); ++i)
        shop->alertToyItemAt(int(i), 13 - shop->getToyList()[i].Count);
    s.setGold(1234);
    s.setStone(56);
    Random4IconLayer::setIconVisible(true);
    s.driver->advance(2.0);  // the random icon has popped up and takes taps
}

// A room the way the player opens it: the hub's own route.
bool viaHub(LayoutStage& s, int scene) {
    // Stocks up before it asks the hub for the room, so the counts and money are in place when the
    // room opens. The hub must already exist, since the route is one of its own methods.
    if (!HuWaiLayer::m_Instance) return false;
    stock(s);
    HuWaiLayer::m_Instance->gotoGameScene(scene);
    s.driver->advance(1.0);
    // Two nodes are the hub and the room over it. This relies on reset() having popped down to one
    // node; a route that opened nothing leaves one, and the case is reported as not come up.
    return PZGameManager::getInstance()->getNodeList().size() == 2;
}

// Stays on the hub and only turns its page, so there is no node count to judge by: the answer is
// true whenever the hub exists. The second of game time lets the page finish moving before the
// boxes are measured.
bool hubPage(LayoutStage& s, int page) {
    if (!HuWaiLayer::m_Instance) return false;
    stock(s);
    HuWaiLayer::m_Instance->updataToPage(page);
    s.driver->advance(1.0);
    return true;
}

}  // namespace

// The lambda is only stored here, during static initialisation; the test runs it later, once for
// each phone shape. Cases run in the order they are registered.
WOOF_LAYOUT_CASE(HubPage1, [](LayoutStage& s) { return hubPage(s, 1); });
WOOF_LAYOUT_CASE(HubPage2, [](LayoutStage& s) { return hubPage(s, 2); });
WOOF_LAYOUT_CASE(HubPage3, [](LayoutStage& s) { return hubPage(s, 3); });
WOOF_LAYOUT_CASE(HubPage4, [](LayoutStage& s) { return hubPage(s, 4); });
WOOF_LAYOUT_CASE(DiningRoom, [](LayoutStage& s) { return viaHub(s, GameScene_CanTing); });
WOOF_LAYOUT_CASE(LivingRoom, [](LayoutStage& s) { return viaHub(s, GameScene_KeTing); });
WOOF_LAYOUT_CASE(Bedroom, [](LayoutStage& s) { return viaHub(s, GameScene_WoShi); });
WOOF_LAYOUT_CASE(Hospital, [](LayoutStage& s) { return viaHub(s, GameScene_YiYuan); });
WOOF_LAYOUT_CASE(BathroomEntrance,
                 [](LayoutStage& s) { return viaHub(s, GameScene_WeiShengJian1); });
WOOF_LAYOUT_CASE(BathroomBath, [](LayoutStage& s) { return viaHub(s, GameScene_WeiShengJian2); });
WOOF_LAYOUT_CASE(BathroomWashing,
                 [](LayoutStage& s) { return viaHub(s, GameScene_WeiShengJian3); });
WOOF_LAYOUT_CASE(BathroomToilet, [](LayoutStage& s) { return viaHub(s, GameScene_WeiShengJian4); });
WOOF_LAYOUT_CASE(DressingRoom, [](LayoutStage& s) { return viaHub(s, GameScene_HuanYiJian); });

// The tutorial's hand where it points on the hub: the gift, then the task button.
WOOF_LAYOUT_CASE(TutorialHandAtTheGift, [](LayoutStage& s) {
    if (!HuWaiLayer::m_Instance || !GuideLayer::m_Instance) return false;
    HuWaiLayer::m_Instance->showGuide1();
    s.driver->advance(0.5);
    // Naming the guide narrows the check to it. Without this the list of roots would be empty, and
    // the top screen and the other overlays would be checked too.
    s.check(GuideLayer::m_Instance);
    return true;
});
WOOF_LAYOUT_CASE(TutorialHandAtTheTasks, [](LayoutStage& s) {
    if (!HuWaiLayer::m_Instance || !GuideLayer::m_Instance) return false;
    // Does not depend on the gift case: reset() has hidden the guide in between, so the hand is
    // placed from scratch.
    HuWaiLayer::m_Instance->showGuide2();
    s.driver->advance(0.5);
    s.check(GuideLayer::m_Instance);
    return true;
});

WOOF_LAYOUT_CASE(FoodShop, [](LayoutStage& s) {
    stock(s);
    // create() can go straight in, because dialog() answers false for a null node.
    return s.dialog(GetFoodDialog::create());
});
WOOF_LAYOUT_CASE(GoldExchange, [](LayoutStage& s) { return s.dialog(GetGoldDialog::create()); });
WOOF_LAYOUT_CASE(UnlockOffer, [](LayoutStage& s) {
    auto* offer = GetUnLockItemDialog::create();
    if (!s.dialog(offer)) return false;
    // Filled in after it is shown; dialog() has already turned away a null offer. The check runs
    // later still, so it measures this content. back() needs at least one food in the shop.
    offer->initDialog(
        150, [] {}, s.shop()->getFoodList().back().IconImage);
    return true;
});
WOOF_LAYOUT_CASE(Reward, [](LayoutStage& s) {
    auto* reward = ItemTipDialog::create();
    // Unlike the offer above, the reward is filled before it is shown, so null has to be caught
    // here and not in dialog().
    if (!reward) return false;
    reward->initLayer(
        {{"icon_gold.png", 13, false}, {"icon_gem.png", 2, false}, {"icon_gold.png", 3, true}});
    return s.dialog(reward);
});
WOOF_LAYOUT_CASE(LevelUp, [](LayoutStage& s) { return s.dialog(LeveUnLockDialog::create()); });
WOOF_LAYOUT_CASE(Notice, [](LayoutStage& s) {
    auto* notice = NormalTipDialog::create();
    if (!s.dialog(notice)) return false;
    // The message is set on the open dialog, and the test runs a little more time before it
    // measures.
    notice->resetMsg(4);
    return true;
});
WOOF_LAYOUT_CASE(ComingSoon, [](LayoutStage& s) { return s.dialog(ComingSoonDialog::create()); });
WOOF_LAYOUT_CASE(DailyCheckIn,
                 [](LayoutStage& s) { return s.dialog(ScreenLinks::CreateDailyCheckInDialog()); });
WOOF_LAYOUT_CASE(DailyTasks,
                 [](LayoutStage& s) { return s.dialog(ScreenLinks::CreateDailyTaskDialog()); });
WOOF_LAYOUT_CASE(Settings,
                 [](LayoutStage& s) { return s.dialog(ScreenLinks::CreateSettingDialog()); });
WOOF_LAYOUT_CASE(PlayerInfo,
                 [](LayoutStage& s) { return s.dialog(ScreenLinks::CreateInfoDialog()); });
// The two gift dialogs show their buttons once their entrance has played.
WOOF_LAYOUT_CASE(VideoGift, [](LayoutStage& s) {
    // The longer settle replaces the default 0.8 seconds; measured earlier, the buttons would not
    // be on show yet.
    return s.dialog(ScreenLinks::CreateVideoGiftDialog(), 2.5);
});
WOOF_LAYOUT_CASE(Rate,
                 [](LayoutStage& s) { return s.dialog(ScreenLinks::CreateRateDialog(), 2.5); });

// Last: the title replaces the home screens.
WOOF_LAYOUT_CASE(Title, [](LayoutStage& s) {
    LoginLayer* title = LoginLayer::create();
    if (!title) return false;
    // reset() only pops nodes above the bottom one, so it could not bring the hub back after this;
    // a hub case run later on the same game would fail.
    PZGameManager::getInstance()->ReplaceSceneNode(title);
    s.driver->advance(3.0);  // the logo has dropped in
    return true;
});
