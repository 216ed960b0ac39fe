// The space flight game: its tables, and the game itself played through the driver,
// from its first wave to the payout at the hub.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZNotifications.h"
#include "game/minigames/Game_Pause.h"
#include "game/minigames/SmallGameConfig.h"
#include "game/state/PZSQLiteData.h"
#include "support/ScratchFolder.h"
#include "tests/game/taikong_test_support.h"

namespace fs = std::filesystem;

namespace {

// A file of its own for each table test, in a fresh folder.
class TableFile {
  public:
    // The stream closes at the end of its statement, so the whole text is on disk before a test
    // passes path() to a reader. The folder belongs to this object, so the file must be read while
    // the object lives.
    explicit TableFile(const std::string& text) : m_path((m_dir / "table.json").string()) {
        std::ofstream(m_path) << text;
    }
    const std::string& path() const { return m_path; }

  private:
    // Has to stay declared above m_path: members are initialised in the order of declaration, and
    // the path is built from this folder.
    ScratchFolder m_dir{"taikong"};
    std::string m_path;
};

// Reads straight from the test resources, without the engine's file search. The parser's result
// and its error text are dropped, so a missing or broken file shows only in the value returned.
// The caller must check its shape before relying on it, or a loop over it would pass with nothing
// tested.
Json::Value readJson(const std::string& relative) {
    Json::Value root;
    std::ifstream in(fs::path(WOOF_TEST_RESOURCES) / relative);
    Json::CharReaderBuilder builder;
    std::string errors;
    Json::parseFromStream(builder, in, &root, &errors);
    return root;
}

}  // namespace

// ---------------------------------------------------------------- tables

TEST(TaiKongTables, KindsAreKeyedByTypeAndALaterRowReplacesAnEarlierOne) {
    TableFile file(R"([
        {"TypeID": 1, "Speed": 1.5, "Attack": 1, "HP": 3, "ToPlayer": 0, "ShowWarning": 0,
         "Image": "a.png"},
        {"TypeID": 5, "Speed": 2, "Attack": 2, "HP": 1, "ToPlayer": 1, "ShowWarning": 1,
         "Image": "m.png"},
        {"TypeID": 1, "Speed": 0.5, "Attack": -1, "Image": "b.png"}
    ])");
    auto items = Game_TaiKong::ReadItemTable(file.path());
    ASSERT_EQ(items.size(), 2u);
    const Game_TaiKong::NodeItem& one = items.at(1);
    EXPECT_FLOAT_EQ(one.Speed, 0.5f);
    EXPECT_EQ(one.Attack, -1);
    // The first row of type 1 had HP 3. A 0 here shows that the later row replaces the earlier one
    // whole and is not merged into it column by column.
    EXPECT_EQ(one.HP, 0) << "the later row's missing column reads 0";
    EXPECT_EQ(one.Image, "b.png");
    EXPECT_TRUE(items.at(5).ToPlayer);
    EXPECT_TRUE(items.at(5).ShowWarning);
    EXPECT_TRUE(Game_TaiKong::ReadItemTable("SmallGame/TaiKong/none.json").empty());
    // A file cut off in the middle of a row gives an empty table, the same as a file that does not
    // exist.
    TableFile broken("[{\"TypeID\": 1,");
    EXPECT_TRUE(Game_TaiKong::ReadItemTable(broken.path()).empty());
}

// The rows of the two sets are interleaved: set 2 begins, set 1 breaks in, set 2 goes on, and set
// 1 ends the file. A reader that compared a row only with the one before it would open set 2
// twice; each row has to be matched against all sets and waves found so far.
TEST(TaiKongTables, WavesGroupIntoSetsAndWavesInOrderOfFirstAppearance) {
    TableFile file(R"([
        {"RandGroup": 2, "GroupID": 1, "TypeID": 1, "DelayTime": 0},
        {"RandGroup": 1, "GroupID": 90, "TypeID": 2, "DelayTime": 0.5},
        {"RandGroup": 2, "GroupID": 1, "TypeID": 5, "DelayTime": 2.5},
        {"RandGroup": 2, "GroupID": 3, "TypeID": 6, "DelayTime": 1},
        {"RandGroup": 1, "GroupID": 90, "TypeID": 1, "DelayTime": 0.25}
    ])");
    auto sets = Game_TaiKong::ReadPathTable(file.path());
    ASSERT_EQ(sets.size(), 2u);
    // Set 2 stands first because its row comes first in the file. Sorting by RandGroup would turn
    // the two around.
    EXPECT_EQ(sets[0].RandGroup, 2);
    EXPECT_EQ(sets[1].RandGroup, 1);
    ASSERT_EQ(sets[0].Groups.size(), 2u);
    EXPECT_EQ(sets[0].Groups[0].GroupID, 1);
    EXPECT_EQ(sets[0].Groups[1].GroupID, 3);
    ASSERT_EQ(sets[0].Groups[0].Paths.size(), 2u);
    EXPECT_EQ(sets[0].Groups[0].Paths[1].TypeID, 5);
    EXPECT_FLOAT_EQ(sets[0].Groups[0].Paths[1].DelayTime, 2.5f);
    ASSERT_EQ(sets[1].Groups.size(), 1u);
    ASSERT_EQ(sets[1].Groups[0].Paths.size(), 2u);
    // The delays here are 0.5 and then 0.25, so sorting the flights by delay would swap them.
    EXPECT_EQ(sets[1].Groups[0].Paths[0].TypeID, 2) << "flights keep file order";
    EXPECT_TRUE(Game_TaiKong::ReadPathTable("SmallGame/TaiKong/none.json").empty());
}

TEST(TaiKongTables, AfterTheLastWaveComeTheWavesFrom90OnOrElseTheLastAgain) {
    // The waves get no flights, because the choice of the next wave depends on nothing but the
    // GroupIDs and the current index.
    auto set = [](std::vector<int> ids) {
        Game_TaiKong::RandGroupStu s;
        for (int id : ids) s.Groups.push_back({id, {}});
        return s;
    };
    struct Case {
        std::vector<int> ids;
        int index, next;
    };
    // The result is an index, not a GroupID. In {1, 2, 3, 90, 91} index 2 simply leads to 3, while
    // index 4 is the end and goes back to 3, where 90 stands. In {1, 95, 2, 96} the end goes back
    // to 1, the first wave from 90 on, although a lower one follows it. In {89, 12} no wave
    // reaches 90, so the last index, 1, comes again.
    const Case cases[] = {
        {{1, 2, 3, 90, 91}, 0, 1}, {{1, 2, 3, 90, 91}, 2, 3}, {{1, 2, 3, 90, 91}, 4, 3},
        {{1, 2, 3}, 2, 2},         {{1, 95, 2, 96}, 3, 1},    {{90}, 0, 0},
        {{89, 12}, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game_TaiKong::NextWaveIndex(set(c.ids), c.index), c.next)
            << "after wave " << c.index << " of " << c.ids.size();
    // An empty set gives 0 as well, which is no valid index into it. A caller has to rule out an
    // empty set before using the result.
    EXPECT_EQ(Game_TaiKong::NextWaveIndex(set({}), 0), 0);
}

TEST(TaiKongTables, SpeedsAndGemValues) {
    Game_TaiKong::NodeItem item;
    // Speed is a factor on 120 units a second: 1.5 gives 180 and 0.1 gives 12. The tiny, zero and
    // negative values count as not set and give the plain 120, so a missing column does not leave
    // an object standing still.
    const std::pair<float, int> speeds[] = {{0.05f, 120}, {0.0f, 120}, {-1.0f, 120},
                                            {0.1f, 12},   {1.0f, 120}, {1.5f, 180}};
    for (auto [speed, perSecond] : speeds) {
        item.Speed = speed;
        EXPECT_EQ(Game_TaiKong::SpeedOf(item), perSecond) << "Speed " << speed;
    }
    // Every draw of 0..99 once: 30, 20, 20, 15, 10 and 5 draws give 1 to 6 points.
    int counts[7] = {};
    // The value itself is the index, so slot 0 stays unused. The six expected counts add up to
    // 100; if they all match, no draw gave a value outside 1 to 6.
    for (int r = 0; r < 100; ++r) ++counts[Game_TaiKong::GemValueOf(r)];
    const int expected[7] = {0, 30, 20, 20, 15, 10, 5};
    for (int v = 1; v <= 6; ++v) EXPECT_EQ(counts[v], expected[v]) << "gems worth " << v;
}

// The shipped tables: a row for every level of the level table, every kind the waves
// name has a picture in the game's sheet, every set ends in waves that repeat, and the
// three backgrounds are built.
TEST(TaiKongTables, TheShippedTablesCoverEveryLevelKindAndBackground) {
    Json::Value levels = readJson("Conf/Data_LevelInfo.json");
    ASSERT_TRUE(levels.isArray() && levels.size() > 0);
    std::vector<SmallGameConfig> rows = ReadSmallGameConfigFile(
        std::string(WOOF_TEST_RESOURCES) + "/SmallGame/TaiKong/Conf_TaiKong_Config.json");
    ASSERT_FALSE(rows.empty());
    for (const Json::Value& level : levels) {
        int n = level["Level"].asInt();
        // Adds up the rows whose range holds the level. A level without a row would go unnoticed
        // in play, because the chooser falls back to the first or last row, and with two rows one
        // of them would be passed over.
        int matching = 0;
        for (const SmallGameConfig& row : rows) matching += row.MinLevel <= n && n <= row.MaxLevel;
        EXPECT_EQ(matching, 1) << "level " << n << " has exactly one row";
    }
    // Neighbours are compared in file order, so the rows must be listed from low levels to high.
    // Equal values in neighbouring rows are allowed.
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].LeastFraction, rows[i - 1].LeastFraction) << "a higher level asks more";
        EXPECT_GE(rows[i].IntegralRatio, rows[i - 1].IntegralRatio) << "and pays more a point";
    }
    for (const SmallGameConfig& row : rows) {
        EXPECT_GT(row.RewardGroup, 0);
        EXPECT_GT(row.IntegralRatio, 0);
    }

    std::string dir = std::string(WOOF_TEST_RESOURCES) + "/SmallGame/TaiKong/";
    auto items = Game_TaiKong::ReadItemTable(dir + "Conf_TaiKong_Item.json");
    auto sets = Game_TaiKong::ReadPathTable(dir + "Conf_TaiKong_Path.json");
    ASSERT_GE(sets.size(), 2u) << "a game draws one of several wave sets";
    // The sheet's plist is searched as plain text for the key of a picture, so no texture has to
    // be loaded to find a missing name.
    std::string sheet;
    {
        std::ifstream in(fs::path(WOOF_TEST_RESOURCES) / "Images/TaiKong.plist");
        sheet.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const auto& [id, item] : items)
        EXPECT_NE(sheet.find("<key>" + item.Image + "</key>"), std::string::npos)
            << "kind " << id << "'s picture " << item.Image;
    // The gem pictures are numbered like the gems' worth: a gem of 1 point uses
    // taikong_baoshi_01.png, one of 6 points taikong_baoshi_06.png.
    for (int v = 1; v <= 6; ++v)
        EXPECT_NE(sheet.find(PZStdHelp::makeString("<key>taikong_baoshi_%02d.png</key>", v)),
                  std::string::npos);
    for (const auto& set : sets) {
        bool repeats = false;
        for (const auto& wave : set.Groups) {
            // This is the same limit that NextWaveIndex uses. A set without such a wave would
            // repeat its very last wave for the rest of the game.
            repeats = repeats || wave.GroupID > 89;
            EXPECT_FALSE(wave.Paths.empty());
            // A kind missing from the item table causes no error in play: it flies as a blank
            // without a picture. This loop is where such a slip in the tables shows.
            for (const auto& flight : wave.Paths)
                EXPECT_TRUE(items.count(flight.TypeID))
                    << "set " << set.RandGroup << " wave " << wave.GroupID << " flies kind "
                    << flight.TypeID;
        }
        EXPECT_TRUE(repeats) << "set " << set.RandGroup << " has waves from 90 on to repeat";
    }
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(
            fs::is_regular_file(fs::path(WOOF_TEST_RESOURCES) /
                                PZStdHelp::makeString("SmallGame/TaiKong/taikong_bg_%02d.jpg", n)))
            << "background " << n;
}

// ---------------------------------------------------------------- the game

TEST_F(TaiKongTest, StartsWithFiveHeartsItsFirstWaveAndItsOwnMusic) {
    Game_TaiKong* game = startGame(5);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Game_SelectGame::SceneNumber, 1);
    EXPECT_EQ(game->getHearts(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(driver->isShown(PZStdHelp::makeString("@Panel_Heart_%d", i)));
    EXPECT_EQ(PZEngineHelper::GetTextString(game->find("@AtlasLabel_Score")), "0");
    EXPECT_NE(audio()->musicPath().find("Game_Taikong_Background"), std::string::npos);
    EXPECT_TRUE(audio()->musicLooping());
    EXPECT_FALSE(game->getWarning()->isVisible());
    EXPECT_EQ(game->getConfig().LeastFraction, 30) << "the row for level 1";

    const Game_TaiKong::RandGroupStu* set = game->getWaveSet();
    ASSERT_NE(set, nullptr);
    const Game_TaiKong::PathGroupStu& first = set->Groups[0];
    std::vector<engine::Node*> objects = game->getObjects();
    ASSERT_EQ(objects.size(), first.Paths.size());
    EXPECT_EQ(game->getLiveCount(), static_cast<int>(first.Paths.size()));
    // The index names the wave to come, not the one in flight, so it is already 1 while the wave
    // at index 0 crosses the screen.
    EXPECT_EQ(game->getWaveIndex(), 1);
    const engine::Size& design = game->getDesignSize();
    for (size_t i = 0; i < objects.size(); ++i) {
        Game_TaiKong::NodeRecord* record = Game_TaiKong::RecordOf(objects[i]);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->TypeID, first.Paths[i].TypeID);
        // Gems use the tag for their worth, 1 to 6. Objects of a wave keep 0 there.
        EXPECT_EQ(objects[i]->getTag(), 0);
        // Started as far beyond the right edge as its delay is long, a frame ago.
        float x = design.width + 50 + first.Paths[i].DelayTime * 120;
        // A delay is turned into extra distance at the base speed of 120, whatever the kind's own
        // speed: 2.5 s means a start 300 units further out. The tolerance is three frames of the
        // object's own flight and one unit more, so 10 units for a vx of 180.
        EXPECT_NEAR(objects[i]->getPositionX(), x, record->vx / 60.0f * 3 + 1);
        EXPECT_GE(objects[i]->getPositionY(), 150);
        EXPECT_LE(objects[i]->getPositionY(), design.height - 250);
    }
}

TEST_F(TaiKongTest, TheShipFollowsTheFingerAndStaysOnTheScreen) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    engine::Widget* ship = game->getShip();
    engine::Vec2 start = ship->getPosition();
    driver->dragBetween({320, 400}, {400, 300}, 0.3);
    // The ship moves by the finger's travel and does not jump to the finger. From (320, 400) to
    // (400, 300) is 80 across and -100 in height, wherever the drag began.
    EXPECT_NEAR(ship->getPositionX(), start.x + 80, 0.5f);
    EXPECT_NEAR(ship->getPositionY(), start.y - 100, 0.5f);
    // Far past the corner: it stops with its whole body on screen.
    driver->dragBetween({300, 100}, {-900, -900}, 0.3);
    const engine::Size& size = ship->getContentSize();
    // The margin is half the ship's size cut to a whole number, so the expected value is cut the
    // same way: a width of 101 would give 50, not 50.5.
    EXPECT_FLOAT_EQ(ship->getPositionX(), static_cast<float>(static_cast<int>(size.width / 2)));
    EXPECT_FLOAT_EQ(ship->getPositionY(), static_cast<float>(static_cast<int>(size.height / 2)));
    driver->dragBetween({100, 100}, {2000, 3000}, 0.3);
    const engine::Size& design = game->getDesignSize();
    EXPECT_FLOAT_EQ(ship->getPositionX(),
                    design.width - static_cast<float>(static_cast<int>(size.width / 2)));
    EXPECT_FLOAT_EQ(ship->getPositionY(),
                    design.height - static_cast<float>(static_cast<int>(size.height / 2)));
}

TEST_F(TaiKongTest, ABoneFliesEveryFourTenthsOfASecondAndTheThirdOneDownsASatellite) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    int before = played("Game_Fire");
    driver->advance(2.0);
    EXPECT_EQ(played("Game_Fire") - before, 5) << "five bones in two seconds";
    ASSERT_FALSE(game->getBullets()->getChildren().empty());
    // The newest bone is the last child. It has the longest way left, so it is still there after
    // the frames that follow.
    engine::Node* bone = game->getBullets()->getChildren().back();
    float x = bone->getPositionX();
    driver->frames(6);
    // Six frames are a tenth of a second.
    EXPECT_NEAR(bone->getPositionX() - x, 50, 1) << "500 units a second";
    EXPECT_FLOAT_EQ(bone->getPositionY(), game->getShip()->getPositionY());

    // A satellite in the ship's line, held still: three bones.
    engine::Vec2 ship = game->getShip()->getPosition();
    // The satellite and its record are both held by reference, because the third bone takes the
    // satellite out of the field while the test is still reading them.
    engine::RefPtr<engine::Node> satellite(
        game->spawnObject(Game_TaiKong::kSatellite, ship.x + 320, ship.y));
    ASSERT_NE(satellite.get(), nullptr);
    engine::RefPtr<Game_TaiKong::NodeRecord> record(Game_TaiKong::RecordOf(satellite.get()));
    // Speed is read from the record while flying, so setting it to 0 stops the satellite. The hits
    // then depend on the bones alone.
    record->vx = 0;
    EXPECT_EQ(record->HP, 3);
    int kills = played("Game_Satellite");
    int score = played("Game_Score");
    // The first hit may need a wait of 0.4 s for a bone and up to 0.64 s for 320 units at 500 a
    // second. After that the bones arrive 0.4 s apart, so half a second is enough for each further
    // hit.
    ASSERT_TRUE(advanceUntil([&] { return record->HP == 2; }, 2.0));
    EXPECT_EQ(satellite->getParent(), game->getField()) << "one hit: still flying";
    ASSERT_TRUE(advanceUntil([&] { return record->HP == 1; }, 0.5));
    EXPECT_EQ(satellite->getParent(), game->getField());
    std::vector<engine::Node*> gems;
    ASSERT_TRUE(advanceUntil(
        [&] {
            gems = game->getGems();
            return !gems.empty();
        },
        0.5));
    EXPECT_TRUE(game->getObjects().empty()) << "the third bone brought it down";
    EXPECT_EQ(game->getLiveCount(), 0);
    EXPECT_EQ(played("Game_Satellite") - kills, 1);
    EXPECT_EQ(played("Game_Score") - score, 1);
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_GE(gems[0]->getTag(), 1);
    EXPECT_LE(gems[0]->getTag(), 6);
    // Its burst plays in the effect panel.
    EXPECT_FALSE(game->getEffects()->getChildren().empty());

    // The gem drifts into the ship: its points, its sound and its number.
    int value = gems[0]->getTag();
    int rewards = played("Game_Get_reward");
    // The pointer in gems holds no reference, so the gem's worth was read beforehand and the node
    // must not be touched after the pickup. At 120 units a second the gem needs about 2.7 s for
    // the 320 units, within the limit of 4.
    ASSERT_TRUE(advanceUntil([&] { return game->getGems().empty(); }, 4.0));
    EXPECT_EQ(game->getScore(), value);
    EXPECT_EQ(PZEngineHelper::GetTextString(game->find("@AtlasLabel_Score")),
              std::to_string(value));
    EXPECT_EQ(played("Game_Get_reward") - rewards, 1);
}

TEST_F(TaiKongTest, BonesBeyondTheRightEdgeNeverHitAndBubblesLetThemThrough) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    engine::Vec2 ship = game->getShip()->getPosition();
    const engine::Size& design = game->getDesignSize();
    engine::Node* offscreen =
        game->spawnObject(Game_TaiKong::kMeteorite, design.width + 60, ship.y);
    // The bubble stands between the ship and the rock, in the same line. The bones therefore have
    // to get past it before they come near the screen's edge, and one setup tests both rules.
    engine::Node* bubble = game->spawnObject(6, ship.x + 260, ship.y);
    Game_TaiKong::RecordOf(offscreen)->vx = 0;
    Game_TaiKong::RecordOf(bubble)->vx = 0;
    driver->advance(3.0);
    EXPECT_EQ(Game_TaiKong::RecordOf(offscreen)->HP, 1);
    EXPECT_EQ(offscreen->getParent(), game->getField());
    EXPECT_EQ(bubble->getParent(), game->getField()) << "no hit points: bones pass through";
    // Objects placed by spawnObject are counted like members of a wave, bubbles included.
    EXPECT_EQ(game->getLiveCount(), 2);
}

TEST_F(TaiKongTest, AHitCostsAHeartAndTheBlinkingShipCannotBeHurtForTwoSeconds) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    engine::Vec2 ship = game->getShip()->getPosition();
    int injured = played("Game_Injured");
    int crashes = played("Game_Meteorite_Explosion");
    game->spawnObject(Game_TaiKong::kMeteorite, ship.x + 30, ship.y);
    driver->frames(2);
    // A hit runs in stages, and the test follows them in order: at the touch the ship stops being
    // vulnerable and the rock goes, later the flying heart arrives and the count drops, and two
    // seconds after the touch the ship can be hurt again.
    EXPECT_FALSE(game->isShipVulnerable());
    EXPECT_EQ(played("Game_Injured") - injured, 1);
    EXPECT_EQ(played("Game_Meteorite_Explosion") - crashes, 1);
    EXPECT_TRUE(game->getObjects().empty()) << "the rock is gone";
    EXPECT_EQ(game->getLiveCount(), 0);
    // At rest the layer has a single child, its layout. The flash and the flying heart make three.
    EXPECT_GE(game->getChildrenCount(), 3u) << "the red flash and the heart flying off";
    EXPECT_EQ(game->getHearts(), 5) << "the heart goes when it arrives";
    driver->advance(1.35);
    EXPECT_EQ(game->getHearts(), 4);
    EXPECT_FALSE(game->find("@Panel_Heart_5")->getChildByName("Image")->isVisible());

    // Still blinking: a satellite on the ship (above the bones' line) does nothing.
    EXPECT_FALSE(game->isShipVulnerable());
    // Held by reference because its parent is read once more after the second hit has removed it.
    engine::RefPtr<engine::Node> second(
        game->spawnObject(Game_TaiKong::kSatellite, ship.x + 20, ship.y + 55));
    Game_TaiKong::RecordOf(second.get())->vx = 0;
    driver->frames(10);
    EXPECT_EQ(second->getParent(), game->getField());
    EXPECT_EQ(game->getHearts(), 4);
    // Two seconds after the first touch it can be hurt again: the satellite, still on
    // it, is the second hit.
    EXPECT_EQ(played("Game_Injured") - injured, 1);
    driver->advance(0.35);  // 1.9 s after the first hit
    EXPECT_EQ(played("Game_Injured") - injured, 1);
    // Two frames, 1.35 s, ten frames and 0.35 s came to about 1.9 s since the first touch. This
    // step leads to 2.1 s, so the two checks stand on either side of the two-second mark.
    driver->advance(0.2);
    EXPECT_EQ(played("Game_Injured") - injured, 2);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_FALSE(game->isShipVulnerable()) << "and it blinks again";
    // The second heart needs its flight time too, so the count is read only after it has had time
    // to arrive.
    driver->advance(1.4);
    EXPECT_EQ(game->getHearts(), 3);
}

// Round things touch only where they look it: boxes that overlap at their empty
// corners are no hit, a rock on the hull is.
TEST_F(TaiKongTest, ACornerOfTheBoxesTouchingIsNoHitARockOnTheHullIs) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    engine::Vec2 ship = game->getShip()->getPosition();
    engine::Size half(game->getShip()->getContentSize().width / 2,
                      game->getShip()->getContentSize().height / 2);
    // The rock is created at the origin and moved afterwards, because the corner position depends
    // on its size, which is known only once it exists. No frame runs in between, so the first
    // place is never tested for a hit.
    engine::RefPtr<engine::Node> rock(game->spawnObject(Game_TaiKong::kMeteorite, 0, 0));
    Game_TaiKong::RecordOf(rock.get())->vx = 0;
    engine::Size rockHalf(rock->getContentSize().width / 2, rock->getContentSize().height / 2);
    // Diagonally off the hull, the whole boxes overlapping by 10 units each way.
    rock->setPosition(ship.x + half.width + rockHalf.width - 10,
                      ship.y + half.height + rockHalf.height - 10);
    // Proves the premise: the two boxes do overlap. Without this check the missing hit could just
    // as well come from a rock placed too far away.
    ASSERT_TRUE(
        Game_TaiKong::WorldBox(rock.get()).intersects(Game_TaiKong::WorldBox(game->getShip())));
    driver->frames(10);
    EXPECT_TRUE(game->isShipVulnerable());
    EXPECT_EQ(rock->getParent(), game->getField());
    // The rock's centre now lies inside the ellipse that fits the ship's box: 0.6 squared plus 0.5
    // squared is 0.61, below 1.
    rock->setPosition(ship.x + half.width * 0.6f, ship.y + half.height * 0.5f);
    driver->frames(2);
    EXPECT_FALSE(game->isShipVulnerable());
    EXPECT_EQ(rock->getParent(), nullptr);
}

TEST_F(TaiKongTest, AHeartBubbleGivesAHeartBackAndHoldsTheShipForASecond) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    // Takes the hearts from five to three at once, without a flying heart, so that there is room
    // for one to be given back.
    game->updateHeart(-2);
    engine::Vec2 ship = game->getShip()->getPosition();
    game->spawnObject(6, ship.x + 20, ship.y);
    driver->frames(2);
    // Movable and vulnerable are separate states. A bubble takes away only the first, while a hit
    // takes away the second.
    EXPECT_FALSE(game->isShipMovable());
    EXPECT_TRUE(game->isShipVulnerable()) << "a bubble does not hurt";
    EXPECT_EQ(game->getLiveCount(), 0);
    EXPECT_TRUE(game->getObjects().empty());
    engine::Vec2 held = game->getShip()->getPosition();
    // This drag lasts 0.3 s and so falls within the second for which the ship is held. Its travel
    // is lost and not made up when the ship is free again.
    driver->dragBetween({320, 400}, {420, 500}, 0.3);
    EXPECT_EQ(game->getShip()->getPosition(), held) << "held still while the bubble is taken";
    // The ship is released first and the heart is awaited after that, each with its own limit,
    // because the two are not tied to the same moment.
    ASSERT_TRUE(advanceUntil([&] { return game->isShipMovable(); }, 1.0));
    ASSERT_TRUE(advanceUntil([&] { return game->getHearts() == 4; }, 1.0));
    driver->dragBetween({320, 400}, {380, 400}, 0.2);
    EXPECT_NEAR(game->getShip()->getPositionX(), held.x + 60, 0.5f);

    // Never more than five.
    game->updateHeart(5);
    game->spawnObject(6, game->getShip()->getPositionX() + 20, game->getShip()->getPositionY());
    // Long enough for the hold to end and for the heart to arrive, so a sixth heart would show by
    // now.
    driver->advance(1.5);
    EXPECT_EQ(game->getHearts(), 5);
}

TEST_F(TaiKongTest, AGemLeftBehindDriftsOffAndTheNextWaveComesTwoSecondsAfterTheLastMember) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    // The quiet game keeps its waves back. This test needs the normal course, in which an empty
    // field brings the next wave.
    game->holdWaves(false);
    engine::Vec2 ship = game->getShip()->getPosition();
    // One straggler about to leave, and a gem far from the ship's line.
    engine::Node* straggler = game->spawnObject(Game_TaiKong::kSatellite, -49, ship.y + 300);
    ASSERT_NE(straggler, nullptr);
    engine::Node* gem = game->dropGem(3, {200, ship.y - 300});
    ASSERT_NE(gem, nullptr);
    // The reference keeps the gem readable after the game has removed it; its parent and its last
    // position are both checked further down.
    engine::RefPtr<engine::Node> lost(gem);
    // The straggler starts just short of the left limit, so two frames of flight carry it out.
    // That starts the two-second wait for the next wave.
    driver->frames(2);
    EXPECT_EQ(game->getLiveCount(), 0) << "the straggler left the field";
    int wave = game->getWaveIndex();
    // The two steps stand on either side of the wait: nothing may have come at about 1.9 s, and
    // the wave must be there at 2.1 s.
    driver->advance(1.9);
    EXPECT_TRUE(game->getObjects().empty()) << "not yet";
    driver->advance(0.2);
    EXPECT_FALSE(game->getObjects().empty()) << "the next wave";
    EXPECT_NE(game->getWaveIndex(), wave);
    // From x 200 to the limit at -50 are 250 units, about 2.1 s at the gems' 120 a second. The gem
    // thus leaves at around the time the new wave appears.
    ASSERT_TRUE(advanceUntil([&] { return lost->getParent() == nullptr; }, 3.0));
    EXPECT_LT(lost->getPositionX(), -50) << "it drifted off the left edge, uncollected";
    // The count must match the objects in the field. If a lost gem lowered it, the following wave
    // would be called while members of this one are still flying.
    EXPECT_EQ(game->getLiveCount(), static_cast<int>(game->getObjects().size()))
        << "a lost gem is not a wave member";
}

TEST_F(TaiKongTest, AMissileWarnsAtItsHeightAndFliesAtWhereTheShipWas) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    const Game_TaiKong::RandGroupStu* set = game->getWaveSet();
    ASSERT_NE(set, nullptr);
    int missileWave = -1;
    // The game draws its wave set at random, so the missile is looked for in the set it got. The
    // outer loop ends with the first wave that has one.
    for (size_t i = 0; i < set->Groups.size() && missileWave < 0; ++i)
        for (const auto& flight : set->Groups[i].Paths)
            if (flight.TypeID == Game_TaiKong::kMissile) missileWave = static_cast<int>(i);
    ASSERT_GE(missileWave, 0);
    int warnings = played("Game_Warning");
    int whistles = played("Game_Missile");
    // The index chooses which wave is built next, and a delay of 0 builds it within the call. The
    // checks below therefore need no frame in between, and the ship has not moved since the aim
    // was taken.
    game->setWaveIndex(missileWave);
    game->delayToCreateNode(0);
    EXPECT_EQ(played("Game_Warning") - warnings, 1) << "once for the wave";
    EXPECT_EQ(played("Game_Missile") - whistles, 1);
    EXPECT_TRUE(game->getWarning()->isVisible());
    engine::Node* missile = nullptr;
    for (engine::Node* object : game->getObjects())
        if (Game_TaiKong::RecordOf(object)->TypeID == Game_TaiKong::kMissile) missile = object;
    ASSERT_NE(missile, nullptr);
    // The sign stands at the height of the wave's last missile.
    engine::Node* last = nullptr;
    for (engine::Node* object : game->getObjects())
        if (Game_TaiKong::RecordOf(object)->TypeID == Game_TaiKong::kMissile) last = object;
    EXPECT_FLOAT_EQ(game->getWarning()->getPositionY(), last->getPositionY());

    // Turned and aimed: by the time it reaches the ship's x it is at the ship's height.
    Game_TaiKong::NodeRecord* record = Game_TaiKong::RecordOf(missile);
    engine::Vec2 ship = game->getShip()->getPosition();
    engine::Vec2 from = missile->getPosition();
    // vx counts toward the left, so it is positive for an object flying in from the right. The
    // value is 2.4 times the base speed of 120.
    EXPECT_EQ(record->vx, 288) << "Speed 2.4";
    EXPECT_NE(missile->getRotation(), 0.0f);
    // The seconds until the missile reaches the ship's x. With 576 units between them and a vx of
    // 288 that would be 2 s.
    float t = (from.x - ship.x) / record->vx;
    // The tolerance grows with the time of flight: a vy that is off by up to one unit a second is
    // off by up to t units on arrival.
    EXPECT_NEAR(from.y + record->vy * t, ship.y, std::fabs(t) + 3.0f);
    driver->advance(1.05);
    EXPECT_FALSE(game->getWarning()->isVisible()) << "the sign shows for a second";
}

TEST_F(TaiKongTest, TheBackgroundScrollsAtTheGemsSpeedWithoutASeam) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    engine::Widget* panel = game->getBackgroundPanel();
    ASSERT_EQ(panel->getChildrenCount(), 2u);
    engine::Node* first = panel->getChildren()[0];
    engine::Node* second = panel->getChildren()[1];
    int tile = game->getTileWidth();
    // Two tiles side by side are enough only because of this. Just before the wrap the panel has
    // moved by almost one tile, and the second tile alone must then fill the screen.
    EXPECT_GT(tile, static_cast<int>(game->getDesignSize().width)) << "one tile covers the screen";
    EXPECT_FLOAT_EQ(first->getPositionX(), 0);
    EXPECT_FLOAT_EQ(second->getPositionX(), static_cast<float>(tile));
    EXPECT_NEAR(first->getContentSize().height * first->getScaleY(), game->getDesignSize().height,
                1.0f)
        << "the picture fills the screen's height";
    EXPECT_FLOAT_EQ(panel->getContentSize().width, static_cast<float>(tile));
    float offset = game->getScrollOffset();
    driver->advance(1.0);
    float moved = game->getScrollOffset() - offset;
    // A smaller offset than before means that the scroll wrapped meanwhile. From 50 before the end
    // of the tile to 70 after it, the difference plus one tile gives the true 120.
    if (moved < 0) moved += static_cast<float>(tile);
    EXPECT_NEAR(moved, 120, 1.0f);
    // The offset grows while the panel moves to the left, hence the minus sign. The tolerance of
    // 2.5 leaves room for one frame of scrolling, 2 units.
    EXPECT_NEAR(panel->getPositionX(), -game->getScrollOffset(), 2.5f);
    // Long enough to wrap: the offset stays within one tile.
    driver->advance(static_cast<float>(tile) / 120.0f);
    EXPECT_GE(game->getScrollOffset(), 0);
    EXPECT_LT(game->getScrollOffset(), static_cast<float>(tile));
}

TEST_F(TaiKongTest, AKindMissingFromTheTableFliesAsAHarmlessBlankAtTheBaseSpeed) {
    Game_TaiKong* game = quietGame();
    ASSERT_NE(game, nullptr);
    engine::Node* blank = game->spawnObject(99, 500, 300);
    ASSERT_NE(blank, nullptr);
    Game_TaiKong::NodeRecord* record = Game_TaiKong::RecordOf(blank);
    // The record of an unknown kind holds zeros, and a Speed of 0 counts as not set, which gives
    // 120. With no hit points bones pass through it, and with no attack it costs no heart.
    EXPECT_EQ(record->vx, 120);
    EXPECT_EQ(record->HP, 0);
    EXPECT_EQ(record->Attack, 0);
    EXPECT_TRUE(blank->getChildren().empty()) << "no picture";
}

// Broken tables: no waves and no kinds. The ship still flies and fires, nothing comes,
// and the player can pause and go home; nothing crashes.
TEST_F(TaiKongTest, WithoutItsWaveAndKindTablesTheGameStillRunsAndCanBeLeft) {
    // The hub comes up with the usual paths. The broken tables are put in front after that, but
    // before the game opens and reads them.
    ASSERT_NE(startHub(), nullptr);
    auto& files = engine::FileUtils::instance();
    std::vector<std::string> paths = files.searchPaths();
    // The first folder that has a file wins. Tables present in the fixtures replace the shipped
    // ones, and names not found there still come from the normal folders, as the difficulty rows
    // do.
    paths.insert(paths.begin(), std::string(WOOF_SOURCE_DIR) + "/tests/game/taikong_fixtures/");
    files.setSearchPaths(paths);
    Game_TaiKong* game = openGameDirectly<Game_TaiKong>(SmallGame_TaiKong);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getWaveSets().empty());
    EXPECT_TRUE(game->getItems().empty());
    // With no sets loaded this is null, so code that asks for the current set has to be ready for
    // that.
    EXPECT_EQ(game->getWaveSet(), nullptr);
    int fires = played("Game_Fire");
    driver->advance(5.0);
    EXPECT_TRUE(game->getObjects().empty());
    EXPECT_GT(played("Game_Fire"), fires);
    EXPECT_EQ(game->getConfig().LeastFraction, 30) << "the difficulty rows are still the game's";
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(3);
    expectBackHome();
}

TEST_F(TaiKongTest, PauseFreezesEverythingAndContinueLetsItAllGoOn) {
    Game_TaiKong* game = startGame(7);
    ASSERT_NE(game, nullptr);
    Pilot pilot(*driver, Pilot::Ace);
    pilot.fly(game, 6.0);
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    // A rock does nothing to a blinking ship. If the pilot was hit shortly before, the blink has
    // to end first, or the crowded scene wanted here would not come about.
    ASSERT_TRUE(advanceUntil([&] { return game->isShipVulnerable(); }, 2.0));
    // Everything at once: a hit (flash, heart in the air, blink, shake), a gem, bones.
    engine::Vec2 ship = game->getShip()->getPosition();
    game->spawnObject(Game_TaiKong::kMeteorite, ship.x + 30, ship.y);
    game->dropGem(2, {400, ship.y + 200});
    // Twelve frames are 0.2 s: the hit has registered, while the heart is still on its way and
    // most of the blink is left.
    driver->frames(12);
    ASSERT_FALSE(game->isShipVulnerable());
    ASSERT_FALSE(game->getBullets()->getChildren().empty());

    // Collects the position of whatever can move: objects, gems and bones in their panels, the
    // flash and the heart among the paused nodes, the background and the ship. The ship goes in
    // last, which the check with back() after the drag relies on.
    auto snapshot = [&] {
        std::vector<engine::Vec2> at;
        for (engine::Node* panel : {static_cast<engine::Node*>(game->getField()),
                                    static_cast<engine::Node*>(game->getBullets())})
            for (engine::Node* child : panel->getChildren()) at.push_back(child->getPosition());
        for (engine::Node* node : game->getPausedNodes()) at.push_back(node->getPosition());
        at.push_back(game->getBackgroundPanel()->getPosition());
        at.push_back(game->getShip()->getPosition());
        return at;
    };
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Paused);
    ASSERT_NE(childOf<Game_Pause>(game), nullptr);
    std::vector<engine::Vec2> before = snapshot();
    int hearts = game->getHearts();
    int fires = played("Game_Fire");
    int wave = game->getWaveIndex();
    bool visible = game->getShip()->isVisible();
    // The warning sign's blink waits too.
    engine::Node* icon = game->getWarning()->getChildByName("Image_Icon");
    ASSERT_NE(icon, nullptr);
    bool shown = icon->isVisible();
    // Looked at frame by frame, because a blink that went off and on again between two distant
    // looks would be missed. These 30 frames and the 4.5 s after them make the five seconds.
    for (int i = 0; i < 30; ++i) {
        driver->frames(1);
        ASSERT_EQ(icon->isVisible(), shown);
    }
    driver->advance(4.5);
    // Comparing the whole lists also notices a node that was added or removed, not just one that
    // moved.
    EXPECT_EQ(snapshot(), before) << "nothing moved in five seconds";
    EXPECT_EQ(game->getHearts(), hearts) << "the heart in the air waits";
    EXPECT_EQ(played("Game_Fire"), fires) << "no bones";
    EXPECT_EQ(game->getWaveIndex(), wave) << "no wave";
    EXPECT_EQ(game->getShip()->isVisible(), visible) << "the blink waits";
    // The pause lasted longer than the two seconds of the blink. A ship still protected shows that
    // this timer stood still as well.
    EXPECT_FALSE(game->isShipVulnerable());
    // Dragging under the dialog steers nothing.
    driver->dragBetween({100, 200}, {200, 300}, 0.2);
    EXPECT_EQ(snapshot().back(), before.back());

    ASSERT_TRUE(driver->tap("@Button_Continue"));
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    driver->advance(1.5);
    EXPECT_NE(snapshot(), before);
    // Exactly one heart is lost because about 1.8 s of the blink were left at the pause. The 1.5 s
    // flown since then lie within it, so no second hit can have counted.
    EXPECT_EQ(game->getHearts(), hearts - 1) << "the heart arrived after all";
    EXPECT_GT(played("Game_Fire"), fires);
    ASSERT_TRUE(advanceUntil([&] { return game->isShipVulnerable(); }, 1.5));
}

// Everything the game adds lives inside its layout's panels, so the back key pauses it
// whenever no flash or fly-in is on the layer.
TEST_F(TaiKongTest, TheBackKeyPausesTheFlightAndContinuesIt) {
    Game_TaiKong* game = startGame(12);
    ASSERT_NE(game, nullptr);
    Pilot pilot(*driver, Pilot::Ace);
    pilot.fly(game, 8.0);
    // A hit may have come just before, so the flash and the heart get time to leave. The count of
    // 1 is the layout alone.
    ASSERT_TRUE(advanceUntil([&] { return game->getChildrenCount() == 1; }, 3.0));
    driver->back();
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Paused);
    EXPECT_NE(childOf<Game_Pause>(game), nullptr);
    // The key now reaches the dialog instead of the game, and closing the dialog resumes play.
    driver->back();
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    EXPECT_EQ(childOf<Game_Pause>(game), nullptr);
}

TEST_F(TaiKongTest, ARevivedShipGetsThreeHeartsAndAMomentsGraceOnlyOnce) {
    // With a video to offer, losing the last heart leads to State_Reviving. Games started without
    // one go straight to State_Result, as the tests below show.
    Game_TaiKong* game = startGame(8, desktop::HeadlessVideo::Complete);
    ASSERT_NE(game, nullptr);
    Pilot pilot(*driver, Pilot::Careless);
    // The 60 s are an upper limit: the pilot stops flying once the hearts are gone.
    pilot.fly(game, 60.0);
    ASSERT_EQ(game->getHearts(), 0);
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Reviving);
    ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
    int score = game->getScore();
    ASSERT_TRUE(driver->tap("@Button_Video"));
    finishVideo();
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    EXPECT_TRUE(game->isRevived());
    EXPECT_EQ(game->getHearts(), 3);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(game->find(PZStdHelp::makeString("@Panel_Heart_%d", i))
                      ->getChildByName("Image")
                      ->isVisible(),
                  i <= 3);
    EXPECT_FALSE(game->isShipVulnerable()) << "blinking into the new life";
    EXPECT_EQ(game->getScore(), score) << "the score carries on";
    // The game goes on: waves, bones.
    int fires = played("Game_Fire");
    // One second is more than two bones' time, so the firing must be heard again if it was
    // resumed.
    driver->advance(1.0);
    EXPECT_GT(played("Game_Fire"), fires);

    // The same careless pilot loses the three new hearts too. A video could still be shown, so the
    // missing offer this time comes from the earlier revive.
    pilot.fly(game, 60.0);
    ASSERT_EQ(game->getHearts(), 0);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Result) << "a second fall ends the game";
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr);
    EXPECT_NE(childOf<Game_Result>(game), nullptr);
}

TEST_F(TaiKongTest, TheBestScoreIsKeptAndOnlyABetterGameReplacesIt) {
    Game_TaiKong* game = startGame(9);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getMaxScoreKey(), "smallgame_ms_taikong");
    {
        Pilot pilot(*driver, Pilot::Ace);
        // The strong part collects a score that a careless game is unlikely to reach. The careless
        // part then ends the game, since the best score is written when the result comes up.
        pilot.fly(game, 90.0);
        pilot.setStyle(Pilot::Careless);
        pilot.fly(game, 120.0);
    }
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Result);
    int best = game->getScore();
    ASSERT_GT(best, 0);
    Game_Result* result = childOf<Game_Result>(game);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PZEngineHelper::GetTextString(result->find("@AtlasLabel_Score")),
              std::to_string(best));
    EXPECT_EQ(PZEngineHelper::GetTextString(result->find("@AtlasLabel_MaxScore")),
              std::to_string(best));
    // The second argument is the value for a key not yet stored, so a score that was never written
    // would read 0 and fail here.
    EXPECT_EQ(PZSQLiteData::Instance()->get("smallgame_ms_taikong", 0), best);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(3);
    expectBackHome();

    // A worse game: the best stays.
    PZStdHelp::SeedRandom(10);
    // The second game opens from the hub that is still running, so it has to find the score the
    // first one saved.
    game = openGameDirectly<Game_TaiKong>(SmallGame_TaiKong);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStartMaxScore(), best);
    {
        Pilot pilot(*driver, Pilot::Careless);
        pilot.fly(game, 120.0);
    }
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Result);
    int second = game->getScore();
    result = childOf<Game_Result>(game);
    ASSERT_NE(result, nullptr);
    std::printf("best score %d, then a careless game's %d\n", best, second);
    EXPECT_LT(second, best);
    // EXPECT_LT does not stop the test. If the careless game did win, the best score would rightly
    // change, and this condition avoids two misleading failures after the real one.
    if (second < best) {
        EXPECT_EQ(PZEngineHelper::GetTextString(result->find("@AtlasLabel_MaxScore")),
                  std::to_string(best));
        EXPECT_EQ(PZSQLiteData::Instance()->get("smallgame_ms_taikong", 0), best);
    }
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(3);
    expectBackHome();
}

// A strong player: long alive, many gems, a worthwhile payout at the hub.
TEST_F(TaiKongTest, AStrongPlayerWinsAWorthwhilePayoutThatArrivesAtTheHub) {
    Game_TaiKong* game = startGame(11);
    ASSERT_NE(game, nullptr);
    PZGameData* pet = PZGameData::getInstance();
    int gold = pet->getGold();
    double flown = 0;
    {
        Pilot pilot(*driver, Pilot::Ace);
        // fly returns the seconds really flown, which may be fewer than asked for. The two parts
        // are added up for the line printed below.
        flown = pilot.fly(game, 240.0);
        pilot.setStyle(Pilot::Careless);
        flown += pilot.fly(game, 120.0);
    }
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Result);
    // Minutes of bursts, bones and gems leave nothing behind.
    EXPECT_LT(game->getEffects()->getChildrenCount(), 30u);
    // Bones leave 0.4 s apart at 500 units a second, so they fly 200 units apart and four of them
    // already span 600 units. More would mean that bones are not removed beyond the edge.
    EXPECT_LE(game->getBullets()->getChildrenCount(), 4u);
    EXPECT_LE(game->getPausedNodes().size(), 6u);
    // A copy and not a reference, because the row is still needed after the Home button has closed
    // the game.
    const SmallGameConfig row = game->getConfig();
    int score = game->getScore();
    EXPECT_GE(score, row.LeastFraction * 2) << "a good player clears the bar easily";

    // The needs have been falling by themselves meanwhile; the game's costs come on top.
    int health = pet->getHealthyValue();
    int strength = pet->getStrengthValue();
    std::vector<SmallGameResult> results;
    // The result is copied inside the callback, as its pointer need not stay valid afterwards. The
    // observer must be registered before the tap, since the notice is sent while the tap is
    // handled.
    PZNotificationCenter::getInstance()->observe(
        this, Notify::MinigameResult, [&](SmallGameResult* r) { results.push_back(*r); });
    ASSERT_TRUE(driver->tap("@Button_Home"));
    // Removed at once, because the callback refers to the local vector and would be left with a
    // dangling reference after the test.
    PZNotificationCenter::getInstance()->removeNotification(this);
    ASSERT_EQ(results.size(), 1u);
    std::printf(
        "strong player: %d points in %.0f s: %d gold, group %d, costs %d health %d strength\n",
        score, flown, results[0].Gold, results[0].RewardGroup, results[0].HealthCost,
        results[0].StrengthCost);
    // Points above the bar times the ratio, truncated. With a bar of 30, a ratio of 1.5 and a
    // score of 75 that would be 1.5 * 45 = 67.5, so 67 gold.
    EXPECT_EQ(results[0].Gold, static_cast<int>(row.IntegralRatio * (score - row.LeastFraction)));
    EXPECT_GE(results[0].Gold, 40) << "worth a few meals";
    EXPECT_EQ(results[0].RewardGroup, row.RewardGroup);
    EXPECT_GT(results[0].HealthCost, 0);
    EXPECT_GT(results[0].StrengthCost, 0);

    driver->frames(3);
    expectBackHome();
    EXPECT_GE(pet->getGold(), gold + results[0].Gold) << "the gold, and perhaps more in the draw";
    // The needs stop at zero: a health of 2 and a cost of 5 leave 0, not -3.
    EXPECT_EQ(pet->getHealthyValue(), std::max(0, health - results[0].HealthCost));
    EXPECT_EQ(pet->getStrengthValue(), std::max(0, strength - results[0].StrengthCost));
    ItemTipDialog* rewards = onTop<ItemTipDialog>();
    ASSERT_NE(rewards, nullptr) << "the hub shows what was won";
    EXPECT_GE(rewards->getEntries().size(), 2u) << "the gold and the draw";
}

// A careless player flies into everything: the hearts are gone in seconds, the score
// stays under the bar, nothing is paid and the time played is still charged.
TEST_F(TaiKongTest, ACarelessPlayerLosesQuicklyAndEarnsNothing) {
    int below = 0;
    bool paidOut = false;
    for (unsigned int seed : {21u, 22u, 23u, 24u}) {
        Game_TaiKong* game = startGame(seed);
        ASSERT_NE(game, nullptr);
        double flown = 0;
        {
            Pilot pilot(*driver, Pilot::Careless);
            flown = pilot.fly(game, 90.0);
        }
        ASSERT_EQ(game->getState(), PZSmallGameBase::State_Result) << "seed " << seed;
        // The limit given to the pilot was 90 s, so a game under 45 s ended through lost hearts
        // and not because the time ran out.
        EXPECT_LT(flown, 45.0) << "seed " << seed;
        std::printf("careless player (seed %u): %d points in %.0f s\n", seed, game->getScore(),
                    flown);
        int score = game->getScore();
        bool under = score < game->getDestScore();
        // Adds 1 for a game under the bar and 0 otherwise.
        below += under;
        // The way home is tested once, with the first game that stays under the bar. The other
        // seeds add only to the count.
        if (under && !paidOut) {
            // Nothing earned, but the minutes flown are still charged at the hub.
            paidOut = true;
            PZGameData* pet = PZGameData::getInstance();
            int gold = pet->getGold();
            std::vector<SmallGameResult> results;
            PZNotificationCenter::getInstance()->observe(
                this, Notify::MinigameResult, [&](SmallGameResult* r) { results.push_back(*r); });
            ASSERT_TRUE(driver->tap("@Button_Home"));
            PZNotificationCenter::getInstance()->removeNotification(this);
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0].Gold, 0);
            // The group is -1, the mark for nothing earned, so the hub has no draw to make.
            EXPECT_EQ(results[0].RewardGroup, -1);
            driver->frames(3);
            expectBackHome();
            EXPECT_EQ(pet->getGold(), gold);
            EXPECT_EQ(onTop<ItemTipDialog>(), nullptr) << "nothing won, nothing shown";
        }
        // Called by hand to give the next seed a fresh hub and pet. Ending on SetUp keeps the
        // pairs even, because the framework calls TearDown once more after the test.
        TearDown();
        SetUp();
    }
    // One seed in four may have a lucky run and still pass.
    EXPECT_GE(below, 3) << "a careless game rarely clears the bar";
    // If no game had stayed under the bar, the payout checks above would have been skipped without
    // a word; this makes that a failure.
    EXPECT_TRUE(paidOut);
}

// A new player at level 1 who aims a little and flinches late still clears the bar in
// most tries: the first waves are gentle and every kill drops a gem into its path.
TEST_F(TaiKongTest, ANewPlayerAtLevelOneReachesTheBarInAFairTry) {
    int reached = 0;
    const unsigned int seeds[] = {31u, 32u, 33u, 34u, 35u, 36u};
    for (unsigned int seed : seeds) {
        Game_TaiKong* game = startGame(seed);
        ASSERT_NE(game, nullptr);
        // The bar depends on the pet's level, so the counts mean something only if each round
        // really starts at level 1.
        ASSERT_EQ(PZGameData::getInstance()->getLevel(), 1);
        double flown = 0;
        {
            Pilot pilot(*driver, Pilot::Newcomer);
            // No careless part follows here. The score is judged wherever the game stands when the
            // hearts are gone or the 300 s are over.
            flown = pilot.fly(game, 300.0);
        }
        std::printf("new player (seed %u): %d points in %.0f s (bar %d)\n", seed, game->getScore(),
                    flown, game->getDestScore());
        // Adds 1 when the bar is met. Reaching it exactly is enough, as in the payout, where a
        // score equal to the bar earns the group.
        reached += game->getScore() >= game->getDestScore();
        EXPECT_GT(flown, 20.0) << "the opening waves give a new player time";
        TearDown();
        SetUp();
    }
    // The seeds are fixed, so a change to the tables, the speeds or the pilot can shift this
    // count. Two of the six tries may fail.
    EXPECT_GE(reached, 4) << "out of 6";
}
