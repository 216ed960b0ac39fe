// Item types and the pet tables: levels, wounds, dirt spots, sounds, rating
// schedule, guide texts and messages.
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "game/state/PZItemData.h"
#include "game/tables/PZDataData.h"

namespace {

// Each test writes its rows with writeTable before it calls boot, so that they are in place when
// the game starts and the lookups see them.
class TablesTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        useOwnTables();
    }
};

TEST_F(TablesTest, ItemCountsLiveUnderTheTypeName) {
    writeTable("Item_Type", R"([{"ID": 2, "Name": "Coins"}, {"ID": 5, "Name": "Shared"},
                               {"ID": 6, "Name": "Shared"}, {"ID": 5, "Name": "Other"}])");
    PZGameData* game = boot();
    PZItemData* items = game->getItemData();
    // Saving by number stores the count under the type's name, here "Coins", so renaming a type in
    // the table would lose sight of the stored count.
    items->saveItemValue(2, 30);
    EXPECT_EQ(m_storage.value("Coins"), "30");
    EXPECT_EQ(items->getItemValue(2, 0), 30);
    // The given default is only for known types with nothing stored; an unknown number or an empty
    // name answers -1 instead.
    EXPECT_EQ(items->getItemValue(7, 5), -1);  // no such number
    EXPECT_EQ(items->getItemValue(5, 5), 5);   // known, nothing stored
    EXPECT_EQ(items->getItemValue("", 5), -1);
    EXPECT_EQ(items->getItemTypeInt("Nope"), 0);
    EXPECT_EQ(items->getItemTypeString(99), "");
    // The first row of a name or number keeps it: 5 and 6 share one count.
    EXPECT_EQ(items->getItemTypeInt("Shared"), 5);
    // Number 5 is also listed as "Other", but the earlier row has already claimed it.
    EXPECT_EQ(items->getItemTypeString(5), "Shared");
    EXPECT_EQ(items->getItemTypeString(6), "Shared");
    // Number 6 leads to the name "Shared", the same storage key that number 5 reads in the next
    // check.
    items->saveItemValue(6, 4);
    EXPECT_EQ(items->getItemValue(5, 0), 4);
    items->saveItemValue(99, 1);  // no name: dropped
    items->saveItemValue("", 1);
    // An unknown number has an empty name, so without the drop both saves above would have landed
    // under the empty key.
    EXPECT_FALSE(m_storage.has(""));
}

TEST_F(TablesTest, LevelRowsGoByPositionAndStopAtTheLast) {
    std::string rows = "[";
    // The rows are written from level 30 down to 1, so the right answer for level 1 shows that the
    // order in the table text does not matter. MaxExperience is a hundred times the level, which
    // tells the rows apart.
    for (int level = 30; level >= 1; --level) {
        rows += "{\"Level\": " + std::to_string(level) +
                ", \"MaxExperience\": " + std::to_string(level * 100) + "}" +
                (level > 1 ? "," : "");
    }
    writeTable("Data_LevelInfo", rows + "]");
    PZDataData* data = boot()->getDataData();
    LevelInfoItem item;
    data->getLevelInfoData(1, item);
    EXPECT_EQ(item.MaxExperience, 100);
    // Past the last row the lookup stays on it, so 31 and 99 both answer with level 30.
    data->getLevelInfoData(31, item);
    EXPECT_EQ(item.Level, 30);
    data->getLevelInfoData(99, item);
    EXPECT_EQ(item.MaxExperience, 3000);
    data->getLevelInfoData(0, item);  // never asked, but stays inside the table
    EXPECT_EQ(item.Level, 1);
}

TEST_F(TablesTest, DirtSpotsFollowHygiene) {
    writeTable("Data_XiZhao",
               R"([{"ID": 3, "MinValue": 60, "Count": 0}, {"ID": 1, "MinValue": 0, "Count": 5},
                                  {"ID": 2, "MinValue": 30, "Count": 3}])");
    PZDataData* data = boot()->getDataData();
    struct Case {
        int hygiene, count;
    };
    // The row with the highest MinValue not above the hygiene decides: 59 still falls to the row
    // of 30 and gives 3, while 60 reaches the next and gives 0. Below every row, as with -4, the
    // lowest one is used. The rows are again listed out of order.
    for (Case c : {Case{29, 5}, Case{30, 3}, Case{59, 3}, Case{60, 0}, Case{100, 0}, Case{-4, 5}}) {
        EXPECT_EQ(data->getWuGouCountFor(c.hygiene), c.count) << c.hygiene;
    }
    // The dog's own hygiene: 50 + 50 by default.
    EXPECT_EQ(data->getWuGouCount(), 0);
}

TEST_F(TablesTest, RatingSchedule) {
    writeTable("Data_Rate",
               R"([{"RateTimes": 0, "NeedGameTimes": 5}, {"RateTimes": 1, "NeedGameTimes": 10},
                                {"RateTimes": 3, "NeedGameTimes": 20}])");
    PZDataData* data = boot()->getDataData();
    struct Case {
        int rated, games;
    };
    // The row with the highest RateTimes not above the given number counts, so 2 uses the row of 1
    // and gives 10, and 7 uses the row of 3 and gives 20. A negative number fits no row and gets
    // the last row's 20.
    for (Case c : {Case{0, 5}, Case{1, 10}, Case{2, 10}, Case{3, 20}, Case{7, 20}, Case{-1, 20}}) {
        EXPECT_EQ(data->getNextRateTimes(c.rated), c.games) << c.rated;
    }
}

TEST_F(TablesTest, SoundsGuideAndMessages) {
    // Of the two rows named Base_Button the second supplies the file, whereas guide texts and
    // messages below keep their first row.
    writeTable("Sound_Sound", R"([
      {"SoundName": "Base_Button", "MusicFile": "old", "AndroidFile": "Sound/"},
      {"SoundName": "Base_Button", "MusicFile": "Base_Button", "AndroidFile": "Sound/", "IsMusic": 0},
      {"SoundName": "Music_Hall", "MusicFile": "hall", "AndroidFile": "Music", "IsMusic": 1}])");
    writeTable("Data_Guide", R"([{"Group": "HuWai", "Index": 1, "Info": "One|||Two"},
                                 {"Group": "HuWai", "Index": 1, "Info": "Later"}])");
    writeTable("Data_Message", R"([{"ID": 5, "Title_en": "First", "Title_zh": "x"},
                                   {"ID": 5, "Title_en": "Second"}])");
    PZDataData* data = boot()->getDataData();
    // The path is AndroidFile, MusicFile and ".ogg" put together, so a folder needs its own slash
    // in the table.
    EXPECT_EQ(data->getSoundFileName("Base_Button"), "Sound/Base_Button.ogg");
    EXPECT_EQ(data->getSoundFileName("Music_Hall"),
              "Musichall.ogg");  // joined with nothing between
    EXPECT_EQ(data->getSoundFileName("Nope"), "");
    // Filled beforehand to show that a failed lookup leaves the caller's list alone, while a
    // successful one replaces it.
    std::vector<std::string> lines = {"untouched"};
    // Group names are matched with their case, so "huwai" does not find "HuWai".
    EXPECT_FALSE(data->getGuideStrings("huwai", 1, lines));
    EXPECT_FALSE(data->getGuideStrings("HuWai", 2, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"untouched"}));
    EXPECT_TRUE(data->getGuideStrings("HuWai", 1, lines));
    // One Info text holds several lines, cut at "|||".
    EXPECT_EQ(lines, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(data->getMessageContentByID(5), "First");
    EXPECT_EQ(data->getMessageContentByID(6), "");
}

TEST_F(TablesTest, WoundsNumberedWithinTheirGroupAndVisibilityPersists) {
    // Positions count from 1 separately in each group: wounds 7 and 8 get 1 and 2 in group 1, and
    // wound 12 starts again at 1 in group 3.
    writeTable("Data_Wound", R"([{"ID": 7, "Group": 1, "Visible": 0, "EffectValue": 10},
                                 {"ID": 8, "Group": 1, "Visible": 1, "EffectValue": 10},
                                 {"ID": 12, "Group": 3, "EffectValue": 5},
                                 {"ID": 13, "Group": 9}])");
    PZDataData* data = boot()->getDataData();
    const std::vector<WoundItem>& wounds = data->getWoundList();
    ASSERT_EQ(wounds.size(), 4u);
    EXPECT_EQ(wounds[0].PosInGroup, 1);
    EXPECT_EQ(wounds[1].PosInGroup, 2);
    EXPECT_EQ(wounds[2].PosInGroup, 1);
    EXPECT_EQ(wounds[3].PosInGroup, 0);  // not one of the three kinds
    EXPECT_FALSE(wounds[0].Visible);
    EXPECT_TRUE(wounds[1].Visible);
    // Starts the count afresh, so that only writes made by the calls below are seen.
    m_storage.resetCounts();
    data->alertWoundItemAt(0, false);  // already hidden: nothing written
    data->alertWoundItemAt(9, true);   // outside the list: nothing
    data->alertWoundItemAt(-1, true);
    EXPECT_EQ(m_storage.setCount(), 0);
    // The argument is the place in the list, not the ID. Place 0 holds wound 7, and the storage
    // key carries that ID padded to two digits.
    data->alertWoundItemAt(0, true);
    EXPECT_EQ(m_storage.value("wound_item_07_visible"), "true");
    // The table still says hidden for this wound, so a visible one after the restart can only come
    // from the stored value, which takes precedence.
    EXPECT_TRUE(restart()->getDataData()->getWoundList()[0].Visible);
}

}  // namespace
