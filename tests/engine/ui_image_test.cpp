// Pictures in widgets: upright and turned sheet frames, stretched and nine-sliced,
// mirrored, and cropped by loading bars, checked on screen.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "OffscreenCapture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

namespace {

// Paints one four-coloured picture into a small sheet in two ways, shows it through image views
// and loading bars, and reads back the screen to see which colour landed where. The fixture
// registers the two frames by name before each test and removes them afterwards. Each check goes
// through quarters(), which takes a new capture, and same(), which compares it with the expected
// colours. Places where nothing is drawn are expected to read as opaque black, which is what kNone
// holds.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kYellow(255, 255, 0, 255), kNone(0, 0, 0, 255);

// A 20 x 10 picture: red top-left, green top-right, blue bottom-left, yellow bottom-right.
Color4B quarter(int x, int y) {
    // Rows count downwards here, so y 0 to 4 is the top half; quarters() works in world
    // coordinates, where y grows upwards.
    bool right = x >= 10, bottom = y >= 5;
    return bottom ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
}

class UiImageTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The picture upright at (0, 0), and turned clockwise at (32, 0) (10 x 20 there).
        std::vector<uint8_t> px(64 * 32 * 4, 0);
        // Takes sheet coordinates with row 0 at the top, four bytes to a pixel; x and y must stay
        // inside 64 x 32, as nothing checks them.
        auto put = [&](int x, int y, Color4B c) {
            uint8_t* p = &px[(size_t(y) * 64 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        };
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                put(x, y, quarter(x, y));
                // A clockwise turn sends row y to column 9 - y and column x to row x. The red
                // corner (0, 0) lands at (41, 0), top right of the turned block, and the green
                // corner (19, 0) at (41, 19), below it.
                put(32 + (9 - y), x, quarter(x, y));
            }
        Texture* t = Texture::createWithPixels(64, 32, px.data());
        t->setAliasTexParameters();
        auto& cache = SpriteFrameCache::instance();
        cache.addSpriteFrame(SpriteFrame::create(t, Rect(0, 0, 20, 10)), "t_upright");
        // The rect gives the size of the picture when upright, 20 x 10, although the turned block
        // covers 10 x 20 in the sheet.
        cache.addSpriteFrame(SpriteFrame::create(t, Rect(32, 0, 20, 10), true), "t_turned");
    }
    void TearDown() override {
        // The cache is a singleton, so frames left in it would still be there for later tests.
        // They go before the base fixture is torn down, the reverse of the order in SetUp.
        SpriteFrameCache::instance().removeSpriteFrameByName("t_upright");
        SpriteFrameCache::instance().removeSpriteFrameByName("t_turned");
        EngineFixture::TearDown();
    }
    // The colours at the centres of the four quarters of a 200 x 100 box at (x, y).
    std::vector<Color4B> quarters(OffscreenCapture& cap, float x, float y) {
        // Captures anew on each call, so a change made to a widget since the last call shows in
        // the result. The order is top left, top right, bottom left, bottom right.
        cap.capturePixels();
        return {cap.pixelAtWorld(Vec2(x + 50, y + 75)), cap.pixelAtWorld(Vec2(x + 150, y + 75)),
                cap.pixelAtWorld(Vec2(x + 50, y + 25)), cap.pixelAtWorld(Vec2(x + 150, y + 25))};
    }
    static bool same(const std::vector<Color4B>& got, const std::vector<Color4B>& want) {
        // Loops over the expected colours, so got must hold at least as many entries as want.
        for (size_t i = 0; i < want.size(); ++i)
            if (!colorNear(got[i], want[i], 8)) return false;
        return true;
    }
};

TEST_F(UiImageTest, UprightAndTurnedFramesDrawTheSamePicture) {
    struct Case {
        const char* frame;
        bool scale9;
    };
    for (Case c : {Case{"t_upright", false}, Case{"t_turned", false}, Case{"t_upright", true},
                   Case{"t_turned", true}}) {
        ImageView* v = ImageView::create(c.frame);
        ASSERT_TRUE(v->hasImage());
        EXPECT_EQ(v->getContentSize(), Size(20, 10));
        v->setAnchorPoint(Vec2(0, 0));
        v->setPosition(Vec2(100, 400));
        // Both branches fill the same 200 x 100 box, one by stretching the content size and the
        // other by scaling 20 x 10 tenfold, so the same four sample points serve every case.
        if (c.scale9) {
            v->setScale9Enabled(true);
            v->setCapInsets(Rect(2, 2, 2, 2));
            v->setContentSize(Size(200, 100));
        } else {
            v->setScale(10);
        }
        scene()->addChild(v);
        OffscreenCapture& cap = enableCapture(640, 960);
        EXPECT_TRUE(same(quarters(cap, 100, 400), {kRed, kGreen, kBlue, kYellow}))
            << c.frame << " scale9 " << c.scale9;
        v->setFlippedX(true);
        EXPECT_TRUE(same(quarters(cap, 100, 400), {kGreen, kRed, kYellow, kBlue}))
            << c.frame << " flipped, scale9 " << c.scale9;
        // Without this the picture would stay in the box, and a later case that drew nothing could
        // pass on its colours.
        v->removeFromParent();
    }
}

TEST_F(UiImageTest, TrimmedFramesKeepTheirPlaceInTheOriginalPicture) {
    // Only the left half (red over blue) was kept, shifted left of the original's centre.
    Texture* t = SpriteFrameCache::instance().getSpriteFrameByName("t_upright")->getTexture();
    SpriteFrameCache::instance().addSpriteFrame(
        SpriteFrame::create(t, Rect(0, 0, 10, 10), false, Vec2(-5, 0), Size(20, 10)), "t_trim");
    ImageView* v = ImageView::create("t_trim");
    EXPECT_EQ(v->getContentSize(), Size(20, 10));
    v->setAnchorPoint(Vec2(0, 0));
    v->setPosition(Vec2(100, 400));
    v->setScale(10);
    scene()->addChild(v);
    OffscreenCapture& cap = enableCapture(640, 960);
    EXPECT_TRUE(same(quarters(cap, 100, 400), {kRed, kNone, kBlue, kNone}));
    // TearDown knows only the two shared frames, so this one is removed here.
    SpriteFrameCache::instance().removeSpriteFrameByName("t_trim");
}

TEST_F(UiImageTest, LoadingBarShowsItsPercentFromEitherSide) {
    LoadingBar* bar = LoadingBar::create("t_upright", 50);
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(100, 400));
    bar->setScale(10);
    scene()->addChild(bar);
    OffscreenCapture& cap = enableCapture(640, 960);
    EXPECT_TRUE(same(quarters(cap, 100, 400), {kRed, kNone, kBlue, kNone}));
    bar->setDirection(LoadingBar::Direction::Right);
    // The bar crops the picture and does not squeeze it: the right half keeps its green and yellow
    // at the place they have in the full picture.
    EXPECT_TRUE(same(quarters(cap, 100, 400), {kNone, kGreen, kNone, kYellow}));
    bar->setPercent(0);
    EXPECT_TRUE(same(quarters(cap, 100, 400), {kNone, kNone, kNone, kNone}));
    bar->setPercent(250);
    // A percent above 100 is clamped when it is set, so the getter returns 100 and the whole
    // picture shows.
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_TRUE(same(quarters(cap, 100, 400), {kRed, kGreen, kBlue, kYellow}));
}

}  // namespace
