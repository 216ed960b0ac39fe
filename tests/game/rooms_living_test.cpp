// The living room end to end: each toy's scene raises mood and uses one toy, a toy
// tapped while a scene runs uses nothing, the dark room hides and restores the dog's
// marks, and toys are bought or unlocked from the panel.
#include "engine/ui/ListView.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/frame/PZFormNode.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/tables/PZDataData.h"
#include "rooms_test_support.h"

namespace {

// Fixture for the living room. SetUp boots to the hub, stops the game's timer, empties the toy
// shelf and sets mood low, so a test gives out only the toys it needs and every change in count or
// mood comes from its own taps. Toys are addressed by their index in the shop's list, which is
// also the tag of their tile; their Type is a separate number.
class LivingRoomTest : public RoomsTest {
  protected:
    void SetUp() override {
        bootToHub();
        game()->stopTimer();
        for (size_t i = 0; i < shop()->getToyList().size(); ++i) setToyCount(int(i), 0);
        // The call takes a change: with mood at 60 it gets -60 + 5 = -55. At 5 there is room for a
        // toy's gain below the maximum.
        game()->alterMoodValue(-game()->getMoodValue() + 5);
    }

    KeTingLayer* open() { return openRoom<KeTingLayer>(); }
    engine::Widget* tile(KeTingLayer* room, int toy) {
        // Found by tag and not by place in the list, so the order of the tiles does not matter.
        // The result is null when no tile has the tag.
        for (engine::Widget* t : room->getListView()->getItems())
            if (t->getTag() == toy) return t;
        return nullptr;
    }
    void tapToy(KeTingLayer* room, int toy) {
        engine::Widget* t = tile(room, toy);
        ASSERT_NE(t, nullptr);
        // Five toys spread over 0 to 100 percent: toy 0 gives 0, toy 2 gives 50 and toy 4 gives
        // 100. A sixth toy would need another divisor.
        room->getListView()->jumpToPercentVertical(toy * 100.0f / 4);  // bring it into view
        // The tile's centre is read only after the list has had frames to move it. Read earlier,
        // the tap could land where the tile used to be.
        driver->frames(2);
        driver->tapAt(centre(t));
    }
    // Waits (up to `seconds`) until the room takes a new toy again.
    bool waitUntilFree(KeTingLayer* room, double seconds) {
        // Asks every tenth of a second, so it returns soon after the scene ends. The question
        // after the loop covers the last step, which would otherwise go unseen.
        for (double t = 0; t < seconds; t += 0.1) {
            if (room->canNewAction()) return true;
            driver->advance(0.1);
        }
        return room->canNewAction();
    }
    template <class T>
    T* topDialog() {
        // Returns the first direct child of the top node that has the type, or null.
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(node)) return dialog;
        return nullptr;
    }
};

TEST_F(LivingRoomTest, EachToyRaisesMoodByItsValueOnceUsed) {
    struct Case {
        int type;
        const char* stage;     // where its scene plays ("" for none)
        const char* dogFirst;  // what the dog plays at once ("" when it waits)
    };
    const Case cases[] = {
        {KeTingLayer::kToyMouse, "@Panel_Ani", "jingxia02"},
        {KeTingLayer::kToyGhost, "@Panel_Ani_1", "jingxia03"},
        {KeTingLayer::kToyFirecracker, "@Panel_Ani_1", ""},
        {KeTingLayer::kToyLightBulb, "", "close_light"},
        {KeTingLayer::kToyDance, "", "tiaowu01"},
    };
    KeTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        int toy = -1;
        // Turns the scene's type into the toy's index in the shop, which setToyCount and the tile
        // need.
        for (size_t i = 0; i < shop()->getToyList().size(); ++i)
            if (shop()->getToyList()[i].Type == c.type) toy = int(i);
        ASSERT_GE(toy, 0);
        setToyCount(toy, 2);
        // Mood goes back to 5 for every toy, or the gains of five rounds could add up to the
        // maximum and cut one short.
        game()->alterMoodValue(-game()->getMoodValue() + 5);
        int before = game()->getMoodValue();

        tapToy(room, toy);
        driver->frames(2);
        // Mood and count change as soon as the toy is tapped, while its scene has only begun.
        EXPECT_EQ(game()->getMoodValue(), before + shop()->getToyList()[toy].EffectValue);
        EXPECT_EQ(shop()->getToyList()[toy].Count, 1);
        if (*c.dogFirst) {
            EXPECT_EQ(DogSpine::getInstance()->getAniName(), c.dogFirst);
        }
        // A toy with a stage puts exactly one node on it and blocks the room until its scene is
        // over.
        if (*c.stage) {
            EXPECT_EQ(room->getFormNode()->findControlByName(c.stage)->getChildrenCount(), 1u);
            EXPECT_FALSE(room->canNewAction());
        }
        if (c.type == KeTingLayer::kToyFirecracker) {
            // The dog does not react to the firecracker at once, so its animation is looked at
            // nearly two seconds later.
            driver->advance(1.9);
            EXPECT_EQ(DogSpine::getInstance()->getAniName(), "jingxia01");
        }
        if (c.type == KeTingLayer::kToyLightBulb) {
            EXPECT_TRUE(room->isDark());
            EXPECT_FALSE(CommonUILayer::m_Instance->isVisible());
        }
        ASSERT_TRUE(waitUntilFree(room, 6.0)) << "the scene never ended";
        // Checked for all toys, though it matters most after the light bulb, which hides the
        // status bar for as long as the room is dark.
        EXPECT_TRUE(CommonUILayer::m_Instance->isVisible());
    }
}

TEST_F(LivingRoomTest, AToyTappedWhileTheMouseRunsUsesNothing) {
    setToyCount(0, 2);
    setToyCount(1, 2);
    KeTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    tapToy(room, 0);
    driver->advance(0.3);
    // Read after the first toy has given its gain, so any further change could only come from the
    // second.
    int mood = game()->getMoodValue();
    tapToy(room, 1);
    driver->advance(0.1);
    EXPECT_EQ(shop()->getToyList()[1].Count, 2);
    EXPECT_EQ(game()->getMoodValue(), mood);
    // The second toy must not put its scene on this stage either, as a scene there could start
    // without using up a toy.
    EXPECT_EQ(room->getFormNode()->findControlByName("@Panel_Ani_1")->getChildrenCount(), 0u);
}

TEST_F(LivingRoomTest, TheDarkRoomHidesEveryMarkAndRestoresExactlyThoseShown) {
    int bulb = -1;
    for (size_t i = 0; i < shop()->getToyList().size(); ++i)
        if (shop()->getToyList()[i].Type == KeTingLayer::kToyLightBulb) bulb = int(i);
    ASSERT_GE(bulb, 0);
    setToyCount(bulb, 1);
    KeTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    DogSpine* dog = DogSpine::getInstance();
    // Thorn 1 and scar 3 through the wound table, as the hub keeps them; dirt spot 2.
    PZDataData* data = game()->getDataData();
    const auto& wounds = data->getWoundList();
    // Writes every row and not just the two wanted ones, so marks left from the boot are cleared
    // as well.
    for (size_t row = 0; row < wounds.size(); ++row)
        data->alertWoundItemAt(int(row),
                               (wounds[row].Group == 1 && wounds[row].PosInGroup == 1) ||
                                   (wounds[row].Group == 2 && wounds[row].PosInGroup == 3));
    game()->alterHealthyValue(game()->getMaxHealthy());
    dog->updateHospitalItem();
    // Dirt spots are set on the dog directly, while the thorn and the scar come from the wound
    // table. The dark has to restore both sorts.
    for (int n = 1; n <= 5; ++n) dog->setWuGouVisible(n, n == 2);
    ASSERT_TRUE(dog->isCiVisible(1));
    ASSERT_TRUE(dog->isShangBaVisible(3));

    tapToy(room, bulb);
    driver->advance(0.5);
    ASSERT_TRUE(room->isDark());
    // Updates of the dog's marks are held back in the dark and must be allowed again afterwards.
    EXPECT_FALSE(dog->getCanUpdateItem());
    EXPECT_FALSE(dog->isCiVisible(1));
    EXPECT_FALSE(dog->isShangBaVisible(3));
    EXPECT_FALSE(dog->isWuGouVisible(2));

    // Half a second of the dark has already passed, so waiting its full length again runs safely
    // beyond the end.
    driver->advance(KeTingLayer::kDarkSeconds);
    EXPECT_FALSE(room->isDark());
    EXPECT_TRUE(dog->getCanUpdateItem());
    // Goes through each slot, because showing every mark again would pass a check of just the two
    // that were visible.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(dog->isCiVisible(n), n == 1) << n;
        EXPECT_EQ(dog->isShangBaVisible(n), n == 3) << n;
    }
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(dog->isWuGouVisible(n), n == 2) << n;
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(dog->isShangKouVisible(n)) << n;
}

TEST_F(LivingRoomTest, TheToysTaskAdvancesOncePerVisitAndTheDanceCanRepeat) {
    int dance = -1;
    for (size_t i = 0; i < shop()->getToyList().size(); ++i)
        if (shop()->getToyList()[i].Type == KeTingLayer::kToyDance) dance = int(i);
    ASSERT_GE(dance, 0);
    setToyCount(dance, 3);
    int before = taskProgress("Toys");
    KeTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    tapToy(room, dance);
    driver->advance(0.2);
    tapToy(room, dance);  // the dance blocks nothing
    driver->advance(0.2);
    EXPECT_EQ(shop()->getToyList()[dance].Count, 1);
    // The task advances by 1 for two dances in one visit. On a day when it is not in the list, it
    // must not move at all.
    EXPECT_EQ(taskProgress("Toys") - before, taskIsToday("Toys") ? 1 : 0);
}

TEST_F(LivingRoomTest, UnownedToysAreBoughtUnlockedOrOfferTheGoldExchange) {
    setGold(0);
    setStone(0);
    KeTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    // The mouse is within reach at level 1: without gold the exchange opens.
    ASSERT_LE(shop()->getToyList()[0].Level_limit, game()->getLevel());
    EXPECT_TRUE(tile(room, 0)->getChildByName("Panel_Coin")->isVisible());
    EXPECT_FALSE(tile(room, 0)->getChildByName("Panel_Count")->isVisible());
    tapToy(room, 0);
    driver->advance(0.5);
    EXPECT_NE(topDialog<GetGoldDialog>(), nullptr);
    EXPECT_EQ(shop()->getToyList()[0].Count, 0);
    topDialog<GetGoldDialog>()->removeFromParent();

    // Exactly the price of one purchase, so the tap must give three toys and leave no gold.
    setGold(shop()->getToyList()[0].CoinValue);
    tapToy(room, 0);
    driver->advance(0.2);
    EXPECT_EQ(shop()->getToyList()[0].Count, 3);
    EXPECT_EQ(game()->getGold(), 0);
    EXPECT_TRUE(tile(room, 0)->getChildByName("Panel_Count")->isVisible());
    EXPECT_FALSE(tile(room, 0)->getChildByName("Panel_Coin")->isVisible());

    // The dance music is above level 1: locked, and the offer grants three.
    int last = int(shop()->getToyList().size()) - 1;
    ASSERT_GT(shop()->getToyList()[last].Level_limit, game()->getLevel());
    EXPECT_TRUE(tile(room, last)->getChildByName("Panel_Lock")->isVisible());
    tapToy(room, last);
    driver->advance(0.5);
    GetUnLockItemDialog* offer = topDialog<GetUnLockItemDialog>();
    ASSERT_NE(offer, nullptr);
    // The offer opened while the player had no gems. They are set to its price only now, so that
    // accepting it must leave 0.
    setStone(offer->getStonePrice());
    ASSERT_TRUE(driver->tap("@Button_Yes"));
    driver->advance(0.6);
    EXPECT_EQ(shop()->getToyList()[last].Count, 3);
    EXPECT_EQ(game()->getStone(), 0);
}

TEST_F(LivingRoomTest, LeavingWhileTheRoomIsDarkBringsTheStatusBarAndMarksBack) {
    int bulb = -1;
    for (size_t i = 0; i < shop()->getToyList().size(); ++i)
        if (shop()->getToyList()[i].Type == KeTingLayer::kToyLightBulb) bulb = int(i);
    ASSERT_GE(bulb, 0);
    setToyCount(bulb, 1);
    KeTingLayer* room = open();
    ASSERT_NE(room, nullptr);
    DogSpine::getInstance()->setCiVisible(2, true);
    tapToy(room, bulb);
    driver->advance(0.5);
    ASSERT_TRUE(room->isDark());
    // The status bar is hidden in the dark; a room can still be taken down (as the
    // guide's bubbles and the task dialog do).
    PZGameManager::getInstance()->PopSceneNode();
    driver->advance(0.5);
    EXPECT_EQ(PZGameManager::getInstance()->getNodeList().size(), 1u) << "back on the hub";
    EXPECT_TRUE(CommonUILayer::m_Instance->isVisible());
    EXPECT_TRUE(DogSpine::getInstance()->getCanUpdateItem());
    // Runs past the moment when the light would have come back. A timer that outlived the room
    // would fire here.
    driver->advance(KeTingLayer::kDarkSeconds);  // the room's timer went with it
    EXPECT_TRUE(CommonUILayer::m_Instance->isVisible());
}

}  // namespace
