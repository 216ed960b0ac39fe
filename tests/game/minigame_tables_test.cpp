// The minigames' tables and sums: the difficulty row for the pet's level, what a
// finished game costs and earns, and the sound table the area plays by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZStdHelp.h"
#include "game/minigames/Game_Config.h"
#include "game/minigames/SmallGameCatalog.h"
#include "game/minigames/SmallGameConfig.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Checks the data rules behind the minigames without running a game: the facts kept for a game
// type, the choice and reading of difficulty rows, the sum for a finished game, the sound lookup
// and the random draw. Tests that need files use this fixture, which points the engine's search
// paths at a scratch folder, so that a relative table name leads to what the test wrote there. The
// others call the functions directly. Search paths, Game_Config, the audio backend and the
// catalog's factories are shared by the whole process, so a change to them must not reach the next
// test.
class MinigameTables : public ::testing::Test {
  protected:
    // The current search paths are copied before they are replaced, since TearDown has no other
    // source to restore them from. With the scratch folder as the single search path, a table the
    // test did not write counts as missing even if the game ships one of that name.
    void SetUp() override {
        m_saved = engine::FileUtils::instance().searchPaths();
        m_dir = m_scratch.path();
        engine::FileUtils::instance().setSearchPaths({m_dir.string() + "/"});
    }
    // Releasing Game_Config here also covers a test that stopped at a failed ASSERT before its own
    // release. For tests that never created one, the call does nothing.
    void TearDown() override {
        Game_Config::Release();
        engine::FileUtils::instance().setSearchPaths(m_saved);
        fs::remove_all(m_dir);
    }
    // An ofstream does not create folders, so the parents are made first. The stream is a
    // temporary that closes at the end of the statement, so the text is complete before the caller
    // reads it. Writing the same name again replaces the old text.
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((m_dir / relative).parent_path());
        std::ofstream(m_dir / relative) << text;
    }

    ScratchFolder m_scratch{"minigame_tables"};
    fs::path m_dir;
    std::vector<std::string> m_saved;
};

// Builds a row for the choice by level. The other columns keep the struct's defaults, because the
// choice is recognised by LeastFraction alone.
SmallGameConfig row(int minLevel, int maxLevel, int least = 0) {
    SmallGameConfig config;
    config.MinLevel = minLevel;
    config.MaxLevel = maxLevel;
    config.LeastFraction = least;
    return config;
}

}  // namespace

// The best score is stored under these keys, so they are compared as whole literals. The DaYaZi
// key says "maxscore" where the others say "ms"; making them alike would leave scores saved under
// the old key unread.
TEST(MinigameTypes, NamesKeysAndReviveKindsFollowTheType) {
    const struct {
        int type;
        const char* name;
        const char* key;
        int revive;
    } cases[] = {
        {SmallGame_Select, "", "", SmallGameRevive_None},
        {SmallGame_DaYaZi, "DaYaZi", "smallgame_maxscore_dayazi", SmallGameRevive_Hearts},
        {SmallGame_DiaoYu, "DiaoYu", "smallgame_ms_diaoyu", SmallGameRevive_Time},
        {SmallGame_JieShuiGuo, "JieShuiGuo", "smallgame_ms_jieshuiguo", SmallGameRevive_Time},
        {SmallGame_QianShuiTing, "QianShuiTing", "smallgame_ms_qianshuiting", SmallGameRevive_Time},
        {SmallGame_TaiKong, "TaiKong", "smallgame_ms_taikong", SmallGameRevive_Hearts},
        {SmallGame_Random, "", "", SmallGameRevive_None},
        {-3, "", "", SmallGameRevive_None},
        {99, "", "", SmallGameRevive_None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Any number gets an entry, even -3 and 99. Their strings are empty and not null, which
        // EXPECT_STREQ tells apart, so a caller can use the strings without a null check.
        const SmallGameInfo& info = SmallGameInfoOf(c.type);
        EXPECT_STREQ(info.Name, c.name);
        EXPECT_STREQ(info.MaxScoreKey, c.key);
        EXPECT_EQ(info.ReviveKind, c.revive);
    }
    EXPECT_EQ(SmallGameTablePath(SmallGame_DiaoYu, "Config"),
              "SmallGame/DiaoYu/Conf_DiaoYu_Config.json");
    EXPECT_EQ(SmallGameTablePath(SmallGame_TaiKong, "Sound"),
              "SmallGame/TaiKong/Conf_TaiKong_Sound.json");
    // A type without a name gives no path at all, and not one with holes in it such as
    // "SmallGame//Conf__Config.json".
    EXPECT_EQ(SmallGameTablePath(SmallGame_Random, "Config"), "");
}

// The ranges 3-5, 6-8 and 12-20 leave levels 9 to 11 uncovered, so that both fallbacks are met:
// the first row below the table, the last row for whatever else matches nothing.
TEST(MinigameRows, TheRowIsChosenByThePetsLevel) {
    std::vector<SmallGameConfig> rows = {row(3, 5, 10), row(6, 8, 20), row(12, 20, 30)};
    const struct {
        int level;
        int least;  // identifies the row
    } cases[] = {
        {0, 10},   // below the first row: the first row
        {2, 10},   //
        {3, 10},   // the lower edge
        {5, 10},   // a row's MaxLevel belongs to it
        {6, 20},   //
        {9, 30},   // in a gap between rows: the last row
        {20, 30},  //
        {99, 30},  // above every row: the last row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ChooseSmallGameConfig(rows, c.level).LeastFraction, c.least);
    }
    // An empty table gives a row of zeros instead of an error, so a caller gets a usable value but
    // cannot tell from it that the table was missing.
    SmallGameConfig none = ChooseSmallGameConfig({}, 4);
    EXPECT_EQ(none.LeastFraction, 0);
    EXPECT_EQ(none.Countdown, 0);
    EXPECT_EQ(none.IntegralRatio, 0.0f);
}

TEST_F(MinigameTables, ADifficultyFileIsReadInFileOrderWithMissingColumnsAsZero) {
    write("SmallGame/DiaoYu/Conf_DiaoYu_Config.json", R"([
        {"MinLevel": 1, "MaxLevel": 4, "Countdown": 60, "LeastFraction": 10, "RewardGroup": 3,
         "IntegralRatio": 1.5, "Health": 2, "SP": 3},
        {"MinLevel": 5, "MaxLevel": 99, "Countdown": 45},
        "not a row"
    ])");
    std::vector<SmallGameConfig> rows =
        ReadSmallGameConfigFile(SmallGameTablePath(SmallGame_DiaoYu, "Config"));
    // The string element still takes a place in the result; leaving it out would give 2 rows. A
    // bad element therefore spoils its own row and not its neighbours.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Countdown, 60);
    EXPECT_EQ(rows[0].RewardGroup, 3);
    EXPECT_FLOAT_EQ(rows[0].IntegralRatio, 1.5f);
    EXPECT_EQ(rows[0].SP, 3);
    EXPECT_EQ(rows[1].MinLevel, 5);
    EXPECT_EQ(rows[1].Countdown, 45);
    EXPECT_EQ(rows[1].Health, 0) << "a missing column reads as 0";
    EXPECT_EQ(rows[2].MaxLevel, 0) << "a row that is not an object reads as all zero";

    // Four ways to spoil the whole file: empty, no JSON, an object where the array should be, and
    // an array cut short. None of them yields partial rows. Each pass overwrites the file of the
    // pass before.
    for (const char* broken : {"", "{not json", "{\"MinLevel\": 1}", "[1, 2"}) {
        write("SmallGame/TaiKong/Conf_TaiKong_Config.json", broken);
        EXPECT_TRUE(
            ReadSmallGameConfigFile(SmallGameTablePath(SmallGame_TaiKong, "Config")).empty())
            << broken;
    }
    EXPECT_TRUE(ReadSmallGameConfigFile("SmallGame/Nothing/Conf_Nothing_Config.json").empty());
}

// Costs are the rates per minute times seconds / 60, truncated once at the end. With SP 5 and 59 s
// that is 4.91, so 4; counting whole minutes first would give 0.
TEST(MinigameResult, CostsAndEarningsOfAFinishedGame) {
    SmallGameConfig config;
    config.LeastFraction = 10;
    config.RewardGroup = 4;
    config.IntegralRatio = 1.5f;
    config.Health = 3;
    config.SP = 5;
    const struct {
        int score;
        int64_t seconds;
        SmallGameResult expected;
    } cases[] = {
        // 90 s is 1.5 minutes: 4.5 health and 7.5 strength, truncated.
        {13, 90, {4, 7, 4, 4}},   // 3 points above at 1.5 gold each: 4.5 -> 4
        {10, 90, {4, 7, 4, 0}},   // exactly the least fraction: the group, no gold
        {9, 90, {4, 7, -1, 0}},   // below it: nothing earned
        {12, 59, {2, 4, 4, 3}},   // 59 s: 2.95 health, 4.91 strength
        {12, 0, {0, 0, 4, 3}},    //
        {12, -30, {0, 0, 4, 3}},  // a clock set back costs nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " in " + std::to_string(c.seconds) + " s");
        SmallGameResult r = ComputeSmallGameResult(config, c.score, c.seconds);
        EXPECT_EQ(r.HealthCost, c.expected.HealthCost);
        EXPECT_EQ(r.StrengthCost, c.expected.StrengthCost);
        // Nothing earned is marked by -1, because 0 is a group number too: the row of zeros
        // further down hands it out.
        EXPECT_EQ(r.RewardGroup, c.expected.RewardGroup);
        EXPECT_EQ(r.Gold, c.expected.Gold);
    }

    config.Health = 1;
    EXPECT_EQ(ComputeSmallGameResult(config, 0, 59).HealthCost, 0)
        << "leaving within the first minute costs no health at 1 a minute";

    // Huge numbers saturate instead of wrapping.
    config.IntegralRatio = 1e6f;
    // The score less this bar is 4294967295, too much for 32 bits even before the ratio of a
    // million is applied. The health cost is 2147483647 a minute for over 16666 minutes. Both sums
    // need a wider type and a clamp before they are stored as 32-bit values.
    config.LeastFraction = std::numeric_limits<int32_t>::min();
    config.Health = std::numeric_limits<int32_t>::max();
    SmallGameResult big =
        ComputeSmallGameResult(config, std::numeric_limits<int32_t>::max(), 1000000);
    EXPECT_EQ(big.Gold, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(big.HealthCost, std::numeric_limits<int32_t>::max());

    SmallGameConfig zero;  // the row of a game without a table
    SmallGameResult none = ComputeSmallGameResult(zero, 0, 600);
    EXPECT_EQ(none.RewardGroup, 0) << "any score earns group 0, which grants nothing";
    EXPECT_EQ(none.Gold, 0);
    EXPECT_EQ(none.HealthCost, 0);
}

TEST_F(MinigameTables, SoundsPlayByNameTheCommonTableFirst) {
    // The rows clash on purpose: Base_Button stands twice in this table, Game_Shared in both
    // tables, and Game_Shot in the game's table alone.
    write(Game_Config::kCommonSoundFile, R"([
        {"SoundName": "Base_Button", "MusicFile": "Base_Button", "AndroidFile": "Sound/", "IsMusic": 0},
        {"SoundName": "Game_Hall", "MusicFile": "Game_Hall", "AndroidFile": "Sound/", "IsMusic": 1},
        {"SoundName": "Game_Shared", "MusicFile": "Common_Version", "AndroidFile": "Sound/", "IsMusic": 0},
        {"SoundName": "Base_Button", "MusicFile": "Base_Button2", "AndroidFile": "Sound/", "IsMusic": 0}
    ])");
    write("SmallGame/DaYaZi/Conf_DaYaZi_Sound.json", R"([
        {"SoundName": "Game_Shot", "MusicFile": "Game_Shot", "AndroidFile": "Sound/", "IsMusic": 0},
        {"SoundName": "Game_Shared", "MusicFile": "Game_Version", "AndroidFile": "Sound/", "IsMusic": 0}
    ])");
    auto silent = std::make_unique<engine::SilentAudioBackend>();
    // The pointer is taken before the move, because afterwards the audio engine owns the backend.
    // It may be used only while the engine keeps that backend.
    engine::SilentAudioBackend* audio = silent.get();
    engine::AudioEngine::instance().setBackend(std::move(silent));
    PZAudioHelp::ResetForTests();

    // Instance() only looks, while getInstance() creates the object on demand. Asked in the other
    // order, the null would never be seen.
    EXPECT_EQ(Game_Config::Instance(), nullptr) << "no table outside the minigame area";
    Game_Config* config = Game_Config::getInstance();
    config->initGameSoundMap(SmallGameTablePath(SmallGame_DaYaZi, "Sound"));
    // The file name is put together from the row's columns: "Sound/" from AndroidFile,
    // "Base_Button2" from MusicFile, then ".ogg".
    EXPECT_EQ(config->getSoundFile("Base_Button"), "Sound/Base_Button2.ogg")
        << "a later row of a name wins";
    EXPECT_EQ(config->getSoundFile("Game_Shared"), "Sound/Common_Version.ogg")
        << "the common table wins over the game's";
    EXPECT_EQ(config->getSoundFile("Game_Shot"), "Sound/Game_Shot.ogg");
    EXPECT_EQ(config->getSoundFile("Game_Nothing"), "");

    config->PlaySmallGameSound("Game_Hall");
    EXPECT_EQ(audio->musicPath().find("Sound/Game_Hall.ogg") != std::string::npos, true);
    EXPECT_TRUE(audio->musicLooping()) << "a music row loops as the background track";
    // Effects are counted against this earlier number, so the checks hold whatever was played
    // before.
    size_t effects = audio->count("playEffect");
    EXPECT_NE(config->PlaySmallGameSound("Game_Shot"), PZAudioHelp::kNoEffect);
    EXPECT_EQ(audio->count("playEffect"), effects + 1);
    EXPECT_EQ(config->PlaySmallGameSound("Game_Nothing"), PZAudioHelp::kNoEffect);
    EXPECT_EQ(audio->count("playEffect"), effects + 1) << "an unknown name plays nothing";

    // The next game's table replaces the last one's; the common table stays.
    write("SmallGame/TaiKong/Conf_TaiKong_Sound.json", "{broken");
    // A broken table still empties the game's map. Were the old rows kept, the sounds of DaYaZi
    // would go on answering in TaiKong.
    config->initGameSoundMap(SmallGameTablePath(SmallGame_TaiKong, "Sound"));
    EXPECT_TRUE(config->getGameMap().empty());
    EXPECT_EQ(config->getSoundFile("Game_Shot"), "");
    EXPECT_EQ(config->getSoundFile("Base_Button"), "Sound/Base_Button2.ogg");

    Game_Config::Release();
    EXPECT_EQ(Game_Config::Instance(), nullptr);
    Game_Config::Release();  // a second release is harmless
    engine::AudioEngine::instance().end();
}

TEST(MinigameCatalog, ARandomGameIsOneOfTheFourAndNeverTheMissingOne) {
    // The fixed seed makes the 400 draws the same in each run. An even draw gives about 100 a
    // game, so the bound of 60 leaves a wide margin.
    PZStdHelp::SeedRandom(7);
    std::map<int, int> drawn;
    for (int i = 0; i < 400; ++i) ++drawn[SmallGameCatalog::DrawRandomGame()];
    // The size has to be checked before the loop, because drawn[type] adds a zero entry for a type
    // that was never drawn.
    EXPECT_EQ(drawn.size(), 4u);
    for (int type : {SmallGame_DaYaZi, SmallGame_DiaoYu, SmallGame_JieShuiGuo, SmallGame_TaiKong})
        EXPECT_GT(drawn[type], 60) << type;
    EXPECT_EQ(drawn.count(SmallGame_QianShuiTing), 0u);

    EXPECT_TRUE(SmallGameCatalog::HasGame(SmallGame_Select));
    EXPECT_TRUE(SmallGameCatalog::HasGame(SmallGame_Random));
    EXPECT_FALSE(SmallGameCatalog::HasGame(SmallGame_QianShuiTing));
    EXPECT_FALSE(SmallGameCatalog::HasGame(42));
    EXPECT_EQ(SmallGameCatalog::Create(SmallGame_QianShuiTing), nullptr);
    // HasGame tells whether a factory is registered, not whether it works. The cast gives the
    // lambda the return type engine::Node*; a bare nullptr would make it std::nullptr_t.
    SmallGameCatalog::SetFactory(SmallGame_QianShuiTing,
                                 [] { return static_cast<engine::Node*>(nullptr); });
    EXPECT_TRUE(SmallGameCatalog::HasGame(SmallGame_QianShuiTing));
    EXPECT_EQ(SmallGameCatalog::Create(SmallGame_QianShuiTing), nullptr)
        << "a game whose creation fails gives nothing";
    // The factories outlive the test, so without this reset later tests in the same process would
    // find QianShuiTing present.
    SmallGameCatalog::ResetFactories();
    EXPECT_FALSE(SmallGameCatalog::HasGame(SmallGame_QianShuiTing));
}
