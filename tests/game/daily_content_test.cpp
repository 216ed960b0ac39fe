// The daily tables against the game: every task the table can draw names a kind the
// game advances by playing (or whose room is still to come, and then its "go" says so),
// has a place to go, a reward group that can pay, its pictures, and every level has three
// tasks to draw; every check-in day has a row and a picture. And a gem skip finishes the
// very task it was bought for, even beside another task of the same kind.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/dialogs/DailyTaskDialog.h"
#include "game/tables/PZConfData.h"
#include "tests/game/StateTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Json::Value table(const std::string& name) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(readFile(fs::path(WOOF_TEST_RESOURCES) / "Conf" / (name + ".json")));
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << name << ": " << errors;
    return root;
}

std::set<std::string> sheetFrames() {
    static const std::regex frameKey(R"(<key>([^<]+\.png)</key>)");
    std::set<std::string> frames;
    for (const auto& entry : fs::directory_iterator(fs::path(WOOF_TEST_RESOURCES) / "Images")) {
        if (entry.path().extension() != ".plist") continue;
        std::string text = readFile(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), frameKey);
             it != std::sregex_iterator(); ++it)
            frames.insert((*it)[1]);
    }
    return frames;
}

// The game's sources as one text.
std::string gameCode() {
    std::string code;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(WOOF_SOURCE_DIR) / "game"))
        if (entry.path().extension() == ".cpp") code += readFile(entry.path());
    return code;
}

// Whether the screen links build the room of a GameScene (its case in CreateRoom).
bool roomIsBuilt(int gameScene) {
    static const char* kNames[] = {"GameScene_HuWai",         "GameScene_KeTing",
                                   "GameScene_YiYuan",        "GameScene_WoShi",
                                   "GameScene_CanTing",       "GameScene_HuanYiJian",
                                   "GameScene_WeiShengJian1", "GameScene_WeiShengJian2",
                                   "GameScene_WeiShengJian3", "GameScene_WeiShengJian4"};
    std::string links =
        readFile(fs::path(WOOF_SOURCE_DIR) / "game" / "screens" / "ScreenLinks.cpp");
    if (gameScene < 0 || gameScene > 9) return false;
    std::string names = kNames[gameScene];
    if (gameScene >= 6) names = "GameScene_WeiShengJian";  // one room for its four views
    return links.find("case " + names) != std::string::npos;
}

}  // namespace

TEST(DailyContent, EveryTaskTheTableCanDrawCanBeDoneByPlaying) {
    const std::string code = gameCode();
    const std::set<std::string> frames = sheetFrames();
    std::map<int, int> tickets;  // reward group -> whole tickets
    for (const Json::Value& row : table("Conf_Reward"))
        if (row["Probability"].asDouble() >= 1.0)
            tickets[row["RewardGroup"].asInt()] += static_cast<int>(row["Probability"].asDouble());
    const Json::Value tasks = table("Conf_Task");
    ASSERT_GT(tasks.size(), 0u);
    for (const Json::Value& row : tasks) {
        const std::string type = row["TaskType"].asString();
        SCOPED_TRACE("task " + std::to_string(row["ID"].asInt()) + " " + type);
        DailyTaskDialog::Place place = DailyTaskDialog::PlaceOf(type);
        ASSERT_TRUE(place.gameScene >= 0 || place.smallGameType >= 0) << "a kind with no place";
        bool advanced = code.find("setTaskProcess(\"" + type + "\"") != std::string::npos;
        // A room still to be built is the one excuse: its "go" answers "coming soon".
        EXPECT_TRUE(advanced || (place.gameScene >= 0 && !roomIsBuilt(place.gameScene)))
            << "nothing in the game advances it";
        if (place.gameScene >= 0 && roomIsBuilt(place.gameScene)) {
            EXPECT_TRUE(advanced) << "its room is built but never advances it";
        }
        EXPECT_GE(row["TaskMax"].asInt(), 1);
        EXPECT_GE(row["CarryOut"].asInt(), 1) << "finishing at once costs gems";
        EXPECT_LE(row["MiniLevel"].asInt(), row["MaxLevel"].asInt());
        EXPECT_GT(tickets[row["GiftType"].asInt()], 0) << "its reward group cannot pay";
        EXPECT_TRUE(frames.count(row["IconImage"].asString())) << row["IconImage"].asString();
        EXPECT_TRUE(frames.count(row["TitleImage"].asString())) << row["TitleImage"].asString();
    }
    // Three tasks to draw at every level the game has (and beyond its last).
    const Json::Value levels = table("Data_LevelInfo");
    ASSERT_GT(levels.size(), 0u);
    for (int level = 1; level <= static_cast<int>(levels.size()) + 1; ++level) {
        int eligible = 0;
        for (const Json::Value& row : tasks)
            eligible += row["MiniLevel"].asInt() <= level && level <= row["MaxLevel"].asInt();
        EXPECT_GE(eligible, 3) << "level " << level;
    }
}

TEST(DailyContent, EveryCheckInDayHasARewardWithAPicture) {
    const std::set<std::string> frames = sheetFrames();
    std::map<int, int> rowsOfDay;
    for (const Json::Value& row : table("Conf_CheckIn")) {
        rowsOfDay[row["Day"].asInt()]++;
        EXPECT_GE(row["Value"].asInt(), 1) << "check-in " << row["ID"].asInt();
        EXPECT_TRUE(frames.count(row["RewardIcon"].asString())) << row["RewardIcon"].asString();
    }
    for (int day = 1; day <= 7; ++day) EXPECT_GT(rowsOfDay[day], 0) << "day " << day;
}

namespace {

// Two tasks of one kind on the same day (a table that offers too few tasks for a level
// fills up so), and a third.
class FinishTaskTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        writeTable("Item_Type", kTestItemTypes);
        writeTable("Data_LevelInfo", R"([{"Level": 1, "MaxExperience": 1000}])");
        writeTable("Conf_Reward", R"([
          {"RewardGroup": 2, "ID": 21, "RewardType": "Gold", "MiniReward": 5, "MaxReward": 5, "Probability": 1, "RewardIcon": "g"}])");
        writeTable("Conf_OnLineTime", R"([{"ID": 1, "MiniLevel": 1, "MaxLevel": 99, "TimeCount": 5,
          "GiftType1": 2, "GiftType2": 2, "GiftType3": 2}])");
        writeTable("Conf_Task", R"([
          {"ID": 1, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 2, "TaskType": "Feed", "GiftType": 2, "CarryOut": 2},
          {"ID": 2, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 3, "TaskType": "Feed", "GiftType": 2, "CarryOut": 2},
          {"ID": 3, "MiniLevel": 1, "MaxLevel": 5, "TaskMax": 1, "TaskType": "Toys", "GiftType": 2, "CarryOut": 2}])");
        useOwnTables();
    }
    PZConfData* conf() { return PZGameData::getInstance()->getConfData(); }
};

}  // namespace

TEST_F(FinishTaskTest, FinishingOneTaskCompletesThatTaskEvenBesideAnotherOfItsKind) {
    boot();
    ASSERT_EQ(conf()->getTaskIDs().size(), 3u);
    NotificationLog log({"notify_task_process"});
    // The second Feed task, though the first comes earlier in today's list.
    ASSERT_TRUE(conf()->finishTask(2));
    EXPECT_EQ(conf()->getTask(2)->Process, 3);
    EXPECT_EQ(conf()->getTask(1)->Process, 0);
    EXPECT_EQ(m_storage.value("task_process_2"), "3");
    EXPECT_EQ(log.count("notify_task_process"), 1);
    // Already complete, or not today's: nothing changes, nothing is posted.
    EXPECT_FALSE(conf()->finishTask(2));
    EXPECT_FALSE(conf()->finishTask(99));
    EXPECT_EQ(log.count("notify_task_process"), 1);
    std::vector<ItemTipStu> paid;
    conf()->getTaskReward(2, paid);
    EXPECT_FALSE(conf()->finishTask(2)) << "a collected task";
    // A new UTC day starts every task afresh.
    now += 86400;
    std::vector<int> fresh = conf()->getTaskIDs();
    for (int id : fresh) EXPECT_EQ(conf()->getTask(id)->Process, 0);
}
