// Textures from files through the cache, and plain pixels on the offscreen backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OffscreenCapture.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ScratchFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class TextureFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scratch.path();
        FileUtils::instance().setSearchPaths({dir.string() + "/"});
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
        setLogQuiet(true);
        Director::getInstance()->reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        TextureCache::instance().removeAllTextures();
        setLogSink(nullptr);
        setLogQuiet(false);
        FileUtils::instance().setSearchPaths({});
        fs::remove_all(dir);
    }
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    ScratchFolder scratch{"render_texture"};
    fs::path dir;
    std::vector<std::string> logLines;
};

TEST_F(TextureFilesTest, PngAndJpegLoadOnceAndKeepTheirPixels) {
    std::vector<uint8_t> px(8 * 4 * 4);
    for (size_t i = 0; i < px.size(); i += 4)
        px[i] = 200, px[i + 1] = 40, px[i + 2] = 90, px[i + 3] = 255;
    ASSERT_TRUE(writeTestImage((dir / "pink.png").string(), 8, 4, px.data()));
    ASSERT_TRUE(writeTestImage((dir / "pink.jpg").string(), 8, 4, px.data()));

    auto& cache = TextureCache::instance();
    Texture* png = cache.addImage("pink.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->pixelsWide(), 8);
    EXPECT_EQ(png->pixelsHigh(), 4);
    EXPECT_EQ(png->pixelAt(3, 2), Color4B(200, 40, 90, 255));
    EXPECT_EQ(cache.addImage("pink.png"), png);  // decoded once
    EXPECT_EQ(cache.getTextureForKey("pink.png"), png);

    Texture* jpg = cache.addImage("pink.jpg");
    ASSERT_NE(jpg, nullptr);
    EXPECT_PRED3(colorNear, jpg->pixelAt(3, 2), Color4B(200, 40, 90, 255), 12);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TextureFilesTest, MissingOrBrokenImagesGiveNullptrAndOneLogLine) {
    writeFile("empty.png", "");
    writeFile("text.png", "this is not a picture");
    // A PNG signature followed by rubbish.
    writeFile("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0", 18));
    for (const char* name : {"nowhere.png", "empty.png", "text.png", "cut.png"}) {
        logLines.clear();
        EXPECT_EQ(TextureCache::instance().addImage(name), nullptr) << name;
        EXPECT_EQ(logLines.size(), 1u) << name;
        EXPECT_EQ(Sprite::create(name), nullptr) << name;
    }
    EXPECT_EQ(TextureCache::instance().size(), 0u);
}

TEST_F(TextureFilesTest, FilterAndClampSettingsStayWithTheTexture) {
    uint8_t px[4] = {1, 2, 3, 4};
    RefPtr<Texture> t(Texture::createWithPixels(1, 1, px));
    EXPECT_EQ(t->filter(), TextureFilter::Linear);
    t->setAliasTexParameters();
    EXPECT_EQ(t->filter(), TextureFilter::Nearest);
    EXPECT_TRUE(t->clampToEdge());
    EXPECT_EQ(Texture::createWithPixels(0, 5, px), nullptr);
}

// What the offscreen backend puts on screen: layers, sprites, blending.
class OffscreenPixelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        capture.attach();
        // 100 x 150 design units on a 200 x 300 surface: two pixels per unit.
        Director::getInstance()->setDesignResolutionSize(100, 150, ResolutionPolicy::ShowAll);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->applyPendingScene();
    }
    void TearDown() override {
        capture.detach();
        Director::getInstance()->reset();
    }
    OffscreenCapture capture{200, 300};
    Scene* scene = nullptr;
};

TEST_F(OffscreenPixelsTest, ColourLayersFillTheirRectWithOpacity) {
    scene->addChild(LayerColor::create(Color4B(0xBF, 0xE6, 0xFF, 255)));
    LayerColor* grass = LayerColor::create(Color4B(0x9E, 0xD9, 0x8B, 255), 100, 50);
    scene->addChild(grass);
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 255), 20, 20);
    shade->setPosition(70, 100);
    shade->setOpacity(51);  // 20 %
    scene->addChild(shade);
    std::vector<uint8_t> rgba = capture.capturePixels();
    ASSERT_EQ(rgba.size(), 200u * 300u * 4u);
    EXPECT_EQ(capture.pixelAtWorld({50, 120}), Color4B(0xBF, 0xE6, 0xFF, 255));
    EXPECT_EQ(capture.pixelAtWorld({50, 25}), Color4B(0x9E, 0xD9, 0x8B, 255));
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({80, 110}), Color4B(153, 184, 204, 255), 2);
    // Edges land on the pixel grid: grass ends at world y 50, pixel row 200.
    EXPECT_EQ(capture.pixelAt(10, 200), Color4B(0x9E, 0xD9, 0x8B, 255));
    EXPECT_EQ(capture.pixelAt(10, 199), Color4B(0xBF, 0xE6, 0xFF, 255));
    EXPECT_EQ(capture.renderer().drawCallsLastFrame(), 1);  // three plain quads, one batch
}

TEST_F(OffscreenPixelsTest, SpriteTransformAndAdditiveBlending) {
    scene->addChild(LayerColor::create(Color4B(40, 40, 40, 255)));
    uint8_t white[4 * 4 * 4];
    std::fill(std::begin(white), std::end(white), 255);
    RefPtr<Texture> texture(Texture::createWithPixels(4, 4, white));
    Sprite* normal = Sprite::createWithTexture(texture.get());
    normal->setScale(5);  // 20 x 20 units around (30, 75)
    normal->setColor(Color3B(0x4F, 0xB3, 0xF6));
    normal->setPosition(30, 75);
    scene->addChild(normal);
    Sprite* added = Sprite::createWithTexture(texture.get());
    added->setScale(5);
    added->setRotation(45);
    added->setColor(Color3B(100, 50, 0));
    added->setBlendMode(BlendMode::Additive);
    added->setPosition(70, 75);
    scene->addChild(added);

    capture.capturePixels();
    EXPECT_EQ(capture.pixelAtWorld({30, 75}), Color4B(0x4F, 0xB3, 0xF6, 255));
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({70, 75}), Color4B(140, 90, 40, 255), 2);
    // Turned 45 degrees, the square's corner reaches 14 units out along the axes...
    EXPECT_PRED3(colorNear, capture.pixelAtWorld({70, 87}), Color4B(140, 90, 40, 255), 2);
    // ...and misses its old corner.
    EXPECT_EQ(capture.pixelAtWorld({79, 84}), Color4B(40, 40, 40, 255));
    EXPECT_EQ(capture.renderer().drawCallsLastFrame(), 3);  // layer, normal, additive
}

// A picture blown up far past the screen (a damaged layout can ask for tens of
// thousands) draws the part that is on screen, grid-aligned or turned, without
// the software renderer asking for a surface of the picture's whole size.
TEST_F(OffscreenPixelsTest, APictureScaledFarPastTheScreenDrawsItsVisiblePart) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255),
        yellow(255, 255, 0, 255);
    // Quarters of 128 x 128 texels, rows top to bottom: red green / blue yellow.
    std::vector<uint8_t> px(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            Color4B c = y < 128 ? (x < 128 ? red : green) : (x < 128 ? blue : yellow);
            uint8_t* p = &px[size_t(y * 256 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    RefPtr<Texture> texture(Texture::createWithPixels(256, 256, px.data()));
    texture->setAliasTexParameters();
    auto draw = [&](float scale, float rotation) {
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setScale(scale);
        sprite->setRotation(rotation);
        sprite->setPosition(50, 75);  // the middle of the 100 x 150 screen
        scene->addChild(sprite);
        capture.capturePixels();
    };
    // Seven screens wide: each quarter still shows beside the middle.
    struct Case {
        float rotation;
        Color4B upLeft, upRight, downLeft, downRight;  // 25 units from the middle
    };
    for (const Case& c : {Case{0, red, green, blue, yellow}, Case{180, yellow, blue, green, red}}) {
        SCOPED_TRACE("turned " + std::to_string(c.rotation));
        draw(4, c.rotation);
        EXPECT_EQ(capture.pixelAtWorld({25, 100}), c.upLeft);
        EXPECT_EQ(capture.pixelAtWorld({75, 100}), c.upRight);
        EXPECT_EQ(capture.pixelAtWorld({25, 50}), c.downLeft);
        EXPECT_EQ(capture.pixelAtWorld({75, 50}), c.downRight);
    }
    // Turned 30 degrees clockwise, straight up from the middle lies the top left.
    draw(4, 30);
    EXPECT_EQ(capture.pixelAtWorld({50, 105}), red);
    EXPECT_EQ(capture.pixelAtWorld({80, 75}), green);
    EXPECT_EQ(capture.pixelAtWorld({50, 45}), yellow);
    EXPECT_EQ(capture.pixelAtWorld({20, 75}), blue);
    // Tens of thousands: less than a texel is on screen; it fills the screen.
    for (float rotation : {0.0f, 30.0f}) {
        draw(40000, rotation);
        for (Vec2 at : {Vec2(5, 5), Vec2(50, 75), Vec2(95, 145)}) {
            Color4B c = capture.pixelAtWorld(at);
            EXPECT_TRUE(c == red || c == green || c == blue || c == yellow)
                << "turned " << rotation << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(OffscreenPixelsTest, CaptureWritesAPng) {
    scene->addChild(LayerColor::create(Color4B(0xFF, 0xCF, 0x4D, 255)));
    ScratchFolder folder("capture");
    fs::path file = folder / "frame.png";
    ASSERT_TRUE(capture.capture(file.string()));
    RefPtr<Texture> back(
        Texture::createWithImageData(*FileUtils::instance().readBytes(file.string())));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelsWide(), 200);
    EXPECT_EQ(back->pixelAt(100, 150), Color4B(0xFF, 0xCF, 0x4D, 255));
}

}  // namespace

namespace {

// Plain quads straight on the offscreen backend, world units = pixels (y down).
void fill(Renderer& r, Rect rect, Color4B c) {
    Vertex q[4] = {{{rect.minX(), rect.minY()}, {}, c},
                   {{rect.maxX(), rect.minY()}, {}, c},
                   {{rect.minX(), rect.maxY()}, {}, c},
                   {{rect.maxX(), rect.maxY()}, {}, c}};
    r.drawQuad(nullptr, BlendMode::Normal, q);
}

// Objects left in the autorelease pool at exit would show as leaks.
class OffscreenBackend : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

TEST_F(OffscreenBackend, ScissorKeepsDrawingInsideTheClip) {
    OffscreenRenderer r(40, 40);
    r.setViewTransform(AffineTransform::identity());
    r.beginFrame(Color4B(0, 0, 0, 255));
    r.pushScissor(Rect(10, 10, 10, 10));
    fill(r, Rect(0, 0, 40, 40), Color4B(255, 0, 0, 255));
    r.pushScissor(Rect(30, 30, 5, 5));  // outside the first clip: nothing shows
    fill(r, Rect(0, 0, 40, 40), Color4B(0, 255, 0, 255));
    r.popScissor();
    r.popScissor();
    r.endFrame();
    EXPECT_EQ(r.pixelAt(15, 15), Color4B(255, 0, 0, 255));
    EXPECT_EQ(r.pixelAt(5, 5), Color4B(0, 0, 0, 255));
    EXPECT_EQ(r.pixelAt(32, 32), Color4B(0, 0, 0, 255));
}

TEST_F(OffscreenBackend, RenderTargetCollectsDrawingAndReadsBack) {
    OffscreenRenderer r(40, 40);
    r.setViewTransform(AffineTransform::identity());
    std::vector<uint8_t> blank(16 * 16 * 4, 0);
    RefPtr<Texture> target(Texture::createWithPixels(16, 16, blank.data()));
    r.beginFrame(Color4B(0, 0, 0, 255));
    ASSERT_TRUE(
        r.beginRenderTarget(target.get(), AffineTransform::identity(), Color4B(0, 0, 0, 0)));
    fill(r, Rect(0, 0, 8, 16), Color4B(0, 0, 255, 255));
    r.endRenderTarget(true);
    // The target, drawn on screen at (20, 20).
    Vertex q[4] = {{{20, 20}, {0, 0}, {}},
                   {{36, 20}, {1, 0}, {}},
                   {{20, 36}, {0, 1}, {}},
                   {{36, 36}, {1, 1}, {}}};
    r.drawQuad(target.get(), BlendMode::Normal, q);
    r.endFrame();
    EXPECT_EQ(target->pixelAt(2, 2), Color4B(0, 0, 255, 255));
    EXPECT_EQ(target->pixelAt(12, 2).a, 0);
    EXPECT_EQ(r.pixelAt(22, 22), Color4B(0, 0, 255, 255));
    EXPECT_EQ(r.pixelAt(33, 22), Color4B(0, 0, 0, 255));
    EXPECT_EQ(r.pixelAt(5, 5), Color4B(0, 0, 0, 255));
}

}  // namespace
