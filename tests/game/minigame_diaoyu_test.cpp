// The fishing game end to end on the real game, through the game driver: its tables,
// the swinging line, casting, hooking and landing, the catches that score, take or give
// time, the clock, pause freezing everything, the revive, the best score, scripted
// players who win and lose, what the game pays at the hub, and its pictures at the
// smallest and the tallest phone.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotifications.h"
#include "game/minigames/Game_DiaoYu.h"
#include "game/minigames/Game_Pause.h"
#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_WatchVideo.h"
#include "game/minigames/SmallGameConfig.h"
#include "game/state/PZSQLiteData.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZTableFile.h"
#include "tests/game/minigame_test_support.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// kCastSpeed is in units per frame, as the cast test shows with ten frames adding ten times the
// speed. Sixty frames a second turn it into the units per second that castsAt needs.
constexpr float kCastPerSecond = Game_DiaoYu::kCastSpeed * 60.0f;

// A missing widget or one of another type gives an empty string, because the cast of a null
// pointer is null too. A renamed label therefore fails its comparison with a readable message and
// does not crash the test.
std::string textOf(engine::Widget* widget) {
    if (auto* atlas = dynamic_cast<engine::TextAtlas*>(widget)) return atlas->getString();
    return "";
}

// A node's position is held in its parent's space, so the parent does the conversion. The node
// must be attached when this is called.
engine::Vec2 worldOf(engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// Transforms the node's content rectangle into world space, so the box can be compared with the
// pivot and the hook whichever panel the fish hangs in. Its middle is the fish's centre wherever
// the anchor sits.
engine::Rect worldBox(engine::Node* node) {
    return node->getNodeToWorldTransform().applyRect(
        engine::Rect(engine::Vec2(), node->getContentSize()));
}

// Where the line points: the unit vector from the pivot towards the hook.
engine::Vec2 lineDirection(float degrees) {
    // Zero degrees points straight down and a positive angle leans to the left: 0 gives (0, -1)
    // and 45 gives about (-0.71, -0.71). Y grows upwards, so both parts carry a minus sign.
    float a = degrees * kPi / 180.0f;
    return engine::Vec2(-std::sin(a), -std::cos(a));
}

// The result of one scripted game.
struct Played {
    int score = 0;
    // The goal of the row that was played, taken from getDestScore before the first frame.
    int least = 0;
    // Worked out by play from the row's formula, not read from the game, so it can be checked
    // against what the hub pays.
    int gold = 0;
    int casts = 0;
    // Counts catches that brought points. A sting or a time giver leaves the points as they are
    // and is not counted here.
    int catches = 0;
    // Game time added up from the frames that were run, not time on the wall clock.
    float seconds = 0;
};

}  // namespace

class FishingTest : public MinigameTest {
  protected:
    // Both settings belong to MinigameTest. The constructor runs before SetUp, so they are in
    // place by the time the fixture starts anything.
    FishingTest() {
        testGameTypes = {};
        useTestTables = false;
    }

    // Boots the app to the hub and opens the game from there. A failed boot gives null, which is
    // why callers assert on the result before they use it.
    Game_DiaoYu* startFishing(desktop::GameDriverOptions options = {}) {
        if (!startHub(options)) return nullptr;
        return openGameDirectly<Game_DiaoYu>(SmallGame_DiaoYu);
    }
    // A quiet lake: nothing swims in by itself and what is there is gone.
    static void quietLake(Game_DiaoYu* game) {
        // This stops just the timer that brings new fish. A direct call of addFish still works,
        // and that is how the tests put in exactly the fish they want.
        game->unschedule("DiaoYu.spawn");
        for (engine::Sprite* fish : game->getFish()) fish->removeFromParent();
    }
    // The index returned here is also the fish's tag, so getItems()[fish->getTag()] finds the row
    // again. An image that is not in the table gives -1.
    static int kindOf(Game_DiaoYu* game, const std::string& image) {
        const auto& items = game->getItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].ImageName == image) return static_cast<int>(i);
        return -1;
    }
    // A fish of that kind held still on the line's path, `along` units from the pivot.
    static engine::Sprite* fishOnTheLine(Game_DiaoYu* game, const std::string& image,
                                         float along = 420) {
        // The height of 0 does not matter, since the position is replaced below. Coming from the
        // right matters a little more: such a fish is not flipped.
        engine::Sprite* fish = game->addFish(kindOf(game, image), 0, true);
        if (!fish) return nullptr;
        // Without this the swim would carry the fish off the line before the hook arrives.
        fish->stopAllActions();
        // The spot is worked out from the angle of this very moment. The line swings on with the
        // next frames, so the cast has to follow at once or the hook will miss.
        engine::Vec2 at = game->getPivot() + lineDirection(game->getLineRotation()) * along;
        // Pivot and direction are in world space, while a fish's position is read in the space of
        // the fish panel.
        fish->setPosition(game->getFishPanel()->convertToNodeSpace(at));
        return fish;
    }
    // Casts, and plays until the line is back and swinging.
    bool castAndWaitForTheLine(Game_DiaoYu* game) {
        if (!driver->tap("@Image_BG")) return false;
        return advanceUntil(
            [game] {
                return game->getLineState() == Game_DiaoYu::Line_Swing && !game->getHookedFish();
            },
            8.0);
    }
    // The audio log keeps growing through a test, so callers read the count before an action and
    // compare it afterwards. The slash in front and the extension behind make the whole file name
    // match, not a part of a longer one.
    int effectsPlayed(const std::string& sound) const {
        int n = 0;
        for (const engine::AudioCall& call : audio()->calls())
            if (call.op == "playEffect" &&
                call.path.find("/" + sound + ".ogg") != std::string::npos)
                ++n;
        return n;
    }

    // ---- scripted players ----
    using Decide = std::function<bool(Game_DiaoYu*)>;

    // Plays the game to its end: each frame the player may tap the lake. The result (or
    // the revive offer) ends it.
    Played play(Game_DiaoYu* game, const Decide& decide, double maxSeconds = 240) {
        // The score is read after the loop, when the end of the game has already added the points
        // still in the air. maxSeconds stops a game that does not end, so callers that need the
        // result check the state or the dialog themselves.
        Played out;
        out.least = game->getDestScore();
        double seconds = 0;
        int before = 0;
        while (game->getState() == PZSmallGameBase::State_Playing && seconds < maxSeconds) {
            // The order of the two conditions matters: decide may keep a count of its own, and it
            // must not run on while the line is out.
            if (game->getLineState() == Game_DiaoYu::Line_Swing && decide(game)) {
                ++out.casts;
                driver->tap("@Image_BG");
                // A tap takes two frames of game time, a press and a release, so it is booked as
                // 2/60 of a second.
                seconds += 2.0 / 60.0;
            } else {
                driver->frames(1);
                seconds += 1.0 / 60.0;
            }
            // Points move from flight to score without changing the sum, so the sum rises once for
            // a landed fish. With 3 scored and 5 landing it goes from 3 to 8 and stays at 8 while
            // the stars arrive.
            if (game->getScore() + game->getPointsInFlight() > before) ++out.catches;
            before = game->getScore() + game->getPointsInFlight();
        }
        out.seconds = static_cast<float>(seconds);
        out.score = game->getScore();
        const SmallGameConfig& row = game->getConfig();
        // Gold is paid for the points above the goal and the fraction is dropped. With a ratio of
        // 1.5, a goal of 10 and 25 points it is 1.5 * 15 = 22.5, so 22. Exactly on the goal gives
        // 0.
        out.gold = out.score >= row.LeastFraction
                       ? static_cast<int>(row.IntegralRatio * (out.score - row.LeastFraction))
                       : 0;
        return out;
    }

    // A player who casts only when the line points at a catch it wants that will still
    // be on its path when the hook gets there, and no other catch is nearer (it keeps
    // well clear of those).
    static bool castsAt(Game_DiaoYu* game, const std::function<bool(int effect)>& wanted) {
        // Each fish is measured against the line as it points now: how far along it lies, where it
        // will be when the hook gets that far, and how far beside the line that is. The nearest
        // fish in the way decides, since the hook would meet it first.
        engine::Vec2 pivot = game->getPivot();
        engine::Vec2 dir = lineDirection(game->getLineRotation());
        float width = PZGameManager::m_RealDesignSize.width + 100;
        // Larger than any distance in the lake, so the first fish found in the way is taken as the
        // nearest.
        float nearest = 1e9f;
        bool nearestWanted = false;
        for (engine::Sprite* fish : game->getFish()) {
            const Game_DiaoYu::ItemInfo& info = game->getItems()[fish->getTag()];
            engine::Rect box = worldBox(fish);
            engine::Vec2 centre(box.midX(), box.midY());
            // The projection on the line's direction. A fish behind the pivot comes out negative
            // and drops out in the next check together with those nearer than the resting hook,
            // which a cast cannot reach.
            float along = (centre - pivot).dot(dir);
            if (along < Game_DiaoYu::kRestLength) continue;
            // one frame for the tap, then the hook travels
            float t = (along - Game_DiaoYu::kRestLength) / kCastPerSecond + 2.0f / 60.0f;
            // A fish crosses the width plus 100 units in MoveSec seconds. On a screen 640 wide
            // with MoveSec 5 that is 740 / 5 = 148 units a second. A flipped fish came from the
            // left and moves towards larger x.
            float speed = width / info.MoveSec * (fish->isFlippedX() ? 1.0f : -1.0f);
            engine::Vec2 off = centre + engine::Vec2(speed * t, 0) - pivot;
            // The cross product with a unit vector is the distance beside the line. With the line
            // straight down, (0, -1), and the fish at (30, -400) from the pivot it is 30.
            float across = std::fabs(off.x * dir.y - off.y * dir.x);
            bool want = wanted(info.EffectType);
            // Wanted fish need a close hit and unwanted ones get a wide berth. For a box of 100 by
            // 60 a wanted fish must pass within 27 units of the line, while an unwanted one
            // already blocks the cast at 75.
            float reach = want ? std::min(box.size.width, box.size.height) * 0.45f
                               : std::max(box.size.width, box.size.height) * 0.75f;
            if (across > reach || along >= nearest) continue;
            nearest = along;
            nearestWanted = want;
        }
        // False when nothing lies in the way, so an empty lake brings no cast.
        return nearestWanted;
    }
    // A good player: goes for fish and time, never for a sting.
    static bool aims(Game_DiaoYu* game) {
        return castsAt(game, [](int effect) { return effect != Game_DiaoYu::Effect_Attack; });
    }
    // A new player: taps the lake in a steady rhythm, not looking where the line points.
    static Decide tapsBlindly(float everySeconds) {
        // The count lives on the heap because std::function may copy the lambda, and the copies
        // must share one count. Captured by value it could not be changed inside the lambda
        // either, as that is not marked mutable.
        auto waited = std::make_shared<float>(0.0f);
        // play asks just while the line swings, so the wait begins again when the line is back. An
        // interval of 1.0 means about sixty swinging frames between the return of the line and the
        // next cast, not one cast a second.
        return [waited, everySeconds](Game_DiaoYu*) {
            *waited += 1.0f / 60.0f;
            if (*waited < everySeconds) return false;
            *waited = 0;
            return true;
        };
    }
    // A careless player who goes for whatever stings.
    static bool aimsAtStingers(Game_DiaoYu* game) {
        // Here fish and time givers are the unwanted ones, so this player holds back when one of
        // them lies nearer than the stinger.
        return castsAt(game, [](int effect) { return effect == Game_DiaoYu::Effect_Attack; });
    }

    // The pet at `level`, by its stored level and a fresh launch on the same save.
    desktop::GameDriverOptions atLevel(int level, const std::string& tag) {
        // Launches once to create the save, writes the level into it and shuts the game down. The
        // returned options point at the same folder, so later launches with them start at that
        // level.
        desktop::GameDriverOptions options;
        options.host.video = desktop::HeadlessVideo::None;
        // The process id keeps two test runs at the same time out of each other's saves, and the
        // tag keeps the levels of one run apart.
        options.writablePath = (std::filesystem::temp_directory_path() /
                                ("woof_fishing_" + tag + "_" + std::to_string(::getpid())))
                                   .string();
        // A folder left by an earlier process with the same id would bring its old save along, so
        // it goes before the first launch.
        std::filesystem::remove_all(options.writablePath);
        m_Folders.push_back(options.writablePath);
        if (!startHub(options)) return options;
        PZSQLiteData::getInstance()->set("level", level);
        // Closing the driver ends this launch. The level was written to the stored data behind the
        // running game's back, so it takes effect with the next start.
        driver.reset();
        return options;
    }
    // The folders go after the base class has torn down, so a game that is still running at the
    // end of a test keeps its save until then.
    void TearDown() override {
        MinigameTest::TearDown();
        for (const std::string& folder : m_Folders) std::filesystem::remove_all(folder);
    }

    std::vector<std::string> m_Folders;
};

// ---------------------------------------------------------------- tables

TEST_F(FishingTest, TheItemTableFillsTheSpawnBagAndBadRowsAreBroughtInside) {
    ASSERT_NE(startHub(), nullptr);
    // The bag holds the index of a kind once for each fish of it that should be drawn: a row with
    // CreateNum 3 puts its index in three times.
    std::vector<int> bag;
    std::vector<Game_DiaoYu::ItemInfo> items =
        Game_DiaoYu::ReadItemFile(Game_DiaoYu::kItemFile, &bag);
    ASSERT_GE(items.size(), 6u);
    // The frames must be loaded before the loop looks them up by name, as no fishing game has been
    // opened in this test.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Images/DiaoYu.plist");
    std::map<int, int> counts;
    for (int kind : bag) ++counts[kind];
    Json::Value rows;
    ASSERT_TRUE(PZTableFile::Read(Game_DiaoYu::kItemFile, rows));
    std::set<int> effects;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(items[i].ImageName);
        // items and rows run in parallel, so index i means the same row in both. A kind that is
        // not in the bag counts as 0, since the map creates a missing entry with that value.
        EXPECT_EQ(counts[static_cast<int>(i)], PZTableFile::Int(rows[i], "CreateNum"));
        EXPECT_GE(items[i].CapSpeed, 1);
        EXPECT_LE(items[i].CapSpeed, Game_DiaoYu::kMaxCapSpeed);
        EXPECT_NE(engine::SpriteFrameCache::instance().getSpriteFrameByName(items[i].ImageName),
                  nullptr);
        effects.insert(items[i].EffectType);
    }
    // A set keeps each effect once, so three entries mean that all three kinds of effect occur in
    // the table.
    EXPECT_EQ(effects.size(), 3u) << "fish, stingers and time givers all swim in the lake";

    const struct {
        const char* text;
        int type;
    } types[] = {{"Attack", Game_DiaoYu::Effect_Attack},
                 {"Supply", Game_DiaoYu::Effect_Supply},
                 {"Fish", Game_DiaoYu::Effect_Fish},
                 {"", Game_DiaoYu::Effect_Fish},
                 {"attack", Game_DiaoYu::Effect_Fish}};
    // The match is exact and minds capitals. Anything else, such as the empty text or "attack",
    // counts as an ordinary fish.
    for (const auto& c : types) EXPECT_EQ(Game_DiaoYu::EffectTypeOf(c.text), c.type) << c.text;

    // A damaged table: nothing divides by zero, no line stays out, no bag grows huge.
    std::string dir = driver->writablePath() + "/fishing_bad/";
    std::filesystem::create_directories(dir);
    PZStdHelp::WriteToFile_AbsolutePath(dir + "items.json", R"([
      {"ImageName": "diaoyu_fish_blue.png", "MoveSec": 0, "CapSpeed": 0, "CreateNum": 2},
      {"ImageName": "diaoyu_fish_gold.png", "MoveSec": 3, "CapSpeed": 40, "CreateNum": 1000000000},
      {"ImageName": "diaoyu_jellyfish.png", "EffectType": "Attack", "CreateNum": -5},
      "not a row",
      {"ImageName": "diaoyu_puffer.png", "MoveSec": 1e300, "CreateNum": 1}
    ])");
    items = Game_DiaoYu::ReadItemFile(dir + "items.json", &bag);
    // The string among the rows still takes a place in the list, so the puffer after it keeps
    // index 4 and indexes go on matching the file.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_FLOAT_EQ(items[4].MoveSec, Game_DiaoYu::kMaxMoveSec) << "it still crosses and goes";
    EXPECT_EQ(items[0].CapSpeed, 1);
    EXPECT_FLOAT_EQ(items[0].MoveSec, 0.5f);
    EXPECT_EQ(items[1].CapSpeed, Game_DiaoYu::kMaxCapSpeed);
    // The first row gives 2, the second is cut to kMaxCreateNum, the negative count and the string
    // give nothing and the last row gives 1, so 3 on top of the limit.
    EXPECT_EQ(bag.size(), 3u + Game_DiaoYu::kMaxCreateNum);
    EXPECT_EQ(items[2].EffectType, Game_DiaoYu::Effect_Attack);
    // The bag still holds the damaged table's entries at this point. A file that cannot be read
    // must empty it too, or old kinds would go with an empty item list.
    EXPECT_TRUE(Game_DiaoYu::ReadItemFile(dir + "missing.json", &bag).empty());
    EXPECT_TRUE(bag.empty());
}

TEST_F(FishingTest, EveryLevelOfTheLevelTableHasARowAndTheChallengeRises) {
    ASSERT_NE(startHub(), nullptr);
    std::vector<SmallGameConfig> rows =
        ReadSmallGameConfigFile(SmallGameTablePath(SmallGame_DiaoYu, "Config"));
    Json::Value levels;
    ASSERT_TRUE(PZTableFile::Read("Conf/Data_LevelInfo.json", levels));
    ASSERT_GE(rows.size(), 3u);
    // The highest level is searched for, so the check does not depend on the order of the level
    // table.
    int top = 0;
    for (Json::ArrayIndex i = 0; i < levels.size(); ++i)
        top = std::max(top, PZTableFile::Int(levels[i], "Level"));
    EXPECT_EQ(rows.front().MinLevel, 1);
    EXPECT_EQ(rows.back().MaxLevel, top) << "the last row ends at the level table's top";
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_LE(rows[i].MinLevel, rows[i].MaxLevel);
        if (i > 0) {
            // With rows joined end to end, a level from 1 to the top belongs to exactly one row. A
            // row for levels 1 to 4 must be followed by one that begins at 5.
            EXPECT_EQ(rows[i].MinLevel, rows[i - 1].MaxLevel + 1) << "no gap, no overlap";
            // Time may stay the same from row to row but not grow, the goal must rise at each
            // step, and the pay per point must not fall.
            EXPECT_LE(rows[i].Countdown, rows[i - 1].Countdown);
            EXPECT_GT(rows[i].LeastFraction, rows[i - 1].LeastFraction);
            EXPECT_GE(rows[i].IntegralRatio, rows[i - 1].IntegralRatio);
        }
        EXPECT_GT(rows[i].Countdown, 0);
        EXPECT_GT(rows[i].Health, 0);
        EXPECT_GT(rows[i].SP, 0);
        // getRewardItem reports through this variable. It starts at 0, so a group that draws
        // nothing fails the check below.
        int drawn = 0;
        PZGameData::getInstance()->getConfData()->getRewardItem(rows[i].RewardGroup, drawn);
        EXPECT_GT(drawn, 0) << "reward group " << rows[i].RewardGroup << " draws something";
    }
}

// ---------------------------------------------------------------- the game

TEST_F(FishingTest, TheGameStartsWithTheRowsClockAFishAndItsOwnMusic) {
    Game_DiaoYu* game = startFishing();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getMaxScoreKey(), "smallgame_ms_diaoyu");
    EXPECT_EQ(game->getConfig().Countdown, 60) << "level 1's row";
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), "0/59") << "m/ss, the first frames gone";
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Score")), "0");
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Goal")), std::to_string(game->getDestScore()));
    EXPECT_EQ(game->getLineState(), Game_DiaoYu::Line_Swing);
    EXPECT_FLOAT_EQ(game->getLineLength(), Game_DiaoYu::kRestLength);
    EXPECT_NE(audio()->musicPath().find("Game_DiaoYu_Background"), std::string::npos);
    EXPECT_TRUE(audio()->musicLooping());

    // One fish at once, then one every two seconds from the shuffled bag, in turn.
    std::deque<int> queue = game->getSpawnQueue();
    std::vector<int> bag;
    Game_DiaoYu::ReadItemFile(Game_DiaoYu::kItemFile, &bag);
    // The first fish is already in the lake and the queue is still as long as the bag, because a
    // drawn kind goes to the back and is not used up.
    EXPECT_EQ(queue.size(), bag.size());
    EXPECT_EQ(game->getFish().size(), 1u);
    game->AddFish(0);
    EXPECT_EQ(game->getSpawnQueue().front(), queue[1]);
    EXPECT_EQ(game->getSpawnQueue().back(), queue[0]) << "the bag goes round";
    // Starts at 1 because one fish was added just above. Together that makes as many draws as the
    // queue is long, one full round back to the same order.
    for (size_t i = 1; i < queue.size(); ++i) game->AddFish(0);
    EXPECT_EQ(game->getSpawnQueue(), queue) << "the order repeats with the bag's size";

    // They swim in from both sides and across.
    quietLake(game);
    engine::Sprite* left = game->addFish(0, 100, false);
    engine::Sprite* right = game->addFish(0, 200, true);
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->isFlippedX());
    EXPECT_FALSE(right->isFlippedX());
    float x0 = left->getPositionX(), x1 = right->getPositionX();
    driver->advance(1.0);
    EXPECT_GT(left->getPositionX(), x0);
    EXPECT_LT(right->getPositionX(), x1);
    // With the second already played this is longer than a full crossing, so both fish have
    // reached the far side and removed themselves.
    driver->advance(game->getItems()[0].MoveSec);
    EXPECT_TRUE(game->getFish().empty()) << "across and gone";
}

TEST_F(FishingTest, TheLineSwingsLikeAPendulumBetweenBothSides) {
    Game_DiaoYu* game = startFishing();
    ASSERT_NE(game, nullptr);
    quietLake(game);
    // Both start at the opposite extreme, so the first reading replaces them.
    float low = 90, high = -90;
    float previous = game->getLineRotation();
    float fastest = 0, slowestAtTheEnds = 90;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        driver->frames(1);
        float r = game->getLineRotation();
        low = std::min(low, r);
        high = std::max(high, r);
        float step = std::fabs(r - previous);
        // Steps are compared in two narrow bands, within 5 degrees of the middle and beyond 43
        // near the turn. The angles between say little about the shape of the swing.
        if (std::fabs(r) < 5) fastest = std::max(fastest, step);
        if (std::fabs(r) > 43) slowestAtTheEnds = std::min(slowestAtTheEnds, step);
        previous = r;
        // the hook hangs at the end of the line, wherever it is
        engine::Vec2 hook = game->getHookPoint();
        ASSERT_NEAR(hook.distance(game->getPivot()), Game_DiaoYu::kRestLength, 0.01f);
        engine::Vec2 expected = game->getPivot() + lineDirection(r) * Game_DiaoYu::kRestLength;
        ASSERT_NEAR(hook.x, expected.x, 0.01f);
        // The picture of the hook is checked as well as the computed point, so what the player
        // sees and what catches fish stay together.
        ASSERT_NEAR(worldOf(game->find("@Image_YuGou")).x, hook.x, 0.01f);
    }
    EXPECT_NEAR(low, -45, 0.2);
    EXPECT_NEAR(high, 45, 0.2);
    // In a sine swing of 45 degrees the speed at 43 is already down to about 0.3 of the fastest,
    // and it falls to nothing at the turn. Four times therefore leaves room for frame steps.
    EXPECT_GT(fastest, slowestAtTheEnds * 4) << "quick through the middle, slow at the ends";
}

TEST_F(FishingTest, ACastRunsAlongTheAngleLeavesTheScreenAndReelsBackEmpty) {
    Game_DiaoYu* game = startFishing();
    ASSERT_NE(game, nullptr);
    quietLake(game);
    // Lets the line swing away from where it started before the cast.
    driver->advance(1.0);
    int casts = effectsPlayed("Game_Fishing");
    ASSERT_TRUE(driver->tap("@Image_BG"));
    EXPECT_EQ(effectsPlayed("Game_Fishing"), casts + 1);
    EXPECT_EQ(game->getLineState(), Game_DiaoYu::Line_Cast);
    float angle = game->getLineRotation();
    // Read after the tap, which has run frames of its own with the line already going out. The ten
    // frames below are measured from here and not from kRestLength.
    float length = game->getLineLength();
    driver->frames(10);
    EXPECT_FLOAT_EQ(game->getLineRotation(), angle) << "the swing stops while the line is out";
    EXPECT_NEAR(game->getLineLength(), length + 10 * Game_DiaoYu::kCastSpeed, 0.5f);
    engine::Vec2 along = (game->getHookPoint() - game->getPivot()).normalized();
    EXPECT_NEAR(along.x, lineDirection(angle).x, 1e-3f);

    // A second tap while the line is out does nothing.
    ASSERT_TRUE(driver->tap("@Image_BG"));
    EXPECT_EQ(effectsPlayed("Game_Fishing"), casts + 1);

    // Counted before the wait, because the sound comes in the same step that turns the line round.
    int pulls = effectsPlayed("Game_Take_pole");
    ASSERT_TRUE(advanceUntil([game] { return game->getLineState() == Game_DiaoYu::Line_Reel; }, 5));
    EXPECT_EQ(effectsPlayed("Game_Take_pole"), pulls + 1) << "off the screen: the rod comes up";
    engine::Vec2 out = game->getHookPoint();
    // The line hangs downwards at up to 45 degrees, so it can leave by the bottom or the sides and
    // the top edge needs no check.
    EXPECT_TRUE(out.y < 0 || out.x < 0 || out.x > PZGameManager::m_RealDesignSize.width);
    ASSERT_TRUE(
        advanceUntil([game] { return game->getLineState() == Game_DiaoYu::Line_Swing; }, 5));
    EXPECT_FLOAT_EQ(game->getLineLength(), Game_DiaoYu::kRestLength);
    EXPECT_EQ(game->getScore(), 0);
    driver->frames(5);
    EXPECT_NE(game->getLineRotation(), angle) << "and swings on from where it stopped";
    // Five frames move the line a little but not far. A swing that began afresh from another angle
    // would fall outside the 5 degrees.
    EXPECT_NEAR(game->getLineRotation(), angle, 5.0f);
}

TEST_F(FishingTest, AHookedFishIsReeledInLandedAndItsStarsScore) {
    Game_DiaoYu* game = startFishing();
    ASSERT_NE(game, nullptr);
    quietLake(game);
    // The speed is in units per frame, so the orange fish comes up three times as fast as the
    // purple one.
    const struct {
        const char* image;
        int speed;  // reeling speed with that fish on the hook
    } cases[] = {
        {"diaoyu_fish_orange.png", 6}, {"diaoyu_fish_green.png", 3}, {"diaoyu_fish_purple.png", 2}};
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        engine::Sprite* fish = fishOnTheLine(game, c.image);
        ASSERT_NE(fish, nullptr);
        // Taken while the tag still names the kind. After landing the tag is -1 and could no
        // longer be used as an index.
        const Game_DiaoYu::ItemInfo& info = game->getItems()[fish->getTag()];
        ASSERT_TRUE(driver->tap("@Image_BG"));
        ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() != nullptr; }, 3));
        EXPECT_EQ(game->getHookedFish(), fish);
        EXPECT_EQ(game->getLineState(), Game_DiaoYu::Line_Reel) << "a bite reels in at once";
        EXPECT_EQ(game->getLineSpeed(), c.speed);
        EXPECT_FALSE(fish->isFlippedX());
        // Fish that turn on the hook hang by their middle, the others by a point near their top
        // edge.
        EXPECT_FLOAT_EQ(fish->getAnchorPoint().y, info.RotateOnCap ? 0.5f : 0.9f);
        float length = game->getLineLength();
        driver->frames(4);
        // Four frames at the fish's own speed: 24 units for the orange one, 8 for the purple one.
        EXPECT_NEAR(game->getLineLength(), length - 4 * c.speed, 0.5f);
        EXPECT_NEAR(worldOf(fish).distance(game->getHookPoint()), 0, 0.5f) << "on the hook";

        int hooked = effectsPlayed("Game_Hooked"), rewards = effectsPlayed("Game_Get_reward");
        ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() == nullptr; }, 8));
        EXPECT_EQ(effectsPlayed("Game_Hooked"), hooked + 1);
        EXPECT_EQ(effectsPlayed("Game_Get_reward"), rewards + 1);
        EXPECT_EQ(fish->getTag(), -1) << "landed: it can no longer be hooked";
        EXPECT_EQ(game->getPointsInFlight(), info.EffectValue) << "one star a point";
        EXPECT_EQ(game->getScore(), expected) << "the stars count when they arrive";
        // Done in the first round alone, while no star has arrived yet. The second back key closes
        // the pause again, and the stars go on from where they stood.
        if (expected == 0) {
            // The stars fly inside the game's own layout: the back key still pauses.
            driver->back();
            driver->frames(2);
            ASSERT_NE(childOf<Game_Pause>(game), nullptr);
            driver->back();
            driver->frames(2);
            ASSERT_EQ(game->getState(), PZSmallGameBase::State_Playing);
        }
        // The wait grows with the number of stars: for 5 points it is 1.0 + 0.3 + 0.4 = 1.7
        // seconds. The last 0.4 is room to spare.
        driver->advance(1.0 + 0.06 * info.EffectValue + 0.4);
        expected += info.EffectValue;
        EXPECT_EQ(game->getScore(), expected);
        EXPECT_EQ(textOf(game->find("@AtlasLabel_Score")), std::to_string(expected));
        EXPECT_TRUE(game->getFish().empty()) << "the fish jumped to the rod and went";
    }

    // A fish that swims into the hook on its way back is still pulled in.
    ASSERT_TRUE(driver->tap("@Image_BG"));
    ASSERT_TRUE(advanceUntil([game] { return game->getLineState() == Game_DiaoYu::Line_Reel; }, 5));
    // Brings the hook part of the way up, so there is line left to reel in when the fish appears.
    driver->frames(20);
    engine::Sprite* late = game->addFish(kindOf(game, "diaoyu_fish_blue.png"), 0, true);
    late->stopAllActions();
    // Taking the direction away moves towards the pivot, so the fish sits 30 units ahead of the
    // rising hook. On the other side the hook would move away from it.
    late->setPosition(game->getFishPanel()->convertToNodeSpace(
        game->getHookPoint() - lineDirection(game->getLineRotation()) * 30));
    ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() != nullptr; }, 1));
    EXPECT_EQ(game->getHookedFish(), late);
}

TEST_F(FishingTest, StingersTakeTimeAndTimeGiversAddItWhenTheirIconArrives) {
    Game_DiaoYu* game = startFishing();
    ASSERT_NE(game, nullptr);
    quietLake(game);
    // The four changes add up to zero, so the clock does not run out during the loop.
    const struct {
        const char* image;
        int seconds;  // on the clock
        const char* sound;
        const char* text;  // the fly-in's picture
    } cases[] = {{"diaoyu_jellyfish.png", -5, "Game_Reduce_Time", "mini_ui_sub_5s.png"},
                 {"diaoyu_puffer.png", -10, "Game_Reduce_Time", "mini_ui_sub_10s.png"},
                 {"diaoyu_fish_clock.png", 5, "Game_Increase_Time", "mini_ui_add_5s.png"},
                 {"diaoyu_bubble_time.png", 10, "Game_Increase_Time", "mini_ui_add_10s.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        engine::Sprite* fish = fishOnTheLine(game, c.image);
        ASSERT_NE(fish, nullptr);
        EXPECT_EQ(fish->getChildrenCount(), 1u) << "it sparkles or crackles as it swims";
        int sounds = effectsPlayed(c.sound);
        ASSERT_TRUE(driver->tap("@Image_BG"));
        ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() != nullptr; }, 3));
        ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() == nullptr; }, 8));
        EXPECT_EQ(effectsPlayed(c.sound), sounds + 1);
        EXPECT_EQ(game->getPointsInFlight(), 0) << "no points for these";
        bool hurt = c.seconds < 0;
        bool flash = false;
        // The flash is a form of its own among the game's children, so it is recognised by the
        // panel inside it.
        for (engine::Node* child : game->getChildren())
            if (auto* form = dynamic_cast<PZFormNode*>(child))
                flash |= form->findControlByName("@Panel_Attack") != nullptr;
        EXPECT_EQ(flash, hurt) << "a sting flashes red";
        engine::Sprite* icon = nullptr;
        // Looks at direct children alone. The fish hang in their panel and are not found here,
        // which leaves the flying clock.
        for (engine::Node* child : game->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) icon = sprite;
        ASSERT_NE(icon, nullptr) << "the clock flies to the top bar";
        ASSERT_EQ(icon->getChildrenCount(), 1u);
        EXPECT_TRUE(dynamic_cast<engine::Sprite*>(icon->getChildren()[0])
                        ->isFrameDisplayed(
                            engine::SpriteFrameCache::instance().getSpriteFrameByName(c.text)));
        // Read after the catch has landed but before the icon arrives, so the change is still to
        // come. For the jellyfish the clock must then fall by 1.4 + 5 = 6.4 seconds.
        float before = game->getLeftTime();
        driver->advance(1.4);
        EXPECT_NEAR(game->getLeftTime(), before - 1.4f + c.seconds, 0.1f);
        EXPECT_EQ(game->getScore(), 0);
    }
}

TEST_F(FishingTest, AStingWithLessTimeLeftEndsTheGameWhenItsIconArrives) {
    desktop::GameDriverOptions options;
    // With no video to offer, the end of the clock leads straight to the result and not to the
    // revive offer.
    options.host.video = desktop::HeadlessVideo::None;
    Game_DiaoYu* game = startFishing(options);
    ASSERT_NE(game, nullptr);
    quietLake(game);
    // updateLeftTime takes the seconds to subtract, not the new value. Passing what is left minus
    // 8 leaves exactly 8, less than the 10 the puffer takes.
    game->updateLeftTime(game->getLeftTime() - 8);
    ASSERT_NE(fishOnTheLine(game, "diaoyu_puffer.png"), nullptr);
    ASSERT_TRUE(driver->tap("@Image_BG"));
    ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() != nullptr; }, 3));
    ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() == nullptr; }, 8));
    EXPECT_GT(game->getLeftTime(), 0);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing) << "the icon is on its way";
    driver->advance(1.4);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Result);
    // The clock stops at zero and does not show the 2 or more seconds that the sting took beyond
    // it.
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), "0/00");
    EXPECT_NE(childOf<Game_Result>(game), nullptr);
}

TEST_F(FishingTest, WhatIsOnItsWayWhenTheClockRunsOutStillCounts) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::None;
    Game_DiaoYu* game = startFishing(options);
    ASSERT_NE(game, nullptr);
    quietLake(game);

    // Time won in the last second: the clock waits at 0:00 for it, then plays on.
    ASSERT_NE(fishOnTheLine(game, "diaoyu_fish_clock.png", 300), nullptr);
    ASSERT_TRUE(driver->tap("@Image_BG"));
    ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() != nullptr; }, 3));
    // Cut down after the bite, so the cast itself cannot run the clock out. One second is left for
    // the reeling.
    game->updateLeftTime(game->getLeftTime() - 1.0f);
    ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() == nullptr; }, 8));
    // This count of icons under way is what holds the end of the game back at zero.
    ASSERT_EQ(game->getTimeInFlight(), 1);
    driver->advance(1.0);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), "0/00") << "it waits for the clock";
    driver->advance(0.4);
    EXPECT_EQ(game->getTimeInFlight(), 0);
    EXPECT_NEAR(game->getLeftTime(), 5, 0.3) << "the five seconds won, less a moment";
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);

    // Points in the air when the time is up are on the score of the result.
    ASSERT_TRUE(
        advanceUntil([game] { return game->getLineState() == Game_DiaoYu::Line_Swing; }, 5));
    ASSERT_NE(fishOnTheLine(game, "diaoyu_fish_gold.png", 300), nullptr);
    ASSERT_TRUE(driver->tap("@Image_BG"));
    ASSERT_TRUE(advanceUntil([game] { return game->getPointsInFlight() > 0; }, 8));
    // Subtracting all that is left ends the game inside this call. The state and score below are
    // checked before another frame runs, so the stars had no time to land by themselves.
    game->updateLeftTime(game->getLeftTime());
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Result);
    EXPECT_EQ(game->getScore(), 5);
    driver->frames(2);
    Game_Result* result = childOf<Game_Result>(game);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(textOf(result->find("@AtlasLabel_Score")), "5");
}

TEST_F(FishingTest, TheClockShowsMinutesAndSecondsAndWarnsAtTheEnd) {
    Game_DiaoYu* game = startFishing();
    ASSERT_NE(game, nullptr);
    engine::Widget* clock = game->find("@AtlasLabel_Time");
    const struct {
        float left;
        const char* text;
        bool red;
    } cases[] = {{75.5f, "1/15", false}, {60.0f, "1/00", false}, {59.99f, "0/59", false},
                 {10.5f, "0/10", true},  {4.2f, "0/04", true},   {0.4f, "0/00", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The first case asks for more than is left, so the number passed is negative and adds
        // time. That lets one formula set the clock to any value in the table.
        game->updateLeftTime(game->getLeftTime() - c.left);
        EXPECT_EQ(textOf(clock), c.text);
        // Green below 200 stands for the red colour. The change lies somewhere between 59.99 and
        // 10.5 seconds, and these cases do not pin it down further.
        EXPECT_EQ(clock->getColor().g < 200, c.red);
    }
    // The last case left 0.4 seconds on the clock, so the half second below takes it to zero.
    int ticks = effectsPlayed("Game_DiaoYu_Tick");
    driver->advance(0.5);
    EXPECT_EQ(effectsPlayed("Game_DiaoYu_Tick"), ticks) << "no tick on the last step to 0";
}

TEST_F(FishingTest, PauseFreezesEverythingAndContinueLetsItAllGoOn) {
    Game_DiaoYu* game = startFishing();
    ASSERT_NE(game, nullptr);
    quietLake(game);
    // A catch landing (stars in the air), a time giver on its way, a fish swimming and
    // the line cast again.
    ASSERT_NE(fishOnTheLine(game, "diaoyu_fish_gold.png", 300), nullptr);
    ASSERT_TRUE(driver->tap("@Image_BG"));
    ASSERT_TRUE(advanceUntil([game] { return game->getPointsInFlight() > 0; }, 8));
    // Called directly with null as its last argument, so the icon flies but adds nothing to the
    // clock. The time expected at the end of the test has no extra five seconds for that reason.
    game->showSupplyAddTime({320, 500}, {100, 900}, 5, nullptr);
    engine::Sprite* swimmer = game->addFish(0, 200, true);
    driver->frames(3);
    // This needs the line to be swinging again, which it is once the first fish has landed.
    ASSERT_TRUE(driver->tap("@Image_BG"));
    driver->frames(5);
    ASSERT_EQ(game->getLineState(), Game_DiaoYu::Line_Cast);

    struct Snapshot {
        std::vector<engine::Vec2> places;
        float length, left;
        int fish, score;
    };
    // Collects the places of the fish, the effects, the decorations and the nodes the game has
    // paused. It is first taken with the dialog already open, so both snapshots list the same
    // nodes in the same order.
    auto snapshot = [&] {
        Snapshot s;
        for (engine::Node* node : game->getFishPanel()->getChildren())
            s.places.push_back(node->getPosition());
        for (engine::Node* node : game->find("@Panel_Effect")->getChildren())
            s.places.push_back(node->getPosition());
        for (engine::Node* node : game->find("@Panel_Decor")->getChildren())
            s.places.push_back(node->getPosition());
        for (engine::Node* node : game->getPausedNodes()) s.places.push_back(node->getPosition());
        s.length = game->getLineLength();
        s.left = game->getLeftTime();
        s.fish = static_cast<int>(game->getFish().size());
        s.score = game->getScore();
        return s;
    };
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    ASSERT_NE(childOf<Game_Pause>(game), nullptr);
    Snapshot paused = snapshot();
    driver->advance(5.0);
    Snapshot later = snapshot();
    EXPECT_EQ(later.places, paused.places) << "nothing moves under the pause dialog";
    EXPECT_FLOAT_EQ(later.length, paused.length);
    EXPECT_FLOAT_EQ(later.left, paused.left) << "the clock stands";
    EXPECT_EQ(later.fish, paused.fish) << "no new fish";
    EXPECT_EQ(later.score, paused.score);
    EXPECT_EQ(game->getPointsInFlight(), 5);

    ASSERT_TRUE(driver->tap("@Button_Continue"));
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    float x = swimmer->getPositionX();
    driver->advance(2.5);
    EXPECT_LT(swimmer->getPositionX(), x);
    EXPECT_EQ(game->getScore(), 5) << "the stars landed after all";
    // 2.5 seconds of play and the two frames of the tap on the continue button. The five seconds
    // under the dialog must not show up here.
    EXPECT_NEAR(game->getLeftTime(), paused.left - 2.5f - 2.0f / 60.0f, 0.05f);
    EXPECT_GT(game->getFish().size(), 0u);
}

TEST_F(FishingTest, TheReviveGivesThirtySecondsOnceAndThenTheResult) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::Complete;
    options.host.videoSeconds = 1.0;
    Game_DiaoYu* game = startFishing(options);
    ASSERT_NE(game, nullptr);
    // One second more than the 60 of level 1's row.
    driver->advance(61);
    Game_WatchVideo* offer = childOf<Game_WatchVideo>(game);
    ASSERT_NE(offer, nullptr) << "time is up and a video is ready";
    EXPECT_EQ(offer->getAddType(), SmallGameRevive_Time);
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), "0/00");
    ASSERT_TRUE(driver->tap("@Button_Video"));
    finishVideo();
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    EXPECT_TRUE(game->isRevived());
    EXPECT_NEAR(game->getLeftTime(), 30, 0.2) << "thirty seconds, not added to what was left";
    // The clock shows whole seconds rounded down, so the first frames after the revive already
    // turn 30 into 29.
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), "0/29");
    ASSERT_TRUE(driver->tap("@Image_BG")) << "and the line casts again";
    EXPECT_EQ(game->getLineState(), Game_DiaoYu::Line_Cast);
    // Longer than the thirty seconds given, so the clock runs out a second time.
    driver->advance(31);
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr) << "one revive a game";
    EXPECT_NE(childOf<Game_Result>(game), nullptr);
}

TEST_F(FishingTest, TheBestScoreIsKeptAndOnlyABetterScoreReplacesIt) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::None;
    // Seeded before the game starts, because the bag is shuffled as it opens. The same seed gives
    // the scripted player the same lake again.
    PZStdHelp::SeedRandom(4);
    Game_DiaoYu* game = startFishing(options);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStartMaxScore(), 0);
    Played first = play(game, aims);
    ASSERT_GT(first.score, 0);
    Game_Result* result = childOf<Game_Result>(game);
    ASSERT_NE(result, nullptr);
    // Gives the dialog two frames to fill in its labels before they are read.
    driver->frames(2);
    EXPECT_EQ(textOf(result->find("@AtlasLabel_MaxScore")), std::to_string(first.score));
    EXPECT_EQ(PZSQLiteData::getInstance()->get("smallgame_ms_diaoyu", 0), first.score);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(2);
    expectBackHome();

    // A poorer game leaves the best as it was.
    game = openGameDirectly<Game_DiaoYu>(SmallGame_DiaoYu);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStartMaxScore(), first.score);
    // A player who never casts is sure to score 0, a worse game whatever swims by.
    Played idle = play(game, [](Game_DiaoYu*) { return false; });
    EXPECT_EQ(idle.score, 0);
    result = childOf<Game_Result>(game);
    ASSERT_NE(result, nullptr);
    driver->frames(2);
    EXPECT_EQ(textOf(result->find("@AtlasLabel_Score")), "0");
    EXPECT_EQ(textOf(result->find("@AtlasLabel_MaxScore")), std::to_string(first.score));
    EXPECT_EQ(PZSQLiteData::getInstance()->get("smallgame_ms_diaoyu", 0), first.score);
}

// ---------------------------------------------------------------- scripted players

TEST_F(FishingTest, AGoodPlayerWinsPointsAndThePayoutArrivesAtTheHub) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::None;
    PZStdHelp::SeedRandom(3);
    Game_DiaoYu* game = startFishing(options);
    ASSERT_NE(game, nullptr);
    PZGameData* pet = PZGameData::getInstance();
    // Copied, since it is still needed after the way home has closed the game.
    const SmallGameConfig row = game->getConfig();

    Played played = play(game, aims);
    std::printf("good player, level 1: %d points (goal %d) in %d casts, %d catches, %.0f s\n",
                played.score, played.least, played.casts, played.catches, played.seconds);
    EXPECT_GE(played.score, row.LeastFraction + 15) << "well past the goal";
    EXPECT_TRUE(game->isGoalReached());
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Result);

    std::vector<SmallGameResult> results;
    // Set up before the tap on the home button, because that tap sends the result. The result is
    // copied, as the pointer is good for the length of the call alone.
    PZNotificationCenter::getInstance()->observe(
        this, Notify::MinigameResult, [&](SmallGameResult* r) { results.push_back(*r); });
    // Worked out while the game still exists, since its played seconds go into the costs.
    SmallGameResult expected = ComputeSmallGameResult(row, played.score, game->getPlayedSeconds());
    int gold = pet->getGold(), health = pet->getHealthyValue(), strength = pet->getStrengthValue();
    ASSERT_TRUE(driver->tap("@Button_Home"));
    // The observer writes to a local list, so it must be gone before the test returns.
    PZNotificationCenter::getInstance()->removeNotification(this);
    EXPECT_GE(pet->getGold(), gold + played.gold) << "the gold (and maybe more from the draw)";
    // Costs are taken from what the pet has and stop at zero: with 3 left and a cost of 5 it ends
    // at 0, not -2.
    EXPECT_EQ(pet->getHealthyValue(), std::max(0, health - expected.HealthCost));
    EXPECT_EQ(pet->getStrengthValue(), std::max(0, strength - expected.StrengthCost));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Gold, played.gold);
    EXPECT_GT(results[0].Gold, 20) << "a worthwhile purse";
    EXPECT_EQ(results[0].RewardGroup, row.RewardGroup);
    EXPECT_EQ(results[0].HealthCost, expected.HealthCost);
    EXPECT_EQ(results[0].StrengthCost, expected.StrengthCost);
    EXPECT_GT(results[0].StrengthCost, 0) << "about a minute of play tires the dog";
    driver->frames(2);
    expectBackHome();
    ItemTipDialog* rewards = onTop<ItemTipDialog>();
    ASSERT_NE(rewards, nullptr) << "the hub shows what was won";
    EXPECT_GE(rewards->getEntries().size(), 2u) << "the gold and the draw";
}

TEST_F(FishingTest, ANewPlayerTappingInARhythmStillReachesTheGoal) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::None;
    int reached = 0;
    const int tries = 6;
    for (int i = 0; i < tries; ++i) {
        // Seeds 1000 to 1005, so the six lakes differ from one another but are the same in the
        // next run.
        PZStdHelp::SeedRandom(1000 + i);
        Game_DiaoYu* game = startFishing(options);
        ASSERT_NE(game, nullptr);
        Played played = play(game, tapsBlindly(1.0f));
        std::printf("new player, try %d: %d points (goal %d) in %d casts\n", i + 1, played.score,
                    played.least, played.casts);
        reached += played.score >= played.least;
        // Shuts the whole app down, so the next try boots from the start and not from the result
        // dialog.
        driver.reset();
    }
    EXPECT_EQ(reached, tries) << "a fair try at level 1 reaches the goal";
}

TEST_F(FishingTest, APlayerWhoCatchesStingersLosesTimeAndEarnsNothing) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::None;
    PZStdHelp::SeedRandom(5);
    Game_DiaoYu* game = startFishing(options);
    ASSERT_NE(game, nullptr);
    PZGameData* pet = PZGameData::getInstance();
    Played played = play(game, aimsAtStingers);
    std::printf("stinger catcher: %d points in %.0f s, %d casts\n", played.score, played.seconds,
                played.casts);
    EXPECT_LT(played.score, played.least);
    // A single sting of five seconds already brings the minute down to about 55, so 57 tells a
    // stung game from one that ran its full time.
    EXPECT_LT(played.seconds, 57) << "the stings ate into the minute";
    EXPECT_GT(played.casts, 0);

    std::vector<SmallGameResult> results;
    PZNotificationCenter::getInstance()->observe(
        this, Notify::MinigameResult, [&](SmallGameResult* r) { results.push_back(*r); });
    int gold = pet->getGold(), strength = pet->getStrengthValue();
    ASSERT_TRUE(driver->tap("@Button_Home"));
    PZNotificationCenter::getInstance()->removeNotification(this);
    ASSERT_EQ(results.size(), 1u);
    // Below the goal there is no draw, and -1 stands for no reward group.
    EXPECT_EQ(results[0].RewardGroup, -1);
    EXPECT_EQ(results[0].Gold, 0);
    EXPECT_EQ(pet->getGold(), gold);
    EXPECT_LT(pet->getStrengthValue(), strength) << "playing still tires the dog";
    driver->frames(2);
    expectBackHome();
    EXPECT_EQ(onTop<ItemTipDialog>(), nullptr) << "nothing won, nothing shown";
}

// Every row of the difficulty table, played by a good player and a new one (a few
// games each, the lake's order drawn afresh): the goal stays in a good player's reach
// at every level and pays a worthwhile purse, a new player clears the first rows, and
// the goal rises out of a new player's reach higher up.
TEST_F(FishingTest, BalanceAcrossTheLevels) {
    const int games = 2;
    for (int level : {1, 5, 10, 18, 28}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Prepared once for a level and used by all its rounds. They stop at the end of the game
        // without going home, so no payout is collected in between.
        desktop::GameDriverOptions options = atLevel(level, std::to_string(level));
        Played good, fresh;
        // 1 << 20 is 1048576, far above a real score, so the first good game replaces it.
        int least = 0, goodLow = 1 << 20;
        for (int round = 0; round < 2 * games; ++round) {
            // The halved round number gives both players the same lakes. At level 5 rounds 0 and 1
            // use seed 500, rounds 2 and 3 use 501, and even rounds belong to the good player.
            PZStdHelp::SeedRandom(static_cast<unsigned>(100 * level + round / 2));
            Game_DiaoYu* game = startFishing(options);
            ASSERT_NE(game, nullptr);
            ASSERT_EQ(PZGameData::getInstance()->getLevel(), level);
            least = game->getDestScore();
            bool isGood = round % 2 == 0;
            Played p = isGood ? play(game, aims) : play(game, tapsBlindly(1.0f));
            Played& sum = isGood ? good : fresh;
            sum.score += p.score;
            sum.gold += p.gold;
            sum.seconds += p.seconds;
            if (isGood) goodLow = std::min(goodLow, p.score);
            driver.reset();
        }
        std::printf(
            "level %2d: goal %2d | good %5.1f points %5.1f gold (lowest %d) %3.0f s | "
            "new %5.1f points %5.1f gold\n",
            level, least, good.score / double(games), good.gold / double(games), goodLow,
            good.seconds / games, fresh.score / double(games), fresh.gold / double(games));
        // The poorest good game is held against the goal, not the average, so one lucky game
        // cannot hide a failed one.
        EXPECT_GE(goodLow, least) << "a good player clears every row's goal";
        // A division of whole numbers: 41 gold in two games gives 20 and passes, 39 gives 19 and
        // fails.
        EXPECT_GE(good.gold / games, 20) << "and earns a worthwhile purse";
        if (level == 1) {
            EXPECT_GE(fresh.score / games, least) << "a new player's fair try";
        }
        // Levels 5 and 10 are printed but not checked for the new player; the goal may be in or
        // out of reach there.
        if (level >= 18) {
            EXPECT_LT(fresh.score / games, least) << "the goal rises out of a new player's reach";
        }
    }
}

// ---------------------------------------------------------------- pictures

namespace {

struct Phone {
    const char* name;
    engine::Size size;
};
const Phone kPhones[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

}  // namespace

// The game at the smallest and the tallest phone, for looking at by eye: the start, a
// busy moment with a fish on the hook, the stars of a catch, a sting, the pause, the
// revive offer and the result. WOOF_SHOTS_DIR keeps them.
class FishingShots : public FishingTest, public ::testing::WithParamInterface<Phone> {
  protected:
    void SetUp() override {
        FishingTest::SetUp();
        // ShotsFolder also sets m_Keep, which decides in TearDown whether the pictures stay.
        m_Dir = ShotsFolder("woof_fishing_shots", m_Keep);
        ASSERT_FALSE(m_Dir.empty());
        // A folder for each phone, because both write pictures of the same names.
        m_Dir /= std::string("fishing_") + GetParam().name;
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override {
        FishingTest::TearDown();
        // m_Dir is the phone's own folder, so its parent is the one ShotsFolder gave.
        if (!m_Keep) std::filesystem::remove_all(m_Dir.parent_path());
    }
    Game_DiaoYu* start(desktop::HeadlessVideo video) {
        desktop::GameDriverOptions options;
        options.screen = GetParam().size;
        options.host.video = video;
        // The same lake in each run and on both phones, so the pictures can be compared.
        PZStdHelp::SeedRandom(11);
        return startFishing(options);
    }
    void shot(const std::string& name) {
        std::string path = (m_Dir / (name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }
    std::filesystem::path m_Dir;
    bool m_Keep = false;
};

TEST_P(FishingShots, EarlyMidGameAndTheResult) {
    Game_DiaoYu* game = start(desktop::HeadlessVideo::None);
    ASSERT_NE(game, nullptr);
    driver->advance(1.5);
    shot("1_early");

    // A few fish about, one on the hook on its way up.
    quietLake(game);
    const struct {
        const char* image;
        float x, y;
    } lake[] = {{"diaoyu_fish_clock.png", 530, 330},
                {"diaoyu_jellyfish.png", 110, 440},
                {"diaoyu_fish_purple.png", 470, 120},
                {"diaoyu_fish_blue.png", 170, 230},
                {"diaoyu_fish_gold.png", 600, 500}};
    for (const auto& f : lake) {
        // Fish right of the middle, 320, are made as if they came from the right and the others
        // from the left. They all face inwards.
        engine::Sprite* fish = game->addFish(kindOf(game, f.image), 0, f.x > 320);
        ASSERT_NE(fish, nullptr);
        fish->stopAllActions();
        fish->setPosition(game->getFishPanel()->convertToNodeSpace(engine::Vec2(f.x, f.y)));
    }
    // A line close to straight down keeps the scene alike from phone to phone and the cast clear
    // of the fish placed at the sides.
    ASSERT_TRUE(advanceUntil([game] { return std::fabs(game->getLineRotation()) < 3; }, 6));
    ASSERT_NE(fishOnTheLine(game, "diaoyu_fish_orange.png", 380), nullptr);
    ASSERT_TRUE(driver->tap("@Image_BG"));
    ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() != nullptr; }, 3));
    driver->advance(0.25);
    shot("2_hooked");
    ASSERT_TRUE(advanceUntil([game] { return game->getPointsInFlight() > 0; }, 8));
    // Stars need more than a second to arrive, so 0.45 seconds after landing they are caught in
    // the air.
    driver->advance(0.45);
    shot("3_landed");

    // A sting: the red flash, the clock flying, the dog's long face.
    ASSERT_TRUE(
        advanceUntil([game] { return game->getLineState() == Game_DiaoYu::Line_Swing; }, 8));
    ASSERT_NE(fishOnTheLine(game, "diaoyu_puffer.png", 330), nullptr);
    ASSERT_TRUE(driver->tap("@Image_BG"));
    ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() != nullptr; }, 3));
    ASSERT_TRUE(advanceUntil([game] { return game->getHookedFish() == nullptr; }, 8));
    driver->advance(0.45);
    shot("4_stung");

    // Play on with aim to the end of the minute, pausing once on the way.
    driver->advance(1.5);
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->advance(0.5);
    shot("5_pause");
    ASSERT_TRUE(driver->tap("@Button_Continue"));
    play(game, aims);
    ASSERT_NE(childOf<Game_Result>(game), nullptr);
    driver->advance(2.0);
    // The numbers follow the course of a game. Pictures 0 and 6 come from the revive test, which
    // needs a video to be ready, so they sort into place beside these.
    shot("7_result");
}

TEST_P(FishingShots, TheReviveOffer) {
    Game_DiaoYu* game = start(desktop::HeadlessVideo::Complete);
    ASSERT_NE(game, nullptr);
    // Leaves 3.5 seconds. After 2.0 more the first picture shows 1.5 left with the clock already
    // red, and the 1.6 after that carries it past zero.
    game->updateLeftTime(game->getLeftTime() - 3.5f);
    driver->advance(2.0);
    shot("0_last_seconds");
    driver->advance(1.6);
    ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
    driver->advance(1.5);
    shot("6_revive");
}

// The names become part of the test names and must differ. Heights of 960 and 2400 give Small and
// Tall; a third phone would repeat one of them and need a name of its own.
INSTANTIATE_TEST_SUITE_P(Phones, FishingShots, ::testing::ValuesIn(kPhones), [](const auto& info) {
    return std::string(info.param.size.height > 1000 ? "Tall" : "Small");
});
