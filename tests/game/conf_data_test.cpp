/*
 * Runs the check-in cycle, the weighted reward draws, the daily tasks and the gifts by level of
 * PZConfData against small tables whose results can be worked out by hand. The fixture writes the
 * tables, and a test puts the stored values and the clock it needs in place before boot(), so that
 * the game starts from them. From there it moves the shared clock now, calls conf() and compares
 * both the answers and the strings left in m_storage. restart() goes over the same storage again,
 * which is how persistence is checked.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZShopData.h"

namespace {

constexpr int64_t kDay = 86400;

class ConfDataTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        writeTable("Item_Type", kTestItemTypes);
        writeTable("Data_LevelInfo",
                   R"([{"Level": 1, "MaxExperience": 1000}, {"Level": 2, "MaxExperience": 1000}])");
        writeTable("Shop_Food", R"([{"ID": 1, "Type": "Food_A", "CoinType": "Gold"}])");
        // Days 2 to 7 have one row each, so their place in a cycle is fixed, while day 1 has three
        // (IDs 1, 8 and 9) to tell a first-row choice from a draw. The last row repeats ID 1 with
        // another day and value, to show which of two equal IDs is kept.
        writeTable("Conf_CheckIn", R"([
          {"ID": 1, "Day": 1, "Type": "Gold", "Value": 100, "RewardIcon": "gold.png"},
          {"ID": 2, "Day": 2, "Type": "Gem", "Value": 100, "RewardIcon": "gem.png"},
          {"ID": 3, "Day": 3, "Type": "Food_A", "Value": 2},
          {"ID": 4, "Day": 4, "Type": "Gold", "Value": 1},
          {"ID": 5, "Day": 5, "Type": "Gold", "Value": 1},
          {"ID": 6, "Day": 6, "Type": "Gold", "Value": 1},
          {"ID": 7, "Day": 7, "Type": "Gold", "Value": 1},
          {"ID": 8, "Day": 1, "Type": "Gold", "Value": 10},
          {"ID": 9, "Day": 1, "Type": "Gold", "Value": 20},
          {"ID": 1, "Day": 9, "Type": "Gem", "Value": 999}])");
        // Group 5 mixes whole and fractional weights, group 3 has its maximum below its minimum,
        // group 4 spans a real range of amounts, and group 2 stands below group 5 so that table
        // order and group order differ.
        writeTable("Conf_Reward", R"([
          {"RewardGroup": 5, "ID": 51, "RewardType": "Gold", "MiniReward": 1, "MaxReward": 1, "Probability": 1, "RewardIcon": "a"},
          {"RewardGroup": 5, "ID": 52, "RewardType": "Gem", "MiniReward": 2, "MaxReward": 2, "Probability": 3, "RewardIcon": "b"},
          {"RewardGroup": 5, "ID": 53, "RewardType": "Gem", "MiniReward": 2, "MaxReward": 2, "Probability": 0.9},
          {"RewardGroup": 2, "ID": 21, "RewardType": "Gold", "MiniReward": 5, "MaxReward": 5, "Probability": 1, "RewardIcon": "g"},
          {"RewardGroup": 3, "ID": 31, "RewardType": "Gold", "MiniReward": 5, "MaxReward": 3, "Probability": 2.9},
          {"RewardGroup": 4, "ID": 41, "RewardType": "Gold", "MiniReward": 10, "MaxReward": 20, "Probability": 1},
          {"RewardGroup": 6, "ID": 61, "RewardType": "Food_A", "MiniReward": 1, "MaxReward": 1, "Probability": 1, "RewardIcon": "f"}])");
        writeTable("Conf_OnLineTime", R"([
          {"ID": 1, "MiniLevel": 1, "MaxLevel": 10, "TimeCount": 5, "GiftType1": 2, "GiftType2": 2, "GiftType3": 6},
          {"ID": 2, "MiniLevel": 11, "MaxLevel": 20, "TimeCount": 15, "GiftType1": 2, "GiftType2": 3, "GiftType3": 4}])");
        writeTable("Conf_PingJia", R"([{"ID": 1, "MiniLevel": 1, "MaxLevel": 5, "GiftType1": 2},
                                       {"ID": 2, "MiniLevel": 6, "MaxLevel": 10, "GiftType1": 3}])");
        writeTable("Conf_Share", R"([{"ID": 1, "MiniLevel": 1, "MaxLevel": 5, "GiftType1": 3},
                                     {"ID": 2, "MiniLevel": 6, "MaxLevel": 10, "GiftType1": 2}])");
        // Four tasks fit levels 1 to 5 and three are drawn, so a draw leaves one out. Their types
        // differ, so progress by type reaches one task at most.
        writeTable("Conf_Task", R"([
          {"ID": 1, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 3, "TaskType": "Wash", "GiftType": 2},
          {"ID": 2, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 2, "TaskType": "Feed", "GiftType": 4},
          {"ID": 3, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 1, "TaskType": "Toys", "GiftType": 6},
          {"ID": 4, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 1, "TaskType": "Sleep", "GiftType": 2},
          {"ID": 5, "MiniLevel": 6, "MaxLevel": 99, "TaskMax": 1, "TaskType": "Sleep", "GiftType": 2}])");
        useOwnTables();
    }
    PZConfData* conf() { return PZGameData::getInstance()->getConfData(); }
};

TEST_F(ConfDataTest, FirstCycleTakesTheFirstRowOfEachDay) {
    PZGameData* game = boot();
    EXPECT_TRUE(conf()->canCheckIn());
    EXPECT_EQ(conf()->getNowDay(), 1);
    EXPECT_EQ(conf()->getCheckInIDs(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // Position in the list is the day: the first ID is for day 1, the seventh for day 7.
    EXPECT_EQ(m_storage.value("checkin_ids"), "1|2|3|4|5|6|7");
    // Counts cycles drawn, not check-ins: it is already 1 before the first check-in.
    EXPECT_EQ(m_storage.value("checkin_times"), "1");
    // The first row of a repeated ID stays.
    EXPECT_EQ(conf()->getCheckInMap().at(1).Value, 100);
    EXPECT_TRUE(conf()->checkIn());
    EXPECT_EQ(game->getGold(), 120);  // gold gets a fifth more
    EXPECT_EQ(m_storage.value("checkin_days"), "1");
    EXPECT_EQ(m_storage.value("last_checkin_time"), std::to_string(now));
    EXPECT_FALSE(conf()->checkIn());
    EXPECT_EQ(conf()->getNowDay(), 1);
    now += kDay;
    EXPECT_EQ(conf()->getNowDay(), 2);
    EXPECT_TRUE(conf()->checkIn());
    EXPECT_EQ(game->getStone(), 100);  // gems are paid as they are
    now += kDay;
    EXPECT_TRUE(conf()->checkIn());
    EXPECT_EQ(game->getShopData()->getFoodList()[0].Count, 3 + 2);
}

TEST_F(ConfDataTest, DaysTurnAtMidnightUtc) {
    // 1800057600 is 20834 * 86400, a midnight in UTC, so the test starts one minute before the
    // date turns.
    now = 1800057600 - 60;  // 23:59 UTC
    boot();
    conf()->getCheckInIDs();
    EXPECT_TRUE(conf()->checkIn());
    now += 59;  // 23:59:59
    EXPECT_FALSE(conf()->canCheckIn());
    now += 1;  // 00:00 UTC, 08:00 in UTC+8
    EXPECT_TRUE(conf()->canCheckIn());
    // At midnight the start of the day is the moment itself; a date counted in UTC+8 would give
    // another value.
    EXPECT_EQ(PZConfData::TimeToDate(now), now);
}

TEST_F(ConfDataTest, CycleOfSevenCheckInsThenANewDraw) {
    boot();
    conf()->getCheckInIDs();
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(conf()->checkIn());
        if (i < 6) {
            now += kDay;
            EXPECT_EQ(conf()->getCheckInIDs()[0], 1);  // no new cycle inside one
        }
    }
    EXPECT_EQ(conf()->getNowDay(), 7);
    EXPECT_EQ(conf()->getCheckInTimes(), 1);
    now += 3 * kDay;  // days without check-in do not break the cycle
    EXPECT_EQ(conf()->getNowDay(), 1);
    std::vector<int> ids = conf()->getCheckInIDs();
    EXPECT_EQ(conf()->getCheckInTimes(), 2);
    // In the second cycle day 1 may draw any of its three rows, while day 2 has just ID 2 to
    // offer.
    EXPECT_TRUE(ids[0] == 1 || ids[0] == 8 || ids[0] == 9);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(conf()->getCheckInIDs(), ids);  // the same day draws nothing new
    EXPECT_EQ(conf()->getCheckInTimes(), 2);
    // A restart restores the cycle.
    restart();
    EXPECT_EQ(conf()->getCheckInIDs(), ids);
    // Drawing the new cycle leaves the count of the finished one alone: it still reads 7, with
    // nothing checked in since.
    EXPECT_EQ(conf()->getCheckInDays(), 7);
}

TEST_F(ConfDataTest, DamagedCycleIdsPayNothing) {
    // Three IDs where a cycle has seven. The check-in still succeeds and the day is counted, but
    // no reward is paid, not even for ID 1, which is in the table.
    m_storage.values()["checkin_ids"] = "1|2|3";
    PZGameData* game = boot();
    EXPECT_TRUE(conf()->checkIn());
    EXPECT_EQ(game->getGold(), 0);
    EXPECT_EQ(m_storage.value("checkin_days"), "1");
}

TEST_F(ConfDataTest, TicketDrawFollowsTheWeights) {
    boot();
    EXPECT_EQ(conf()->getRewardTicketCount(5), 4);  // 1 + 3 + 0 (0.9 adds none)
    EXPECT_EQ(conf()->getRewardTicketCount(3), 2);
    std::map<int, int> drawn;
    // With 8000 draws the share of ID 52 has a standard deviation of about 0.005, so the margin of
    // 0.03 is some six times that and a fair draw practically never fails.
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        int amount = 0;
        RewardItem item = conf()->getRewardItem(5, amount);
        ++drawn[item.ID];
        EXPECT_EQ(amount, item.ID == 51 ? 1 : 2);
    }
    EXPECT_EQ(drawn.count(53), 0u);
    EXPECT_NEAR(double(drawn[52]) / draws, 0.75, 0.03);
    EXPECT_NEAR(double(drawn[51]) / draws, 0.25, 0.03);
    int amount = -1;
    EXPECT_EQ(conf()->getRewardItem(3, amount).ID, 31);
    EXPECT_EQ(amount, 5);  // MaxReward below MiniReward gives MiniReward
    std::set<int> amounts;
    // If the eleven amounts are equally likely, the chance that 500 draws miss one of them is far
    // below one in a billion, so the set can be expected to hold 10 to 20, both ends included.
    for (int i = 0; i < 500; ++i) {
        conf()->getRewardItem(4, amount);
        amounts.insert(amount);
    }
    EXPECT_EQ(*amounts.begin(), 10);
    EXPECT_EQ(*amounts.rbegin(), 20);
    EXPECT_EQ(amounts.size(), 11u);
}

TEST_F(ConfDataTest, RewardLookups) {
    boot();
    ASSERT_NE(conf()->getRewardItem(31), nullptr);
    EXPECT_EQ(conf()->getRewardItem(31)->MiniReward, 5);
    EXPECT_EQ(conf()->getRewardItem(999), nullptr);
    ASSERT_NE(conf()->getRewardGoldItem(), nullptr);
    // Row 51 is gold too and stands higher in the table, so 21 shows that the group number
    // decides, not the table order.
    EXPECT_EQ(conf()->getRewardGoldItem()->ID, 21);  // group 2 comes first
    int amount = 7;
    RewardItem none = conf()->getRewardItem(77, amount);  // no such group
    EXPECT_EQ(none.ID, 0);
    EXPECT_EQ(amount, 0);
}

TEST_F(ConfDataTest, TasksAreDrawnFromTheLevelAndStored) {
    boot();
    std::vector<int> ids = conf()->getTaskIDs();
    ASSERT_EQ(ids.size(), 3u);
    for (int id : ids) {
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 4);  // task 5 is for level 6 and up
        const TaskItem* task = conf()->getTask(id);
        EXPECT_EQ(task->Process, 0);
        EXPECT_FALSE(task->IsReceived);
        // The reward is drawn together with the task, not when it is collected, and is stored at
        // once so that it stays the same.
        EXPECT_NE(task->RewardID, 0);
        EXPECT_EQ(m_storage.value("task_process_" + std::to_string(id)), "0");
        EXPECT_EQ(m_storage.value("task_recevie_" + std::to_string(id)), "false");
        EXPECT_EQ(m_storage.value("task_reward_id_" + std::to_string(id)),
                  std::to_string(task->RewardID));
    }
    EXPECT_EQ(m_storage.value("tasks_id"),
              std::to_string(ids[0]) + "," + std::to_string(ids[1]) + "," + std::to_string(ids[2]));
    EXPECT_EQ(m_storage.value("last_task_time"), std::to_string(now));
}

TEST_F(ConfDataTest, ProgressAdvancesToTheMaximumAndPostsOnce) {
    // A stored list with a stamp of the same day keeps the game from drawing tasks of its own.
    // Task 1 has a maximum of 3 and starts at 2, so one step fills it.
    m_storage.values()["tasks_id"] = "1,2,3";
    m_storage.values()["last_task_time"] = std::to_string(now - 60);
    m_storage.values()["task_process_1"] = "2";
    m_storage.values()["task_reward_id_1"] = "21";
    m_storage.values()["task_reward_count_1"] = "5";
    boot();
    NotificationLog log({"notify_task_process"});
    conf()->setTaskProcess("Wash", 1);
    EXPECT_EQ(conf()->getTask(1)->Process, 3);
    EXPECT_EQ(m_storage.value("task_process_1"), "3");
    EXPECT_EQ(log.count("notify_task_process"), 1);
    // At the maximum nothing is posted any more; nor is it for a type outside the list, or one
    // that differs in case.
    conf()->setTaskProcess("Wash", 1);
    conf()->setTaskProcess("Sleep", 1);  // not among today's tasks
    conf()->setTaskProcess("wash", 1);
    EXPECT_EQ(log.count("notify_task_process"), 1);
    conf()->setTaskProcess("Feed", 5);
    EXPECT_EQ(conf()->getTask(2)->Process, 2);
}

TEST_F(ConfDataTest, TasksSurviveARestartOnTheSameDayAndTurnAtMidnight) {
    now = 1800057600 - 60;  // 23:59 UTC
    boot();
    std::vector<int> ids = conf()->getTaskIDs();
    // Which tasks are drawn is random, so the type is read from the task itself; a step of 1 fits
    // each of them, as no TaskMax is below 1.
    conf()->setTaskProcess(conf()->getTask(ids[0])->TaskType, 1);
    int reward = conf()->getTask(ids[0])->RewardCount;
    int rewardId = conf()->getTask(ids[0])->RewardID;
    now += 30;  // 23:59:30, restart
    restart();
    EXPECT_EQ(conf()->getTaskIDs(), ids);
    EXPECT_EQ(conf()->getTask(ids[0])->Process, 1);
    EXPECT_EQ(conf()->getTask(ids[0])->RewardCount, reward);
    EXPECT_EQ(conf()->getTask(ids[0])->RewardID, rewardId);
    EXPECT_EQ(conf()->getTask(ids[0])->RewardIcon, conf()->getRewardItem(rewardId)->RewardIcon);
    now += 30;  // midnight: the first query draws again, progress at 0
    std::vector<int> next = conf()->getTaskIDs();
    EXPECT_EQ(next.size(), 3u);
    for (int id : next) EXPECT_EQ(conf()->getTask(id)->Process, 0);
    EXPECT_EQ(m_storage.value("last_task_time"), std::to_string(now));
}

TEST_F(ConfDataTest, CollectingATaskRewardPaysAndMarksIt) {
    m_storage.values()["tasks_id"] = "1,2,3";
    m_storage.values()["last_task_time"] = std::to_string(now);
    // Row 61 gives an amount of 1, yet 2 is stored: the payout must follow the stored count, not
    // the table.
    m_storage.values()["task_reward_id_3"] = "61";
    m_storage.values()["task_reward_count_3"] = "2";
    PZGameData* game = boot();
    std::vector<ItemTipStu> received;
    PZNotificationCenter::getInstance()->addNotification(
        this, [&](void* p) { received = *static_cast<std::vector<ItemTipStu>*>(p); },
        "notify_recive_task");
    // Four blank entries go in, so a size of 1 shows that the list is replaced, not added to.
    std::vector<ItemTipStu> list(4);
    conf()->getTaskReward(3, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Icon, "f");
    EXPECT_EQ(list[0].Count, 2);
    EXPECT_FALSE(list[0].IsBonus);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(game->getShopData()->getFoodList()[0].Count, 3 + 2);
    EXPECT_EQ(m_storage.value("task_recevie_3"), "true");
    EXPECT_TRUE(conf()->getTask(3)->IsReceived);
    // The handler refers to a local variable; left registered in the shared center, it would
    // outlive it.
    PZNotificationCenter::getInstance()->removeNotification(this);
}

TEST_F(ConfDataTest, OnlineGiftRowsByLevel) {
    m_storage.values()["level"] = "12";
    boot();
    EXPECT_EQ(conf()->getNextOnlineTime(), now);  // first start: due at once
    EXPECT_EQ(conf()->getNowOnLineItem().ID, 2);
    std::vector<ItemTipStu> gifts;
    conf()->getOnlineReward(gifts);
    ASSERT_EQ(gifts.size(), 3u);
    EXPECT_EQ(gifts[0].Count, 5);
    EXPECT_EQ(gifts[1].Count, 5);
    EXPECT_GE(gifts[2].Count, 10);
    // TimeCount is in minutes: 15 of them are 900 seconds.
    EXPECT_EQ(conf()->getNextOnlineTime(), now + 15 * 60);
    EXPECT_EQ(m_storage.value("next_onlinetime"), std::to_string(now + 15 * 60));
    // The sum is 5 + 5 + the third gift; the extra fifth of the daily check-in is not added here.
    EXPECT_EQ(PZGameData::getInstance()->getGold(), 10 + gifts[2].Count);
    // Above every row: the last row of each table.
    m_storage.values()["level"] = "40";
    restart();
    EXPECT_EQ(conf()->getNowOnLineItem().ID, 2);
    EXPECT_EQ(conf()->getRateItem().ID, 2);
    EXPECT_EQ(conf()->getShareItem().ID, 2);
}

TEST_F(ConfDataTest, RatingAndSharingGifts) {
    PZGameData* game = boot();
    ItemTipStu gift;
    conf()->getRateReward(gift);
    EXPECT_EQ(gift.Icon, "g");
    EXPECT_EQ(gift.Count, 5);
    conf()->getShareReward(gift);
    EXPECT_EQ(gift.Count, 5);
    EXPECT_EQ(game->getGold(), 10);
}

}  // namespace
