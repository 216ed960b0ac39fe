// The fruit-catching game on the real game through the game driver: its tables, the
// things falling from the trees, the monkey on the finger, catches and bombs, the
// clock, pause, the revive, the best score, and scripted players (strong, new, idle)
// playing whole games whose payout arrives at the hub.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotifications.h"
#include "game/minigames/Game_Pause.h"
#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_WatchVideo.h"
#include "game/minigames/SmallGameConfig.h"
#include "game/state/PZSQLiteData.h"
#include "game/tables/PZTableFile.h"
#include "tests/game/minigame_jieshuiguo_support.h"

namespace fs = std::filesystem;

namespace {

using Game = Game_JieShuiGuo;

// A fresh folder of its own for a test that writes tables.
struct TempFolder {
    // The process id and the name of the running test go into the folder name, so test processes
    // running side by side do not share a folder. It must be built inside a running test, because
    // the test name is read from the current test.
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               (name + "_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // A folder of the same name left by a run that did not finish is removed first, so a test
        // starts with no stray tables.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // The paths handed out by write() stop existing here, so the folder has to outlive every read
    // of them.
    ~TempFolder() { fs::remove_all(path); }
    // The file name may hold subfolders, which are created on the way. The stream is a temporary
    // that closes at the end of its statement, so the text is on disk before the path is returned.
    // A second write to the same name replaces the text.
    std::string write(const std::string& file, const std::string& text) const {
        fs::path out = path / file;
        fs::create_directories(out.parent_path());
        std::ofstream(out) << text;
        return out.string();
    }
    fs::path path;
};

// Plain copies of a finished game's numbers, which stay readable after the game itself is gone.
struct GameRecord {
    int score = 0;
    int catches = 0;
    int bombs = 0;
    double seconds = 0;
};

// The seconds are passed in because they come from the scripted player's run, while the other
// three numbers are read from the game. Call it before leaving the game or resetting the driver.
GameRecord recordOf(Game* game, double seconds) {
    return {game->getScore(), game->getCatches(), game->getBombsCaught(), seconds};
}

}  // namespace

// ---------------------------------------------------------------- tables

TEST(FruitCatchTables, TheDifficultyRowsCoverEveryLevelOfTheLevelTableInOrder) {
    std::vector<SmallGameConfig> rows = ReadSmallGameConfigFile(
        std::string(WOOF_TEST_RESOURCES) + "/SmallGame/JieShuiGuo/Conf_JieShuiGuo_Config.json");
    ASSERT_FALSE(rows.empty());
    Json::Value levels;
    ASSERT_TRUE(
        PZTableFile::Read(std::string(WOOF_TEST_RESOURCES) + "/Conf/Data_LevelInfo.json", levels));
    // Starting at 0 and taking the maximum works for rows in any order, and an empty level table
    // leaves 0, which the next assertion refuses.
    int top = 0;
    for (const Json::Value& row : levels) top = std::max(top, PZTableFile::Int(row, "Level"));
    ASSERT_GT(top, 1);

    // Together with the check that a row starts right after the one before it, the first row
    // starting at 1 and the last reaching the top level prove that no level is left out.
    EXPECT_EQ(rows.front().MinLevel, 1);
    EXPECT_GE(rows.back().MaxLevel, top) << "every level of the level table has its row";
    for (size_t i = 0; i < rows.size(); ++i) {
        const SmallGameConfig& row = rows[i];
        EXPECT_LE(row.MinLevel, row.MaxLevel) << "row " << i;
        // The first row has no row before it, and i - 1 would wrap round to a huge index for i =
        // 0.
        if (i > 0) {
            EXPECT_EQ(row.MinLevel, rows[i - 1].MaxLevel + 1) << "no gap, no overlap: row " << i;
            // The challenge rises with the dog: a higher target, a better rate.
            EXPECT_GT(row.LeastFraction, rows[i - 1].LeastFraction) << "row " << i;
            // The rate and the clock may stay equal from one row to the next, unlike the goal
            // above, which has to rise strictly.
            EXPECT_GE(row.IntegralRatio, rows[i - 1].IntegralRatio) << "row " << i;
            EXPECT_GE(row.Countdown, rows[i - 1].Countdown) << "row " << i;
        }
        EXPECT_GT(row.Countdown, 0);
        EXPECT_GT(row.RewardGroup, 0);
        EXPECT_GT(row.Health, 0);
        EXPECT_GT(row.SP, 0);
    }
    // The rows being right does not prove the lookup right, so each level up to the top is looked
    // up and must land in a row that contains it.
    for (int level = 1; level <= top; ++level) {
        SmallGameConfig chosen = ChooseSmallGameConfig(rows, level);
        EXPECT_TRUE(chosen.MinLevel <= level && level <= chosen.MaxLevel) << "level " << level;
    }
}

TEST(FruitCatchTables, ItemsReadWithTheirTypesAndTheBagHoldsEachKindItsCount) {
    std::vector<Game::ItemInfo> items =
        Game::ReadItemFile(std::string(WOOF_TEST_RESOURCES) + "/" + Game::kItemTable);
    ASSERT_GE(items.size(), 4u);
    // One pass counts fruit and bombs and sums CreateNum, which is the size the bag must have.
    int fruit = 0, bombs = 0, bagSize = 0;
    for (const Game::ItemInfo& item : items) {
        EXPECT_GT(item.CreateNum, 0) << item.ImageName;
        EXPECT_GT(item.EffectValue, 0) << item.ImageName;
        EXPECT_GE(item.MoveSec, 1.5f) << item.ImageName << ": time to see it coming";
        (item.IsAttack ? bombs : fruit) += 1;
        bagSize += item.CreateNum;
    }
    EXPECT_GT(fruit, 3) << "several fruits";
    EXPECT_GE(bombs, 1) << "and something to dodge";
    // The bag holds indices into items, one entry for every single thing to drop. As its size
    // equals the sum of the counts and each index appears exactly CreateNum times, there is no
    // room for an index that belongs to no kind.
    std::vector<int> bag = Game::MakeSpawnBag(items);
    ASSERT_EQ(static_cast<int>(bag.size()), bagSize);
    for (size_t kind = 0; kind < items.size(); ++kind)
        EXPECT_EQ(std::count(bag.begin(), bag.end(), static_cast<int>(kind)),
                  items[kind].CreateNum);
}

TEST(FruitCatchTables, BadTablesGiveSafeValues) {
    TempFolder folder("woof_fruit_tables");
    // Each case gives the file's text, how many kinds must survive reading and how many entries
    // the bag gets. Text that is not a JSON array yields no kinds. A negative count keeps the kind
    // but adds nothing to the bag, 2000000000 is cut to kMaxPerKind, and fields of the wrong type
    // leave the kind usable, with its count of 2 intact.
    const struct {
        const char* text;
        size_t kinds;
        size_t bag;
    } cases[] = {
        {"", 0, 0},
        {"not json", 0, 0},
        {"{\"ImageName\": \"a.png\"}", 0, 0},
        {"[{\"ImageName\": \"a.png\", \"CreateNum\": -4}]", 1, 0},
        {"[{\"ImageName\": \"a.png\", \"CreateNum\": 2000000000}]", 1,
         static_cast<size_t>(Game::kMaxPerKind)},
        {"[{\"ImageName\": 3, \"MoveSec\": \"fast\", \"EffectType\": 1, \"CreateNum\": 2}]", 1, 2},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same file, so the reader has to go back to the disk each time
        // and may not keep an earlier result for that path.
        std::string path = folder.write("items.json", c.text);
        std::vector<Game::ItemInfo> items = Game::ReadItemFile(path);
        EXPECT_EQ(items.size(), c.kinds) << c.text;
        EXPECT_EQ(Game::MakeSpawnBag(items).size(), c.bag) << c.text;
        for (const Game::ItemInfo& item : items) {
            EXPECT_GE(item.MoveSec, Game::kMinMoveSec) << "a thing always takes time to fall";
            // The last case has the number 1 as its EffectType, which must not be taken for a bomb
            // either.
            EXPECT_FALSE(item.IsAttack) << "only \"Attack\" makes a bomb";
        }
    }
    std::vector<Game::ItemInfo> items = Game::ReadItemFile(folder.write(
        "kinds.json",
        "[{\"EffectType\": \"Attack\", \"MoveSec\": 0}, {\"EffectType\": \"attack\"}]"));
    // The match on "Attack" is exact, so the lower-case spelling is a fruit. A MoveSec of 0 is
    // raised to kMinMoveSec, as the fall would otherwise take no time.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].IsAttack);
    EXPECT_FLOAT_EQ(items[0].MoveSec, Game::kMinMoveSec);
    EXPECT_FALSE(items[1].IsAttack);
}

TEST(FruitCatchTables, WavesQuickenTheGameAndAMissingTableKeepsOneThingASecond) {
    TempFolder folder("woof_fruit_waves");
    std::vector<Game::WaveInfo> none = Game::ReadWaveFile((folder.path / "absent.json").string());
    // A missing file gives one wave rather than an empty list, so WaveAt has something to return
    // however late it is asked.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FLOAT_EQ(Game::WaveAt(none, 500).Interval, 1.0f);
    EXPECT_FLOAT_EQ(Game::WaveAt(none, 500).SpeedRatio, 1.0f);

    // The rows are out of order on purpose (30, 10, 50), so the lookups below come out right only
    // if the reader sorts them by StartSecond. The last row has an impossible interval and speed.
    std::vector<Game::WaveInfo> waves = Game::ReadWaveFile(
        folder.write("waves.json",
                     "[{\"StartSecond\": 30, \"Interval\": 0.5, \"SpeedRatio\": 2},"
                     " {\"StartSecond\": 10, \"Interval\": 0.8, \"SpeedRatio\": 1.5},"
                     " {\"StartSecond\": 50, \"Interval\": 0, \"SpeedRatio\": -1}]"));
    ASSERT_EQ(waves.size(), 4u) << "a steady first wave comes before one starting at 10 s";
    // A wave holds from its StartSecond on: 9.9 s still gives the steady 1.0, 10 s gives 0.8, and
    // 29 s keeps it until the next wave at 30. At 60 s the row with Interval 0 and SpeedRatio -1
    // is in force, and it comes out as 0.2 and 0.25, the lowest values the reader lets through.
    const struct {
        float seconds;
        float interval;
        float ratio;
    } cases[] = {{0, 1.0f, 1.0f},  {9.9f, 1.0f, 1.0f}, {10, 0.8f, 1.5f},
                 {29, 0.8f, 1.5f}, {30, 0.5f, 2.0f},   {60, 0.2f, 0.25f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Game::WaveAt(waves, c.seconds).Interval, c.interval) << c.seconds;
        EXPECT_FLOAT_EQ(Game::WaveAt(waves, c.seconds).SpeedRatio, c.ratio) << c.seconds;
    }

    // The shipped waves only ever quicken.
    waves = Game::ReadWaveFile(std::string(WOOF_TEST_RESOURCES) + "/" + Game::kWaveTable);
    ASSERT_GE(waves.size(), 2u);
    EXPECT_FLOAT_EQ(waves.front().Interval, 1.0f) << "the game starts at one thing a second";
    // Both comparisons are strict, so two neighbouring waves with the same interval or the same
    // speed fail here too.
    for (size_t i = 1; i < waves.size(); ++i) {
        EXPECT_LT(waves[i].Interval, waves[i - 1].Interval);
        EXPECT_GT(waves[i].SpeedRatio, waves[i - 1].SpeedRatio);
    }
}

TEST(FruitCatchTables, TheClockShowsWholeMinutesAndSeconds) {
    // Seconds are cut off, not rounded: 59.99 shows 0/59 and 0.4 shows 0/00. Seconds are padded to
    // two digits and minutes are not, so 125 = 2 * 60 + 5 shows 2/05. A negative rest shows as
    // zero.
    const struct {
        float left;
        const char* shown;
    } cases[] = {{60, "1/00"},   {59.99f, "0/59"}, {75.5f, "1/15"}, {9.2f, "0/09"},
                 {0.4f, "0/00"}, {0, "0/00"},      {-3, "0/00"},    {125, "2/05"}};
    for (const auto& c : cases) EXPECT_EQ(Game::ClockText(c.left), c.shown) << c.left;
}

TEST(FruitCatchTables, ACatchIsInTheBasketOrFallsThroughItInOneFrame) {
    // The basket spans x 100 to 240 and y 200 to 260, edges included. A thing is caught when its x
    // lies in that span and it is inside now or crossed the basket since lastY. Falling from 320
    // to 150 at x 170 passes the whole height and counts, while the same fall at x 250 is 10
    // beside the right edge and does not.
    engine::Rect basket(100, 200, 140, 60);
    const struct {
        engine::Vec2 now;
        // The thing's height one frame earlier. Without it, a step longer than the basket is high
        // would skip the basket unseen.
        float lastY;
        bool caught;
    } cases[] = {
        {{170, 230}, 235, true},   // inside
        {{100, 200}, 205, true},   // on the corner
        {{170, 270}, 275, false},  // still above
        {{170, 190}, 195, false},  // already below
        {{170, 150}, 320, true},   // a long frame carried it through
        {{90, 230}, 235, false},   // beside the basket
        {{250, 150}, 320, false},  // through, but beside
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::IsCaught(basket, c.now, c.lastY), c.caught) << c.now.x << "," << c.now.y;
}

// ---------------------------------------------------------------- the game

TEST_F(FruitCatchTest, TheHallCardOpensTheGameWithItsRowClockGoalAndMusic) {
    // The hub has to be up before the hall can open, and the card can be tapped only in the hall,
    // so each step stops the test if it fails.
    ASSERT_NE(startHub(), nullptr);
    ASSERT_NE(openHall(), nullptr);
    Game* game = openGame<Game>("@Button_JieShuiGuo");
    ASSERT_NE(game, nullptr) << "the card opens the fruit orchard";
    EXPECT_EQ(Game_SelectGame::SceneNumber, 2);
    EXPECT_EQ(game->getGameType(), SmallGame_JieShuiGuo);
    EXPECT_EQ(game->getMaxScoreKey(), "smallgame_ms_jieshuiguo");
    const SmallGameConfig& row = game->getConfig();
    EXPECT_EQ(row.MinLevel, 1) << "a new dog plays the first row";
    // The clock is already running when the test gets hold of the game, hence the tolerance. For
    // the same reason the label is compared with the time left now and not with the row's full
    // countdown.
    EXPECT_NEAR(game->getLeftTime(), row.Countdown, 0.2);
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), Game::ClockText(game->getLeftTime()));
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Score")), "0");
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Goal")), std::to_string(row.LeastFraction));
    EXPECT_NE(audio()->musicPath().find("Game_Jieshuiguo_Background"), std::string::npos);
    EXPECT_TRUE(audio()->musicLooping());
    for (const char* name : {"@Panel_Main", "@Panel_Dest", "@Panel_Player", "@Image_BG",
                             "@Button_Pause", "@AtlasLabel_Time", "@AtlasLabel_Score"})
        EXPECT_NE(game->find(name), nullptr) << name;

    // The monkey stands in its emptied panel; a thing fell at once.
    ASSERT_NE(game->getMonkey(), nullptr);
    EXPECT_EQ(game->getPlayerPanel()->getChildrenCount(), 1u);
    // The tag tells the monkey's state: 0 while it is well, and 1 while it is stunned, as the bomb
    // test expects.
    EXPECT_EQ(game->getMonkey()->getTag(), 0);
    EXPECT_TRUE(game->getMonkey()->isFrameDisplayed(
        engine::SpriteFrameCache::instance().getSpriteFrameByName(Game::kStillFrame)));
    EXPECT_EQ(game->getFallingItems().size(), 1u);
    // These two checks also give the check after leaving its meaning: an animation found missing
    // there was really removed, not just never loaded.
    EXPECT_NE(engine::AnimationCache::instance().getAnimation(Game::kMoveAnimation), nullptr);
    EXPECT_NE(engine::AnimationCache::instance().getAnimation(Game::kDeadAnimation), nullptr);
    EXPECT_TRUE(driver->isShown("@Panel_Hint")) << "how to play, for the first seconds";
    driver->advance(4.0);
    EXPECT_FALSE(driver->isShown("@Panel_Hint"));

    // Every kind of the table has its picture in the game's sheet.
    for (const Game::ItemInfo& item : game->getItems())
        EXPECT_NE(engine::SpriteFrameCache::instance().getSpriteFrameByName(item.ImageName),
                  nullptr)
            << item.ImageName;

    // The way out of a running game is the pause dialog's home button, which leads back to the
    // hall and not straight to the hub.
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(2);
    EXPECT_NE(screen<Game_SelectGame>(), nullptr);
    EXPECT_EQ(engine::AnimationCache::instance().getAnimation(Game::kMoveAnimation), nullptr)
        << "the monkey's animations go with the game";
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->frames(2);
    expectBackHome();
}

TEST_F(FruitCatchTest, ThingsFallEverySecondFromTheTopInBagOrderAndGoAtTheBottomForNothing) {
    Game* game = startGame();
    ASSERT_NE(game, nullptr);
    const std::vector<int>& bag = game->getSpawnQueue();
    ASSERT_FALSE(bag.empty());
    // The cursor is the place in the bag of the next kind to drop, so a value above 0 means that
    // something has fallen already.
    size_t first = game->getSpawnCursor();  // what fell so far
    float width = game->find("@Panel_Main")->getContentSize().width;
    float height = game->find("@Panel_Main")->getContentSize().height;

    // One thing a second, each the next kind of the bag.
    EXPECT_GT(first, 0u) << "the first fell at once";
    int count = game->getSpawnCount();
    // The extra 0.02 s keeps the third drop from being missed when the frame steps add up to
    // slightly less than three seconds.
    driver->advance(3.02);
    EXPECT_EQ(game->getSpawnCount(), count + 3);

    // Each comes from above the screen, somewhere along its width.
    game->setSpawning(false);
    // With the automatic drops switched off, AddItem is the one source of new things, so the last
    // in the list is the one just made.
    for (int i = 0; i < 40; ++i) {
        // Read before the drop, because AddItem moves the cursor on.
        size_t cursor = game->getSpawnCursor();
        game->AddItem(1.0f);
        engine::Node* newest = game->getFallingItems().back();
        EXPECT_EQ(newest->getTag(), bag[cursor]) << "the next kind of the bag";
        // The cursor wraps at the end of the bag: with 10 entries, 9 is followed by 0.
        EXPECT_EQ(game->getSpawnCursor(), (cursor + 1) % bag.size());
        // The places are random, so forty drops are tried against the limits of 30 from the left
        // and 60 from the right.
        EXPECT_GE(newest->getPositionX(), 30);
        EXPECT_LE(newest->getPositionX(), width - 60);
        EXPECT_FLOAT_EQ(newest->getPositionY(), height + 50);
    }
    game->clearItems();
    // Leave the monkey at the far left so nothing lands in its basket.
    driver->dragBetween({600, 400}, {20, 400}, 0.1);

    // A thing falls through the whole screen in its own MoveSec.
    engine::Node* item = game->spawnItem(kindOf(game, false, 1), 600);
    ASSERT_NE(item, nullptr);
    // A falling thing's tag is its kind, the index into getItems(), which is how its own fall time
    // is found.
    float move = game->getItems()[static_cast<size_t>(item->getTag())].MoveSec;
    EXPECT_FLOAT_EQ(item->getPositionY(), height + 50);
    driver->advance(move / 2);
    // The fall runs from 50 above the panel to 50 below it, a way of height + 100. After half of
    // MoveSec the thing is therefore at height / 2, give or take a frame or two of travel.
    EXPECT_NEAR(item->getPositionY(), height + 50 - (height + 100) / 2, 12);
    int score = game->getScore();
    float left = game->getLeftTime();
    driver->advance(move / 2 + 0.1);
    // The thing may be gone by now, so its pointer is only compared with the list and not
    // followed.
    std::vector<engine::Node*> now = game->getFallingItems();
    EXPECT_TRUE(std::find(now.begin(), now.end(), item) == now.end()) << "gone at the bottom";
    EXPECT_EQ(game->getScore(), score) << "a missed fruit costs nothing";
    // The time left was read at the halfway point, so just the second half of the fall and the
    // extra 0.1 s are taken off.
    EXPECT_NEAR(game->getLeftTime(), left - move / 2 - 0.1, 0.05) << "nor time";

    // The bag comes round again in the same order.
    std::vector<int> taken;
    game->setSpawning(false);
    size_t start = game->getSpawnCursor();
    // Two full rounds are dropped, so that the second can be compared with the first.
    for (size_t i = 0; i < bag.size() * 2; ++i) {
        game->AddItem(1.0f);
        taken.push_back(game->getFallingItems().back()->getTag());
    }
    for (size_t i = 0; i < bag.size(); ++i) {
        // The round starts wherever the cursor stood. With a bag of 5 and a start of 3, the
        // expected places are 3, 4, 0, 1, 2.
        EXPECT_EQ(taken[i], bag[(start + i) % bag.size()]);
        EXPECT_EQ(taken[i], taken[i + bag.size()]);
    }
}

TEST_F(FruitCatchTest, TheMonkeyFollowsTheFingerAtOnceAndStaysOnTheScreen) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    engine::Widget* panel = game->getPlayerPanel();
    float width = panel->getParent()->getContentSize().width;
    // Half the panel's width is cut to a whole number, 75 for a width of 151, and the limits
    // checked below use this same whole number.
    float half = static_cast<float>(static_cast<int>(panel->getContentSize().width / 2));
    float x0 = panel->getPositionX();
    engine::Rect basket0 = game->getCatchRect();

    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // The touches are sent by hand instead of through the driver's drag, so that the game can be
    // looked at between the press, the moves and the release.
    events->dispatchTouchBegan(0, {300, 500});
    driver->frames(2);
    EXPECT_TRUE(game->isDragging());
    EXPECT_NE(game->getMonkey()->getScaleX(), 1.0f) << "the monkey answers the finger at once";
    events->dispatchTouchMoved(0, {380, 520});
    // Checked before another frame runs: the panel has to move within the touch event itself, by
    // 380 - 300 = 80.
    EXPECT_FLOAT_EQ(panel->getPositionX(), x0 + 80) << "by the finger's travel, without easing";
    driver->frames(1);
    EXPECT_FLOAT_EQ(game->getCatchRect().origin.x, basket0.origin.x + 80) << "the basket follows";
    EXPECT_FLOAT_EQ(game->getCatchRect().origin.y, basket0.origin.y);
    // The lean builds up over several frames, so it is not expected right after the move.
    driver->frames(6);
    EXPECT_GT(game->getMonkey()->getRotation(), 0) << "it leans into the run";

    // Far past either edge, half the panel still shows.
    events->dispatchTouchMoved(0, {2000, 520});
    // The middle of the panel is kept between half and width - half, however far the finger
    // travels.
    EXPECT_FLOAT_EQ(panel->getPositionX(), width - half);
    events->dispatchTouchMoved(0, {-3000, 520});
    EXPECT_FLOAT_EQ(panel->getPositionX(), half);
    events->dispatchTouchEnded(0, {-3000, 520});
    driver->frames(1);
    EXPECT_FALSE(game->isDragging());
    // The lean also fades over time, so the monkey gets forty frames before it must be upright.
    driver->frames(40);
    EXPECT_NEAR(game->getMonkey()->getRotation(), 0, 0.5) << "and stands up straight again";

    // A drag anywhere moves it the same way (the finger need not touch the monkey),
    // and it waddles on the way.
    engine::SpriteFrame* still =
        engine::SpriteFrameCache::instance().getSpriteFrameByName(Game::kStillFrame);
    engine::SpriteFrame* step =
        engine::SpriteFrameCache::instance().getSpriteFrameByName("jieshuiguo_houzi_02.png");
    // The panel stands at the left limit while the finger starts at 600. Ending at half + 100
    // shows that the finger's travel counts, not the place it touches.
    events->dispatchTouchBegan(0, {600, 800});
    bool stepped = false;
    // The 100 units are spread over thirty frames, because the walking pictures change with time
    // and one big jump would not show them.
    for (int i = 1; i <= 30; ++i) {
        events->dispatchTouchMoved(0, {600.0f + static_cast<float>(i) * 100 / 30, 800});
        driver->frames(1);
        // The other foot is on show for part of the run only, so every frame is looked at and one
        // sighting is enough.
        stepped = stepped || game->getMonkey()->getSpriteFrame() == step;
    }
    events->dispatchTouchEnded(0, {700, 800});
    driver->frames(1);
    EXPECT_FLOAT_EQ(panel->getPositionX(), half + 100);
    EXPECT_TRUE(stepped) << "the other foot shows while it runs";
    EXPECT_EQ(game->getMonkey()->getSpriteFrame(), still)
        << "it stands still when the finger lifts";
}

TEST_F(FruitCatchTest, ACaughtFruitScoresItsPointsWithASoundAndABurst) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    int grapes = kindOf(game, false, 3);
    // A negative kind means the table has no fruit of that worth, and the rest of the test would
    // then drop nothing useful.
    ASSERT_GE(grapes, 0) << "a fruit worth 3";
    // Sounds from opening the game are forgotten, so the count below belongs to this catch alone.
    audio()->clearCalls();
    int score = game->getScore();
    engine::Node* fruit = dropOverBasket(game, grapes, 40);
    ASSERT_NE(fruit, nullptr);
    driver->advance(0.5);
    // The list is a copy taken at this moment and has to be fetched again after more frames have
    // run.
    std::vector<engine::Node*> falling = game->getFallingItems();
    EXPECT_TRUE(std::find(falling.begin(), falling.end(), fruit) == falling.end()) << "caught";
    EXPECT_EQ(game->getScore(), score + 3) << "a fruit with EffectValue 3 adds 3";
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Score")), std::to_string(score + 3));
    EXPECT_EQ(played("Game_Get_reward"), 1u);
    EXPECT_EQ(game->getCatches(), 1);
    EXPECT_GT(game->find("@Panel_Effect")->getChildrenCount(), 0u) << "the burst and the number";
    driver->advance(1.5);
    EXPECT_EQ(game->find("@Panel_Effect")->getChildrenCount(), 0u) << "effects clean up";
    // Burst and number are put into the effect panel inside the layout. A second direct child of
    // the game would mean that something was hung beside the layout or left behind.
    EXPECT_EQ(game->getChildrenCount(), 1u) << "everything stays inside the layout";

    // Beside the basket nothing is caught.
    engine::Node* beside = dropOverBasket(game, grapes, 20, game->getCatchRect().size.width);
    // The fruit is set a whole basket width to the side. It must still be in the list afterwards,
    // which tells a miss from a fruit that was caught without scoring.
    driver->advance(0.6);
    falling = game->getFallingItems();
    EXPECT_TRUE(std::find(falling.begin(), falling.end(), beside) != falling.end());
    EXPECT_EQ(game->getScore(), score + 3);
}

TEST_F(FruitCatchTest, TwoThingsInTheBasketAreCaughtOneAFrameInTheOrderTheyFell) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    int apple = kindOf(game, false, 1);
    int grapes = kindOf(game, false, 3);
    // Both things start at half the basket's height below its upper edge, so both could be caught
    // on the very first frame. The sideways shift of 10 keeps the second inside too.
    engine::Rect basket = game->getCatchRect();
    engine::Node* a = dropOverBasket(game, apple, -basket.size.height / 2);
    engine::Node* b = dropOverBasket(game, grapes, -basket.size.height / 2, 10);
    int score = game->getScore();
    driver->frames(1);
    std::vector<engine::Node*> falling = game->getFallingItems();
    EXPECT_TRUE(std::find(falling.begin(), falling.end(), a) == falling.end()) << "the first";
    EXPECT_TRUE(std::find(falling.begin(), falling.end(), b) != falling.end()) << "waits a frame";
    EXPECT_EQ(game->getScore(), score + 1);
    driver->frames(1);
    // The apple's 1 and the grapes' 3 make 4 over the two frames. A thing that has to wait is not
    // lost as long as it is still in the basket or crossing it.
    EXPECT_EQ(game->getScore(), score + 4) << "still inside: caught on the next frame";
}

TEST_F(FruitCatchTest, ALongFrameCannotCarryAFruitThroughTheBasket) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    int apple = kindOf(game, false, 1);
    engine::Node* fruit = dropOverBasket(game, apple, 30);
    // One frame of normal length gives the fruit a previous height above the basket, which the
    // long step is then measured from.
    driver->frames(1);
    // Read after the short frame, so a fruit caught too early would fail the count below.
    int score = game->getScore();
    driver->frames(1, 0.4);  // a hitch: the fruit moves well past the basket in one step
    std::vector<engine::Node*> falling = game->getFallingItems();
    EXPECT_TRUE(std::find(falling.begin(), falling.end(), fruit) == falling.end());
    EXPECT_EQ(game->getScore(), score + 1);
}

TEST_F(FruitCatchTest, ACaughtBombTakesSecondsWhenTheClockArrivesAndStunsTheMonkey) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    int bomb = kindOf(game, true, 5);
    ASSERT_GE(bomb, 0) << "a bomb that takes 5 s";
    audio()->clearCalls();
    engine::Node* thing = dropOverBasket(game, bomb, 10);
    ASSERT_NE(thing, nullptr);
    EXPECT_GT(thing->getChildrenCount(), 0u) << "its fuse fizzes";
    int score = game->getScore();
    // All the time checks that follow count from this moment, just before the bomb is caught.
    float before = game->getLeftTime();
    driver->frames(2);
    EXPECT_EQ(played("Game_Explosion"), 1u);
    EXPECT_TRUE(game->isStunned());
    EXPECT_EQ(game->getMonkey()->getTag(), 1);
    EXPECT_EQ(game->getBombsCaught(), 1);
    EXPECT_EQ(game->getScore(), score) << "a bomb scores nothing";
    EXPECT_EQ(game->getPausedNodes().size(), 2u) << "the red flash and the clock flying in";

    // Dizzy, the monkey still moves...
    driver->advance(0.5);
    EXPECT_TRUE(game->isStunned());
    float x = game->getPlayerPanel()->getPositionX();
    driver->dragBetween({300, 500}, {250, 500}, 0.05);
    // The finger goes from 300 to 250, and the stun takes nothing off the travel.
    EXPECT_FLOAT_EQ(game->getPlayerPanel()->getPositionX(), x - 50);

    // ...the clock icon lands 1.3 s after the catch: only then are the seconds gone...
    driver->advance(1.2 - 0.5 - 5.0 / 60);
    // About 1.2 s have passed since the bomb was dropped: two frames, 0.5 s, a drag of three
    // frames and the rest of the wait. The clock may have lost just that much, which the two
    // limits of 1.1 and 1.3 enclose.
    EXPECT_LT(game->getLeftTime(), before - 1.1);
    EXPECT_GT(game->getLeftTime(), before - 1.3) << "the icon is still on its way";
    driver->advance(0.2);
    // Two parts make up the loss: about 1.43 s of ordinary running time and the bomb's own 5 s,
    // charged when the icon lands.
    EXPECT_NEAR(game->getLeftTime(), before - 1.43 - 5, 0.05);
    EXPECT_EQ(played("Game_Reduce_Time"), 1u);

    // ...and still catches, until its 1.5 s are over.
    engine::Node* fruit = dropOverBasket(game, kindOf(game, false, 1), 10);
    ASSERT_NE(fruit, nullptr);
    // The stun began about 1.43 s ago and lasts 1.5 s, so the fruit has to drop right at the
    // basket to be caught in the little time left.
    EXPECT_TRUE(game->isStunned());
    driver->frames(2);
    EXPECT_EQ(game->getScore(), score + 1) << "a stunned monkey still catches";
    // This carries the total past 1.5 s, so the stun must have ended and the standing picture must
    // be back.
    driver->advance(0.3);
    EXPECT_FALSE(game->isStunned());
    EXPECT_TRUE(game->getMonkey()->isFrameDisplayed(
        engine::SpriteFrameCache::instance().getSpriteFrameByName(Game::kStillFrame)));
    EXPECT_EQ(game->getChildrenCount(), 1u) << "flash and fly-in are gone";
}

TEST_F(FruitCatchTest, ABombWithTwoSecondsLeftEndsTheGameWhenTheClockArrives) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    // updateLeftTime takes the seconds to remove, not the new time. Removing all but 2 leaves two
    // seconds, as the label confirms.
    game->updateLeftTime(game->getLeftTime() - 2.0f);
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), "0/02");
    dropOverBasket(game, kindOf(game, true), 10);
    driver->frames(2);
    // Some 1.23 s have gone from the two seconds, so without the bomb the clock would still have
    // about 0.77 s.
    driver->advance(1.2);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing) << "the clock is still flying";
    // At about 1.43 s the clock alone would have more than half a second left. The end of the game
    // therefore comes from the bomb's seconds, and the rest is shown as zero rather than below it.
    driver->advance(0.2);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Result) << "its seconds ran the clock out";
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), "0/00");
    EXPECT_NE(childOf<Game_Result>(game), nullptr);
}

TEST_F(FruitCatchTest, TheLastSecondsTurnTheClockRedWithAWarningOnce) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    audio()->clearCalls();
    // This leaves 10.5 s. The clock is still white here and has changed colour one second later at
    // 9.5 s, so the switch lies between the two.
    game->updateLeftTime(game->getLeftTime() - 10.5f);
    engine::Widget* clock = game->find("@AtlasLabel_Time");
    EXPECT_EQ(clock->getColor(), engine::Color3B::white());
    driver->advance(1.0);
    EXPECT_NE(clock->getColor(), engine::Color3B::white());
    // At about 4.5 s left the warning has sounded once, and it must not start again on later
    // frames of the countdown.
    driver->advance(5.0);
    EXPECT_EQ(played("Game_Warning"), 1u);
    // Eleven seconds in all have now run against the 10.5 left, so the clock is past its end.
    driver->advance(5.0);
    EXPECT_NE(childOf<Game_Result>(game), nullptr) << "time up, no video: the result";
    EXPECT_EQ(played("Game_Warning"), 1u);
}

TEST_F(FruitCatchTest, PauseFreezesEverythingAndContinueCarriesOn) {
    Game* game = startGame();
    ASSERT_NE(game, nullptr);
    game->clearItems();
    driver->advance(0.5);
    // A bomb caught just now: the flash, the fly-in, the stun, the bang and the shake run.
    dropOverBasket(game, kindOf(game, true), 5);
    driver->frames(3);
    engine::Node* fruit = game->spawnItem(kindOf(game, false, 1), 600);
    // Ten frames bring the fruit well into its fall, so a pause that fails to hold it would show
    // in its height.
    driver->frames(10);
    ASSERT_TRUE(game->isStunned());
    // Everything that could move or run is gathered into one list of numbers, so a single
    // comparison covers it. A thing added or removed changes the length and shows up as well. The
    // values are compared exactly, since a paused game may not drift at all.
    auto snapshot = [game] {
        std::vector<float> values{game->getLeftTime(), game->getPlaySeconds()};
        for (engine::Node* n : game->getFallingItems()) {
            values.push_back(n->getPositionY());
            values.push_back(n->getRotation());
        }
        for (engine::Node* n : game->getPausedNodes()) values.push_back(n->getPositionY());
        for (engine::Node* n : game->find("@Panel_Effect")->getChildren())
            values.push_back(n->getScale());
        // The shake moves the whole layout sideways, so its x tells whether the shake is running.
        values.push_back(game->getGameUINode()->getPositionX());
        return values;
    };
    size_t things = game->getFallingItems().size();
    size_t cursor = game->getSpawnCursor();
    float fruitY = fruit->getPositionY();

    driver->back();
    EXPECT_EQ(childOf<Game_Pause>(game), nullptr) << "no pause by the back key during the flash";
    // The button still pauses at a moment when the back key is ignored.
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->frames(1);
    ASSERT_NE(childOf<Game_Pause>(game), nullptr);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Paused);
    // Taken after the dialog has opened, because the game still runs during the frames before
    // that.
    std::vector<float> frozen = snapshot();
    // The monkey's picture is not a number in the snapshot, so it is held and compared on its own.
    engine::SpriteFrame* shown = game->getMonkey()->getSpriteFrame();
    driver->advance(5.0);
    EXPECT_EQ(snapshot(), frozen) << "clock, things, effects and shake all wait";
    EXPECT_EQ(game->getMonkey()->getSpriteFrame(), shown) << "the dizzy monkey too";
    EXPECT_TRUE(game->isStunned());
    EXPECT_EQ(game->getFallingItems().size(), things) << "nothing new falls";
    EXPECT_EQ(game->getSpawnCursor(), cursor);
    // The finger cannot move the monkey under the dialog.
    float x = game->getPlayerPanel()->getPositionX();
    driver->dragBetween({300, 200}, {100, 200}, 0.1);
    EXPECT_FLOAT_EQ(game->getPlayerPanel()->getPositionX(), x);

    ASSERT_TRUE(driver->tap("@Button_Continue"));
    driver->frames(1);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    // Two seconds are longer than what was left of the stun, the shake and the wait for the next
    // drop.
    driver->advance(2.0);
    EXPECT_NE(snapshot(), frozen);
    EXPECT_FALSE(game->isStunned()) << "the stun ran out after the pause";
    EXPECT_GT(game->getSpawnCursor(), cursor);
    EXPECT_LT(fruit->getPositionY(), fruitY) << "the fruit falls on";
    // The layout must end at exactly 0, or the screen would stay shifted after a pause in the
    // middle of a shake.
    EXPECT_FLOAT_EQ(game->getGameUINode()->getPositionX(), 0) << "the shake settles at home";

    // Now the back key pauses, and on the dialog it continues.
    driver->back();
    ASSERT_NE(childOf<Game_Pause>(game), nullptr);
    driver->back();
    driver->frames(2);
    EXPECT_EQ(childOf<Game_Pause>(game), nullptr);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
}

TEST_F(FruitCatchTest, TheReviveGivesThirtySecondsOnceAndTheGameGoesOn) {
    // A video has to be available for the offer to appear. Without one, running out of time leads
    // straight to the result, as in the other tests.
    Game* game = startQuietGame(desktop::HeadlessVideo::Complete);
    ASSERT_NE(game, nullptr);
    game->updateScore(12);
    // One second is left, and the 1.1 s that follow let the clock run out by itself.
    game->updateLeftTime(game->getLeftTime() - 1.0f);
    driver->advance(1.1);
    Game_WatchVideo* offer = childOf<Game_WatchVideo>(game);
    ASSERT_NE(offer, nullptr) << "time ran out with a video ready";
    EXPECT_EQ(offer->getAddType(), 2) << "a timed game offers time";
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Reviving);
    ASSERT_TRUE(driver->tap("@Button_Video"));
    finishVideo();
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr);
    EXPECT_TRUE(game->isRevived());
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    // The clock is set to the revive's seconds, with nothing left over from before.
    EXPECT_NEAR(game->getLeftTime(), Game::kReviveSeconds, 0.1);
    EXPECT_EQ(game->getScore(), 12) << "the score stays";

    // Play on: the clock runs and things fall again.
    driver->advance(3.0);
    EXPECT_NEAR(game->getLeftTime(), Game::kReviveSeconds - 3, 0.1);
    // The quiet game started with its drops switched off, so they are switched on to see that
    // falling resumes after the revive.
    game->setSpawning(true);
    size_t cursor = game->getSpawnCursor();
    driver->advance(3.0);
    EXPECT_GT(game->getSpawnCursor(), cursor);
    // 3 + 3 + 25 = 31 s since the revive, just past its thirty. With a video still available, it
    // is the used revive that keeps the offer away.
    driver->advance(25.0);
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr) << "one revive per game";
    ASSERT_NE(childOf<Game_Result>(game), nullptr);
}

TEST_F(FruitCatchTest, TheBestScoreIsStoredAndShownOnTheResult) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStartMaxScore(), 0);
    int grapes = kindOf(game, false, 3);
    // Three catches of 3 points make 9. The next fruit is dropped after three frames, when the one
    // before has been caught.
    for (int i = 0; i < 3; ++i) {
        dropOverBasket(game, grapes, 10);
        driver->frames(3);
    }
    ASSERT_EQ(game->getScore(), 9);
    // Removing all the time that is left ends the game within this call, so the result is there
    // without another frame.
    game->updateLeftTime(game->getLeftTime());
    Game_Result* result = childOf<Game_Result>(game);
    ASSERT_NE(result, nullptr);
    driver->frames(2);
    EXPECT_EQ(textOf(result->find("@AtlasLabel_Score")), "9");
    EXPECT_EQ(textOf(result->find("@AtlasLabel_MaxScore")), "9");
    // The best score is read back from the saved data as well, since the label alone would not
    // prove that it was stored.
    EXPECT_EQ(PZSQLiteData::getInstance()->get("smallgame_ms_jieshuiguo", 0), 9);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(2);
    expectBackHome();

    // The next game starts from that best score; a lower score leaves it.
    game = openGameDirectly<Game>(SmallGame_JieShuiGuo);
    ASSERT_NE(game, nullptr);
    // The best score is read when a game opens and came through a full return to the hub.
    EXPECT_EQ(game->getStartMaxScore(), 9);
    game->setSpawning(false);
    game->updateScore(4);
    game->updateLeftTime(game->getLeftTime());
    result = childOf<Game_Result>(game);
    ASSERT_NE(result, nullptr);
    driver->frames(2);
    EXPECT_EQ(textOf(result->find("@AtlasLabel_MaxScore")), "9");
    EXPECT_EQ(PZSQLiteData::getInstance()->get("smallgame_ms_jieshuiguo", 0), 9);
}

TEST_F(FruitCatchTest, ReachingTheGoalTicksItsFlag) {
    Game* game = startQuietGame();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->find("@Image_Goal")->isVisible());
    EXPECT_FALSE(game->find("@Image_GoalDone")->isVisible());
    // One point short of the goal, so that a single fruit worth 1 reaches it exactly. This shows
    // that equal is enough.
    game->updateScore(game->getDestScore() - 1);
    dropOverBasket(game, kindOf(game, false, 1), 10);
    driver->frames(3);
    EXPECT_EQ(game->getScore(), game->getDestScore());
    EXPECT_TRUE(game->isGoalReached());
    EXPECT_FALSE(game->find("@Image_Goal")->isVisible());
    EXPECT_TRUE(game->find("@Image_GoalDone")->isVisible());
}

TEST_F(FruitCatchTest, TheGameQuickensWaveByWave) {
    Game* game = startGame();
    ASSERT_NE(game, nullptr);
    // The shipped table is read again here, so the expected values follow the table when it is
    // tuned.
    std::vector<Game::WaveInfo> waves =
        Game::ReadWaveFile(std::string(WOOF_TEST_RESOURCES) + "/" + Game::kWaveTable);
    ASSERT_GE(waves.size(), 2u);
    EXPECT_FLOAT_EQ(game->getWave().Interval, waves[0].Interval);
    // Spawns in the first ten seconds, one a second.
    int count = game->getSpawnCount();
    driver->dragBetween({320, 400}, {20, 400}, 0.05);  // out of the way
    driver->advance(10.0);
    int early = game->getSpawnCount() - count;
    // Ten seconds can begin anywhere between two drops, so the count may be one off either way.
    EXPECT_NEAR(static_cast<double>(early), 10.0, 1.0);

    // Into the second wave: quicker and faster.
    driver->advance(waves[1].StartSecond - game->getPlaySeconds() + 0.1);
    // The wait was measured from the play time already gone and ends 0.1 s into the second wave.
    EXPECT_FLOAT_EQ(game->getWave().Interval, waves[1].Interval);
    EXPECT_TRUE(driver->isShown("@Text_Banner")) << "the player is told";
    count = game->getSpawnCount();
    driver->advance(10.0);
    int later = game->getSpawnCount() - count;
    // An interval of 0.8 would give 10 / 0.8 = 12.5 drops. The second wave has to last through
    // this count and the fall measured after it, or a third wave would mix in.
    EXPECT_NEAR(static_cast<double>(later), 10.0 / waves[1].Interval, 1.0);
    EXPECT_GT(later, early);

    engine::Node* item = game->spawnItem(kindOf(game, false, 1), 600);
    float move = game->getItems()[static_cast<size_t>(item->getTag())].MoveSec;
    float start = item->getPositionY();
    driver->advance(1.0);
    float height = game->find("@Panel_Main")->getContentSize().height;
    // In one second a thing covers its whole way, height + 100, divided by its MoveSec and
    // multiplied by the wave's speed. With a height of 1000, a MoveSec of 2 and a ratio of 1.5
    // that would be 1100 / 2 * 1.5 = 825.
    EXPECT_NEAR(start - item->getPositionY(), (height + 100) / move * waves[1].SpeedRatio, 8);
}

TEST_F(FruitCatchTest, ATableWithoutAnythingToDropLeavesAGameThatStillEnds) {
    // An empty table, then one whose only kind has no picture (it would fall unseen).
    for (const char* table : {"[]",
                              "[{\"ImageName\": \"no_such_frame.png\", \"MoveSec\": 2,"
                              " \"EffectType\": \"Attack\", \"EffectValue\": 5,"
                              " \"CreateNum\": 3}]"}) {
        TempFolder folder("woof_fruit_empty");
        // The table lies under the same relative path as the shipped one, so that it is found in
        // its place.
        folder.write("SmallGame/JieShuiGuo/Conf_JieShuiGuo_Item.json", table);
        desktop::GameDriverOptions options;
        options.host.video = desktop::HeadlessVideo::None;
        ASSERT_NE(startHub(options), nullptr);
        auto& files = engine::FileUtils::instance();
        std::vector<std::string> paths = files.searchPaths();
        // The folder goes in front of the other search paths, so its table is found before the
        // shipped one. This has to happen before the game opens and reads its tables.
        paths.insert(paths.begin(), folder.path.string() + "/");
        files.setSearchPaths(paths);
        Game* game = openGameDirectly<Game>(SmallGame_JieShuiGuo);
        ASSERT_NE(game, nullptr) << table;
        driver->advance(5.0);
        EXPECT_TRUE(game->getFallingItems().empty()) << table;
        // Kind 0 does not exist in the empty table and has no picture in the other. Both must give
        // a null pointer and not a node.
        EXPECT_EQ(game->spawnItem(0, 100), nullptr) << table;
        EXPECT_NEAR(game->getLeftTime(), static_cast<float>(game->getConfig().Countdown) - 5.0f,
                    0.1)
            << "the clock runs as ever";
        game->updateLeftTime(game->getLeftTime());
        EXPECT_NE(childOf<Game_Result>(game), nullptr) << table;
        // The round's game is torn down while its folder still exists, and before the next round
        // starts a new hub.
        driver.reset();
    }
}

// ---------------------------------------------------------------- whole games

TEST_F(FruitCatchTest, AStrongPlayerWinsAndThePayoutArrivesAtTheHub) {
    Game* game = startGame();
    ASSERT_NE(game, nullptr);
    PZGameData* pet = PZGameData::getInstance();
    // Within this test the name hides the played() helper that counts sounds in the others.
    int played = taskProgress("PlayGames");
    // A copy and not a reference, because the row is still needed for the payout checks after the
    // game has closed.
    const SmallGameConfig row = game->getConfig();

    FruitPlayer player(*driver, game, StrongFruitPlayer());
    // The limit is a little longer than the clock, which bombs can only shorten, so a game that
    // does not end cannot hang the test.
    double seconds = player.playUntilOver(row.Countdown + 5.0);
    GameRecord record = recordOf(game, seconds);
    std::printf("[ balance  ] strong player, level 1: %d points (%d fruit, %d bombs) in %.0f s\n",
                record.score, record.catches, record.bombs, record.seconds);
    ASSERT_NE(childOf<Game_Result>(game), nullptr) << "the clock ran out";
    EXPECT_GE(record.score, row.LeastFraction * 2) << "well past the goal";
    EXPECT_LE(record.bombs, 2) << "a good player dodges";

    // The observer is set up before the home button is tapped, since the payout is announced
    // during that tap. The result is copied out of the pointer for use afterwards.
    std::vector<SmallGameResult> results;
    PZNotificationCenter::getInstance()->observe(
        this, Notify::MinigameResult, [&](SmallGameResult* r) { results.push_back(*r); });
    // Play time and the pet's values are read before leaving: the game is gone after the tap, and
    // the hub changes the values when the payout arrives.
    float minutes = static_cast<float>(game->getPlayedSeconds()) / 60.0f;
    int gold = pet->getGold();
    int health = pet->getHealthyValue();
    int strength = pet->getStrengthValue();
    ASSERT_TRUE(driver->tap("@Button_Home"));
    // The observer writes into a local list, so it has to be removed before the test ends.
    PZNotificationCenter::getInstance()->removeNotification(this);
    ASSERT_EQ(results.size(), 1u);
    const SmallGameResult& r = results[0];
    std::printf("[ balance  ] strong player pays %d gold + group %d, costs %d health %d strength\n",
                r.Gold, r.RewardGroup, r.HealthCost, r.StrengthCost);
    EXPECT_EQ(r.RewardGroup, row.RewardGroup);
    // Gold is paid for the points above the goal only and is cut to a whole number at the end.
    // With a ratio of 0.5, a goal of 30 and a score of 75, it is 0.5 * 45 = 22.5, so 22.
    EXPECT_EQ(r.Gold, static_cast<int>(row.IntegralRatio *
                                       static_cast<float>(record.score - row.LeastFraction)));
    EXPECT_GE(r.Gold, 20) << "worth the while";
    EXPECT_GE(minutes, 0.75f) << "the clock ran most of its minute";
    // The cost grows with the minutes played and is cut down as well: 0.9 minutes at a rate of 5
    // cost 4, not 4.5.
    EXPECT_EQ(r.HealthCost, static_cast<int>(minutes * static_cast<float>(row.Health)));
    EXPECT_EQ(r.StrengthCost, static_cast<int>(minutes * static_cast<float>(row.SP)));

    driver->frames(2);
    expectBackHome();
    EXPECT_GE(pet->getGold(), gold + r.Gold) << "the gold (and any gold drawn from the group)";
    // A cost larger than what the dog has left stops at zero.
    EXPECT_EQ(pet->getHealthyValue(), std::max(0, health - r.HealthCost));
    EXPECT_EQ(pet->getStrengthValue(), std::max(0, strength - r.StrengthCost));
    // The day's tasks vary, so the counter is checked only when this task is among them.
    if (taskIsToday("PlayGames")) {
        EXPECT_EQ(taskProgress("PlayGames"), played + 1);
    }
    ItemTipDialog* rewards = onTop<ItemTipDialog>();
    ASSERT_NE(rewards, nullptr) << "the hub shows what was won";
    EXPECT_GE(rewards->getEntries().size(), 2u) << "the gold and the draw from the group";
}

TEST_F(FruitCatchTest, ANewPlayerReachesTheGoalAtLevelOneInAFairTry) {
    // Several orchards (different bags and places): a slow player who sees things
    // late and never dodges still makes the first row's goal every time.
    int lowest = 1 << 30;
    // The seed fixes the bag and the places, so an unlucky orchard can be played again exactly.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Game* game = startGame(desktop::HeadlessVideo::None, seed);
        ASSERT_NE(game, nullptr);
        FruitPlayer player(*driver, game, NewFruitPlayer());
        double seconds = player.playUntilOver(game->getConfig().Countdown + 10.0);
        GameRecord record = recordOf(game, seconds);
        // Below the goal this is negative, which is why the printed number is held at zero.
        int gold = static_cast<int>(game->getConfig().IntegralRatio *
                                    static_cast<float>(record.score - game->getDestScore()));
        std::printf(
            "[ balance  ] new player, seed %u: %d points (%d fruit, %d bombs) in %.0f s,"
            " goal %d, %d gold\n",
            seed, record.score, record.catches, record.bombs, record.seconds, game->getDestScore(),
            std::max(0, gold));
        // An expectation and not an assertion, so the remaining seeds are still played and printed
        // after one fails.
        EXPECT_GE(record.score, game->getDestScore()) << "seed " << seed;
        lowest = std::min(lowest, record.score);
        driver.reset();
    }
    // Still having the starting value would mean that no game was recorded.
    EXPECT_LT(lowest, 1 << 30);
}

TEST_F(FruitCatchTest, AnIdlePlayerMissesTheGoalAndEarnsNothingButTheCost) {
    Game* game = startGame();
    ASSERT_NE(game, nullptr);
    FruitPlayer player(*driver, game, IdleFruitPlayer());
    double seconds = player.playUntilOver(game->getConfig().Countdown + 5.0);
    GameRecord record = recordOf(game, seconds);
    std::printf("[ balance  ] idle player: %d points (%d fruit, %d bombs) in %.0f s\n",
                record.score, record.catches, record.bombs, record.seconds);
    EXPECT_LT(record.score, game->getDestScore()) << "standing still does not win";
    ASSERT_NE(childOf<Game_Result>(game), nullptr);

    PZGameData* pet = PZGameData::getInstance();
    // Read after the game but before leaving it, so that a payout would show as a difference.
    int gold = pet->getGold();
    std::vector<SmallGameResult> results;
    PZNotificationCenter::getInstance()->observe(
        this, Notify::MinigameResult, [&](SmallGameResult* r) { results.push_back(*r); });
    ASSERT_TRUE(driver->tap("@Button_Home"));
    PZNotificationCenter::getInstance()->removeNotification(this);
    ASSERT_EQ(results.size(), 1u);
    // -1 stands for no group to draw from, which is what a missed goal gives.
    EXPECT_EQ(results[0].RewardGroup, -1);
    EXPECT_EQ(results[0].Gold, 0);
    // The sum is checked because a short game may cut one of the two costs down to zero.
    EXPECT_GT(results[0].HealthCost + results[0].StrengthCost, 0) << "playing still tires";
    driver->frames(2);
    expectBackHome();
    // Exactly equal here, unlike after a win, because there is no group that might add gold.
    EXPECT_EQ(pet->getGold(), gold);
    EXPECT_EQ(onTop<ItemTipDialog>(), nullptr) << "nothing won, no reward dialog";
}

TEST_F(FruitCatchTest, EveryRowPaysAGoodPlayerAndMoreAsTheDogGrows) {
    // A good player at the first level of each row, in the same orchard: the goal is
    // reached, the payout is worth the while and grows with the level.
    std::vector<SmallGameConfig> rows = ReadSmallGameConfigFile(
        std::string(WOOF_TEST_RESOURCES) + "/SmallGame/JieShuiGuo/Conf_JieShuiGuo_Config.json");
    ASSERT_FALSE(rows.empty());
    std::vector<int> golds;
    for (const SmallGameConfig& row : rows) {
        ASSERT_NE(startHub(), nullptr);
        // The level is raised before the game opens, because the game picks its row from the dog's
        // level at that point.
        raiseLevel(row.MinLevel);
        ASSERT_EQ(PZGameData::getInstance()->getLevel(), row.MinLevel);
        // Seeded right before the game opens, so random numbers drawn while the hub starts cannot
        // shift the orchard between rows.
        PZStdHelp::SeedRandom(7);  // the same orchard for every row
        Game* game = openGameDirectly<Game>(SmallGame_JieShuiGuo);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getConfig().MinLevel, row.MinLevel);
        FruitPlayer player(*driver, game, StrongFruitPlayer());
        double seconds = player.playUntilOver(row.Countdown + 5.0);
        int gold = static_cast<int>(row.IntegralRatio *
                                    static_cast<float>(game->getScore() - row.LeastFraction));
        std::printf(
            "[ balance  ] levels %d-%d: strong player %d points in %.0f s, goal %d,"
            " %d gold + group %d\n",
            row.MinLevel, row.MaxLevel, game->getScore(), seconds, row.LeastFraction, gold,
            row.RewardGroup);
        EXPECT_GE(game->getScore(), row.LeastFraction) << "levels " << row.MinLevel;
        EXPECT_GE(gold, 20) << "worth the while at levels " << row.MinLevel;
        golds.push_back(gold);
        // The driver is dropped at the end of each round, so the next row starts with a new hub
        // and its own dog.
        driver.reset();
    }
    // This is whole-number arithmetic: 21 gold in the first row gives 63 / 2 = 31, and the last
    // row has to pay more than that.
    EXPECT_GT(golds.back(), golds.front() * 3 / 2) << "an old dog's good game pays more";
}
