// The renderer's frame cache on the real game's screens: each frame of the title,
// the hub and every room is drawn twice, once by a renderer that copies what stays
// still from its cached picture and once by one that draws everything, and the two
// must agree on every pixel while the cache is in use.
#include <string>
#include <vector>

#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "game/frame/PZStdHelp.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

class FrameCacheScreens : public ScreensTest {
  protected:
    void SetUp() override { PZStdHelp::SeedRandom(2028); }

    // A phone of the tall kind, small enough for many frames.
    static constexpr int kWidth = 270, kHeight = 600;

    std::vector<uint8_t> pixels(engine::OffscreenRenderer& r) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        r.readPixels(rgba, w, h);
        return rgba;
    }

    // Plays `count` frames, drawing each with and without the cache; answers how many
    // of them the cache drew, after failing the test at the first that differs.
    int compareFrames(const std::string& screen, int count) {
        engine::Director* director = engine::Director::getInstance();
        int cachedFrames = 0;
        for (int frame = 0; frame < count; ++frame) {
            driver->frames(1);
            director->setRenderer(&cached);
            director->drawScene();
            director->setRenderer(&plain);
            director->drawScene();
            director->setRenderer(nullptr);
            cachedFrames += cached.frameCacheUsedLastFrame();
            if (pixels(cached) != pixels(plain)) {
                ADD_FAILURE() << screen << ": frame " << frame << " differs";
                break;
            }
        }
        return cachedFrames;
    }

    // Turns the hub to the page with the arrows.
    bool turnHubTo(int page) {
        for (int step = 0; step < 8 && HuWaiLayer::m_Instance; ++step) {
            int now = HuWaiLayer::m_Instance->getPage();
            if (now == page) return true;
            if (!driver->tap(now < page ? "@Button_Right" : "@Button_Left")) return false;
            driver->advance(0.3);
        }
        return HuWaiLayer::m_Instance && HuWaiLayer::m_Instance->getPage() == page;
    }

    engine::OffscreenRenderer cached{kWidth, kHeight}, plain{kWidth, kHeight};
};

TEST_F(FrameCacheScreens, TitleHubAndEveryRoomComeOutExactlyAsDrawnInFull) {
    cached.setFrameCache(true, 2, 0.3);
    plain.setFrameCache(false);
    desktop::GameDriverOptions options;
    options.screen = {float(kWidth), float(kHeight)};
    ASSERT_TRUE(bootToTitle(options));
    ASSERT_TRUE(advanceUntil([this] { return driver->isShown("@Panel_Start"); }, 10.0));
    EXPECT_GT(compareFrames("title", 12), 6);

    PZGameData* game = PZGameData::getInstance();
    game->setNeedGuideEnd();
    game->setLastScene(0);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(0.5);
    ASSERT_TRUE(topScreen<HuWaiLayer>());
    EXPECT_GT(compareFrames("hub", 10), 4);

    struct Door {
        const char* name;
        const char* window;
        int page;
    };
    const Door doors[] = {{"living", "@Image_KeTing", 2},
                          {"dining", "@Image_CanTing", 2},
                          {"bedroom", "@Image_WoShi", 2},
                          {"bathroom", "@Image_WeiShengJian", 2},
                          {"hospital", "@Panel_YiYuan", 4}};
    for (const Door& door : doors) {
        ASSERT_TRUE(turnHubTo(door.page)) << door.name;
        ASSERT_TRUE(driver->tap(door.window)) << door.name;
        driver->advance(0.7);
        EXPECT_GT(compareFrames(door.name, 10), 4) << door.name;
        ASSERT_TRUE(driver->tap("@Button_Home")) << door.name;
        driver->advance(0.5);
    }
}

}  // namespace
