// Missing and damaged tables and stored values: the game keeps running with
// empty tables and safe answers, and never reads outside a table.
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "game/state/PZItemData.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"
#include "game/tables/PZTableFile.h"

namespace {

// Starts from no tables at all. A test writes the few it wants to damage, or switches to the
// game's real ones.
class StateBadInputTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        useOwnTables();  // nothing written: every table is missing
    }
};

TEST_F(StateBadInputTest, TableReaderRejectsWhatIsNotATable) {
    Json::Value rows;
    // Broken JSON and well-formed JSON that is not an array are both refused. The rows must be
    // empty after each failure, so a caller that ignores the result finds nothing to walk through.
    for (const char* text : {"", "{", "[1, 2", "{\"a\": 1}", "42", "\"text\"", "nul"}) {
        EXPECT_FALSE(PZTableFile::Parse(text, rows)) << text;
        EXPECT_EQ(rows.size(), 0u);
    }
    ASSERT_TRUE(PZTableFile::Parse(R"(// comments are allowed
      [{"a": 2.9, "b": "x", "c": 1e20, "d": -1e20, "e": true, "f": null}, 5, "row"])",
                                   rows));
    // Numbers lose their fraction, so 2.9 gives 2. Text reads as 0, true as 1, and numbers beyond
    // the range of an int stop at its limits.
    EXPECT_EQ(PZTableFile::Int(rows[0], "a"), 2);
    EXPECT_EQ(PZTableFile::Int(rows[0], "b"), 0);
    EXPECT_EQ(PZTableFile::Int(rows[0], "c"), 2147483647);
    EXPECT_EQ(PZTableFile::Int(rows[0], "d"), -2147483647 - 1);
    EXPECT_EQ(PZTableFile::Int(rows[0], "e"), 1);
    // Text does not convert numbers: a numeric column gives the same empty string as a missing
    // one.
    EXPECT_EQ(PZTableFile::Text(rows[0], "a"), "");
    EXPECT_EQ(PZTableFile::Text(rows[0], "missing"), "");
    EXPECT_FALSE(PZTableFile::Flag(rows[0], "f"));
    // Rows that are not objects read as all-missing columns.
    EXPECT_EQ(PZTableFile::Int(rows[1], "a"), 0);
    EXPECT_EQ(PZTableFile::Text(rows[2], "b"), "");
}

TEST_F(StateBadInputTest, NoTablesAtAll) {
    PZGameData* game = boot();
    // No type table: counts read -1, but money never shows below zero.
    EXPECT_EQ(game->getGold(), 0);
    EXPECT_EQ(game->getStone(), 0);
    // Gold can still be earned and counted within the run although no type table names it.
    EXPECT_TRUE(game->alterGold(10));
    EXPECT_EQ(game->getGold(), 10);
    // No level table: full-sized needs that never fall, a steady experience target.
    EXPECT_EQ(game->getMaxHunger(), 100);
    EXPECT_EQ(game->getMaxExperience(), 100);
    game->startTimer();
    // Five minutes of game time in one-second steps, after which hunger must not have moved.
    for (int i = 0; i < 300; ++i) game->onUpdata(1.0f);
    EXPECT_EQ(game->getHungerValue(), 100);
    // 150 passes the fallback target of 100, so levelling up works without a level table.
    game->alterExperienceValue(150);
    EXPECT_EQ(game->getLevel(), 2);
    // Pet tables.
    PZDataData* data = game->getDataData();
    EXPECT_TRUE(data->getWoundList().empty());
    // There is no wound at position 0, so this call must do nothing.
    data->alertWoundItemAt(0, true);
    EXPECT_EQ(data->getWuGouCount(), 0);
    EXPECT_EQ(data->getNextRateTimes(3), PZDataData::kFallbackRateGames);
    EXPECT_EQ(data->getSoundFileName("Base_Button"), "");
    EXPECT_EQ(data->getMessageContentByID(5), "");
    std::vector<std::string> lines;
    EXPECT_FALSE(data->getGuideStrings("HuWai", 1, lines));
    // Catalogs are empty; every position is refused.
    PZShopData* shop = game->getShopData();
    EXPECT_TRUE(shop->getFoodList().empty());
    EXPECT_FALSE(shop->buyFoodItem(0));
    EXPECT_FALSE(shop->alertBedroomItemAt(0, 0, 1));
    EXPECT_FALSE(shop->buyGold(0));
    EXPECT_FALSE(game->alterItemCount(101, 1));
    // Incentives: no tasks, empty gifts, check-ins that pay nothing.
    PZConfData* conf = game->getConfData();
    EXPECT_TRUE(conf->getTaskIDs().empty());
    // No task has this type, so the progress has nowhere to go and must be ignored.
    conf->setTaskProcess("Feed", 1);
    std::vector<ItemTipStu> list;
    conf->getTaskReward(1, list);
    // An unknown task still yields one entry, with a count of 0, so a caller that reads the first
    // entry has something to read.
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Count, 0);
    conf->getOnlineReward(list);
    // The vector still holds the entry from the task above, yet must end up with three in total.
    EXPECT_EQ(list.size(), 3u);
    // The next gift is half an hour away, 1800 seconds from the test's clock, even though this one
    // paid nothing.
    EXPECT_EQ(conf->getNextOnlineTime(), now + 30 * 60);
    ItemTipStu gift;
    conf->getRateReward(gift);
    conf->getShareReward(gift);
    EXPECT_EQ(gift.Count, 0);
    EXPECT_EQ(conf->getCheckInIDs(), std::vector<int>(7, 0));
    // The check-in itself counts as done, but gold stays at the 10 added earlier because there is
    // no reward behind it.
    EXPECT_TRUE(conf->checkIn());
    EXPECT_EQ(game->getGold(), 10);
}

TEST_F(StateBadInputTest, MalformedTablesAreEmpty) {
    // Four kinds of damage: an array that is cut off, an object in place of an array, plain text,
    // and a valid but empty array.
    writeTable("Item_Type", "[{\"ID\": 1, \"Name\": \"Gem\"},");
    writeTable("Data_LevelInfo", "{\"Level\": 1}");
    writeTable("Shop_BedroomGroup", "not json");
    // This table is well formed, but its group table is not, so its row has no group to join and
    // the catalogue stays empty.
    writeTable("Shop_Bedroom", R"([{"ID": 1, "Group": 1, "Type": "Bed"}])");
    writeTable("Conf_Reward", "[]");
    PZGameData* game = boot();
    EXPECT_TRUE(game->getItemData()->getTypeNames().empty());
    EXPECT_TRUE(game->getDataData()->getLevelList().empty());
    EXPECT_TRUE(game->getShopData()->getBedroomList().empty());
    // Starts at 9 to prove that a failed lookup writes 0 and does not leave the caller's old value
    // standing.
    int amount = 9;
    EXPECT_EQ(game->getConfData()->getRewardItem(1, amount).ID, 0);
    EXPECT_EQ(amount, 0);
}

// At level 1 just one task fits and three are needed, so two come from the tasks for levels 6 to
// 9. The fitting one must be among them.
TEST_F(StateBadInputTest, TooFewTasksForTheLevelAreFilledFromOtherLevels) {
    writeTable("Conf_Task", R"([
      {"ID": 1, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 1, "TaskType": "Feed"},
      {"ID": 2, "MiniLevel": 6, "MaxLevel": 9, "TaskMax": 1, "TaskType": "Wash"},
      {"ID": 3, "MiniLevel": 6, "MaxLevel": 9, "TaskMax": 1, "TaskType": "Toys"},
      {"ID": 4, "MiniLevel": 6, "MaxLevel": 9, "TaskMax": 1, "TaskType": "Sleep"}])");
    PZGameData* game = boot();
    std::vector<int> ids = game->getConfData()->getTaskIDs();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 1), ids.end());
}

TEST_F(StateBadInputTest, StoredTaskStateThatNoLongerFitsTheTables) {
    writeTable("Item_Type", kTestItemTypes);
    // Group 2 has a single row with equal lower and upper amounts, so a new draw can give nothing
    // but reward 21 with a count of 4.
    writeTable("Conf_Reward",
               R"([{"RewardGroup": 2, "ID": 21, "RewardType": "Gold", "MiniReward": 4,
                                    "MaxReward": 4, "Probability": 1, "RewardIcon": "g"}])");
    writeTable("Conf_Task", R"([
      {"ID": 1, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 1, "TaskType": "Feed", "GiftType": 2},
      {"ID": 2, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 1, "TaskType": "Wash", "GiftType": 2},
      {"ID": 3, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 1, "TaskType": "Toys", "GiftType": 2}])");
    // Today's tasks, one of them with a reward row that has left the table.
    m_storage.values()["tasks_id"] = "1,2,3";
    // Dated now, so the tasks count as today's and are restored, not replaced by a new day's draw.
    m_storage.values()["last_task_time"] = std::to_string(now);
    // Progress equals TaskMax, so the task is finished and its reward was already drawn. That
    // reward, 999, is not in the table.
    m_storage.values()["task_process_2"] = "1";
    m_storage.values()["task_reward_id_2"] = "999";
    m_storage.values()["task_reward_count_2"] = "50";
    PZGameData* game = boot();
    PZConfData* conf = game->getConfData();
    EXPECT_EQ(conf->getTaskIDs(), (std::vector<int>{1, 2, 3}));
    // The progress survives; just the reward is replaced. The old count of 50 belonged to the lost
    // row and goes with it.
    EXPECT_EQ(conf->getTask(2)->Process, 1);
    EXPECT_EQ(conf->getTask(2)->RewardID, 21);  // drawn again
    EXPECT_EQ(conf->getTask(2)->RewardCount, 4);
    // The new draw is written back, so the next start finds a valid reward and does not draw
    // again.
    EXPECT_EQ(m_storage.value("task_reward_id_2"), "21");

    // A stored task ID that left the table: today's tasks are drawn afresh.
    m_storage.values()["tasks_id"] = "1,2,77";
    // 77 is not in the task table. One unknown ID is enough to throw away the whole stored set.
    conf = restart()->getConfData();
    for (int id : conf->getTaskIDs()) EXPECT_NE(id, 77);
    // A wrong shape also draws afresh.
    m_storage.values()["tasks_id"] = "1,2";
    EXPECT_EQ(restart()->getConfData()->getTaskIDs().size(), 3u);
}

// Each damaged value ends in its valid range: a level below 1 becomes 1, hunger without digits
// reads as 0, the negative day count still gives a day from 1 to 7, and the seven unreadable
// reward IDs become zeros.
TEST_F(StateBadInputTest, DamagedStoredValuesAreReadSafely) {
    m_storage.values()["level"] = "-3";
    m_storage.values()["hunger"] = "lots";
    m_storage.values()["checkin_days"] = "-5";
    m_storage.values()["checkin_ids"] = "a|b|c|d|e|f|g";
    PZGameData* game = boot();
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(game->getHungerValue(), 0);
    int day = game->getConfData()->getNowDay();
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 7);
    EXPECT_EQ(game->getConfData()->getCheckInIDs(), std::vector<int>(7, 0));
    // The damaged history must not block today's check-in.
    EXPECT_TRUE(game->getConfData()->checkIn());
}

// A first run on an empty store and a later run restored from what it wrote
// give the same state.
TEST_F(StateBadInputTest, RestoredRunMatchesTheRunThatWroteIt) {
    // Replaces the empty tables chosen in SetUp, because this test needs real levels, goods and
    // tasks.
    useGameTables();
    PZGameData* game = boot();
    // The amounts all differ, so two values saved under each other's key would show up in the
    // comparison.
    game->alterGold(500);
    game->alterStone(7);
    game->alterHungerValue(-30);
    game->alterHygieneValue1(-11);
    game->alterMoodValue(-5);
    game->alterHealthyValue(-20);
    game->alterStrengthValue(-2);
    game->alterExperienceValue(130);
    game->getShopData()->buyFoodItem(2);
    game->getShopData()->buyFashionItem(0, 0);
    game->getDataData()->alertWoundItemAt(1, true);
    game->getConfData()->getCheckInIDs();
    game->getConfData()->checkIn();
    // The task is looked up from today's draw, since which tasks are drawn is not fixed.
    std::vector<int> tasks = game->getConfData()->getTaskIDs();
    game->getConfData()->setTaskProcess(game->getConfData()->getTask(tasks[0])->TaskType, 1);
    game->setNeedGuideEnd();
    game->setLastScene(3);

    // Holds copies, so the state from before a restart can be compared without touching the old
    // game objects. The defaulted comparison checks the length of each list as well as its values.
    struct Snapshot {
        std::vector<int> values;
        std::vector<int> counts;
        std::vector<int> tasks;
        bool operator==(const Snapshot&) const = default;
    };
    // The order of the values matters: the checks below read the level from position 0. Flags are
    // stored as 0 or 1.
    auto snapshot = [](PZGameData* g) {
        Snapshot s;
        s.values = {g->getLevel(),
                    g->getExperienceValue(),
                    g->getGold(),
                    g->getStone(),
                    g->getHungerValue(),
                    g->getHygiene1(),
                    g->getHygiene2(),
                    g->getMoodValue(),
                    g->getHealthyValue(),
                    g->getStrengthValue(),
                    g->getLastScene(),
                    g->getIsNeedGuide(),
                    g->getConfData()->getCheckInDays(),
                    g->getConfData()->getCheckInTimes(),
                    g->getConfData()->canCheckIn(),
                    g->getMaxHunger(),
                    g->getLeftTimesToRate()};
        for (const auto& food : g->getShopData()->getFoodList()) s.counts.push_back(food.Count);
        for (const auto& group : g->getShopData()->getFashionList())
            for (const auto& item : group.Items) s.counts.push_back(item.Count);
        for (const auto& wound : g->getDataData()->getWoundList())
            s.counts.push_back(wound.Visible);
        for (int id : g->getConfData()->getTaskIDs()) {
            const TaskItem* t = g->getConfData()->getTask(id);
            // The task ID goes in with its progress and reward, so the same tasks in another order
            // count as a difference.
            s.tasks.insert(s.tasks.end(),
                           {id, t->Process, t->RewardID, t->RewardCount, t->IsReceived});
        }
        return s;
    };
    Snapshot before = snapshot(game);
    // Shows that the 130 experience really raised the level, so the comparison that follows is not
    // between two untouched games.
    EXPECT_EQ(before.values[0], 2);
    EXPECT_TRUE(snapshot(restart()) == before);

    // And a first run on an empty store is the same as a restart of a run
    // that changed nothing.
    m_storage.values().clear();
    // The first restart boots on an empty store, the second on what that boot wrote. They match
    // only if random choices, such as today's tasks, are saved when drawn.
    Snapshot fresh = snapshot(restart());
    Snapshot freshAgain = snapshot(restart());
    EXPECT_TRUE(fresh == freshAgain);
    // Back at level 1, which proves that clearing the store removed the earlier run's progress.
    EXPECT_EQ(fresh.values[0], 1);
}

}  // namespace
