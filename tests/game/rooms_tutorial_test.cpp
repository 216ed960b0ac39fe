// A new player's first minutes: the game opens the living room with the tutorial, a
// friendly line says what to do and a hand then points at the dog, the dog then asks
// for food, the bubble leads to the dining room, a line and a hand show the drag onto
// the dog's mouth, and after the burp the dog asks for the toilet.
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ListView.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/tables/PZDataData.h"
#include "rooms_test_support.h"

namespace {

class RoomsTutorialTest : public RoomsTest {};

TEST_F(RoomsTutorialTest, ANewPlayerIsLedFromTheLivingRoomToFeedingTheDog) {
    bootToHub();
    ASSERT_TRUE(game()->getIsNeedGuide());
    KeTingLayer* living = topScreen<KeTingLayer>();
    ASSERT_NE(living, nullptr) << "a new player starts in the living room";

    // "Tap your puppy", then a hand taps at the dog.
    readGuideLine("KeTing", 1);
    ASSERT_TRUE(waitFor("@Image_Hand", 3.0));
    EXPECT_TRUE(driver->isShown("@Panel_DuiHuanBlack"));
    engine::Vec2 dogHead =
        DogSpine::getInstance()->getDogNode()->convertToWorldSpace(engine::Vec2(0, 360));
    EXPECT_NEAR(handPoint().x, dogHead.x, 1.0f);
    EXPECT_NEAR(handPoint().y, dogHead.y, 1.0f);
    driver->tapAt(handPoint());

    // The dog then wants food: the bubble with its hand; the bubble leads to the dining room.
    ASSERT_TRUE(waitFor("@Panel_Need", 4.0)) << "no food bubble after the tap on the dog";
    EXPECT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedFood);
    ASSERT_TRUE(driver->tap("@Panel_Need")) << driver->lastError();
    driver->advance(0.5);
    CanTingLayer* dining = topScreen<CanTingLayer>();
    ASSERT_NE(dining, nullptr) << "the food bubble opens the dining room";
    EXPECT_EQ(game()->getLastScene(), GameScene_CanTing);

    // "Drag some food", then a hand shows the drag from the first slot to the dog's
    // mouth; the first bowl is given.
    EXPECT_LE(game()->getHungerPercent(), 25) << "the puppy said to be hungry shows it";
    readGuideLine("CanTing", 1);
    ASSERT_TRUE(waitFor("@Image_Hand", 2.0));
    ASSERT_GT(shop()->getFoodList()[0].Count, 0);
    int food = shop()->getFoodList()[0].Count;
    engine::Widget* first = dining->getListView()->getItem(0);
    const engine::Rect& mouth = dining->getDropRect();
    driver->dragBetween(centre(first) - engine::Vec2(0, 20), {mouth.midX(), mouth.midY()}, 0.5);
    driver->advance(0.5);
    EXPECT_EQ(shop()->getFoodList()[0].Count, food - 1);
    EXPECT_EQ(game()->getHungerValue(), game()->getMaxHunger()) << "the tutorial fills the dog up";
    EXPECT_EQ(game()->getHygieneValue(), game()->getMaxHygiene() / 5);

    // After eating and the burp, the dog asks for the toilet.
    ASSERT_TRUE(waitFor("@Panel_Need", 10.0)) << "no toilet bubble after the meal";
    EXPECT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedToilet);
    EXPECT_TRUE(driver->isShown("@Image_Hand"));
}

TEST_F(RoomsTutorialTest, ALineReadStaysReadWhenTheDogsWaveRestartsTheStep) {
    bootToHub();
    ASSERT_TRUE(game()->getIsNeedGuide());
    // Read at once; the dog's first wave comes later, and its end starts the step again.
    readGuideLine("KeTing", 1);
    ASSERT_TRUE(waitFor("@Image_Hand", 1.0));
    driver->advance(6.0);
    EXPECT_FALSE(driver->isShown("@Panel_Text")) << "a line already read came back";
    EXPECT_TRUE(driver->isShown("@Image_Hand"));
}

TEST_F(RoomsTutorialTest, TheToyStepLeadsFromTheMouseToTheDuckGameAndThenToTheHospital) {
    bootToHub();
    ASSERT_TRUE(game()->getIsNeedGuide());
    // The bedroom's tutorial step asks for a toy next: the living room opens on it.
    game()->setIsNeedGuideToy(true);
    shop()->alertToyItemAt(0, 1 - shop()->getToyList()[0].Count);
    KeTingLayer* living = openRoom<KeTingLayer>(true);
    ASSERT_NE(living, nullptr);
    readGuideLine("KeTing", 2);
    driver->advance(0.2);
    engine::Widget* mouse = living->getListView()->getItem(0);
    ASSERT_TRUE(driver->isShown("@Image_Hand"));
    EXPECT_NEAR(handPoint().x, centre(mouse).x, 1.0f);
    EXPECT_NEAR(handPoint().y, centre(mouse).y, 1.0f);
    driver->tapAt(handPoint());
    driver->frames(2);
    EXPECT_EQ(shop()->getToyList()[0].Count, 0);

    // When the mouse has gone, the dog asks for the duck game.
    ASSERT_TRUE(waitFor("@Panel_Need", 5.0));
    EXPECT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedDuckShooting);
    EXPECT_FALSE(game()->getIsNeedGuideToy());

    // Back from the minigames, the dog is hurt and asks for medicine.
    PZNotificationCenter::getInstance()->postNotification("exit_from_smallgame");
    driver->advance(1.5);
    EXPECT_EQ(game()->getHealthyValue(), game()->getMaxHealthy() * 80 / 100);
    DogSpine* dog = DogSpine::getInstance();
    EXPECT_TRUE(dog->isCiVisible(1));
    EXPECT_TRUE(dog->isShangBaVisible(1));
    EXPECT_TRUE(dog->isShangKouVisible(1));
    EXPECT_FALSE(dog->isCiVisible(2));
    EXPECT_EQ(dog->getDefaultAniName(), "ganou");
    ASSERT_TRUE(driver->isShown("@Panel_Need"));
    EXPECT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedMedicine);
    const auto& wounds = game()->getDataData()->getWoundList();
    for (size_t row = 0; row < wounds.size(); ++row) EXPECT_EQ(wounds[row].Visible, row < 3) << row;
}

}  // namespace
