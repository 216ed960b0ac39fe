// Counts at the ends of the int range, whether they came from play, from a table
// or from a damaged or edited store: gold, gems, experience, level, owned counts,
// task progress, check-in days and the rating counters saturate (or the change is
// refused in full); a purchase that cannot add its item keeps the money. The
// sanitizers turn any wrap into a failure here.
#include <climits>
#include <string>

#include "StateTestSupport.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZShopData.h"
#include "rooms_test_support.h"

namespace {

class CountLimitsTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        writeTable("Item_Type", kTestItemTypes);
        writeTable("Data_LevelInfo", R"([{"Level": 1, "MaxExperience": 100, "MaxHunger": 100,
            "MaxHygiene": 100, "MaxMood": 100, "MaxHealthy": 100, "MaxStrength": 100}])");
        writeTable("Shop_Food", R"([
          {"ID": 1, "Type": "Food_A", "CoinType": "Gold", "CoinValue": 50, "EffectValue": 10},
          {"ID": 2, "Type": "Food_B", "CoinType": "Gold", "CoinValue": -2147483648}])");
        writeTable("Shop_Toy",
                   R"([{"ID": 1, "Type": "Toy_A", "CoinType": "Gem", "CoinValue": 5}])");
        writeTable("Shop_Gold", R"([{"ID": 1, "NeedStone": 1, "GoldValue": 2147483647},
                                    {"ID": 2, "NeedStone": 1, "GoldValue": 1000}])");
        writeTable("Conf_CheckIn", R"([
          {"ID": 1, "Day": 1, "Type": "Gold", "Value": 2147483647},
          {"ID": 2, "Day": 2, "Type": "Gem", "Value": -50}])");
        writeTable("Conf_Reward", R"([
          {"RewardGroup": 1, "ID": 10, "MiniReward": -9, "MaxReward": -1, "Probability": 1,
           "RewardType": "Gold"},
          {"RewardGroup": 2, "ID": 20, "MiniReward": 2147483647, "MaxReward": 2147483647,
           "Probability": 1, "RewardType": "Gold"}])");
        writeTable("Conf_Task", R"([
          {"ID": 1, "MiniLevel": 1, "MaxLevel": 2147483647, "TaskMax": 2147483647, "TaskType": "Feed",
           "GiftType": 2},
          {"ID": 2, "MiniLevel": 1, "MaxLevel": 2147483647, "TaskMax": 3, "TaskType": "Wash",
           "GiftType": 1},
          {"ID": 3, "MiniLevel": 1, "MaxLevel": 2147483647, "TaskMax": 3, "TaskType": "Toys",
           "GiftType": 1}])");
        writeTable("Conf_PingJia", R"([{"ID": 1, "MiniLevel": 1, "MaxLevel": 9, "GiftType1": 1}])");
        writeTable("Conf_Share", R"([{"ID": 1, "MiniLevel": 1, "MaxLevel": 9, "GiftType1": 2}])");
        writeTable("Data_Rate", R"([{"RateTimes": 0, "NeedGameTimes": 5}])");
        useOwnTables();
    }
    void store(const std::string& key, const std::string& value) {
        m_storage.values()[key] = value;
    }
    PZShopData* shop() { return PZGameData::getInstance()->getShopData(); }
    PZConfData* conf() { return PZGameData::getInstance()->getConfData(); }
};

TEST_F(CountLimitsTest, MoneyAtTheLargestAmountStaysThere) {
    store("Gold", "2147483647");
    store("Gem", "99999999999999");  // past the int range: read as the largest
    PZGameData* game = boot();
    EXPECT_EQ(game->getGold(), INT_MAX);
    EXPECT_EQ(game->getStone(), INT_MAX);
    EXPECT_TRUE(game->alterGold(500));
    EXPECT_TRUE(game->alterItemCount(1, INT_MAX));
    EXPECT_EQ(game->getGold(), INT_MAX);
    EXPECT_EQ(game->getStone(), INT_MAX);
    EXPECT_TRUE(game->alterGold(-INT_MAX));
    EXPECT_EQ(game->getGold(), 0);
    EXPECT_FALSE(game->alterGold(INT_MIN)) << "more than owned is refused";
}

TEST_F(CountLimitsTest, ExperienceLevelAndNeedsFromADamagedStore) {
    store("experience", "2147483647");
    store("level", "2147483647");
    store("hygiene1", "2147483647");
    store("hygiene2", "2147483647");
    store("hunger", "-2147483648");
    PZGameData* game = boot();
    EXPECT_EQ(game->getHungerValue(), 0) << "a need is never below nothing";
    EXPECT_EQ(game->getHygieneValue(), INT_MAX);
    EXPECT_GE(game->getHygienePercent(), 100);
    EXPECT_EQ(game->alterHungerValue(50), 50);
    EXPECT_EQ(game->getLevel(), INT_MAX) << "the last level there is stays";
    EXPECT_EQ(game->getExperienceValue(), INT_MAX);
    game->alterExperienceValue(INT_MAX);
    EXPECT_EQ(game->getExperienceValue(), INT_MAX);
    game->alterHygieneValue(-4);  // halves far above the maximum come down to it
    EXPECT_EQ(game->getHygieneValue(), 100);
}

TEST_F(CountLimitsTest, TheRatingCountersSaturate) {
    store("ratetimes", "2147483647");
    store("lefttimestorate", "-2147483648");
    PZGameData* game = boot();
    game->descLeftTimeToRate();
    EXPECT_EQ(m_storage.values()["lefttimestorate"], "-2147483648");
    EXPECT_TRUE(game->canShowRate());
    game->haveShowRate(true);
    EXPECT_EQ(m_storage.values()["ratetimes"], "2147483647");
}

TEST_F(CountLimitsTest, APurchaseThatCannotAddItsItemKeepsTheMoney) {
    store("Food_A", "2147483647");
    store("Toy_A", "2147483646");
    store("Gold", "1000");
    store("Gem", "100");
    PZGameData* game = boot();
    EXPECT_FALSE(shop()->buyFoodItem(0));
    EXPECT_EQ(game->getGold(), 1000) << "nothing paid for nothing";
    EXPECT_EQ(shop()->getFoodList()[0].Count, INT_MAX);
    // One short of the limit: bought, and the three a toy purchase brings stop there.
    EXPECT_TRUE(shop()->buyToyItem(0));
    EXPECT_EQ(game->getStone(), 95);
    EXPECT_EQ(shop()->getToyList()[0].Count, INT_MAX);
    EXPECT_FALSE(shop()->buyToyItem(0));
    EXPECT_EQ(game->getStone(), 95);
    // Rewards into a full count change nothing and take nothing.
    EXPECT_FALSE(game->alterItemCount(701, 5));
    EXPECT_EQ(shop()->getToyList()[0].Count, INT_MAX);
    // A price a damaged table made negative is never paid out as money.
    EXPECT_FALSE(shop()->buyFoodItem(1));
    EXPECT_EQ(game->getGold(), 1000);
    EXPECT_FALSE(shop()->buyItemUsedCoin(2, INT_MIN));
    EXPECT_EQ(game->getGold(), 1000);
}

TEST_F(CountLimitsTest, TheGoldExchangeBonusNeverTurnsALargePackIntoNothing) {
    store("Gem", "10");
    PZGameData* game = boot();
    EXPECT_TRUE(shop()->buyGold(0));
    EXPECT_EQ(game->getGold(), INT_MAX) << "2147483647 and a fifth, saturated";
    EXPECT_EQ(game->getStone(), 9);
    // Gold already at the largest amount cannot take a pack: the gems stay.
    EXPECT_FALSE(shop()->buyGold(1));
    EXPECT_EQ(game->getStone(), 9);
    EXPECT_EQ(GetUnLockItemDialog::GemPriceFor(INT_MAX), 214748365);
}

TEST_F(CountLimitsTest, CheckInPayoutsAndDaysSaturate) {
    store("checkin_days", "2147483647");
    store("checkin_times", "2147483647");
    store("checkin_ids", "2|1|2|1|2|1|2");
    PZGameData* game = boot();
    int day = conf()->getNowDay();
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 7);
    conf()->getCheckInIDs();
    EXPECT_EQ(m_storage.values()["checkin_times"], "2147483647");
    // Day slot 2147483647 % 7 = 1: the largest gold amount and a fifth, saturated.
    ASSERT_TRUE(conf()->checkIn());
    EXPECT_EQ(game->getGold(), INT_MAX);
    EXPECT_EQ(m_storage.values()["checkin_days"], "2147483647");
    day = conf()->getNowDay();
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 7);
}

TEST_F(CountLimitsTest, ANegativeCountOfCheckInsStillLandsOnADay) {
    store("checkin_days", "-2147483648");
    store("last_checkin_time", std::to_string(now));  // checked in today
    boot();
    int day = conf()->getNowDay();
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 7);
}

TEST_F(CountLimitsTest, RewardsNeverTakeAwayAndTaskProgressSaturates) {
    PZGameData* game = boot();
    game->alterGold(100);
    ItemTipStu gift;
    conf()->getRateReward(gift);  // group 1 draws -9 .. -1
    EXPECT_EQ(gift.Count, 0);
    EXPECT_EQ(game->getGold(), 100);
    conf()->getShareReward(gift);  // group 2: the largest amount
    EXPECT_EQ(gift.Count, INT_MAX);
    EXPECT_EQ(game->getGold(), INT_MAX);

    // Task 1 counts to the largest number there is.
    conf()->getTaskIDs();
    store("task_process_1", "2147483600");
    m_storage.values()["tasks_id"] = "1,2,3";
    PZGameData::Release();
    PZSQLiteData::Release();
    boot();
    conf()->setTaskProcess("Feed", INT_MAX);
    ASSERT_NE(conf()->getTask(1), nullptr);
    EXPECT_EQ(conf()->getTask(1)->Process, INT_MAX);
    conf()->setTaskProcess("Feed", 1);
    EXPECT_EQ(conf()->getTask(1)->Process, INT_MAX);
}

// Through the game: the food shop's buy button on a food already owned as often
// as a count can say keeps the gold.
class ShopLimitsTest : public RoomsTest {};

}  // namespace

TEST_F(ShopLimitsTest, TheFoodShopKeepsTheGoldForAFoodThatCannotBeAdded) {
    bootToHub();
    setGold(100000);
    PZShopData* data = shop();
    ASSERT_FALSE(data->getFoodList().empty());
    const int index = 0;
    setCount(index, INT_MAX);
    ASSERT_EQ(data->getFoodList()[index].Count, INT_MAX);
    EXPECT_FALSE(data->buyFoodItem(index));
    EXPECT_EQ(game()->getGold(), 100000);
    EXPECT_EQ(data->getFoodList()[index].Count, INT_MAX);
}
