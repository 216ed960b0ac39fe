// An unfinished tutorial starts again at every launch; its rewards are paid once.
// (A player relaunching the game used to get the staged first meal, and the
// experience of filling the puppy up, every time.)
#include <string>
#include <vector>

#include "engine/ui/ListView.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/KeTingLayer.h"
#include "rooms_test_support.h"
#include "support/ScratchFolder.h"

namespace {

class TutorialRewardsTest : public RoomsTest {
  protected:
    template <class T>
    T* topScreen() {
        const auto& list = PZGameManager::getInstance()->getNodeList();
        return list.empty() ? nullptr : dynamic_cast<T*>(list.back());
    }
    engine::Vec2 handPoint() {
        engine::Widget* window = driver->find("@Panel_Touch");
        return window ? centre(window) : engine::Vec2(-1, -1);
    }
    void readLine() {
        ASSERT_TRUE(waitFor("@Button_Next", 3.0)) << "no line shown";
        ASSERT_TRUE(driver->tap("@Button_Next"));
        driver->frames(2);
    }
    // From the living room's first step to the dining room, as a new player goes.
    CanTingLayer* walkToTheDiningRoom() {
        readLine();
        if (!waitFor("@Image_Hand", 3.0)) return nullptr;
        driver->tapAt(handPoint());
        if (!waitFor("@Panel_Need", 4.0)) return nullptr;
        driver->tap("@Panel_Need");
        driver->advance(0.5);
        return topScreen<CanTingLayer>();
    }
    // Feeds the first food the way the tutorial's hand shows.
    void feed(CanTingLayer* dining) {
        readLine();
        ASSERT_TRUE(waitFor("@Image_Hand", 2.0));
        engine::Widget* first = dining->getListView()->getItem(0);
        ASSERT_NE(first, nullptr);
        const engine::Rect& mouth = dining->getDropRect();
        driver->dragBetween(centre(first) - engine::Vec2(0, 20), {mouth.midX(), mouth.midY()}, 0.5);
        driver->advance(0.6);
    }
    // Experience counted over levels, with the game's level table.
    long totalExperience() {
        long total = game()->getExperienceValue();
        LevelInfoItem row;
        for (int level = 1; level < game()->getLevel(); ++level) {
            game()->getDataData()->getLevelInfoData(level, row);
            total += row.MaxExperience;
        }
        return total;
    }
};

}  // namespace

TEST_F(TutorialRewardsTest, TheStagedFirstMealIsPaidOnceAcrossLaunches) {
    ScratchFolder data("tutorial_relaunch");
    desktop::GameDriverOptions options;
    options.writablePath = data.slashed();

    // First launch: the puppy is made hungry and the first meal fills it up.
    bootToHub(options);
    game()->stopTimer();
    ASSERT_TRUE(game()->getIsNeedGuide());
    CanTingLayer* dining = walkToTheDiningRoom();
    ASSERT_NE(dining, nullptr);
    EXPECT_LE(game()->getHungerPercent(), 25);
    long before = totalExperience();
    feed(dining);
    ASSERT_EQ(game()->getHungerValue(), game()->getMaxHunger());
    long firstMeal = totalExperience() - before;
    EXPECT_GE(firstMeal, game()->getMaxHunger() / 2) << "the first meal pays";
    ASSERT_TRUE(game()->getIsNeedGuide()) << "the tutorial is not finished";

    // The player leaves before the tutorial ends, and comes back: the tutorial goes on
    // from the toilet, and the meal is neither staged nor paid again.
    const long afterMeal = totalExperience();
    driver.reset();
    bootToHub(options);
    game()->stopTimer();
    ASSERT_TRUE(game()->getIsNeedGuide());
    driver->advance(1.0);
    EXPECT_EQ(game()->getGuideStep(), TutorialStep_Toilet);
    EXPECT_EQ(topScreen<CanTingLayer>(), nullptr) << "the tutorial does not lead to a second meal";
    EXPECT_GT(game()->getHungerPercent(), 25) << "the puppy is not made hungry again";
    EXPECT_EQ(totalExperience(), afterMeal) << "the first meal is not paid twice";
    EXPECT_TRUE(game()->hasTakenTutorialReward("CanTing.meal"));
}

// Back on the hub, the tutorial points at the gift; a tutorial started again after
// the gift was paid finds it counting down (it takes no taps then), and goes on to
// the next step instead of waiting for a tap that cannot come.
TEST_F(TutorialRewardsTest, TheHubSkipsAGiftAlreadyPaid) {
    bootToHub();
    game()->stopTimer();
    ASSERT_TRUE(game()->getIsNeedGuide());
    ASSERT_NE(HuWaiLayer::m_Instance, nullptr);
    PZConfData* conf = game()->getConfData();
    std::vector<ItemTipStu> paid;
    conf->getOnlineReward(paid);  // an earlier launch collected it
    ASSERT_GT(conf->getNextOnlineTime(), PZStdHelp::GetNowTime());
    PZGameManager* manager = PZGameManager::getInstance();
    while (manager->getNodeList().size() > 1) manager->PopSceneNode();
    PZNotificationCenter::getInstance()->post(Notify::BackToHuWai);
    driver->advance(0.5);
    ASSERT_TRUE(driver->isShown("@Image_Hand"));
    engine::Vec2 task = CommonUILayer::m_Instance->getTaskNodePos();
    EXPECT_NEAR(handPoint().x, task.x, 2.0f) << "the hand points at the task button";
    EXPECT_NEAR(handPoint().y, task.y, 2.0f);
}
