// Pictures of the minigame area at the smallest and the tallest phone, for looking at
// by eye: the hall with its dog, the loading screen, the coming-soon notice, and the
// pause, revive and result dialogs over the tests' own game. Each capture must be
// written; the folder is WOOF_SHOTS_DIR when set (kept), else a temporary one.
#include <filesystem>
#include <string>

#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_WatchVideo.h"
#include "tests/game/minigame_test_support.h"

namespace {

struct Screen {
    const char* name;
    engine::Size size;
};
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class MinigameShots : public MinigameTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        MinigameTest::SetUp();
        m_dir = ShotsFolder("woof_minigame_shots", m_keep);
        ASSERT_FALSE(m_dir.empty());
        m_dir /= GetParam().name;
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        MinigameTest::TearDown();
        if (!m_keep) std::filesystem::remove_all(m_dir.parent_path());
    }
    bool start(desktop::HeadlessVideo video = desktop::HeadlessVideo::None) {
        desktop::GameDriverOptions options;
        options.screen = GetParam().size;
        options.host.video = video;
        return startHub(options) != nullptr;
    }
    void shot(const std::string& name) {
        std::string path = (m_dir / (name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }
    // A game in full swing: bubbles on their way up, a few points scored.
    Game_TestBubbles* busyGame(int type) {
        Game_TestBubbles* game = openGameDirectly(type);
        if (!game) return nullptr;
        for (float x : {120.0f, 300.0f, 470.0f}) {
            game->spawnBubble(
                x, x > 400 ? Game_TestBubbles::Kind_Golden : Game_TestBubbles::Kind_Plain);
            driver->advance(0.9);
        }
        game->updateScore(12);
        return game;
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

}  // namespace

TEST_P(MinigameShots, HallAndLoading) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(driver->tap("@Button_Right"));
    driver->advance(0.5);  // the page slides there
    ASSERT_TRUE(driver->tap("@Image_SmallGame"));
    driver->advance(0.5);
    ASSERT_NE(screen<Game_Loading>(), nullptr);
    shot("loading");
    finishLoading();
    ASSERT_NE(screen<Game_SelectGame>(), nullptr);
    driver->advance(1.5);
    shot("hall_dog_peeking");
    driver->advance(5.0);
    shot("hall");
    ASSERT_TRUE(driver->tap("@Button_QianShuiTing"));
    driver->advance(0.4);
    shot("hall_coming_soon");
}

TEST_P(MinigameShots, GameAndPause) {
    ASSERT_TRUE(start());
    Game_TestBubbles* game = busyGame(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    game->updateHeart(-2);
    game->showAttackLayout();
    game->showAttackDescHeart({300, 500}, game->find("@Panel_HeartAll")->getWorldPosition(),
                              nullptr);
    driver->advance(0.4);  // the flash at its full red, the heart in the air
    shot("game_hit");
    driver->advance(1.35);
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->advance(0.5);
    shot("pause");
}

TEST_P(MinigameShots, ReviveForHeartsAndForTime) {
    ASSERT_TRUE(start(desktop::HeadlessVideo::Complete));
    Game_TestBubbles* game = busyGame(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    game->updateHeart(-Game_TestBubbles::kMaxHearts);
    ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
    driver->advance(1.6);
    shot("revive_hearts");
    ASSERT_TRUE(driver->tap("@Button_Skip"));
    driver->advance(0.2);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(2);

    game = busyGame(SmallGame_DiaoYu);
    ASSERT_NE(game, nullptr);
    game->updateLeftTime(game->getLeftTime());
    ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
    driver->advance(3.5);
    shot("revive_time");
}

TEST_P(MinigameShots, Result) {
    ASSERT_TRUE(start());
    Game_TestBubbles* game = busyGame(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    game->updateHeart(-Game_TestBubbles::kMaxHearts);
    ASSERT_NE(childOf<Game_Result>(game), nullptr);
    driver->advance(0.3);
    shot("result_popping");
    driver->advance(1.5);
    shot("result");
}

INSTANTIATE_TEST_SUITE_P(Phones, MinigameShots, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             return std::string(info.param.size.height > 1000 ? "Tall" : "Small");
                         });
