// Sprite frames from a property-list sheet, and sprites drawn from them: the rect,
// rotation and offset of each frame, and what lands on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OffscreenCapture.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ScratchFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds a small texture and a matching property-list sheet, loads them through the shared caches,
// and checks frame data, quad corners, drawn pixels and animation steps. sheetPixels and kSheet
// describe the same layout, so a change to one needs the same change in the other. SpriteSheetTest
// writes both to disk before each test, and a test that needs frames loads the sheet itself. The
// drawing tests then hand a sprite to show and read colours back from the capture.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kYellow(255, 255, 0, 255);

// A 20 x 10 picture whose quarters are red (top-left), green (top-right), blue
// (bottom-left) and yellow (bottom-right), so any turn or mirror shows.
Color4B quarterColour(int x, int y) {
    // Here y runs down from the top row, so (12, 7) is bottom right and gives yellow.
    bool right = x >= 10, bottom = y >= 5;
    return bottom ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
}

// pics.png (64 x 32): the picture upright at (0,0), and turned clockwise at (32,0)
// where it takes 10 x 20 pixels.
std::vector<uint8_t> sheetPixels() {
    // Texels outside the two pictures stay fully transparent.
    std::vector<uint8_t> px(64 * 32 * 4, 0);
    auto put = [&](int x, int y, Color4B c) {
        // Rows are 64 pixels of 4 bytes, so (32, 0) starts at byte 128 and (0, 1) at byte 256.
        uint8_t* p = &px[(size_t(y) * 64 + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    // The picture's corner (0, 0) is also written at (41, 0), and its corner (19, 9) at (32, 19),
    // so the turned copy fills columns 32 to 41 and rows 0 to 19.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            put(x, y, quarterColour(x, y));
            // Turning clockwise sends the picture's (x, y) to (h - 1 - y, x).
            put(32 + (10 - 1 - y), x, quarterColour(x, y));
        }
    return px;
}

// Frames a and b use one set of key names and c uses another, so both spellings are read. The rect
// of b gives the upright size, 20 x 10, although its texels take 10 x 20. c shares the texels of a
// but claims a larger source size, as a trimmed picture would. The size of broken.png cannot be
// parsed.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>a.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{20,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{20,10}</string>
    </dict>
    <key>b.png</key>
    <dict>
      <key>frame</key><string>{{32,0},{20,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{20,10}</string>
    </dict>
    <key>c.png</key>
    <dict>
      <key>textureRect</key><string>{{0,0},{20,10}}</string>
      <key>spriteOffset</key><string>{2,-1}</string>
      <key>textureRotated</key><false/>
      <key>spriteSourceSize</key><string>{30,16}</string>
    </dict>
    <key>broken.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{oops}}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>pics.png</string>
  </dict>
</dict>
</plist>
)";

// The director, caches, log settings and search paths are shared by the whole process, so TearDown
// has to undo what SetUp and the test body changed, or the next test would start with leftovers.
class SpriteSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scratch.path();
        fs::create_directories(dir / "Images");
        auto px = sheetPixels();
        // If this fails, SetUp returns at once and googletest skips the test body, but TearDown
        // still runs.
        ASSERT_TRUE(writeTestImage((dir / "Images/pics.png").string(), 64, 32, px.data()));
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(dir / "Images/sheet.plist") << kSheet;
        FileUtils::instance().setSearchPaths({dir.string() + "/"});
        // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture
        // is destroyed.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
        setLogQuiet(true);
        Director::getInstance()->reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        setLogSink(nullptr);
        setLogQuiet(false);
        FileUtils::instance().setSearchPaths({});
        fs::remove_all(dir);
    }

    // A 64 x 64 design area on a 64 x 64 surface, grey, with `node` in the middle.
    void show(Node* node, OffscreenCapture& capture) {
        Director* d = Director::getInstance();
        capture.attach();
        // Design area and surface have the same size, so one world unit is one pixel.
        d->setDesignResolutionSize(64, 64, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(128, 128, 128, 255)));
        node->setPosition(32, 32);
        scene->addChild(node);
        d->runWithScene(scene);
        // No main loop runs here, so the pending scene is applied by hand before the pixels are
        // captured.
        d->applyPendingScene();
        capture.capturePixels();
    }

    ScratchFolder scratch{"render_sprite"};
    fs::path dir;
    std::vector<std::string> logLines;
};

TEST_F(SpriteSheetTest, ReadsRectRotationOffsetAndSourceSize) {
    auto& cache = SpriteFrameCache::instance();
    // The sheet lists four frames. The broken one is left out of the count and does not stop the
    // other three from loading.
    EXPECT_EQ(cache.addSpriteFramesWithFile("Images/sheet.plist"), 3);
    EXPECT_EQ(logLines.size(), 1u);  // one line about the broken frame

    SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    SpriteFrame* c = cache.getSpriteFrameByName("c.png");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(cache.getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_EQ(a->getTexture(), b->getTexture());  // the texture named in the metadata
    EXPECT_EQ(a->getTexture()->pixelsWide(), 64);

    // The rect keeps the upright width and height from the sheet; the turn is carried only by the
    // rotated flag.
    EXPECT_EQ(b->getRect(), Rect(32, 0, 20, 10));
    EXPECT_TRUE(b->isRotated());
    EXPECT_FALSE(a->isRotated());
    EXPECT_EQ(c->getOffset(), Vec2(2, -1));
    EXPECT_EQ(c->getOriginalSize(), Size(30, 16));

    // Loading the same sheet again adds nothing.
    EXPECT_EQ(cache.addSpriteFramesWithFile("Images/sheet.plist"), 0);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("Images/sheet.plist"));
}

TEST_F(SpriteSheetTest, TrimmedFrameSitsAtItsOffsetInsideTheOriginalSize) {
    SpriteFrameCache::instance().addSpriteFramesWithFile("Images/sheet.plist");
    Sprite* s = Sprite::createWithSpriteFrameName("c.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(30, 16));
    Vertex q[4];
    // With the identity transform the corners come out in the sprite's own space, so no director
    // or renderer is needed.
    s->fillQuad(AffineTransform::identity(), q);
    // (30 - 20) / 2 + 2 = 7 across, (16 - 10) / 2 - 1 = 2 up.
    EXPECT_EQ(q[0].position, Vec2(7, 2));
    // The opposite corner is the first plus the trimmed size: 7 + 20 = 27 and 2 + 10 = 12.
    EXPECT_EQ(q[3].position, Vec2(27, 12));
}

// The four colours are those expected on screen, after the turn in the sheet is undone and the
// flips are applied.
struct OrientationCase {
    const char* name;
    const char* frame;
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

class SpriteOrientationTest : public SpriteSheetTest,
                              public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(SpriteOrientationTest, PictureLandsUprightOrMirrored) {
    const OrientationCase& p = GetParam();
    SpriteFrameCache::instance().addSpriteFramesWithFile("Images/sheet.plist");
    Sprite* s = Sprite::createWithSpriteFrameName(p.frame);
    ASSERT_NE(s, nullptr);
    s->setFlippedX(p.flipX);
    s->setFlippedY(p.flipY);
    OffscreenCapture capture(64, 64);
    show(s, capture);
    // The sprite covers x 22..42, y 27..37 in world units (y up).
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({25, 35}), p.topLeft, 3);
    // The four samples lie at least 2 units inside the sprite's edges and 3 from its middle lines
    // at x 32 and y 32, so filtering at a border does not mix neighbouring colours into them.
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({39, 35}), p.topRight, 3);
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({25, 29}), p.bottomLeft, 3);
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({39, 29}), p.bottomRight, 3);
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({10, 10}), Color4B(128, 128, 128, 255), 3);
}

// Flips act on the upright picture, not on its texels in the sheet. Flipping b.png in y swaps its
// rows, from red green over blue yellow to blue yellow over red green. Flipping the turned texels
// top to bottom would swap left and right instead.
INSTANTIATE_TEST_SUITE_P(
    Frames, SpriteOrientationTest,
    ::testing::Values(
        OrientationCase{"Upright", "a.png", false, false, kRed, kGreen, kBlue, kYellow},
        OrientationCase{"Rotated", "b.png", false, false, kRed, kGreen, kBlue, kYellow},
        OrientationCase{"FlippedX", "a.png", true, false, kGreen, kRed, kYellow, kBlue},
        OrientationCase{"RotatedFlippedY", "b.png", false, true, kBlue, kYellow, kRed, kGreen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteSheetTest, OpacityAndColourTintTheSprite) {
    SpriteFrameCache::instance().addSpriteFramesWithFile("Images/sheet.plist");
    Sprite* s = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(s, nullptr);
    s->setColor(Color3B(255, 255, 0));  // green * yellow stays green, red stays red
    // 128 of 255 is slightly more than half: red comes to (255 * 128 + 128 * 127) / 255, about
    // 191.7, which the tolerance of 3 absorbs.
    s->setOpacity(128);
    OffscreenCapture capture(64, 64);
    show(s, capture);
    // Half of red over grey: (255 + 128) / 2, 128 / 2, 128 / 2.
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({25, 35}), Color4B(191, 64, 64, 255), 3);
    // Blue times yellow is black: half of black over grey.
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({25, 29}), Color4B(64, 64, 64, 255), 3);
}

TEST_F(SpriteSheetTest, AnimateStepsThroughFramesAndRestores) {
    auto& cache = SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("Images/sheet.plist");
    Sprite* s = Sprite::createWithSpriteFrameName("c.png");
    ASSERT_NE(s, nullptr);
    Animation* animation = Animation::createWithSpriteFrames(
        {cache.getSpriteFrameByName("a.png"), cache.getSpriteFrameByName("b.png")}, 0.5f);
    // The sprite starts on c.png, which is not in the animation, so the last check can tell a
    // restored frame from one the animation left behind.
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);

    // The action is stepped by hand instead of being run by the sprite, so the test keeps its own
    // reference to it.
    RefPtr<Animate> hold(animate);
    animate->startWithTarget(s);
    // Two frames of 0.5 seconds last 1.0 in all. The steps land in the first frame, then in the
    // second, then at the end.
    animate->step(0.1f);
    EXPECT_EQ(s->getSpriteFrame(), cache.getSpriteFrameByName("a.png"));
    animate->step(0.5f);
    EXPECT_EQ(s->getSpriteFrame(), cache.getSpriteFrameByName("b.png"));
    animate->step(0.5f);
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_EQ(s->getSpriteFrame(), cache.getSpriteFrameByName("c.png"));
}

TEST_F(SpriteSheetTest, BadSheetsGiveNoFramesAndOneLogLine) {
    std::ofstream(dir / "Images/junk.plist") << "<plist><dict><key>frames</key>";
    std::ofstream(dir / "Images/orphan.plist")
        << "<plist><dict><key>frames</key><dict/></dict></plist>";
    // The cases are a file that does not exist, one cut off in the middle of its XML, and a
    // well-formed one with an empty frame list and no metadata to name a texture.
    struct Case {
        const char* path;
    } cases[] = {{"Images/missing.plist"}, {"Images/junk.plist"}, {"Images/orphan.plist"}};
    for (const Case& c : cases) {
        // Clearing here makes the count below belong to this case alone.
        logLines.clear();
        EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile(c.path), 0) << c.path;
        EXPECT_EQ(logLines.size(), 1u) << c.path;
    }
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

}  // namespace
