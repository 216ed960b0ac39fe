// The dining room end to end: feeding by dragging onto the dog's mouth, drops that
// use nothing, the paged list with its cart slots, and the food shop's purchases
// with the gold exchange and the unlock offer.
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "game/dialogs/GetFoodDialog.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dialogs/LeveUnLockDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZFormNode.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/HuWaiLayer.h"
#include "rooms_test_support.h"

namespace {

class DiningRoomTest : public RoomsTest {
  protected:
    void SetUp() override {
        bootToHub();
        game()->stopTimer();  // no decay while we count
        for (size_t i = 0; i < shop()->getFoodList().size(); ++i) setCount(int(i), 0);
    }

    CanTingLayer* open() { return openRoom<CanTingLayer>(); }

    engine::Widget* slot(CanTingLayer* room, int s) { return room->getListView()->getItem(s); }
    engine::Vec2 mouth(CanTingLayer* room) {
        const engine::Rect& r = room->getDropRect();
        return {r.midX(), r.midY()};
    }
    // The buy button of pack i in the gold exchange.
    static engine::Node* packButton(engine::Node* node, int i) {
        if (!node) return nullptr;
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == "@Button_Get" && child->getTag() == i) return child;
            if (engine::Node* found = packButton(child, i)) return found;
        }
        return nullptr;
    }
    // The open dialog of that kind on the overlay node.
    template <class T>
    T* topDialog() {
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(node)) return dialog;
        return nullptr;
    }
};

TEST_F(DiningRoomTest, FeedingByDragRaisesHungerByTheFoodsValueAndUsesOne) {
    struct Case {
        int food;
        const char* animation;
    };
    // Kibble is a food, milk a drink.
    for (Case c : {Case{0, "chi01"}, Case{1, "heyinliao"}}) {
        SCOPED_TRACE(c.food);
        setCount(c.food, 2);
        game()->alterHungerValue(-game()->getHungerValue() + 10);
        CanTingLayer* room = open();
        ASSERT_NE(room, nullptr);
        int before = game()->getHungerValue();
        int value = shop()->getFoodList()[c.food].EffectValue;

        driver->dragBetween(centre(slot(room, 0)), mouth(room), 0.4);
        EXPECT_EQ(DogSpine::getInstance()->getAniName(), c.animation);
        driver->advance(0.5);
        EXPECT_EQ(game()->getHungerValue(), before + value);
        EXPECT_EQ(shop()->getFoodList()[c.food].Count, 1);
        EXPECT_FALSE(room->getFormNode()->findControlByName("@Image_Food")->isVisible());
        setCount(c.food, 0);
    }
}

// Every drop that lands is eaten once, however quickly the next drag starts: a new
// drag within the eating's 0.3 s used to cancel the meal before it, so two drops
// used one food and raised hunger once, though the dog ate twice.
TEST_F(DiningRoomTest, EveryDropIsEatenEvenWhenTheNextDragStartsAtOnce) {
    setCount(0, 5);
    game()->alterHungerValue(-game()->getHungerValue() + 5);
    CanTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    const int value = shop()->getFoodList()[0].EffectValue;
    const int before = game()->getHungerValue();
    ASSERT_GE(game()->getMaxHunger() - before, 3 * value) << "room for three meals";
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (int meal = 0; meal < 3; ++meal) {
        // Press, move onto the mouth, let go: then at once the next finger comes down.
        engine::Vec2 from = centre(slot(room, 0)), to = mouth(room);
        dispatcher->dispatchTouchBegan(0, from);
        driver->frames(1);
        for (int i = 1; i <= 6; ++i) {
            dispatcher->dispatchTouchMoved(0, engine::Vec2::lerp(from, to, float(i) / 6));
            driver->frames(1);
        }
        dispatcher->dispatchTouchEnded(0, to);
        driver->frames(2);  // well inside the 0.3 s of eating
    }
    driver->advance(1.0);
    EXPECT_EQ(shop()->getFoodList()[0].Count, 2) << "three drops, three foods";
    EXPECT_EQ(game()->getHungerValue(), before + 3 * value);
    EXPECT_FALSE(room->getFormNode()->findControlByName("@Image_Food")->isVisible());
}

// A meal that fills the level: the dog eats in plain sight first, the level-up
// celebration comes after.
TEST_F(DiningRoomTest, TheLevelUpWaitsForTheMealToBeSeen) {
    setCount(0, 2);
    game()->alterHungerValue(-game()->getHungerValue());
    game()->alterExperienceValue(game()->getMaxExperience() - game()->getExperienceValue() - 1);
    int level = game()->getLevel();
    CanTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    driver->dragBetween(centre(slot(room, 0)), mouth(room), 0.3);
    driver->advance(0.5);
    ASSERT_EQ(game()->getLevel(), level + 1) << "the meal filled the level";
    EXPECT_EQ(topDialog<LeveUnLockDialog>(), nullptr) << "the celebration hid the eating";
    EXPECT_EQ(DogSpine::getInstance()->getAniName(), "chi01");
    driver->advance(HuWaiLayer::kCelebrationDelay);
    EXPECT_NE(topDialog<LeveUnLockDialog>(), nullptr);
}

TEST_F(DiningRoomTest, ADropOutsideTheMouthOrOnTheSlotUsesNothing) {
    setCount(0, 3);
    game()->alterHungerValue(-50);
    CanTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    int hunger = game()->getHungerValue();

    driver->dragBetween(centre(slot(room, 0)), engine::Vec2(600, 820), 0.4);  // on the wall
    driver->advance(0.5);
    EXPECT_EQ(shop()->getFoodList()[0].Count, 3);
    EXPECT_EQ(game()->getHungerValue(), hunger);
    EXPECT_FALSE(room->isDragging());
    EXPECT_EQ(DogSpine::getInstance()->getAniName(), DogSpine::getInstance()->getDefaultAniName());

    driver->tapAt(centre(slot(room, 0)));  // picked up and put back
    driver->advance(0.5);
    EXPECT_EQ(shop()->getFoodList()[0].Count, 3);
    EXPECT_EQ(game()->getHungerValue(), hunger);
}

TEST_F(DiningRoomTest, FeedingTwiceInOneVisitAdvancesTheFeedTaskOnce) {
    setCount(0, 5);
    game()->alterHungerValue(-90);
    int before = taskProgress("Feed");
    CanTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    for (int i = 0; i < 2; ++i) {
        driver->dragBetween(centre(slot(room, 0)), mouth(room), 0.3);
        driver->advance(0.5);
    }
    EXPECT_EQ(shop()->getFoodList()[0].Count, 3);
    EXPECT_EQ(taskProgress("Feed") - before, taskIsToday("Feed") ? 1 : 0);

    room = open();  // a new visit counts again
    driver->dragBetween(centre(slot(room, 0)), mouth(room), 0.3);
    driver->advance(0.5);
    EXPECT_EQ(taskProgress("Feed") - before, taskIsToday("Feed") ? 2 : 0);
}

TEST_F(DiningRoomTest, TheListAlwaysEndsInCartSlotsAndPagesByThree) {
    CanTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    auto* form = room->getFormNode();
    EXPECT_EQ(room->getPageCount(), 1);
    EXPECT_EQ(room->getListView()->getItemCount(), 3u);
    EXPECT_FALSE(form->findControlByName("@Button_Left")->isVisible());
    EXPECT_FALSE(form->findControlByName("@Button_Right")->isVisible());

    for (int i : {0, 1, 2}) setCount(i, 1);  // each change reaches the open room
    EXPECT_EQ(room->getPageCount(), 2);
    EXPECT_EQ(room->getListView()->getItemCount(), 6u);
    EXPECT_TRUE(form->findControlByName("@Button_Right")->isVisible());
    ASSERT_TRUE(driver->tap("@Button_Right"));
    driver->advance(0.5);
    EXPECT_EQ(room->getPage(), 1);
    EXPECT_TRUE(form->findControlByName("@Button_Left")->isVisible());
    EXPECT_FALSE(form->findControlByName("@Button_Right")->isVisible());

    // Feeding away the last of one food shrinks the list and keeps the page in range.
    setCount(2, 0);
    EXPECT_EQ(room->getPageCount(), 1);
    EXPECT_EQ(room->getPage(), 0);
    EXPECT_FALSE(form->findControlByName("@Button_Left")->isVisible());
}

TEST_F(DiningRoomTest, BuyingFoodWithTooLittleGoldOffersTheGoldExchange) {
    setGold(3);
    CanTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    driver->tapAt(centre(slot(room, 0)));  // the cart
    driver->advance(0.5);
    GetFoodDialog* shopDialog = topDialog<GetFoodDialog>();
    ASSERT_NE(shopDialog, nullptr);
    ASSERT_EQ(shopDialog->getCells().size(), shop()->getFoodList().size());

    driver->tapAt(centre(shopDialog->getCells().at(0)));  // kibble costs more than 3
    driver->advance(0.5);
    EXPECT_EQ(shop()->getFoodList()[0].Count, 0);
    EXPECT_EQ(game()->getGold(), 3);
    EXPECT_NE(topDialog<GetGoldDialog>(), nullptr) << "the gold exchange opens over the shop";
    EXPECT_TRUE(driver->isShown("@Panel_AllItems"));

    // With gems the first pack pays its gold and a fifth more.
    setStone(100);
    const GoldItem pack = shop()->getGoldList()[0];
    engine::Node* firstPack = packButton(topDialog<GetGoldDialog>(), 0);
    ASSERT_NE(firstPack, nullptr);
    driver->tapAt(centre(firstPack));
    driver->advance(0.5);
    EXPECT_EQ(game()->getGold(), 3 + pack.GoldValue + pack.GoldValue / 5);
    EXPECT_EQ(game()->getStone(), 100 - pack.NeedStone);
}

TEST_F(DiningRoomTest, TheShopBuysAffordableFoodAndOffersLockedFoodForGems) {
    setGold(500);
    setStone(0);
    CanTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    driver->tapAt(centre(slot(room, 0)));
    driver->advance(0.5);
    GetFoodDialog* shopDialog = topDialog<GetFoodDialog>();
    ASSERT_NE(shopDialog, nullptr);

    driver->tapAt(centre(shopDialog->getCells().at(0)));
    driver->advance(0.3);
    EXPECT_EQ(shop()->getFoodList()[0].Count, 1);
    EXPECT_TRUE(shopDialog->getCells().at(0)->getChildByName("Panel_Count")->isVisible());
    EXPECT_EQ(room->getListView()->getItemCount(), 3u) << "the room's list follows the purchase";

    // A food above the player's level: the unlock offer at one gem per ten gold.
    int locked = -1;
    for (size_t i = 0; i < shop()->getFoodList().size(); ++i)
        if (shop()->getFoodList()[i].Level_limit > game()->getLevel()) {
            locked = int(i);
            break;
        }
    ASSERT_GE(locked, 0);
    driver->tapAt(centre(shopDialog->getCells().at(locked)));
    driver->advance(0.5);
    GetUnLockItemDialog* offer = topDialog<GetUnLockItemDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getStonePrice(), (shop()->getFoodList()[locked].CoinValue + 9) / 10);
    // The offer shows what it unlocks.
    EXPECT_EQ(offer->getItemIcon(), shop()->getFoodList()[locked].IconImage);
    EXPECT_TRUE(offer->getFormNode()->findControlByName("@Image_Item")->isVisible());

    ASSERT_TRUE(driver->tap("@Button_Yes"));  // no gems: a notice says so, the offer stays
    driver->advance(0.5);
    EXPECT_EQ(shop()->getFoodList()[locked].Count, 0);
    EXPECT_NE(topDialog<GetUnLockItemDialog>(), nullptr);
    ASSERT_NE(topDialog<NormalTipDialog>(), nullptr);
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);

    setStone(offer->getStonePrice());
    ASSERT_TRUE(driver->tap("@Button_Yes"));
    driver->advance(0.6);
    EXPECT_EQ(shop()->getFoodList()[locked].Count, 1);
    EXPECT_EQ(game()->getStone(), 0);
    EXPECT_EQ(topDialog<GetUnLockItemDialog>(), nullptr);
}

}  // namespace
