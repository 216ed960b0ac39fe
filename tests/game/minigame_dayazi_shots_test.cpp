// Pictures of the duck pond at the smallest and the tallest phone, for looking at by
// eye: the opening line, a busy field mid-game with a hit popping, the corks loading,
// a heart lost, the pause and the result after a scripted session played to its end.
// Each capture must be written; the folder is WOOF_SHOTS_DIR when set (kept), else a
// temporary one.
#include <filesystem>
#include <string>

#include "game/minigames/Game_Result.h"
#include "tests/game/minigame_dayazi_support.h"

namespace {

struct Screen {
    const char* name;
    engine::Size size;
};
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class DuckPondShots : public DuckPondTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        DuckPondTest::SetUp();
        m_dir = ShotsFolder("woof_dayazi_shots", m_keep);
        ASSERT_FALSE(m_dir.empty());
        m_dir /= GetParam().name;
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        DuckPondTest::TearDown();
        if (!m_keep) std::filesystem::remove_all(m_dir.parent_path());
    }
    Game_DaYaZi* start() {
        desktop::GameDriverOptions options;
        options.screen = GetParam().size;
        options.host.video = desktop::HeadlessVideo::None;  // the game over goes to the result
        if (!startHub(options)) return nullptr;
        PZStdHelp::SeedRandom(5);
        return openDuckPond();
    }
    void shot(const std::string& name) {
        std::string path = (m_dir / ("dayazi_" + name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

}  // namespace

TEST_P(DuckPondShots, EarlyMidGameAndTheResult) {
    Game_DaYaZi* game = start();
    ASSERT_NE(game, nullptr);
    driver->advance(2.0);
    shot("early");

    // Mid-game: the strong player for a while, then one more hit caught as it pops.
    play(kStrongPlayer, 45.0);
    game = duckPond();
    ASSERT_NE(game, nullptr);
    // A scoring target well inside the field, so its burst shows whole.
    auto inside = [game]() -> engine::Sprite* {
        for (engine::Sprite* candidate : game->getTargets()) {
            engine::Vec2 at = game->aimPointOf(candidate);
            if (game->itemOf(candidate->getTag()).Score != 0 && at.x > 140 && at.x < 500)
                return candidate;
        }
        return nullptr;
    };
    ASSERT_TRUE(advanceUntil([&] { return game->getTargets().size() >= 3 && inside(); }, 30.0));
    engine::Sprite* target = inside();
    if (!game->canShoot()) advanceUntil([game] { return game->canShoot(); }, 4.0);
    driver->tapAt(game->aimPointOf(target));
    driver->advance(0.15);
    shot("mid_hit");

    // Out of corks: the gun loads by itself.
    while (game->canShoot() && game->getBullets() > 0) {
        driver->tapAt({320, 400});
        driver->frames(2);
    }
    driver->advance(1.2);
    shot("loading");

    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->advance(0.5);
    shot("pause");
    ASSERT_TRUE(driver->tap("@Button_Continue"));
    driver->frames(2);

    // Played to its end: the weak player lets the ducks go until the hearts are gone.
    Session end = play(kWeakPlayer, 300.0);
    ASSERT_TRUE(end.over);
    ASSERT_NE(childOf<Game_Result>(duckPond()), nullptr);
    driver->advance(1.8);
    shot("result");
}

TEST_P(DuckPondShots, AHeartLost) {
    Game_DaYaZi* game = start();
    ASSERT_NE(game, nullptr);
    // The first duck is let go: it flies off and a heart breaks.
    ASSERT_TRUE(advanceUntil(
        [game] {
            return game->getHearts() < Game_DaYaZi::kMaxHearts || game->getChildrenCount() > 1;
        },
        30.0));
    driver->advance(0.45);
    shot("heart_lost");
}

INSTANTIATE_TEST_SUITE_P(Phones, DuckPondShots, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             return std::string(info.param.size.height > 1000 ? "Tall" : "Small");
                         });
