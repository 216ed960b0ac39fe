// The bored-then-crying sequence when the dog is left alone, and what resets it.
#include <map>
#include <set>
#include <string>

#include "dog_test_support.h"
#include "engine/base/FileUtils.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZUILayer.h"
#include "game/screens/KeTingLayer.h"
#include "rooms_test_support.h"

namespace {

class DogIdleTest : public DogTest {
  protected:
    void SetUp() override {
        DogTest::SetUp();
        // The sequence runs for a neglected dog: every need at 25 percent or below.
        setAllNeeds(25);
        showDog();
    }
    // One idle check per second, as the hub schedules it; the played animations by
    // the second they started.
    std::map<int, std::string> idle(int seconds, int from = 1) {
        std::map<int, std::string> started;
        for (int s = from; s < from + seconds; ++s) {
            std::string before = dog()->getAniName();
            size_t plays = audio->count("playEffect");
            dog()->checkNoOP(1.0f);
            if (dog()->getAniName() != before || audio->count("playEffect") != plays)
                started[s] = dog()->getAniName();
        }
        return started;
    }
};

TEST_F(DogIdleTest, EscalatesFromTappingToCryingAndKeepsCrying) {
    std::map<int, std::string> started = idle(100);
    std::map<int, std::string> expected = {
        {10, "dianji"},  {15, "dianji"},  {20, "wunai01"}, {25, "wunai01"}, {30, "wunai02"},
        {35, "wunai02"}, {40, "wunai03"}, {45, "wunai03"}, {50, "ku01"},    {60, "ku02"},
        {70, "ku03"},    {80, "ku03"},    {90, "ku03"},    {100, "ku03"}};
    EXPECT_EQ(started, expected);
    EXPECT_EQ(dog()->getNoOPLimit(), 70);
    EXPECT_TRUE(dog()->isRunNoOPAction());
}

TEST_F(DogIdleTest, CryingFillsTheQueueWithExactlyFifty) {
    idle(49);
    EXPECT_EQ(dog()->getNoOPLimit(), 50);
    for (int i = 0; i < 7; ++i) dog()->appendAniName("xiao01");
    idle(1, 50);
    EXPECT_EQ(dog()->getAniName(), "ku01");
    EXPECT_EQ(queue(), std::vector<std::string>(50, "ku01"));
    idle(10, 51);
    EXPECT_EQ(dog()->getAniName(), "ku02");
    EXPECT_EQ(queue(), std::vector<std::string>(50, "ku02"));
    idle(10, 61);
    EXPECT_EQ(queue(), std::vector<std::string>(50, "ku03"));
    // The crying goes on through its queue between the steps.
    playThrough();
    EXPECT_EQ(dog()->getAniName(), "ku03");
    EXPECT_EQ(dog()->getAniQueue().size(), 49u);
}

TEST_F(DogIdleTest, WaitingStartsOnlyAtTenSeconds) {
    EXPECT_FALSE(dog()->isRunNoOPAction());
    EXPECT_TRUE(idle(9).empty());
    EXPECT_FALSE(dog()->isRunNoOPAction());
    idle(1, 10);
    EXPECT_EQ(dog()->getAniName(), "dianji");
    EXPECT_TRUE(dog()->isRunNoOPAction());
}

TEST_F(DogIdleTest, DoingSomethingWithTheDogRestartsTheWait) {
    idle(8);
    dog()->runDogAni("chi01");  // the player fed it
    idle(5, 9);
    EXPECT_EQ(dog()->getNoOPTime(), 0.0f);
    playThrough();  // back to its idle
    EXPECT_EQ(dog()->getAniName(), "stand");
    std::map<int, std::string> started = idle(10);
    EXPECT_EQ(started, (std::map<int, std::string>{{10, "dianji"}}));
}

TEST_F(DogIdleTest, ResetDuringTheSequenceGoesBackToTheIdle) {
    idle(52);
    ASSERT_EQ(dog()->getAniName(), "ku01");
    dog()->resetCheckNoOP();
    EXPECT_EQ(dog()->getAniName(), "stand");
    EXPECT_TRUE(dog()->getAniQueue().empty());
    EXPECT_EQ(dog()->getNoOPTime(), 0.0f);
    EXPECT_EQ(dog()->getNoOPLimit(), 10);
    EXPECT_FALSE(dog()->isRunNoOPAction());
}

TEST_F(DogIdleTest, ResetBeforeTheSequencePlaysNothing) {
    idle(5);
    dog()->runDogAni("chi01");
    dog()->appendAniName("dage");
    dog()->resetCheckNoOP();
    EXPECT_EQ(dog()->getAniName(), "chi01");
    EXPECT_EQ(queue(), std::vector<std::string>{"dage"});
    EXPECT_EQ(dog()->getNoOPTime(), 0.0f);
}

TEST_F(DogIdleTest, ATapCheersTheDogUpAndTheWaitStartsAgain) {
    idle(12);
    ASSERT_EQ(dog()->getAniName(), "dianji");
    dog()->appendAniName("wunai01");
    dog()->onClickDog(engine::Vec2(320, 50), true, true);
    EXPECT_EQ(dog()->getAniName(), "tianping");
    EXPECT_TRUE(dog()->getAniQueue().empty());
    EXPECT_EQ(dog()->getNoOPLimit(), 10);
    EXPECT_EQ(dog()->getNoOPTime(), 0.0f);
    idle(3);  // nothing happens while it licks the screen
    playThrough();
    EXPECT_EQ(dog()->getAniName(), "stand");
    std::map<int, std::string> started = idle(10);
    EXPECT_EQ(started, (std::map<int, std::string>{{10, "dianji"}}));
}

TEST_F(DogIdleTest, NothingHappensInTheTutorialOrOffScreen) {
    setTutorial(true);
    EXPECT_TRUE(idle(30).empty());
    EXPECT_EQ(dog()->getNoOPTime(), 0.0f);
    setTutorial(false);
    node()->removeFromParent();
    EXPECT_TRUE(idle(30).empty());
    dog()->resetCheckNoOP();
    dog()->onClickDog(engine::Vec2(320, 50), true, true);
    EXPECT_EQ(dog()->getAniName(), "stand");
}

TEST_F(DogIdleTest, AnOpenDialogResetsTheWait) {
    // The manager makes its data folder in the writable folder: this test's own.
    const std::string savedWritable = engine::FileUtils::instance().writablePath();
    engine::FileUtils::instance().setWritablePath(m_dir.string());
    PZGameManager* manager = PZGameManager::getInstance();
    manager->getScene();
    engine::Node* top = manager->getTopNode();
    for (int i = 0; i < 4; ++i) manager->addOverlay(PZUILayer::create());  // bar, icon, ...
    idle(20);
    ASSERT_TRUE(dog()->isRunNoOPAction());
    top->addChild(PZUILayer::create());  // a dialog
    idle(1, 21);
    EXPECT_EQ(dog()->getAniName(), "stand");
    EXPECT_EQ(dog()->getNoOPLimit(), 10);
    EXPECT_TRUE(idle(30).empty());
    top->getChildren().back()->removeFromParent();
    EXPECT_EQ(idle(10), (std::map<int, std::string>{{10, "dianji"}}));
    // Nothing of this manager is left for the tests after it in the same program.
    PZGameManager::Release();
    engine::FileUtils::instance().setWritablePath(savedWritable);
}

TEST_F(DogIdleTest, TheNeedsDecideWhetherTheDogGetsBored) {
    struct Case {
        int hunger, hygiene, mood, health, strength;
        bool escalates;
    } cases[] = {
        {25, 25, 25, 25, 25, true},
        {25, 24, 20, 0, 10, true},
        {24, 24, 24, 24, 25, true},
        {26, 25, 25, 25, 25, false},
        {25, 25, 25, 25, 90, false},
        {100, 100, 100, 100, 100, false},
        // A neglected dog: every need at 25 or below, none of them exactly 25.
        {24, 24, 24, 24, 24, true},
        {0, 0, 0, 0, 0, true},
        {10, 3, 20, 15, 24, true},
    };
    for (const Case& c : cases) {
        setNeeds(c.hunger, c.hygiene, c.mood, c.health, c.strength);
        dog()->reCheckDogDefaultAniName();
        dog()->runDogDefaultAni();
        dog()->resetCheckNoOP();
        idle(10);
        EXPECT_EQ(dog()->isRunNoOPAction(), c.escalates)
            << c.hunger << " " << c.hygiene << " " << c.mood << " " << c.health << " "
            << c.strength;
        dog()->resetCheckNoOP();
    }
}

}  // namespace

// Through the game: a neglected dog left alone in the living room for two minutes
// of play gets bored and then cries, again and again.
class NeglectedDogTest : public RoomsTest {};

TEST_F(NeglectedDogTest, ANeglectedDogGetsBoredAndCriesOverMinutesOfPlay) {
    bootToHub();
    game()->stopTimer();
    game()->setNeedGuideEnd();
    ASSERT_NE(openRoom<KeTingLayer>(), nullptr);
    // Every need at a fifth of its maximum: none of them exactly a quarter.
    game()->alterHungerValue(game()->getMaxHunger() / 5 - game()->getHungerValue());
    game()->alterHygieneValue(game()->getMaxHygiene() / 5 - game()->getHygieneValue());
    game()->alterMoodValue(game()->getMaxMood() / 5 - game()->getMoodValue());
    game()->alterHealthyValue(game()->getMaxHealthy() / 5 - game()->getHealthyValue());
    game()->alterStrengthValue(game()->getMaxStrength() / 5 - game()->getStrengthValue());
    DogSpine* dog = DogSpine::getInstance();
    dog->reCheckDogDefaultAniName();
    dog->runDogDefaultAni();
    dog->resetCheckNoOP();
    std::set<std::string> seen;
    for (int second = 0; second < 120; ++second) {
        driver->advance(1.0);
        seen.insert(dog->getAniName());
    }
    EXPECT_TRUE(seen.count("dianji")) << "bored: it taps the screen";
    EXPECT_TRUE(seen.count("wunai01") || seen.count("wunai02") || seen.count("wunai03"));
    EXPECT_TRUE(seen.count("ku03")) << "and at last it cries";
    EXPECT_TRUE(dog->isRunNoOPAction());
}
