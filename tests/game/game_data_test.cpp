/*
 * Checks the rules of the pet state: loading from stored strings, needs, experience and levels,
 * decay over time, money, outfit and the rating counters. Starting values are put into m_storage
 * as strings before boot() or restart(), because the state reads them while it loads. The tests
 * then change the state through PZGameData and compare the getters, the strings written back and
 * the order of the posted notifications. Time is passed by hand, in seconds, either straight to
 * onUpdata() or through the scheduler. The expected numbers come from small tables written during
 * setup, so a change to a table row changes the results below.
 */
#include <cmath>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/state/PZItemData.h"
#include "game/tables/PZDataData.h"

namespace {

// Two levels: needs of 50 at level 1 (hygiene halves of 25), rising at level 2.
const char* kLevels = R"([
  {"Level": 2, "MaxExperience": 200, "MaxHunger": 80, "DescHunger": 3, "MaxHygiene": 80,
   "DescHygiene": 4, "MaxMood": 80, "DescMood": 1, "MaxHealthy": 80, "DescHealthy": 1,
   "MaxStrength": 80, "DescStrength": 1},
  {"Level": 1, "MaxExperience": 100, "MaxHunger": 50, "DescHunger": 2, "MaxHygiene": 50,
   "DescHygiene": 2, "MaxMood": 50, "DescMood": 0, "MaxHealthy": 50, "DescHealthy": 1,
   "MaxStrength": 50, "DescStrength": 1}
])";

class GameDataTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        writeTable("Item_Type", kTestItemTypes);
        // The level 2 row stands before the level 1 row on purpose of lookup by the Level field: a
        // fresh game must still get the maximum of 50 from level 1.
        writeTable("Data_LevelInfo", kLevels);
        // The effect path is put together from this row: the folder "Sound/", the name and ".ogg"
        // give "Sound/Base_Use_Gem.ogg", which the money test expects.
        writeTable(
            "Sound_Sound",
            R"([{"SoundName": "Base_Use_Gem", "MusicFile": "Base_Use_Gem", "AndroidFile": "Sound/"}])");
        // RateTimes selects the row: 5 games are needed before the first rating and 10 after one
        // rating is counted.
        writeTable(
            "Data_Rate",
            R"([{"RateTimes": 0, "NeedGameTimes": 5}, {"RateTimes": 1, "NeedGameTimes": 10}])");
        useOwnTables();
    }
};

TEST_F(GameDataTest, FreshInstallDefaults) {
    PZGameData* game = boot();
    EXPECT_EQ(game->getLevel(), 1);
    // Loading does not clamp a need to the level's maximum: hunger starts at 100 although
    // getMaxHunger() is 50. The first change brings such a value down.
    EXPECT_EQ(game->getHungerValue(), 100);
    EXPECT_EQ(game->getMoodValue(), 100);
    EXPECT_EQ(game->getHealthyValue(), 100);
    EXPECT_EQ(game->getStrengthValue(), 100);
    EXPECT_EQ(game->getHygiene1(), 50);
    EXPECT_EQ(game->getHygiene2(), 50);
    EXPECT_EQ(game->getExperienceValue(), 0);
    EXPECT_EQ(game->getGold(), 0);
    EXPECT_EQ(game->getStone(), 0);
    EXPECT_EQ(game->getNickname(), "SmallDog");
    EXPECT_EQ(game->getWoShiBedFileName(), "caihong");
    EXPECT_EQ(game->getYiFuFileName(), "");
    EXPECT_EQ(game->getMaoZiFileName(), "");
    EXPECT_TRUE(game->getIsNeedGuide());
    EXPECT_FALSE(game->getIsNeedGuideToy());
    EXPECT_EQ(game->getLastScene(), 1);
    EXPECT_EQ(game->getMaxHunger(), 50);
    EXPECT_EQ(game->getLeftTimesToRate(), 5);
    // Reading the flag also clears it, so the first call returns true and the second false. The
    // order of these two lines matters.
    EXPECT_TRUE(game->getIsFistInGame());
    EXPECT_FALSE(game->getIsFistInGame());
}

TEST_F(GameDataTest, LastSceneIsAdjustedAtLoad) {
    struct Case {
        const char* needGuide;
        const char* stored;
        int loaded;
    };
    // With the tutorial done, a stored scene above 6 loads as 6 and lower ones, 0 included, load
    // unchanged. While the tutorial is still needed, the stored scene is ignored and 1 is loaded.
    const Case cases[] = {{"false", "8", 6}, {"false", "7", 6}, {"false", "9", 6},
                          {"false", "6", 6}, {"false", "3", 3}, {"true", "8", 1},
                          {"true", "0", 1},  {"false", "0", 0}};
    for (const Case& c : cases) {
        m_storage.values()["need_guide"] = c.needGuide;
        m_storage.values()["lastscene"] = c.stored;
        EXPECT_EQ(restart()->getLastScene(), c.loaded) << c.needGuide << " " << c.stored;
    }
}

TEST_F(GameDataTest, NeedRuleClampsStoresAndEarnsExperience) {
    m_storage.values()["hunger"] = "40";
    PZGameData* game = boot();
    NotificationLog log({"notify_hunger_change", "notify_experience_change"});
    // The return value is the change really applied, not the one asked for: 40 + 20 stops at the
    // maximum of 50, so 10 comes back. The same 10 is earned as experience.
    EXPECT_EQ(game->alterHungerValue(20), 10);
    EXPECT_EQ(game->getHungerValue(), 50);
    EXPECT_EQ(m_storage.value("hunger"), "50");
    EXPECT_EQ(game->getExperienceValue(), 10);
    // Experience is posted before hunger, so a listener to the experience change hears of it ahead
    // of the need that caused it.
    EXPECT_EQ(log.posted,
              (std::vector<std::string>{"notify_experience_change", "notify_hunger_change"}));

    // Falling earns nothing; at 0 a further fall stores again and posts nothing.
    log.clear();
    // 50 - 70 stops at 0, so the applied change is -50.
    EXPECT_EQ(game->alterHungerValue(-70), -50);
    EXPECT_EQ(game->getExperienceValue(), 10);
    // The stored string is removed so that the next call's write can be seen, even though the
    // value itself stays at 0.
    m_storage.values().erase("hunger");
    EXPECT_EQ(game->alterHungerValue(-1), 0);
    EXPECT_EQ(m_storage.value("hunger"), "0");
    EXPECT_EQ(log.posted, (std::vector<std::string>{"notify_hunger_change"}));
    EXPECT_EQ(game->alterHungerValue(0), 0);
}

TEST_F(GameDataTest, AValueAboveItsMaximumFallsToItByAnyChange) {
    PZGameData* game = boot();  // mood 100 against a maximum of 50
    // 100 + 5 is cut to the maximum of 50, so the applied change is 50 - 100 = -50. A request to
    // raise the need thus lowers it, and since the applied change is negative no experience is
    // earned.
    EXPECT_EQ(game->alterMoodValue(5), -50);
    EXPECT_EQ(game->getMoodValue(), 50);
    EXPECT_EQ(game->getExperienceValue(), 0);
    EXPECT_EQ(game->getMoodPercent(), 100);
}

TEST_F(GameDataTest, HygieneHalves) {
    m_storage.values()["hygiene1"] = "10";
    m_storage.values()["hygiene2"] = "24";
    PZGameData* game = boot();
    NotificationLog log({"notify_hygiene_change"});
    // The amount is halved in whole numbers, so 1 and -1 both give 0 to each half and nothing is
    // posted.
    EXPECT_EQ(game->alterHygieneValue(1), 0);
    EXPECT_EQ(game->alterHygieneValue(-1), 0);
    EXPECT_TRUE(log.posted.empty());
    // 5 gives 2 to each half; the second half stops at 25 (= 50 / 2).
    EXPECT_EQ(game->alterHygieneValue(5), 3);
    // 10 + 2 = 12 and 24 + 2 stops at 25, so 3 points are applied in total, and those 3 are also
    // the experience earned.
    EXPECT_EQ(game->getHygiene1(), 12);
    EXPECT_EQ(game->getHygiene2(), 25);
    EXPECT_EQ(game->getHygieneValue(), 37);
    EXPECT_EQ(game->getExperienceValue(), 3);
    // Both halves changed, yet the call posts a single notification.
    EXPECT_EQ(log.count("notify_hygiene_change"), 1);
    // Each half has its own limits of 0 and 25: 12 + 100 stops at 25 for a change of 13, and 25 -
    // 30 stops at 0 for a change of -25. That leaves 25 of 50, or 50 percent.
    EXPECT_EQ(game->alterHygieneValue1(100), 13);
    EXPECT_EQ(game->alterHygieneValue2(-30), -25);
    EXPECT_EQ(game->getHygienePercent(), 50);
    EXPECT_EQ(m_storage.value("hygiene1"), "25");
    EXPECT_EQ(m_storage.value("hygiene2"), "0");
}

TEST_F(GameDataTest, LevelUpComesBeforeTheExperienceChange) {
    m_storage.values()["experience"] = "90";
    PZGameData* game = boot();
    NotificationLog log({"notify_level_change", "notify_experience_change"});
    // 90 + 30 = 120 passes the 100 needed at level 1, so the level rises and 20 is carried over.
    // The maximum of the new level applies at once.
    game->alterExperienceValue(30);
    EXPECT_EQ(game->getLevel(), 2);
    EXPECT_EQ(game->getExperienceValue(), 20);
    EXPECT_EQ(game->getMaxHunger(), 80);
    EXPECT_EQ(m_storage.value("level"), "2");
    EXPECT_EQ(m_storage.value("experience"), "20");
    EXPECT_EQ(log.posted,
              (std::vector<std::string>{"notify_level_change", "notify_experience_change"}));
    // Only one level per change: the surplus waits.
    game->alterExperienceValue(450);
    // 20 + 450 = 470, less the 200 of level 2, leaves 270. That is more than the last row asks
    // for, but it does not raise the level again within the same call.
    EXPECT_EQ(game->getLevel(), 3);
    EXPECT_EQ(game->getExperienceValue(), 270);
    EXPECT_EQ(game->getMaxHunger(), 80);  // past the table: the last row
}

TEST_F(GameDataTest, DecayFallsOncePerIntervalAndStaggersHygiene) {
    m_storage.values()["hunger"] = "50";
    m_storage.values()["hygiene1"] = "25";
    m_storage.values()["hygiene2"] = "25";
    PZGameData* game = boot();
    game->startTimer();
    EXPECT_TRUE(game->isTimerRunning());
    std::vector<int> hunger, h1, h2;
    for (int second = 1; second <= 120; ++second) {
        game->onUpdata(1.0f);
        // Index i holds the value after i + 1 seconds, so hunger[29] is the 30 s mark and
        // hunger[28] the second before it.
        hunger.push_back(game->getHungerValue());
        h1.push_back(game->getHygiene1());
        h2.push_back(game->getHygiene2());
    }
    // DescHunger 2: one point every 30 s.
    EXPECT_EQ(hunger[28], 50);
    EXPECT_EQ(hunger[29], 49);
    EXPECT_EQ(hunger[59], 48);
    EXPECT_EQ(hunger[119], 46);
    // DescHygiene 2: half one first falls at 30 s, half two at 60 s, then each every 60 s.
    EXPECT_EQ(h1[28], 25);
    // A rate of 2 means one hygiene point every 30 s for both halves together. They take turns:
    // half one at 30 s and 90 s, half two at 60 s and 120 s.
    EXPECT_EQ(h1[29], 24);
    EXPECT_EQ(h2[58], 25);
    EXPECT_EQ(h2[59], 24);
    EXPECT_EQ(h1[89], 23);
    EXPECT_EQ(h2[119], 23);
    // Mood has a rate of 0 and never falls.
    EXPECT_EQ(game->getMoodValue(), 100);
    game->stopTimer();
    EXPECT_FALSE(game->isTimerRunning());
}

TEST_F(GameDataTest, DecayRunsOnTheFrameSchedulerUntilStopped) {
    m_storage.values()["hunger"] = "50";
    PZGameData* game = boot();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    game->startTimer();
    game->startTimer();  // restarting replaces the job
    for (int i = 0; i < 30; ++i) scheduler->update(1.0f);
    // One point lost after 30 s shows that the time was counted once, although the timer was
    // started twice.
    EXPECT_EQ(game->getHungerValue(), 49);
    game->stopTimer();
    for (int i = 0; i < 60; ++i) scheduler->update(1.0f);
    EXPECT_EQ(game->getHungerValue(), 49);
    game->startTimer();
    PZGameData::Release();  // the job goes with the pet state
    // The pet state is gone here, so game must not be used any more. The loop has no expectation:
    // it passes if the scheduler runs on without calling into the released state.
    for (int i = 0; i < 60; ++i) scheduler->update(1.0f);
}

TEST_F(GameDataTest, LateTicksCatchUpOneStepPerCall) {
    m_storage.values()["hunger"] = "50";
    PZGameData* game = boot();
    game->startTimer();
    // Steps are due at 30, 60 and 90 s, but a call takes only one of them. The calls with 0
    // seconds work off the other two, and the fourth call changes nothing because the next step is
    // due at 120 s.
    game->onUpdata(95.0f);  // three intervals late
    EXPECT_EQ(game->getHungerValue(), 49);
    game->onUpdata(0.0f);
    EXPECT_EQ(game->getHungerValue(), 48);
    game->onUpdata(0.0f);
    EXPECT_EQ(game->getHungerValue(), 47);
    game->onUpdata(0.0f);
    EXPECT_EQ(game->getHungerValue(), 47);
}

TEST_F(GameDataTest, LevelUpChangesTheRateFromTheNextStep) {
    m_storage.values()["hunger"] = "50";
    PZGameData* game = boot();
    game->startTimer();
    for (int i = 0; i < 10; ++i) game->onUpdata(1.0f);
    // Reaching the needed experience exactly is enough: 0 + 100 against a maximum of 100 gives
    // level 2.
    game->alterExperienceValue(100);  // level 2: DescHunger 3, an interval of 20 s
    ASSERT_EQ(game->getLevel(), 2);
    // The step already under way keeps its 30 s; the ones after take 20 s.
    for (int i = 10; i < 29; ++i) game->onUpdata(1.0f);
    // 10 + 19 updates make 29 s. Had the new interval applied to the running step, hunger would
    // already have fallen at 20 s.
    EXPECT_EQ(game->getHungerValue(), 50);
    game->onUpdata(1.0f);  // 30 s
    EXPECT_EQ(game->getHungerValue(), 49);
    for (int i = 0; i < 19; ++i) game->onUpdata(1.0f);
    EXPECT_EQ(game->getHungerValue(), 49);
    game->onUpdata(1.0f);  // 50 s
    EXPECT_EQ(game->getHungerValue(), 48);
    // Mood did not decay at level 1 (rate 0) and does at level 2 (rate 1).
    for (int i = 0; i < 61; ++i) game->onUpdata(1.0f);
    // A rate of 1 means an interval of 60 s, so 61 updates cover a whole one. Only a fall below
    // the starting 100 is checked, not its size.
    EXPECT_LT(game->getMoodValue(), 100);
}

TEST_F(GameDataTest, MoneyIsRefusedBelowZero) {
    std::vector<std::string> sounds;
    PZGameData::setEffectPlayer([&](const std::string& file) { sounds.push_back(file); });
    m_storage.values()["Gold"] = "9";
    PZGameData* game = boot();
    NotificationLog log({"notify_gold_change", "notify_stone_change"});
    EXPECT_EQ(game->getGold(), 9);
    // Money is refused as a whole, not clamped as needs are: 9 - 10 would be negative, so the gold
    // stays at 9 with no sound and no notification.
    EXPECT_FALSE(game->alterGold(-10));
    EXPECT_EQ(game->getGold(), 9);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(log.posted.empty());
    // A change of 0 succeeds but posts nothing.
    EXPECT_TRUE(game->alterGold(0));
    EXPECT_TRUE(log.posted.empty());
    EXPECT_TRUE(game->alterGold(-9));
    EXPECT_EQ(game->getGold(), 0);
    EXPECT_EQ(m_storage.value("Gold"), "0");
    // Paying plays the effect once. This is checked before the stone changes below, so that they
    // can't add to the list.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Sound/Base_Use_Gem.ogg"}));
    EXPECT_TRUE(game->alterStone(4));
    // The stone count is stored under the key "Gem", not under the name used by the getter.
    EXPECT_EQ(m_storage.value("Gem"), "4");
    EXPECT_FALSE(game->alterStone(-5));
    EXPECT_EQ(log.posted, (std::vector<std::string>{"notify_gold_change", "notify_stone_change"}));
    // Gems and gold through the item-count door.
    EXPECT_TRUE(game->alterItemCount(1, 2));
    EXPECT_TRUE(game->alterItemCount(2, 30));
    EXPECT_EQ(game->getStone(), 6);
    EXPECT_EQ(game->getGold(), 30);
}

TEST_F(GameDataTest, OfferNotificationAddsGold) {
    PZGameData* game = boot();
    int amount = 25;
    // The observer receives the amount as a pointer to an int. A null pointer adds nothing, so the
    // gold ends at 25.
    PZNotificationCenter::getInstance()->postNotification("notify_offer", &amount);
    PZNotificationCenter::getInstance()->postNotification("notify_offer", nullptr);
    EXPECT_EQ(game->getGold(), 25);
}

TEST_F(GameDataTest, OutfitNicknameSceneAndTutorialAreStored) {
    PZGameData* game = boot();
    NotificationLog log({"notify_nickname_change"});
    game->setYiFuFileName("dog_yifu_01.png");
    // The counter is cleared after the first write, so only the repeats are counted. Setting a
    // value that is already held, including the default scene 1, must not write to the store.
    m_storage.resetCounts();
    game->setYiFuFileName("dog_yifu_01.png");
    game->setLastScene(1);
    EXPECT_EQ(m_storage.setCount(), 0);
    game->setMaoZiFileName("dog_maozi_02.png");
    game->setXieZi1FileName("a");
    game->setXieZi2FileName("b");
    game->setShuiMaoFileName("c");
    game->setNaiZuiFileName("d");
    game->setWoShiBedFileName("yunduo");
    game->setLastScene(4);
    game->setNickname("Biscuit");
    game->setNeedGuideEnd();
    EXPECT_EQ(log.count("notify_nickname_change"), 1);
    // The values are read back from a reloaded state, so they must have come through the store and
    // not from memory.
    PZGameData* again = restart();
    EXPECT_EQ(again->getYiFuFileName(), "dog_yifu_01.png");
    EXPECT_EQ(again->getMaoZiFileName(), "dog_maozi_02.png");
    EXPECT_EQ(again->getXieZi1FileName(), "a");
    EXPECT_EQ(again->getXieZi2FileName(), "b");
    EXPECT_EQ(again->getShuiMaoFileName(), "c");
    EXPECT_EQ(again->getNaiZuiFileName(), "d");
    EXPECT_EQ(again->getWoShiBedFileName(), "yunduo");
    EXPECT_EQ(again->getNickname(), "Biscuit");
    // Scene 4 is kept only because setNeedGuideEnd() was called above; with the tutorial still
    // needed, loading would give 1.
    EXPECT_EQ(again->getLastScene(), 4);
    EXPECT_FALSE(again->getIsNeedGuide());
    // The flag is true again after a restart: it belongs to one load and is not stored.
    EXPECT_TRUE(again->getIsFistInGame());
}

TEST_F(GameDataTest, RatingCounters) {
    PZGameData* game = boot();
    EXPECT_FALSE(game->canShowRate());
    // Five calls take the counter from 5 to 0, and at 0 the rating may be shown.
    for (int i = 0; i < 5; ++i) game->descLeftTimeToRate();
    EXPECT_TRUE(game->canShowRate());
    EXPECT_EQ(m_storage.value("lefttimestorate"), "0");
    // With false the number of ratings stays at 0 and the wait starts again from that row's 5.
    // With true it rises to 1, and the next row's 10 applies.
    game->haveShowRate(false);
    EXPECT_EQ(game->getRateTimes(), 0);
    EXPECT_EQ(game->getLeftTimesToRate(), 5);
    game->haveShowRate(true);
    EXPECT_EQ(game->getRateTimes(), 1);
    EXPECT_EQ(game->getLeftTimesToRate(), 10);
    PZGameData* again = restart();
    EXPECT_EQ(again->getRateTimes(), 1);
    EXPECT_EQ(again->getLeftTimesToRate(), 10);
}

TEST_F(GameDataTest, InitOnceRunsOnceAndReleaseFreesTheTables) {
    PZGameData* game = boot();
    PZItemData* items = game->getItemData();
    game->InitOnce();
    // The same pointer shows that the second call did not build the tables anew.
    EXPECT_EQ(game->getItemData(), items);
    EXPECT_EQ(PZNotificationCenter::getInstance()->size(), 1u);  // "notify_offer" once
    PZGameData::Release();
    // Release() must also remove the observer, or a later "notify_offer" would reach a state that
    // no longer exists.
    EXPECT_EQ(PZNotificationCenter::getInstance()->size(), 0u);
}

}  // namespace
