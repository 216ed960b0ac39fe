// Pictures of the space flight game at the smallest and the tallest phone, for looking
// at by eye: the start, a busy moment mid-game, a hit, a missile's warning, the pause,
// the revive offer and the result. Each capture must be written; the folder is
// WOOF_SHOTS_DIR when set (kept), else a temporary one.
#include <filesystem>
#include <string>

#include "tests/game/taikong_test_support.h"

namespace {

struct Phone {
    const char* name;
    engine::Size size;
};
const Phone kPhones[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class TaiKongShots : public TaiKongTest, public ::testing::WithParamInterface<Phone> {
  protected:
    void SetUp() override {
        TaiKongTest::SetUp();
        m_dir = ShotsFolder("woof_taikong_shots", m_keep);
        ASSERT_FALSE(m_dir.empty());
        m_dir /= GetParam().name;
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        TaiKongTest::TearDown();
        if (!m_keep) std::filesystem::remove_all(m_dir.parent_path());
    }
    Game_TaiKong* start(unsigned int seed,
                        desktop::HeadlessVideo video = desktop::HeadlessVideo::None) {
        return startGame(seed, video, GetParam().size);
    }
    void shot(const std::string& name) {
        std::string path = (m_dir / ("taikong_" + name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

}  // namespace

TEST_P(TaiKongShots, StartAndMidGame) {
    Game_TaiKong* game = start(2);
    ASSERT_NE(game, nullptr);
    Pilot pilot(*driver, Pilot::Ace);
    pilot.fly(game, 3.0);
    shot("early");
    pilot.fly(game, 50.0);
    ASSERT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    // The moment a bone lands: the kill's burst and its gem, the number of a pickup.
    for (int i = 0; i < 600 && game->getGems().empty(); ++i) pilot.fly(game, 1.0 / 60.0);
    shot("mid");
    // A gem picked up: its number rises from where it was.
    int score = game->getScore();
    for (int i = 0; i < 600 && game->getScore() == score; ++i) pilot.fly(game, 1.0 / 60.0);
    pilot.fly(game, 0.15);
    shot("gem_number");
}

TEST_P(TaiKongShots, HitWarningAndPause) {
    Game_TaiKong* game = start(3);
    ASSERT_NE(game, nullptr);
    game->holdWaves(true);
    game->clearField();
    engine::Vec2 ship = game->getShip()->getPosition();
    game->spawnObject(Game_TaiKong::kMeteorite, ship.x + 40, ship.y);
    game->spawnObject(Game_TaiKong::kSatellite, 420, ship.y + 220);
    game->spawnObject(Game_TaiKong::kMeteorite, 520, ship.y - 240);
    game->dropGem(5, {300, ship.y - 120});
    driver->advance(0.35);  // the flash at its reddest, the heart on its way
    shot("hit");
    driver->advance(2.0);
    game->clearField();
    // A missile's wave: the sign at its height, the missile turned toward the ship.
    const Game_TaiKong::RandGroupStu* set = game->getWaveSet();
    ASSERT_NE(set, nullptr);
    for (size_t i = 0; i < set->Groups.size(); ++i) {
        bool missile = false;
        for (const auto& flight : set->Groups[i].Paths)
            missile = missile || flight.TypeID == Game_TaiKong::kMissile;
        if (!missile) continue;
        game->setWaveIndex(static_cast<int>(i));
        game->delayToCreateNode(0);
        break;
    }
    driver->advance(0.6);
    shot("warning");
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->advance(0.5);
    shot("pause");
}

TEST_P(TaiKongShots, ReviveAndResult) {
    Game_TaiKong* game = start(4, desktop::HeadlessVideo::Complete);
    ASSERT_NE(game, nullptr);
    Pilot pilot(*driver, Pilot::Ace);
    pilot.fly(game, 20.0);
    pilot.setStyle(Pilot::Careless);
    pilot.fly(game, 120.0);
    ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
    driver->advance(1.6);
    shot("revive");
    ASSERT_TRUE(driver->tap("@Button_Skip"));
    driver->advance(0.3);
    ASSERT_NE(childOf<Game_Result>(game), nullptr);
    shot("result_popping");
    driver->advance(1.5);
    shot("result");
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(3);
    driver->advance(1.0);
    shot("payout_at_hub");
}

INSTANTIATE_TEST_SUITE_P(Phones, TaiKongShots, ::testing::ValuesIn(kPhones), [](const auto& info) {
    return std::string(info.param.size.height > 1000 ? "Tall" : "Small");
});
