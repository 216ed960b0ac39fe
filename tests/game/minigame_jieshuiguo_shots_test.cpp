// Pictures of the fruit-catching game at the smallest and the tallest phone, for
// looking at by eye: the start with its hint, a catch in full swing, a bomb going off,
// the pause, the revive offer and the result. Each capture must be written; the
// folder is WOOF_SHOTS_DIR when set (kept), else a temporary one.
#include <filesystem>
#include <string>

#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_WatchVideo.h"
#include "tests/game/minigame_jieshuiguo_support.h"

namespace {

struct Screen {
    const char* name;
    engine::Size size;
};
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class FruitCatchShots : public FruitCatchTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        FruitCatchTest::SetUp();
        m_dir = ShotsFolder("woof_fruit_shots", m_keep);
        ASSERT_FALSE(m_dir.empty());
        m_dir /= GetParam().name;
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        FruitCatchTest::TearDown();
        if (!m_keep) std::filesystem::remove_all(m_dir.parent_path());
    }
    Game_JieShuiGuo* start(desktop::HeadlessVideo video = desktop::HeadlessVideo::None) {
        desktop::GameDriverOptions options;
        options.screen = GetParam().size;
        options.host.video = video;
        options.host.videoSeconds = 1.0;
        if (!startHub(options)) return nullptr;
        PZStdHelp::SeedRandom(3);
        return openGameDirectly<Game_JieShuiGuo>(SmallGame_JieShuiGuo);
    }
    void shot(const std::string& name) {
        std::string path = (m_dir / ("jieshuiguo_" + name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

}  // namespace

TEST_P(FruitCatchShots, StartCatchBombAndPause) {
    Game_JieShuiGuo* game = start();
    ASSERT_NE(game, nullptr);
    driver->advance(1.5);
    shot("start");

    // A good player for twenty seconds, then a catch at its height.
    FruitPlayer player(*driver, game, StrongFruitPlayer());
    for (int i = 0; i < 60 * 20; ++i) player.step();
    player.lift();
    dropOverBasket(game, kindOf(game, false, 5), 10);
    driver->frames(8);
    shot("catch");

    dropOverBasket(game, kindOf(game, true, 10), 10);
    driver->frames(12);
    shot("bomb");
    driver->advance(0.6);
    shot("dizzy");

    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->advance(0.5);
    shot("pause");
}

TEST_P(FruitCatchShots, ReviveAndResult) {
    Game_JieShuiGuo* game = start(desktop::HeadlessVideo::Complete);
    ASSERT_NE(game, nullptr);
    FruitPlayer player(*driver, game, StrongFruitPlayer());
    player.playUntilOver(game->getConfig().Countdown + 5.0);
    driver->advance(0.6);
    ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
    shot("revive");
    ASSERT_TRUE(driver->tap("@Button_Video"));
    finishVideo();
    shot("revived");
    player.playUntilOver(35.0);
    driver->advance(2.0);
    ASSERT_NE(childOf<Game_Result>(game), nullptr);
    shot("result");
}

INSTANTIATE_TEST_SUITE_P(Phones, FruitCatchShots, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             return std::string(info.param.size.height > 1000 ? "Tall" : "Small");
                         });
