// The duck pond: its tables, and the game played through the game driver: the gun, the
// corks and their reloads, what a hit and a target that gets away do, the waves, pause,
// the revive, the best score, scripted players that win and lose, the payout at the hub,
// and the tutorial's duck step from the living room's toy to the hospital's bubble.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/base/FileUtils.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/minigames/Game_Pause.h"
#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_WatchVideo.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/YiYuanLayer.h"
#include "game/state/PZSQLiteData.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"
#include "tests/game/minigame_dayazi_support.h"

namespace {

using PathStu = Game_DaYaZi::PathStu;

// A file that cannot be opened gives an empty string, not an error, so callers have to check that
// what they parsed has rows. Binary mode keeps the bytes as they are on disk.
std::string readResource(const std::string& relative) {
    std::ifstream in(std::string(WOOF_TEST_RESOURCES) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---------------------------------------------------------------- the tables

TEST(DuckPondTables, ItemRowsKeepTheirKindAndALaterRowReplacesAnEarlierOne) {
    // Four rows but three kinds: the fourth row has TypeID 1 again and takes the place of the
    // first. The bare string at the end is passed over without upsetting the rows before it.
    auto items = Game_DaYaZi::ReadItemTable(R"([
      {"TypeID": 1, "Speed": 3, "Score": 1, "DescHP": 0, "OutHP": 1,
       "ImageName": "a_01.png|a_02.png", "DeadImageName": "a_si.png"},
      {"TypeID": 6, "Speed": 2, "Score": 5, "ImageName": "b.png"},
      {"TypeID": 8, "Speed": 3, "Score": 1, "DescHP": 1, "ImageName": "c.png|c2.png|c3.png"},
      {"TypeID": 1, "Speed": 4, "Score": 0, "ImageName": "d_01.png|d_02.png"},
      "not a row"
    ])");
    ASSERT_EQ(items.size(), 3u);
    const auto& duck = items.at(1);
    EXPECT_EQ(duck.Speed, 4) << "the later row of the kind wins";
    EXPECT_EQ(duck.Score, 0);
    EXPECT_EQ(duck.image, "d_01.png");
    // Kind 1 ends up with the fourth row, hence _04, while kind 8 in the third row gets _03. The
    // number follows the row, not the kind or the count of kinds.
    EXPECT_EQ(duck.animation, "DaYaZiAni_04") << "named after the row's place, from 1";
    EXPECT_EQ(duck.DeadImageName, "") << "the later row's fields, all of them";
    EXPECT_EQ(items.at(6).Score, 1) << "any score but 0 is one point";
    EXPECT_EQ(items.at(6).animation, "") << "one frame: no animation";
    EXPECT_EQ(items.at(8).animation, "DaYaZiAni_03");
    EXPECT_EQ(items.at(8).frames.size(), 3u);
    EXPECT_EQ(items.at(8).DescHP, 1);
    // Text that does not parse gives an empty table, so a broken file means a pond without kinds
    // and not a crash.
    EXPECT_TRUE(Game_DaYaZi::ReadItemTable("not json").empty());
}

TEST(DuckPondTables, PointsAreScaledAndAnythingButTwoPartsIsTheOrigin) {
    struct Case {
        const char* text;
        engine::Vec2 point;
    };
    // The scales below are 1.5 across and 2 up, so 100,200 becomes 150,400. Each part is cut to a
    // whole number before scaling: 7.9 counts as 7 and gives 10.5, and a part that is no number
    // counts as 0. Parts too large for an int stop at its limits first and are scaled afterwards.
    const Case cases[] = {
        {"100,200", {150, 400}},
        {"-80,480", {-120, 960}},
        {"12", {0, 0}},
        {"1,2,3", {0, 0}},
        {"", {0, 0}},
        {"7.9,x", {10.5f, 0}},
        {"99999999999,-99999999999", {2147483647.0f * 1.5f, -2147483648.0f * 2.0f}}};
    for (const Case& c : cases) {
        engine::Vec2 p = Game_DaYaZi::ReadPoint(c.text, 1.5f, 2.0f);
        EXPECT_FLOAT_EQ(p.x, c.point.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.point.y) << c.text;
    }
}

TEST(DuckPondTables, PathRowsGroupIntoSetsAndWavesInOrderOfFirstAppearance) {
    // Set 2 is met first, so it comes before set 1, and its wave 5 comes before its wave 1. The
    // last row joins wave 5 although rows of other waves lie between, so neither sets nor waves
    // are sorted by number.
    auto sets = Game_DaYaZi::ReadPathTable(R"([
      {"RandGroup": 2, "GroupID": 5, "TypeID": 1, "DelayTime": 0.5, "Speed": 1.5,
       "StartPos": "0,10", "EndPos": "640,10"},
      {"RandGroup": 1, "GroupID": 90, "TypeID": 2, "StartPos": "1,1", "EndPos": "2,2"},
      {"RandGroup": 2, "GroupID": 1, "TypeID": 3, "StartPos": "1,1", "EndPos": "2,2"},
      {"RandGroup": 2, "GroupID": 5, "TypeID": 4, "StartPos": "1,1", "EndPos": "2,2"}
    ])",
                                           1.0f, 1.0f);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].RandGroup, 2);
    ASSERT_EQ(sets[0].Groups.size(), 2u);
    EXPECT_EQ(sets[0].Groups[0].GroupID, 5);
    ASSERT_EQ(sets[0].Groups[0].Paths.size(), 2u);
    EXPECT_EQ(sets[0].Groups[0].Paths[0].TypeID, 1);
    EXPECT_FLOAT_EQ(sets[0].Groups[0].Paths[0].DelayTime, 0.5f);
    EXPECT_FLOAT_EQ(sets[0].Groups[0].Paths[0].Speed, 1.5f);
    EXPECT_FLOAT_EQ(sets[0].Groups[0].Paths[0].EndPos.x, 640.0f);
    EXPECT_EQ(sets[0].Groups[0].Paths[1].TypeID, 4);
    EXPECT_EQ(sets[0].Groups[1].GroupID, 1);
    EXPECT_EQ(sets[1].RandGroup, 1);

    // Find-or-append.
    Game_DaYaZi::RandGroupStu& again = Game_DaYaZi::FindRandGroup(sets, 1);
    // The addresses are compared to show that the set already there is handed back, not a copy.
    // This is done before the next call, because adding a set can move the ones before it.
    EXPECT_EQ(&again, &sets[1]);
    Game_DaYaZi::FindRandGroup(sets, 7);
    EXPECT_EQ(sets.size(), 3u);
    // The wave is made by the first call and found by the second, so the path pushed through the
    // returned reference must show up in the set itself.
    Game_DaYaZi::FindPathGroup(sets[2], 3).Paths.push_back({});
    EXPECT_EQ(sets[2].Groups.size(), 1u);
    EXPECT_EQ(Game_DaYaZi::FindPathGroup(sets[2], 3).Paths.size(), 1u);
}

TEST(DuckPondTables, TheOpeningPlaysOnceAndTheWavesFromNinetyOnRepeat) {
    // The waves here carry no paths, so the order checked below can depend only on their numbers
    // and places.
    auto setOf = [](std::vector<int> groups) {
        Game_DaYaZi::RandGroupStu set;
        for (int id : groups) set.Groups.push_back({id, {}});
        return set;
    };
    // Notes the wave number before each step, so the list starts with the first wave and has
    // exactly as many entries as steps asked for.
    auto order = [](const Game_DaYaZi::RandGroupStu& set, int steps) {
        std::vector<int> ids;
        int index = 0;
        for (int i = 0; i < steps; ++i) {
            ids.push_back(set.Groups[static_cast<size_t>(index)].GroupID);
            index = Game_DaYaZi::NextWaveIndex(set, index);
        }
        return ids;
    };
    // After 91 at index 3 the next index is 2, the first wave numbered 90 or more. Waves 1 and 2
    // are thus never seen again.
    EXPECT_EQ(order(setOf({1, 2, 90, 91}), 8), (std::vector<int>{1, 2, 90, 91, 90, 91, 90, 91}));
    EXPECT_EQ(order(setOf({1, 2, 3}), 5), (std::vector<int>{1, 2, 3, 3, 3}))
        << "without a repeating wave the last one repeats";
    EXPECT_EQ(order(setOf({95, 1, 92}), 5), (std::vector<int>{95, 1, 92, 95, 1}))
        << "from the first wave of 90 or more, in set order";
    // An empty set has no wave to look at; the index must come back as 0 without reading past the
    // end.
    EXPECT_EQ(Game_DaYaZi::NextWaveIndex(setOf({}), 0), 0);
}

TEST(DuckPondTables, AFlightCoversThirtyUnitsASecondTimesItsSpeedsAndTheBarFollowsTheCorks) {
    Game_DaYaZi::NodeItem kind;
    kind.Speed = 3;
    PathStu path;
    path.Speed = 1.0f;
    path.StartPos = {0, 0};
    // The length is cut to 900, and 900 / (30 * 3 * 1.0) gives the 10 seconds expected. Doubling
    // the path's speed halves that to 5.
    path.EndPos = {900.9f, 0};  // 900 once truncated
    EXPECT_FLOAT_EQ(Game_DaYaZi::FlightSeconds(path, kind), 10.0f);
    path.Speed = 2.0f;
    EXPECT_FLOAT_EQ(Game_DaYaZi::FlightSeconds(path, kind), 5.0f);
    kind.Speed = 0;
    // The negative result stands in for a division by zero, so a caller can tell such a flight
    // apart by its sign.
    EXPECT_LT(Game_DaYaZi::FlightSeconds(path, kind), 0) << "a kind without speed cannot fly";

    // Indexed by the number of corks. Up to six corks each step is 80 / 6 rounded down, for
    // example 4 * 80 / 6 = 53; the seventh jumps from 80 to a full bar.
    const int bar[] = {0, 13, 26, 40, 53, 66, 80, 100};
    for (int bullets = 0; bullets <= 7; ++bullets)
        EXPECT_EQ(Game_DaYaZi::BulletBarPercent(bullets), bar[bullets]) << bullets;
}

// The shipped tables: a row for every level, every kind drawn, every set with an
// opening and waves that repeat, every flight of a kind that exists.
TEST(DuckPondTables, TheShippedTablesFitTogether) {
    Json::Value levels, config;
    Json::Reader().parse(readResource("Conf/Data_LevelInfo.json"), levels);
    Json::Reader().parse(readResource("SmallGame/DaYaZi/Conf_DaYaZi_Config.json"), config);
    // Without rows the loops further down would run zero times and pass, so a missing or
    // unreadable file has to fail here.
    ASSERT_GT(levels.size(), 0u);
    ASSERT_GT(config.size(), 0u);
    std::set<int> rewardGroups;
    Json::Value rewards;
    Json::Reader().parse(readResource("Conf/Conf_Reward.json"), rewards);
    for (const Json::Value& row : rewards) rewardGroups.insert(row["RewardGroup"].asInt());
    int previousLeast = 0;
    for (const Json::Value& level : levels) {
        int n = level["Level"].asInt();
        // Counts the rows whose range holds this level, both ends included. A gap between ranges
        // would give 0 and an overlap 2, and either fails.
        int rows = 0;
        for (const Json::Value& row : config)
            if (row["MinLevel"].asInt() <= n && n <= row["MaxLevel"].asInt()) ++rows;
        EXPECT_EQ(rows, 1) << "level " << n;
    }
    for (const Json::Value& row : config) {
        // The comparison is strict and starts from 0, so the first row needs a positive score, and
        // two rows with the same one fail. It also relies on the rows standing in level order in
        // the file.
        EXPECT_GT(row["LeastFraction"].asInt(), previousLeast) << "the bar rises with the level";
        previousLeast = row["LeastFraction"].asInt();
        EXPECT_TRUE(rewardGroups.count(row["RewardGroup"].asInt())) << row["RewardGroup"];
        EXPECT_GT(row["IntegralRatio"].asDouble(), 0);
    }

    // The sheet is searched as plain text. The search below takes in the marks around the name, so
    // a longer name that merely contains the frame's name does not count as a match.
    std::string sheet = readResource("Images/DaYaZi.plist");
    auto items = Game_DaYaZi::ReadItemTable(readResource("SmallGame/DaYaZi/Conf_DaYaZi_Item.json"));
    ASSERT_FALSE(items.empty());
    for (const auto& [type, item] : items) {
        EXPECT_GT(item.Speed, 0) << type;
        for (const std::string& frame : item.frames)
            EXPECT_NE(sheet.find("<key>" + frame + "</key>"), std::string::npos) << frame;
        // Stops the test here, since an empty name would make the search below look for an empty
        // key and report something misleading.
        ASSERT_FALSE(item.DeadImageName.empty()) << type;
        EXPECT_NE(sheet.find("<key>" + item.DeadImageName + "</key>"), std::string::npos)
            << item.DeadImageName;
    }
    auto sets = Game_DaYaZi::ReadPathTable(readResource("SmallGame/DaYaZi/Conf_DaYaZi_Path.json"),
                                           1.0f, 1.0f);
    ASSERT_GE(sets.size(), 2u);
    for (const auto& set : sets) {
        ASSERT_FALSE(set.Groups.empty());
        // The first wave must lie below the repeating range and the last one inside it. That way
        // the set has an opening, and there is a wave of 90 or more to go back to when the end is
        // reached.
        EXPECT_LT(set.Groups.front().GroupID, Game_DaYaZi::kFirstRepeatGroup);
        EXPECT_GE(set.Groups.back().GroupID, Game_DaYaZi::kFirstRepeatGroup);
        for (const auto& wave : set.Groups) {
            EXPECT_FALSE(wave.Paths.empty());
            for (const PathStu& path : wave.Paths) {
                // Has to be an assert: the next line uses at(), which throws for a kind that is
                // not in the table.
                ASSERT_TRUE(items.count(path.TypeID)) << path.TypeID;
                // More than one second also rules out the negative result of a kind or path
                // without speed, besides flights too quick to aim at.
                EXPECT_GT(Game_DaYaZi::FlightSeconds(path, items.at(path.TypeID)), 1.0f);
            }
        }
    }
}

// ---------------------------------------------------------------- played

class DuckPondGame : public DuckPondTest {
  protected:
    // The pond's tables from tests/game/dayazi_fixtures/<pond> in front of the game's.
    void usePond(const char* pond) {
        // Works on a copy of the search paths and sets the whole list again. The folder goes to
        // the very front, so a table found there hides the shipped one, while files it lacks are
        // still found further on.
        auto& files = engine::FileUtils::instance();
        std::vector<std::string> paths = files.searchPaths();
        paths.insert(paths.begin(),
                     std::string(WOOF_SOURCE_DIR) + "/tests/game/dayazi_fixtures/" + pond + "/");
        files.setSearchPaths(paths);
    }
    // The hub, then the pond with those tables.
    Game_DaYaZi* openWith(const char* pond, desktop::GameDriverOptions options = {}) {
        // The search path is changed only once the hub is up, and before the pond opens and reads
        // its tables. A null result means the hub or the pond did not come up, so callers assert
        // on it.
        if (!startHub(options)) return nullptr;
        usePond(pond);
        return openDuckPond();
    }
    // A quiet pond: nothing flies but what the test launches.
    Game_DaYaZi* openQuiet(desktop::GameDriverOptions options = {}) {
        return openWith("quiet", options);
    }
    // A target of that kind gliding slowly left to right along the middle lane, shown at
    // once (a frame later).
    engine::Sprite* place(Game_DaYaZi* game, int type, float y = 480, float delay = 0,
                          float speed = 0.3f) {
        // The lane is 620 units long. At the default 0.3 a kind of Speed 3 covers 30 * 3 * 0.3 =
        // 27 units a second and needs about 23 seconds, so a target stays in reach for a whole
        // test unless it is hit.
        PathStu path;
        path.TypeID = type;
        path.DelayTime = delay;
        path.Speed = speed;
        path.StartPos = {100, y};
        path.EndPos = {720, y};
        // The result is handed on unchecked, and launch can give null for a kind that cannot fly.
        // With a delay above two frames the target is still hidden when this returns.
        engine::Sprite* target = game->launch(path);
        driver->frames(2);
        return target;
    }
    // The aim point is read at the moment of the tap, so it holds for a moving target. Nothing
    // here checks that the gun is ready; during a reload the tap is simply lost, and a test that
    // shoots often has to ask canShoot first.
    void shoot(Game_DaYaZi* game, const engine::Node* target) {
        driver->tapAt(game->aimPointOf(target));
        driver->frames(1);
    }
    // Only compares the pointer and never looks through it, so it may be asked about a target that
    // has already been removed from the field.
    bool hasTarget(Game_DaYaZi* game, const engine::Node* target) {
        for (engine::Node* child : game->getField()->getChildren())
            if (child == target) return true;
        return false;
    }
    // An assert that fails in here ends only this helper and not the test that called it, so
    // callers follow it with their own check of the screen they expect.
    void leaveByPauseHome() {
        ASSERT_TRUE(driver->tap("@Button_Pause"));
        driver->frames(2);
        ASSERT_TRUE(driver->tap("@Button_Home"));
        driver->frames(3);
    }
    int gold() { return PZGameData::getInstance()->getGold(); }
};

TEST_F(DuckPondGame, ItOpensWithFiveHeartsSevenCorksItsMusicAndAWave) {
    ASSERT_NE(startHub(), nullptr);
    Game_DaYaZi* game = openDuckPond();
    ASSERT_NE(game, nullptr) << "the guide's duck bubble and the hall's card open the real game";
    EXPECT_EQ(game->getHearts(), 5);
    EXPECT_EQ(game->getBullets(), 7);
    EXPECT_TRUE(game->canShoot());
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(PZEngineHelper::GetTextString(game->find("@AtlasLabel_Score")), "0");
    EXPECT_FALSE(driver->isShown("@Panel_ZhuangDan"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(game->find(PZStdHelp::makeString("@Panel_Heart_%d", i))
                        ->getChildByName("Image")
                        ->isVisible());
    EXPECT_NE(audio()->musicPath().find("Game_DaYaZi_Background"), std::string::npos);
    EXPECT_TRUE(audio()->musicLooping());
    const Game_DaYaZi::RandGroupStu* set = game->getChosenSet();
    ASSERT_NE(set, nullptr);
    // Targets still waiting out their DelayTime count as live too, so the whole wave is there from
    // the start, before any of it can be seen.
    EXPECT_EQ(game->getLiveCount(), static_cast<int>(set->Groups[0].Paths.size()));
    // The index names the wave to be launched next, so it already stands at 1 while wave 0 is
    // flying.
    EXPECT_EQ(game->getWaveIndex(), 1);
    // Each kind with two pictures or more flaps through them.
    for (const auto& [type, item] : game->getItems()) {
        if (!item.animation.empty()) {
            EXPECT_NE(PZGameManager::GetAnimate(item.animation), nullptr) << item.animation;
        }
    }
    driver->advance(3.0);
    EXPECT_FALSE(game->getTargets().empty()) << "the first ducks are on their way";

    // The names are copied out now because the table belongs to the game, which is gone once the
    // pause dialog leads home.
    std::vector<std::string> animations;
    for (const auto& [type, item] : game->getItems())
        if (!item.animation.empty()) animations.push_back(item.animation);
    leaveByPauseHome();
    expectBackHome();
    for (const std::string& name : animations)
        EXPECT_EQ(PZGameManager::GetAnimate(name), nullptr) << "the animations go with the game";
}

TEST_F(DuckPondGame, TheGunTurnsTowardTheTapAndEachShotSpendsACork) {
    Game_DaYaZi* game = openQuiet();
    ASSERT_NE(game, nullptr);
    engine::Widget* gun = game->getGun();
    // The taps are laid out around the gun's own pivot, so the expected angles do not depend on
    // where the layout puts it.
    engine::Vec2 pivot = gun->getWorldPosition();
    struct Case {
        engine::Vec2 tap;
        float rotation;
    };
    // Angles are measured from straight up, with right as positive: 200 across and 200 up is 45.
    // The last tap would come to about -104 and is held at -90.
    const Case cases[] = {{{pivot.x, pivot.y + 300}, 0},
                          {{pivot.x + 200, pivot.y + 200}, 45},
                          {{pivot.x - 200, pivot.y + 200}, -45},
                          {{pivot.x + 200, pivot.y}, 90},
                          {{pivot.x - 200, pivot.y - 50}, -90}};  // below: flat, not downwards
    // Five shots take the corks from 7 to 2. Stopping short of 0 matters, as an empty gun would
    // start a reload and ignore further taps.
    int bullets = 7;
    for (const Case& c : cases) {
        driver->tapAt(c.tap);
        driver->frames(1);
        EXPECT_NEAR(gun->getRotation(), c.rotation, 0.2) << c.tap.x << "," << c.tap.y;
        EXPECT_EQ(game->getBullets(), --bullets);
    }
    auto* bar = game->find<engine::LoadingBar>("@LoadingBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 26.0f) << "two corks left";
    EXPECT_TRUE(played("Game_Shot"));
}

TEST_F(DuckPondGame, TheLastCorkStartsAReloadThatTakesThreeAndAHalfSeconds) {
    Game_DaYaZi* game = openQuiet();
    ASSERT_NE(game, nullptr);
    engine::Vec2 sky(320, 600);
    // Six shots leave one cork, so the next tap is the one that empties the gun and starts the
    // reload by itself.
    for (int i = 0; i < 6; ++i) driver->tapAt(sky);
    ASSERT_EQ(game->getBullets(), 1);
    driver->tapAt(sky);
    EXPECT_EQ(game->getBullets(), 0);
    EXPECT_FALSE(game->canShoot());
    EXPECT_TRUE(driver->isShown("@Panel_ZhuangDan")) << "the loading sign";

    // While it loads, a tap on the field does not shoot and a tap on the tray does nothing.
    float rotation = game->getGun()->getRotation();
    driver->advance(0.25);
    driver->tapAt({600, 500});
    // The tray's own single load must not start on top of the running reload, or corks would come
    // in faster than one each half second and the counts below would be off.
    ASSERT_TRUE(driver->tap("@Panel_ZiDan"));
    EXPECT_EQ(game->getBullets(), 0);
    EXPECT_FLOAT_EQ(game->getGun()->getRotation(), rotation);

    driver->advance(0.3);  // 0.55 s: the first cork is in
    EXPECT_EQ(game->getBullets(), 1);
    EXPECT_TRUE(played("Game_Bullets_loaded"));
    driver->advance(2.5);  // 3.05 s: six
    EXPECT_EQ(game->getBullets(), 6);
    // Six corks are in, yet the gun stays locked: a reload from empty has to run to the seventh
    // before a shot is allowed.
    EXPECT_FALSE(game->canShoot());
    driver->advance(0.5);  // 3.55 s: seven, and the gun is ready
    EXPECT_EQ(game->getBullets(), 7);
    EXPECT_TRUE(game->canShoot());
    // The sign outlasts the reload by a moment, so it is looked at a little after the gun is
    // ready.
    driver->advance(0.15);
    EXPECT_FALSE(driver->isShown("@Panel_ZhuangDan"));
    EXPECT_FLOAT_EQ(game->find<engine::LoadingBar>("@LoadingBar")->getPercent(), 100.0f);
}

TEST_F(DuckPondGame, ATapOnTheTrayLoadsOneCorkHalfASecondLaterAndNothingWhenFull) {
    Game_DaYaZi* game = openQuiet();
    ASSERT_NE(game, nullptr);
    // A tap on a full tray must not lock the gun either, which is what the canShoot check after
    // the wait is for.
    ASSERT_TRUE(driver->tap("@Panel_ZiDan"));
    driver->advance(1.0);
    EXPECT_EQ(game->getBullets(), 7) << "full: nothing to load";
    EXPECT_TRUE(game->canShoot());

    // Four shots leave three corks. The gun is not empty, so no reload starts by itself and
    // whatever is loaded next comes from the tap on the tray.
    for (int i = 0; i < 4; ++i) driver->tapAt({320, 600});
    ASSERT_EQ(game->getBullets(), 3);
    ASSERT_TRUE(driver->tap("@Panel_ZiDan"));
    EXPECT_FALSE(game->canShoot()) << "loading";
    driver->tapAt({320, 600});
    EXPECT_EQ(game->getBullets(), 3) << "no shot while a cork goes in";
    driver->advance(0.55);
    EXPECT_EQ(game->getBullets(), 4);
    EXPECT_TRUE(game->canShoot());
    EXPECT_FLOAT_EQ(game->find<engine::LoadingBar>("@LoadingBar")->getPercent(), 53.0f);
    // Time enough for two more corks, had the tap started a full reload.
    driver->advance(1.0);
    EXPECT_EQ(game->getBullets(), 4) << "one tap, one cork";
}

TEST_F(DuckPondGame, AHitDuckScoresDropsAndIsGoneAndCannotBeHitTwice) {
    Game_DaYaZi* game = openQuiet();
    ASSERT_NE(game, nullptr);
    // Taken as the baseline, so the checks hold whatever the pond's own wave already counts.
    int live = game->getLiveCount();
    engine::Sprite* duck = place(game, 1);
    ASSERT_NE(duck, nullptr);
    EXPECT_EQ(game->getLiveCount(), live + 1);
    engine::Vec2 at = game->aimPointOf(duck);
    // Just inside the box of 1.5 times the picture.
    engine::Size size = duck->getContentSize();
    // The box reaches 1.5 / 2 = 0.75 picture widths to each side of the aim point. A tap 0.74
    // widths out hits only if the box really is larger than the picture, which ends at 0.5.
    driver->tapAt(at + engine::Vec2(size.width * 0.74f, 0));
    driver->frames(1);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(PZEngineHelper::GetTextString(game->find("@AtlasLabel_Score")), "1");
    EXPECT_TRUE(played("Game_Get_reward"));
    EXPECT_TRUE(played("Game_Death"));
    // A flying target carries its kind as its tag; 0 marks it as knocked down, which is what keeps
    // it from being hit again.
    EXPECT_EQ(duck->getTag(), 0);
    EXPECT_FLOAT_EQ(duck->getRotation(), 0.0f) << "knocked down upright";
    EXPECT_TRUE(duck->isFlippedX()) << "still facing the way it flew";
    EXPECT_GT(game->find("@Panel_Effect")->getChildrenCount(), 0u) << "a burst and a +1";
    // Dropping: a second shot at it finds nothing.
    driver->tapAt(game->aimPointOf(duck));
    driver->frames(1);
    EXPECT_EQ(game->getScore(), 1);
    driver->advance(0.35);
    EXPECT_FALSE(hasTarget(game, duck)) << "gone after its drop";
    EXPECT_EQ(game->getLiveCount(), live);
    EXPECT_EQ(game->getHearts(), 5);
}

TEST_F(DuckPondGame, ABunnyOrABombHitAndADuckThatGetsAwayEachCostAHeartAndABalloonGivesOneBack) {
    Game_DaYaZi* game = openQuiet();
    ASSERT_NE(game, nullptr);

    engine::Sprite* bunny = place(game, 8);
    shoot(game, bunny);
    EXPECT_EQ(game->getScore(), 0) << "the bunny is no target";
    EXPECT_EQ(played("Game_Injured"), 1);
    EXPECT_EQ(game->getHearts(), 5) << "the heart is still flying";
    EXPECT_GT(game->getChildrenCount(), 1u) << "the fly-in and the red flash";
    // The count changes when the flying heart arrives, not at the hit, so each check of the hearts
    // after a hit waits 1.4 seconds.
    driver->advance(1.4);
    EXPECT_EQ(game->getHearts(), 4);
    EXPECT_FALSE(game->find("@Panel_Heart_5")->getChildByName("Image")->isVisible());

    engine::Sprite* bomb = place(game, 11, 290);
    shoot(game, bomb);
    EXPECT_EQ(played("Game_Explosion"), 1);
    driver->advance(1.4);
    EXPECT_EQ(game->getHearts(), 3);

    // A pink duck let go along the whole lane, and a tin disc that costs nothing.
    PathStu run;
    // The two runs use lanes far apart and the same path speed, and nobody shoots. Both leave the
    // field, so the hearts show which of the two kinds costs one for getting away.
    run.TypeID = 3;
    run.Speed = 4.0f;
    run.StartPos = {-80, 670};
    run.EndPos = {720, 670};
    ASSERT_NE(game->launch(run), nullptr);
    run.TypeID = 6;
    run.StartPos = {-80, 290};
    run.EndPos = {720, 290};
    ASSERT_NE(game->launch(run), nullptr);
    driver->advance(1.5);  // 800 units at 600 a second, then the heart's flight
    EXPECT_EQ(game->getHearts(), 3) << "the heart flies from the middle of the screen";
    // The duck is off after 800 / 600 = 1.33 seconds, so 0.17 of the heart's flight has passed by
    // now. With this wait it has had about 1.47.
    driver->advance(1.3);
    EXPECT_EQ(game->getHearts(), 2) << "only the duck cost one";
    EXPECT_EQ(game->getTargets().size(), 0u);

    engine::Sprite* balloon = place(game, 12, 600);
    shoot(game, balloon);
    driver->advance(1.4);
    EXPECT_EQ(game->getHearts(), 3) << "a heart back";
    EXPECT_EQ(game->getScore(), 0);
    // 3 + 9 would be 12; the count is held at five. Called directly, the change takes effect at
    // once, without a heart flying in.
    game->updateHeart(+9);
    EXPECT_EQ(game->getHearts(), 5) << "never more than five";
}

TEST_F(DuckPondGame, ATargetStillWaitingCannotBeHitAndTheOneOnTopIsHitFirst) {
    Game_DaYaZi* game = openQuiet();
    ASSERT_NE(game, nullptr);
    // With five seconds of delay the target is in the field but hidden, and its tag already names
    // its kind. The hit test therefore has to look at more than the tag.
    engine::Sprite* waiting = place(game, 1, 480, 5.0f);
    ASSERT_FALSE(waiting->isVisible());
    shoot(game, waiting);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(waiting->getTag(), 1) << "still waiting to come on";
    EXPECT_EQ(game->getBullets(), 6) << "the shot went into the pond";

    // A duck in front of a bomb: the duck is hit.
    engine::Sprite* bomb = place(game, 11, 290);
    engine::Sprite* duck = place(game, 2, 290);
    shoot(game, duck);
    EXPECT_EQ(duck->getTag(), 0);
    EXPECT_EQ(bomb->getTag(), 11);
    EXPECT_EQ(game->getScore(), 1);
    // Long enough for a lost heart to land. Five hearts afterwards show that the shot did not go
    // on through the duck into the bomb.
    driver->advance(1.5);
    EXPECT_EQ(game->getHearts(), 5);
}

TEST_F(DuckPondGame, AHitThatScoresCanCostAHeartToo) {
    // In this pond kind 1 both scores and costs a heart, so the two effects of a hit must be
    // handled independently and not as one or the other.
    Game_DaYaZi* game = openWith("mixed");
    ASSERT_NE(game, nullptr);
    engine::Sprite* greedy = place(game, 1);
    ASSERT_NE(greedy, nullptr);
    shoot(game, greedy);
    EXPECT_EQ(game->getScore(), 1);
    driver->advance(1.4);
    EXPECT_EQ(game->getHearts(), 4);
}

TEST_F(DuckPondGame, TheNextWaveComesTwoSecondsAfterTheLastTargetOfTheWaveIsGone) {
    ASSERT_NE(startHub(), nullptr);
    // Seeded after the hub is up, so random numbers drawn there do not shift the pond's own draws,
    // and before the pond opens and picks its set.
    PZStdHelp::SeedRandom(3);
    Game_DaYaZi* game = openDuckPond();
    ASSERT_NE(game, nullptr);
    const Game_DaYaZi::RandGroupStu* set = game->getChosenSet();
    ASSERT_NE(set, nullptr);
    // Shoot each duck of the first wave as it comes on.
    for (double t = 0; t < 20 && game->getLiveCount() > 0; t += 0.1) {
        for (engine::Sprite* target : game->getTargets()) {
            engine::Vec2 at = game->aimPointOf(target);
            // Shoots only at targets well inside the screen and only with the gun ready, so a
            // reload just delays the next shot by a few steps.
            if (at.x > 20 && at.x < 620 && game->canShoot()) shoot(game, target);
        }
        driver->advance(0.1);
    }
    ASSERT_EQ(game->getLiveCount(), 0);
    // Each path of the wave has to give a point, so this fails if a duck got away or if the seed
    // picks a set whose first wave holds a kind that does not score.
    EXPECT_EQ(game->getScore(), static_cast<int>(set->Groups[0].Paths.size()));
    EXPECT_EQ(game->getWaveIndex(), 1);
    // The field was empty for at most one step of 0.1 before the loop saw it, so at most 1.9
    // seconds have passed here and at least 2.1 after the next wait. The two checks thus lie on
    // either side of the two seconds.
    driver->advance(1.8);
    EXPECT_EQ(game->getLiveCount(), 0) << "a breather between waves";
    driver->advance(0.3);
    EXPECT_EQ(game->getLiveCount(), static_cast<int>(set->Groups[1].Paths.size()));
    EXPECT_EQ(game->getWaveIndex(), 2);
}

TEST_F(DuckPondGame, AWaveOfKindsThatCannotFlyIsSkippedAndAPondWithoutPathsStillPlays) {
    Game_DaYaZi* game = openWith("broken");
    ASSERT_NE(game, nullptr);
    // No target was launched, so none can ever leave and set off the next wave. The game has to
    // notice the empty wave itself, or the pond would stay still for good.
    EXPECT_EQ(game->getLiveCount(), 0) << "an unknown kind and a flight without speed";
    driver->advance(2.2);
    EXPECT_EQ(game->getLiveCount(), 1) << "the next wave comes all the same";
    EXPECT_EQ(game->getWaveIndex(), 1);
    leaveByPauseHome();
    expectBackHome();

    // With no sets at all there is nothing to choose, so the chosen set is null and the wave timer
    // must cope with that for the five seconds below.
    game = openWith("empty");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getChosenSet(), nullptr);
    driver->advance(5.0);
    driver->tapAt({320, 600});
    EXPECT_EQ(game->getBullets(), 6) << "the gun still works";
    leaveByPauseHome();
    expectBackHome();
}

TEST_F(DuckPondGame, PauseFreezesTargetsEffectsCorksAndWavesAndContinueLetsThemGoOn) {
    Game_DaYaZi* game = openQuiet();
    ASSERT_NE(game, nullptr);
    engine::Sprite* duck = place(game, 1, 480, 0, 1.0f);
    // Its one second of delay is still running when the game is paused, so the pause has to hold
    // waiting targets as well as moving ones.
    engine::Sprite* later = place(game, 2, 670, 1.0f);
    engine::Sprite* bunny = place(game, 8, 290);
    shoot(game, bunny);  // a heart on its way, the flash, a burst
    // The bunny took one cork and this tap another; the loop fires the remaining five. It ends
    // because the gun stays ready until the last cork, whose shot starts the reload the pause is
    // to interrupt.
    driver->tapAt({320, 600});
    while (game->getBullets() > 0) driver->tapAt({320, 600});
    ASSERT_FALSE(game->canShoot()) << "loading";
    driver->frames(2);

    // Packs scale and opacity into a second vector beside each position, so one comparison covers
    // movement, growing and fading. The game's own children are included for the flying heart and
    // the flash, the other two parents for targets and bursts.
    auto snapshot = [&] {
        std::vector<engine::Vec2> where;
        for (engine::Node* parent :
             {static_cast<engine::Node*>(game), static_cast<engine::Node*>(game->getField()),
              static_cast<engine::Node*>(game->find("@Panel_Effect"))})
            for (engine::Node* child : parent->getChildren()) {
                where.push_back(child->getPosition());
                where.push_back({child->getScaleX(), static_cast<float>(child->getOpacity())});
            }
        return where;
    };
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->frames(1);
    ASSERT_NE(childOf<Game_Pause>(game), nullptr);
    // Taken only after the dialog is up, because the dialog is a child of the game too and would
    // otherwise make the two snapshots differ.
    std::vector<engine::Vec2> before = snapshot();
    int bullets = game->getBullets();
    // Longer than the full reload, the waiting target's delay and the heart's flight, so anything
    // the pause missed would have finished by now.
    driver->advance(10.0);
    EXPECT_EQ(snapshot(), before) << "nothing moves while paused";
    EXPECT_EQ(game->getBullets(), bullets) << "no cork loads";
    EXPECT_EQ(game->getHearts(), 5) << "the heart waits in the air";
    EXPECT_FALSE(later->isVisible()) << "a target still waiting keeps waiting";
    // Taps while paused reach the dialog only.
    driver->tapAt(game->aimPointOf(duck));

    ASSERT_TRUE(driver->tap("@Button_Continue"));
    engine::Vec2 from = duck->getPosition();
    // Covers what was left of the one second delay and of the heart's flight, and several half
    // seconds of the reload, so each of them must have gone on from where it stopped.
    driver->advance(1.5);
    EXPECT_GT(duck->getPosition().x, from.x) << "the duck glides on";
    EXPECT_TRUE(later->isVisible());
    EXPECT_EQ(game->getHearts(), 4);
    EXPECT_GT(game->getBullets(), bullets);
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(DuckPondGame, TheLastHeartEndsTheGameOnceAndTheReviveGivesThreeBack) {
    desktop::GameDriverOptions options;
    // The host plays the video to its end, which is what earns the revive. Without a video the
    // hearts would run out straight into the result.
    options.host.video = desktop::HeadlessVideo::Complete;
    ASSERT_NE(startHub(options), nullptr);
    Game_DaYaZi* game = openDuckPond();
    ASSERT_NE(game, nullptr);
    Session first = play(kWeakPlayer, 300.0);
    ASSERT_TRUE(first.over) << "the ducks get away until the hearts are gone";
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Reviving);
    ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
    // Positions are compared in child order, so a target added or removed under the offer makes
    // the lists differ as well as one that moves.
    std::vector<engine::Vec2> still;
    for (engine::Node* target : game->getField()->getChildren())
        still.push_back(target->getPosition());
    driver->advance(2.0);
    std::vector<engine::Vec2> after;
    for (engine::Node* target : game->getField()->getChildren())
        after.push_back(target->getPosition());
    EXPECT_EQ(after, still) << "the game waits under the offer";

    ASSERT_TRUE(driver->tap("@Button_Video"));
    finishVideo();
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    EXPECT_EQ(game->getHearts(), 3);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(game->find(PZStdHelp::makeString("@Panel_Heart_%d", i))
                      ->getChildByName("Image")
                      ->isVisible(),
                  i <= 3);
    int score = game->getScore();

    // The revived game goes on, and the second time the hearts are gone it is over.
    Session second = play(kStrongPlayer, 6.0);
    EXPECT_GE(game->getScore(), score);
    (void)second;
    // Five is at least as many as can be left, so the game ends in this very call, whatever the
    // player lost in the six seconds before.
    game->updateHeart(-5);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Result);
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr) << "one revive a game";
    ASSERT_NE(childOf<Game_Result>(game), nullptr);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(3);
    expectBackHome();
}

TEST_F(DuckPondGame, TheBestScoreIsKeptAndOnlyABetterGameRaisesIt) {
    desktop::GameDriverOptions options;
    // With no video to offer there is no revive, so losing the hearts leads directly to the result
    // that playTo looks for.
    options.host.video = desktop::HeadlessVideo::None;
    ASSERT_NE(startHub(options), nullptr);
    // Set once for all three games, since the hub stays up between them and the search path with
    // it.
    usePond("quiet");
    const char* key = "smallgame_maxscore_dayazi";
    // A game of that many tin discs hit, to its result: the best score shown there.
    auto playTo = [&](int points) -> int {
        Game_DaYaZi* game = openDuckPond();
        if (!game) return -1;
        for (int i = 0; i < points; ++i) {
            // A reload from empty takes 3.5 seconds, so 3.6 is enough. For nine points the gun
            // empties after seven discs, reloads once and fires two more.
            if (!game->canShoot()) driver->advance(3.6);
            shoot(game, place(game, 6));
        }
        EXPECT_EQ(game->getScore(), points);
        game->updateHeart(-Game_DaYaZi::kMaxHearts);
        driver->advance(1.0);
        Game_Result* result = childOf<Game_Result>(game);
        if (!result) return -1;
        int best =
            std::atoi(PZEngineHelper::GetTextString(result->find("@AtlasLabel_MaxScore")).c_str());
        EXPECT_TRUE(driver->tap("@Button_Home"));
        driver->frames(3);
        return best;
    };
    // Nothing is stored before the first game, so this reads the default passed in and shows that
    // the later values come from this test.
    EXPECT_EQ(PZSQLiteData::Instance()->get(key, 0), 0);
    EXPECT_EQ(playTo(4), 4);
    EXPECT_EQ(PZSQLiteData::Instance()->get(key, 0), 4);
    EXPECT_EQ(playTo(2), 4) << "a lower score leaves the best";
    EXPECT_EQ(PZSQLiteData::Instance()->get(key, 0), 4);
    EXPECT_EQ(playTo(9), 9) << "past a reload of the corks";
    EXPECT_EQ(PZSQLiteData::Instance()->get(key, 0), 9);
    expectBackHome();
}

}  // namespace

namespace {

TEST_F(DuckPondGame, ARocketOrASaucerIsHeardWhenItComesOnNotWhileItWaits) {
    Game_DaYaZi* game = openQuiet();
    ASSERT_NE(game, nullptr);
    // The rocket waits two seconds and the saucer three. The checks below fall at about 1.5, 2.5
    // and 3.5 seconds, so each sound is looked for once before and once after its target comes on.
    place(game, 9, 200, 2.0f);
    place(game, 10, 760, 3.0f);
    driver->advance(1.5);
    EXPECT_EQ(played("Game_Missile"), 0);
    EXPECT_EQ(played("Game_UFO"), 0);
    driver->advance(1.0);
    EXPECT_EQ(played("Game_Missile"), 1);
    EXPECT_EQ(played("Game_UFO"), 0);
    driver->advance(1.0);
    EXPECT_EQ(played("Game_UFO"), 1);
}

TEST_F(DuckPondGame, RestartStartsAFreshPondWithItsPicturesAndAnimations) {
    ASSERT_NE(startHub(), nullptr);
    Game_DaYaZi* game = openDuckPond();
    ASSERT_NE(game, nullptr);
    // The old game needs points and spent corks, or the zero score of the new one would prove
    // nothing.
    play(kStrongPlayer, 12.0);
    ASSERT_GT(game->getScore(), 0);
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->frames(2);
    ASSERT_TRUE(driver->tap("@Button_Restart"));
    driver->frames(2);
    finishLoading();
    // Looked up afresh, because the restart replaces the game and the old pointer must not be used
    // from here on.
    Game_DaYaZi* fresh = duckPond();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_EQ(fresh->getHearts(), 5);
    EXPECT_EQ(fresh->getBullets(), 7);
    // The old and the new game use the same animation names, and a game removes its animations
    // when it goes. This fails if the old one's cleanup takes away those the new one has just
    // made.
    for (const auto& [type, item] : fresh->getItems()) {
        if (!item.animation.empty()) {
            EXPECT_NE(PZGameManager::GetAnimate(item.animation), nullptr) << item.animation;
        }
    }
    driver->advance(4.0);
    EXPECT_FALSE(fresh->getTargets().empty());
    leaveByPauseHome();
    expectBackHome();
}

TEST_F(DuckPondGame, TheHallsCardOpensThePondAndHomeGoesBackToTheHall) {
    ASSERT_NE(startHub(), nullptr);
    ASSERT_NE(openHall(), nullptr);
    Game_DaYaZi* game = openGame<Game_DaYaZi>("@Button_DaYaZi");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Game_SelectGame::SceneNumber, 2);
    // The same way out as in the tests above, but the pond was opened from the hall, so home has
    // to lead there and not straight to the hub.
    leaveByPauseHome();
    ASSERT_NE(screen<Game_SelectGame>(), nullptr) << "back in the hall";
    EXPECT_NE(audio()->musicPath().find("Game_Hall"), std::string::npos);
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->frames(3);
    expectBackHome();
}

}  // namespace
