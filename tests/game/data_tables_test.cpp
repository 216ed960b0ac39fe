// The game's own design tables: they parse, and they keep the limits the game
// relies on (every reward group pays, every level has its rows and tasks, every
// type text is a known item type, wound slots match the dog).
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZTableFile.h"

namespace {

// Reads one table and returns its rows by value. A file that cannot be opened leaves the text
// empty and so fails the checks here instead of throwing. They are EXPECTs because an ASSERT needs
// a function returning void; callers therefore go on with whatever was read, even with no rows.
Json::Value readTable(const std::string& name) {
    std::ifstream file(GameResourcesDir() + "Conf/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    Json::Value rows;
    EXPECT_TRUE(PZTableFile::Parse(text.str(), rows)) << name << " does not parse";
    EXPECT_GT(rows.size(), 0u) << name << " is empty";
    return rows;
}

// Only the parse test walks this list, so a new table has to be added here to be covered by it.
const char* const kAllTables[] = {
    "Item_Type",     "Data_LevelInfo",    "Data_Wound",   "Data_XiZhao",     "Sound_Sound",
    "Data_Rate",     "Data_Guide",        "Data_Message", "Shop_Gold",       "Shop_Food",
    "Shop_Hospital", "Shop_BedroomGroup", "Shop_Bedroom", "Shop_BatheGroup", "Shop_Bathe",
    "Shop_Wash",     "Shop_FashionGroup", "Shop_Fashion", "Shop_Toy",        "Conf_CheckIn",
    "Conf_Reward",   "Conf_PingJia",      "Conf_Share",   "Conf_OnLineTime", "Conf_Task"};

TEST(DataTablesTest, EveryTableParses) {
    // The checks are those inside readTable; the returned rows are not needed.
    for (const char* name : kAllTables) readTable(name);
}

TEST(DataTablesTest, ItemTypesAreUniqueAndEveryTypeTextIsKnown) {
    std::set<int> numbers;
    std::set<std::string> names;
    for (const auto& row : readTable("Item_Type")) {
        // insert() reports false for a value already present, which is how a duplicate is found. A
        // column missing from a row reads as 0 or as an empty text, so two rows without the column
        // also collide.
        EXPECT_TRUE(numbers.insert(row["ID"].asInt()).second) << row["ID"].asInt();
        EXPECT_TRUE(names.insert(row["Name"].asString()).second) << row["Name"].asString();
    }
    // The types 1 and 2 have to exist: the daily task test expects reward type 1 to pay gems and
    // type 2 to pay gold.
    EXPECT_EQ(numbers.count(1), 1u);
    EXPECT_EQ(numbers.count(2), 1u);
    std::map<std::string, int> numberOf;
    for (const auto& row : readTable("Item_Type"))
        numberOf[row["Name"].asString()] = row["ID"].asInt();

    // Each catalog's types lie in its hundred; prices are in gems or gold.
    const std::pair<const char*, int> catalogs[] = {
        {"Shop_Food", 100},    {"Shop_Hospital", 200}, {"Shop_Bathe", 300}, {"Shop_Wash", 400},
        {"Shop_Bedroom", 500}, {"Shop_Fashion", 600},  {"Shop_Toy", 700}};
    for (const auto& [table, hundred] : catalogs) {
        for (const auto& row : readTable(table)) {
            std::string type = row["Type"].asString();
            // Asked before the lookup below, because operator[] on the map would quietly add an
            // unknown name with number 0. The ASSERT ends the whole test, so later catalogs are
            // not looked at after an unknown type.
            ASSERT_TRUE(numberOf.count(type)) << table << ": " << type;
            // The integer division drops the last two digits: 203 / 100 * 100 is 200, so it
            // belongs to the hospital, while 301 there would give 300 and fail.
            EXPECT_EQ(numberOf[type] / 100 * 100, hundred) << table << ": " << type;
            std::string coin = row["CoinType"].asString();
            EXPECT_TRUE(coin == "Gem" || coin == "Gold") << table << ": " << coin;
            EXPECT_GE(row["CoinValue"].asInt(), 0);
            // Levels count from 1, so a limit of 0 would be a missing or mistaken value.
            EXPECT_GE(row["Level_limit"].asInt(), 1);
            EXPECT_FALSE(row["IconImage"].asString().empty()) << table;
        }
    }
    for (const auto& row : readTable("Conf_Reward"))
        EXPECT_TRUE(numberOf.count(row["RewardType"].asString())) << row["RewardType"].asString();
    for (const auto& row : readTable("Conf_CheckIn"))
        EXPECT_TRUE(numberOf.count(row["Type"].asString())) << row["Type"].asString();
}

TEST(DataTablesTest, CatalogsHoldWhatTheRoomsUse) {
    std::map<std::string, int> numberOf;
    for (const auto& row : readTable("Item_Type"))
        numberOf[row["Name"].asString()] = row["ID"].asInt();
    // Gives a table's type numbers in the order of its rows. A type missing from Item_Type becomes
    // 0 and so spoils the comparison.
    auto types = [&](const char* table) {
        std::vector<int> out;
        for (const auto& row : readTable(table)) out.push_back(numberOf[row["Type"].asString()]);
        return out;
    };
    // Tools in the hospital's order: tweezers, alcohol, band-aid.
    EXPECT_EQ(types("Shop_Hospital"), (std::vector<int>{201, 202, 203}));
    // Whole vectors are compared, so the order of the rows is part of the rule: swapping two rows
    // fails just as a missing one does.
    EXPECT_EQ(types("Shop_Wash"), (std::vector<int>{401, 402, 403}));
    EXPECT_EQ(types("Shop_Toy"), (std::vector<int>{701, 702, 703, 704, 705}));
    std::vector<int> food = types("Shop_Food");
    EXPECT_EQ(std::count(food.begin(), food.end(), 101), 1);
    bool drink = false, meal = false;
    // The conditional picks which of the two flags is set: a row with IsFood other than 0 sets
    // meal, one with 0 sets drink. Both have to turn up.
    for (const auto& row : readTable("Shop_Food")) (row["IsFood"].asInt() ? meal : drink) = true;
    EXPECT_TRUE(drink && meal);

    // Grouped catalogs: groups 1 to 3 by kind, every item in a group.
    for (const char* group : {"Shop_BedroomGroup", "Shop_BatheGroup", "Shop_FashionGroup"}) {
        std::set<int> ids;
        for (const auto& row : readTable(group)) ids.insert(row["ID"].asInt());
        EXPECT_EQ(ids, (std::set<int>{1, 2, 3})) << group;
    }
    for (const char* items : {"Shop_Bedroom", "Shop_Bathe", "Shop_Fashion"}) {
        // Exactly three different groups, each within 1 to 3, together prove that none of the
        // groups is left without an item.
        std::map<int, int> perGroup;
        for (const auto& row : readTable(items)) ++perGroup[row["Group"].asInt()];
        EXPECT_EQ(perGroup.size(), 3u) << items;
        for (const auto& [group, count] : perGroup) {
            EXPECT_GE(group, 1);
            EXPECT_LE(group, 3);
            EXPECT_GE(count, 1);
        }
    }
    // The default bed is free, every bed item can be used, shoes name both poses.
    bool freeDefaultBed = false;
    // Looks for the default bed by group 3 and its scene name. The flag stays false if there is no
    // such row, so a renamed bed fails like one with a price; with several such rows the last
    // decides.
    for (const auto& row : readTable("Shop_Bedroom")) {
        EXPECT_GT(row["UseTimes"].asInt(), 0);
        if (row["Group"].asInt() == 3 && row["SceneImage"].asString() == "caihong")
            freeDefaultBed = row["CoinValue"].asInt() == 0;
    }
    EXPECT_TRUE(freeDefaultBed);
    for (const auto& row : readTable("Shop_Fashion")) {
        EXPECT_FALSE(row["SpineSkinFileName1"].asString().empty());
        // Compares two truths, so it holds both ways: a row of group 3 must name a second skin,
        // and a row of another group must leave it empty.
        EXPECT_EQ(row["Group"].asInt() == 3, !row["SpineSkinFileName2"].asString().empty());
    }
}

TEST(DataTablesTest, LevelRowsHaveNoGapsAndPaceTheFirstLevel) {
    Json::Value rows = readTable("Data_LevelInfo");
    ASSERT_GE(rows.size(), 30u);
    std::vector<int> levels;
    for (const auto& row : rows) levels.push_back(row["Level"].asInt());
    // Sorted first, so rows may stand in any order in the file. After that, index i must hold
    // level i + 1: the levels 1, 2, 2, 4 fail at index 2, where 3 is expected, so both gaps and
    // duplicates are caught.
    std::sort(levels.begin(), levels.end());
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], int(i) + 1);
    for (const auto& row : rows) {
        EXPECT_GT(row["MaxExperience"].asInt(), 0);
        EXPECT_EQ(row["MaxHygiene"].asInt() % 2, 0) << "hygiene is kept in two halves";
        // Column names are put together from these words, as in MaxHunger and DescHunger, so a
        // need's two columns must share the spelling.
        for (const char* need : {"Hunger", "Hygiene", "Mood", "Healthy", "Strength"}) {
            int max = row[std::string("Max") + need].asInt();
            // The loss per minute. From full to 24 % is 76 % of the maximum: with a maximum of
            // 100, a loss of 2 takes 38 minutes and 3 takes about 25, both fine, while 4 takes 19
            // and 1 takes 76, both outside the limits. A larger maximum needs a larger loss to
            // stay in range.
            int desc = row[std::string("Desc") + need].asInt();
            EXPECT_GT(max, 0);
            EXPECT_GT(desc, 0);
            // Full to the 24 % warning takes between 20 and 40 minutes.
            double minutes = 0.76 * max / desc;
            EXPECT_GE(minutes, 20.0) << need << " at level " << row["Level"].asInt();
            EXPECT_LE(minutes, 40.0) << need << " at level " << row["Level"].asInt();
        }
    }
    // A fresh dog starts full (needs of 100, hygiene halves of 50).
    for (const auto& row : rows) {
        // Only the row of level 1 is held to these numbers; the check for gaps above already made
        // sure that there is one.
        if (row["Level"].asInt() != 1) continue;
        EXPECT_EQ(row["MaxHunger"].asInt(), 100);
        EXPECT_EQ(row["MaxHygiene"].asInt(), 100);
        // Level 2 comes from about ten minutes of care.
        EXPECT_LE(row["MaxExperience"].asInt(), 150);
    }
}

TEST(DataTablesTest, WoundsMatchTheDogSlots) {
    // The dog has thorn slots ci_01..04, scar slots shangba_01..04, cut slots shangkou_01..03;
    // the first three rows are one of each kind (the hospital lesson shows them).
    std::map<int, int> perGroup;
    // Kept apart from the counts because it depends on the order of the rows in the file, which
    // the counts do not.
    std::vector<int> firstKinds;
    std::set<int> ids;
    for (const auto& row : readTable("Data_Wound")) {
        int group = row["Group"].asInt();
        ++perGroup[group];
        if (firstKinds.size() < 3) firstKinds.push_back(group);
        EXPECT_TRUE(ids.insert(row["ID"].asInt()).second);
        EXPECT_GT(row["EffectValue"].asInt(), 0);
    }
    // The whole map is compared, so a wound too many fails as well as one too few, and so does a
    // group with any other number.
    EXPECT_EQ(perGroup, (std::map<int, int>{{1, 4}, {2, 4}, {3, 3}}));
    EXPECT_EQ(firstKinds, (std::vector<int>{1, 2, 3}));
}

TEST(DataTablesTest, DirtRatingGuideAndMessages) {
    bool fromZero = false;
    for (const auto& row : readTable("Data_XiZhao")) {
        // One row has to start at 0, so that the lowest value has a row to fall into.
        fromZero |= row["MinValue"].asInt() == 0;
        EXPECT_GE(row["Count"].asInt(), 0);
        EXPECT_LE(row["Count"].asInt(), 5);
    }
    EXPECT_TRUE(fromZero);
    // Starts below zero so that the first row may have RateTimes 0. Each later row must be
    // strictly higher, in the order of the file.
    int previous = -1;
    for (const auto& row : readTable("Data_Rate")) {
        EXPECT_GT(row["RateTimes"].asInt(), previous);
        previous = row["RateTimes"].asInt();
        EXPECT_GT(row["NeedGameTimes"].asInt(), 0);
    }
    // Pairs of group and step. Several rows may share a pair, being the lines of one step, so
    // repeats are no error here.
    std::set<std::pair<std::string, int>> guide;
    for (const auto& row : readTable("Data_Guide")) {
        guide.insert({row["Group"].asString(), row["Index"].asInt()});
        EXPECT_FALSE(row["Info"].asString().empty());
    }
    // The hub's steps are asked for by number: the tutorial test reads the lines of step 3 as the
    // last ones, and the table test below reads step 1.
    for (int step = 1; step <= 3; ++step) EXPECT_TRUE(guide.count({"HuWai", step})) << step;
    std::set<int> messages;
    for (const auto& row : readTable("Data_Message")) {
        messages.insert(row["ID"].asInt());
        EXPECT_FALSE(row["Title_en"].asString().empty());
    }
    for (int id : {5, 16, 100}) EXPECT_TRUE(messages.count(id)) << id;
}

TEST(DataTablesTest, SoundsNameAFileEach) {
    std::set<std::string> names;
    for (const auto& row : readTable("Sound_Sound")) {
        names.insert(row["SoundName"].asString());
        // The folder is the same for all sounds, and the file name must hold no space. The sound's
        // own name may have one, as "Hospital_Band Aid" does.
        EXPECT_EQ(row["AndroidFile"].asString(), "Sound/");
        EXPECT_FALSE(row["MusicFile"].asString().empty());
        EXPECT_EQ(row["MusicFile"].asString().find(' '), std::string::npos);
    }
    // Names have to match to the letter, capitals and spaces included; renaming a sound in the
    // table fails here.
    for (const char* name :
         {"Base_Button", "Base_Enter", "Base_Exit", "Base_Use_Gem", "Base_LevelUp",
          "Base_UnlockItem", "Action_Stand", "Action_Chi01", "Music_Hall", "Music_Start",
          "Music_Game", "Music_Game1", "Music_Game2", "Music_Game3", "Hospital_Band Aid",
          "Parlor_Mouse_Toys", "Shop_Ingredients", "Start_Logo", "Bathroom_Clean"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
}

// Reward groups named by each table, with the tickets each group holds.
std::map<int, int> ticketsPerGroup() {
    // The checks on each reward row sit in here too and report into the test that calls this.
    std::map<int, int> tickets;
    for (const auto& row : readTable("Conf_Reward")) {
        double p = row["Probability"].asDouble();
        // Tickets are whole numbers: a probability of 2.9 counts as 2, and 0.5 counts as none. A
        // group with nothing but such small values therefore still gets an entry, with 0 tickets,
        // and fails where a table names it.
        tickets[row["RewardGroup"].asInt()] += p >= 1 ? int(p) : 0;
        // The least amount must be above 0 and not above the greatest, so a drawn amount always
        // pays something. Equal values mean a fixed amount.
        EXPECT_LE(row["MiniReward"].asInt(), row["MaxReward"].asInt());
        EXPECT_GT(row["MiniReward"].asInt(), 0);
        EXPECT_FALSE(row["RewardIcon"].asString().empty());
    }
    return tickets;
}

TEST(DataTablesTest, EveryNamedRewardGroupYieldsATicket) {
    std::map<int, int> tickets = ticketsPerGroup();
    // Every group is collected with the name of its source first, so that one loop can check them
    // all and say which table is at fault.
    std::vector<std::pair<std::string, int>> named;
    for (const auto& row : readTable("Conf_Task"))
        named.push_back({"task", row["GiftType"].asInt()});
    for (const auto& row : readTable("Conf_PingJia"))
        named.push_back({"rating", row["GiftType1"].asInt()});
    for (const auto& row : readTable("Conf_Share"))
        named.push_back({"sharing", row["GiftType1"].asInt()});
    for (const auto& row : readTable("Conf_OnLineTime")) {
        for (const char* column : {"GiftType1", "GiftType2", "GiftType3"})
            named.push_back({"online", row[column].asInt()});
    }
    // The minigames' difficulty rows name groups too, when their tables exist.
    std::filesystem::path smallGames = std::filesystem::path(GameResourcesDir()) / "SmallGame";
    // With the error code, a missing folder simply gives false instead of throwing, and the
    // minigame part is passed over.
    std::error_code ec;
    if (std::filesystem::is_directory(smallGames, ec)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(smallGames, ec)) {
            std::string file = entry.path().filename().string();
            // Keeps only names ending in "_Config.json", which is 12 characters long. The length
            // test must come first: for a name of 11 characters, size() - 12 wraps round to npos,
            // the very value rfind returns when it finds nothing, and the name would count as a
            // match.
            if (file.size() < 12 || file.rfind("_Config.json") != file.size() - 12) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            Json::Value rows;
            // Parsed directly and not through readTable, since that reads from the Conf folder. A
            // file that does not parse is skipped here without a failure.
            if (!PZTableFile::Parse(text.str(), rows)) continue;
            for (const auto& row : rows) {
                int group = PZTableFile::Int(row, "RewardGroup");
                // A group of 0 or less means that the row names no reward group.
                if (group > 0) named.push_back({file, group});
            }
        }
    }
    // Looking up a group that Conf_Reward does not have yields 0 tickets, so an unknown group
    // fails in the same way as one that cannot pay.
    for (const auto& [who, group] : named)
        EXPECT_GT(tickets[group], 0) << who << " group " << group;
    // Check-in rows pay directly; every day holds a row.
    std::set<int> days;
    for (const auto& row : readTable("Conf_CheckIn")) {
        days.insert(row["Day"].asInt());
        EXPECT_GT(row["Value"].asInt(), 0);
    }
    // An exact match: a missing day fails, and so does an eighth. Several rows for one day are
    // allowed.
    EXPECT_EQ(days, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

// One row of each level table, and three tasks, for every level the game reaches.
TEST(DataTablesTest, EveryLevelHasItsGiftRowsAndThreeTasks) {
    // Goes 20 levels past the last row of the level table, so with 30 rows it checks up to level
    // 50. The ranges in the other tables must reach beyond the level table too.
    int lastLevel = int(readTable("Data_LevelInfo").size()) + 20;
    const std::set<std::string> kinds = {"Feed",    "Wash",      "Toys",     "Sleep",
                                         "DressUp", "PlayGames", "Treatment"};
    std::set<std::string> seenKinds;
    // Read once here, because it is gone through again for each level below.
    Json::Value tasks = readTable("Conf_Task");
    for (const auto& row : tasks) {
        EXPECT_TRUE(kinds.count(row["TaskType"].asString())) << row["TaskType"].asString();
        seenKinds.insert(row["TaskType"].asString());
        EXPECT_GT(row["TaskMax"].asInt(), 0);
        EXPECT_GT(row["CarryOut"].asInt(), 0);
        EXPECT_FALSE(row["IconImage"].asString().empty());
        EXPECT_FALSE(row["TitleImage"].asString().empty());
    }
    // The check in the loop refuses kinds that are not in the list; this one also demands that
    // each listed kind has a task.
    EXPECT_EQ(seenKinds, kinds);
    for (int level = 1; level <= lastLevel; ++level) {
        for (const char* table : {"Conf_OnLineTime", "Conf_PingJia", "Conf_Share"}) {
            int rows = 0;
            // Both ends of a range belong to it. A gap between rows gives 0 and an overlap gives
            // 2: ranges 1 to 5 and 5 to 10 both count at level 5, so the second has to start at 6.
            for (const auto& row : readTable(table))
                rows += row["MiniLevel"].asInt() <= level && level <= row["MaxLevel"].asInt();
            EXPECT_EQ(rows, 1) << table << " at level " << level;
        }
        int eligible = 0;
        for (const auto& row : tasks)
            eligible += row["MiniLevel"].asInt() <= level && level <= row["MaxLevel"].asInt();
        // A day holds three tasks, so a level with fewer to choose from could not fill it.
        EXPECT_GE(eligible, 3) << "tasks at level " << level;
    }
    for (const auto& row : readTable("Conf_OnLineTime")) EXPECT_GT(row["TimeCount"].asInt(), 0);
}

// The game's tables loaded through the game's own classes.
class GameTablesTest : public StateTest {};

TEST_F(GameTablesTest, TheGameStartsOnItsOwnTables) {
    PZGameData* game = boot();
    EXPECT_EQ(game->getMaxHunger(), 100);
    EXPECT_EQ(game->getHungerPercent(), 100);
    EXPECT_EQ(game->getDataData()->getWuGouCount(), 0);
    EXPECT_EQ(game->getDataData()->getSoundFileName("Base_Button"), "Sound/Base_Button.ogg");
    EXPECT_EQ(game->getConfData()->getTaskIDs().size(), 3u);
    // Seven places, one for each day of the cycle. An id of 0 would be a day for which no row was
    // found.
    EXPECT_EQ(game->getConfData()->getCheckInIDs().size(), 7u);
    for (int id : game->getConfData()->getCheckInIDs()) EXPECT_NE(id, 0);
    std::vector<std::string> lines;
    EXPECT_TRUE(game->getDataData()->getGuideStrings("HuWai", 1, lines));
    EXPECT_GE(lines.size(), 1u);
}

}  // namespace

namespace {

// Every sprite-frame name the tables hand to the screens.
std::set<std::string> tableIcons() {
    // A set, because many rows share an icon and each name needs only one check.
    std::set<std::string> icons;
    // Empty columns are left out, since only shoes name a second skin and other rows have no
    // picture to look for there.
    auto add = [&](const char* table, std::initializer_list<const char*> columns) {
        for (const auto& row : readTable(table))
            for (const char* column : columns)
                if (!row[column].asString().empty()) icons.insert(row[column].asString());
    };
    add("Shop_Food", {"IconImage"});
    add("Shop_Hospital", {"IconImage"});
    add("Shop_Toy", {"IconImage"});
    add("Shop_Gold", {"IconImage"});
    add("Shop_Wash", {"IconImage", "SceneImage"});
    add("Shop_Bathe", {"IconImage", "SceneImage"});
    add("Shop_Fashion", {"IconImage", "SpineSkinFileName1", "SpineSkinFileName2"});
    add("Shop_BedroomGroup", {"IconImage"});
    add("Shop_BatheGroup", {"IconImage"});
    add("Shop_FashionGroup", {"IconImage"});
    add("Conf_Reward", {"RewardIcon"});
    add("Conf_CheckIn", {"RewardIcon"});
    add("Conf_Task", {"IconImage", "TitleImage"});
    // Bedroom items are handled apart because their SceneImage has two meanings.
    for (const auto& row : readTable("Shop_Bedroom")) {
        icons.insert(row["IconImage"].asString());
        std::string scene = row["SceneImage"].asString();
        // For a bed, the scene is only the middle of the name, and the bed comes in three parts:
        // "caihong" stands for ui_caihongchuang_01.png to ui_caihongchuang_03.png. In the other
        // groups SceneImage is a full frame name.
        if (row["Group"].asInt() == 3) {
            for (int part = 1; part <= 3; ++part)
                icons.insert("ui_" + scene + "chuang_0" + std::to_string(part) + ".png");
        } else {
            icons.insert(scene);
        }
    }
    return icons;
}

TEST(DataTablesTest, EveryIconIsASpriteFrameOnceTheArtExists) {
    namespace fs = std::filesystem;
    fs::path images = fs::path(WOOF_TEST_RESOURCES) / "Images";
    // Without the built art the test is skipped and not failed, so the tables can be worked on
    // before the pictures exist.
    if (!fs::exists(images / "RewardIcon.plist")) {
        GTEST_SKIP() << "the item icon sheet Images/RewardIcon.plist is not built yet";
    }
    std::set<std::string> frames;
    // Frames of all sheets go into one set, so an icon may lie in any sheet directly inside
    // Images. Subfolders are not searched.
    for (const auto& entry : fs::directory_iterator(images)) {
        if (entry.path().extension() != ".plist") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        // A plain text search takes the place of an XML parser. It also picks up the sheet's
        // structural keys, which does no harm because the set is only asked whether it holds an
        // icon's name.
        for (size_t at = xml.find("<key>"); at != std::string::npos;
             at = xml.find("<key>", at + 5)) {
            size_t end = xml.find("</key>", at);
            // The 5 is the length of the opening tag: in <key>a.png</key> the end is found at 10,
            // and 10 - 0 - 5 leaves the five characters a.png.
            if (end != std::string::npos) frames.insert(xml.substr(at + 5, end - at - 5));
        }
    }
    for (const std::string& icon : tableIcons()) EXPECT_TRUE(frames.count(icon)) << icon;
}

TEST(DataTablesTest, TheIconListNamesEveryIcon) {
    // If the list cannot be opened, the text stays empty and every icon is reported as missing. A
    // new icon in a table therefore needs its line in the document in the same change.
    std::ifstream in(std::string(WOOF_SOURCE_DIR) + "/docs/icons.md");
    std::stringstream text;
    text << in.rdbuf();
    // The name must fill a table cell with exactly one space on either side. The bars keep a name
    // from being found inside a longer one.
    for (const std::string& icon : tableIcons())
        EXPECT_NE(text.str().find("| " + icon + " |"), std::string::npos) << icon;
}

}  // namespace

namespace {

class GameBalanceTest : public StateTest {};

// A caring player who tops every need up once a minute reaches level 2 within
// ten minutes on the decay alone (the tutorial's own lessons add more).
TEST_F(GameBalanceTest, TenMinutesOfCareReachLevelTwo) {
    PZGameData* game = boot();
    game->startTimer();
    int reachedAt = -1;
    // Time runs in steps of one second, at most 600, and the loop ends as soon as level 2 is
    // reached.
    for (int second = 1; second <= 600 && reachedAt < 0; ++second) {
        game->onUpdata(1.0f);
        if (second % 60 == 0) {
            // Adds the whole maximum, which covers whatever was lost since the last minute without
            // working out how much that was.
            game->alterHungerValue(game->getMaxHunger());
            game->alterHygieneValue(game->getMaxHygiene());
            game->alterMoodValue(game->getMaxMood());
            game->alterHealthyValue(game->getMaxHealthy());
            game->alterStrengthValue(game->getMaxStrength());
        }
        // Looked at after the top-up, so a level gained by the care given in this very second is
        // counted now.
        if (game->getLevel() >= 2) reachedAt = second;
    }
    EXPECT_GT(reachedAt, 0) << "level 2 not reached in ten minutes";
    // Together with the loop's end this leaves a window from second 241 to 600. If level 2 was
    // never reached the value is still -1, and both checks fail.
    EXPECT_GT(reachedAt, 240) << "level 2 comes too quickly to mean anything";
}

// Left alone at level 1, each need falls from full to the 24 % warning in 20 to 40 minutes.
TEST_F(GameBalanceTest, NeedsReachTheWarningInTwentyToFortyMinutes) {
    PZGameData* game = boot();
    game->startTimer();
    struct Need {
        const char* name;
        // A function and not a number, so that each call reads the game's present value.
        std::function<int()> percent;
        // The second of the first warning; -1 while there has been none.
        int warnedAt = -1;
    };
    std::vector<Need> needs = {{"hunger", [&] { return game->getHungerPercent(); }},
                               {"hygiene", [&] { return game->getHygienePercent(); }},
                               {"mood", [&] { return game->getMoodPercent(); }},
                               {"health", [&] { return game->getHealthyPercent(); }},
                               {"strength", [&] { return game->getStrengthPercent(); }}};
    // Runs a full hour, past the limit of 40 minutes, so that a need that falls too slowly is
    // reported with its real time. One that never gets there keeps -1 and fails the lower limit.
    for (int second = 1; second <= 60 * 60; ++second) {
        // All five needs fall together in one run with no care given, so any effect one need has
        // on another is part of the measured times.
        game->onUpdata(1.0f);
        for (Need& need : needs)
            if (need.warnedAt < 0 && need.percent() <= 24) need.warnedAt = second;
    }
    for (const Need& need : needs) {
        EXPECT_GE(need.warnedAt, 20 * 60) << need.name;
        EXPECT_LE(need.warnedAt, 40 * 60) << need.name;
    }
}

}  // namespace
