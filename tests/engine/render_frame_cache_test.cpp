// The frame cache: draws that repeat frame after frame are drawn once into a
// screen-sized picture and copied in their place. Every frame must come out exactly
// as drawing everything would, so each case draws the same frames on a renderer with
// the cache and on one without, and compares every pixel of every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenRenderer.h"

using namespace engine;

namespace {

constexpr int kSize = 96;

// A picture with a colour ramp and soft, partly transparent edges, so blending and
// filtering both show in the pixels.
RefPtr<Texture> picture(int w, int h, uint8_t tint, bool opaque) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / std::max(1, w - 1));
            p[1] = uint8_t(y * 255 / std::max(1, h - 1));
            p[2] = tint;
            int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            p[3] = opaque ? 255 : uint8_t(std::min(255, 60 + edge * 50));
        }
    return RefPtr<Texture>(Texture::createWithPixels(w, h, rgba.data()));
}

// A quad centred at (cx, cy), turned by `degrees`, in pixels (the view is the identity).
void quad(Renderer& r, Texture* t, BlendMode blend, float cx, float cy, float w, float h,
          float degrees = 0, uint8_t alpha = 255) {
    float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    auto at = [&](float dx, float dy, float u, float v) {
        return Vertex{
            {cx + dx * c - dy * s, cy + dx * s + dy * c}, {u, v}, Color4B(255, 255, 255, alpha)};
    };
    Vertex q[4] = {at(-w / 2, h / 2, 0, 1), at(w / 2, h / 2, 1, 1), at(-w / 2, -h / 2, 0, 0),
                   at(w / 2, -h / 2, 1, 0)};
    r.drawQuad(t, blend, q);
}

struct Scene {
    RefPtr<Texture> ground = picture(40, 50, 90, true);
    RefPtr<Texture> sprite = picture(16, 16, 200, false);
    RefPtr<Texture> sticker = picture(12, 10, 30, false);
    RefPtr<Texture> sticker2 = picture(10, 12, 160, false);
};

struct CacheCase {
    const char* name;
    std::function<void(Renderer&, Scene&, int frame)> draw;
    // Changes to the pictures before a frame (both renderers then draw it).
    std::function<void(Scene&, int frame)> change;
    // Frames from which the cache must be in use (-1: never, -2: not looked at), and how
    // many draws it then stands in for.
    int usedFrom;
    int cachedDraws;
};

class FrameCacheTest : public ::testing::TestWithParam<CacheCase> {
  protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

std::vector<uint8_t> pixels(OffscreenRenderer& r) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    r.readPixels(rgba, w, h);
    return rgba;
}

TEST_P(FrameCacheTest, EveryFrameIsExactlyWhatDrawingEverythingGives) {
    const CacheCase& c = GetParam();
    OffscreenRenderer cached(kSize, kSize), plain(kSize, kSize);
    ASSERT_TRUE(cached.isValid() && plain.isValid());
    cached.setFrameCache(true, 2, 0.2, 4);
    plain.setFrameCache(false);
    Scene scene;
    for (int frame = 0; frame < 14; ++frame) {
        if (c.change) c.change(scene, frame);
        for (OffscreenRenderer* r : {&cached, &plain}) {
            r->setViewTransform(AffineTransform::identity());
            r->beginFrame(Color4B(20, 30, 40, 255));
            c.draw(*r, scene, frame);
            r->endFrame();
        }
        ASSERT_EQ(pixels(cached), pixels(plain)) << c.name << ", frame " << frame;
        EXPECT_FALSE(plain.frameCacheUsedLastFrame());
        if (c.usedFrom >= 0 && frame >= c.usedFrom) {
            EXPECT_TRUE(cached.frameCacheUsedLastFrame()) << c.name << ", frame " << frame;
            EXPECT_EQ(cached.cachedDrawsLastFrame(), c.cachedDraws) << c.name;
        }
        if (c.usedFrom == -1) {
            EXPECT_FALSE(cached.frameCacheUsedLastFrame()) << c.name;
        }
    }
}

const CacheCase kCases[] = {
    {"a still ground under a turning sprite",
     [](Renderer& r, Scene& s, int f) {
         quad(r, s.ground.get(), BlendMode::Normal, 48, 48, 90, 94);
         quad(r, s.sticker.get(), BlendMode::Normal, 20, 20, 18, 15);
         quad(r, s.sprite.get(), BlendMode::Normal, 40 + f * 1.7f, 50, 30, 30, f * 11.0f);
     },
     nullptr, 2, 2},
    {"still draws after a moving one: only those it never touches join",
     [](Renderer& r, Scene& s, int f) {
         quad(r, s.ground.get(), BlendMode::Normal, 48, 48, 96, 96);
         quad(r, s.sprite.get(), BlendMode::Normal, 30 + f, 40, 24, 24, f * 7.0f);
         quad(r, s.sticker.get(), BlendMode::Normal, 34, 44, 20, 20);    // over the sprite
         quad(r, s.sticker.get(), BlendMode::Additive, 80, 85, 20, 16);  // far from it
     },
     nullptr, 2, 2},
    {"clips, additive and multiplied draws, triangles and colour",
     [](Renderer& r, Scene& s, int f) {
         quad(r, nullptr, BlendMode::Normal, 48, 48, 96, 96, 0, 255);
         r.pushScissor(Rect(10, 10, 50, 40));
         quad(r, s.ground.get(), BlendMode::Normal, 30, 30, 70, 70, 15);
         r.popScissor();
         quad(r, s.sticker.get(), BlendMode::Multiply, 70, 70, 30, 30);
         Vertex fan[4] = {{{60, 10}, {0, 0}, Color4B(255, 0, 0, 200)},
                          {{90, 12}, {1, 0}, Color4B(0, 255, 0, 200)},
                          {{88, 40}, {1, 1}, Color4B(0, 0, 255, 200)},
                          {{62, 38}, {0, 1}, Color4B(255, 255, 0, 120)}};
         const uint16_t tris[6] = {0, 1, 2, 0, 2, 3};
         r.drawTriangles(s.sprite.get(), BlendMode::Additive, fan, 4, tris, 6);
         quad(r, nullptr, BlendMode::Normal, 12 + f * 2.0f, 80, 10, 10, 0, 150);
     },
     nullptr, 2, 4},
    {"nothing holds still: no picture is made",
     [](Renderer& r, Scene& s, int f) {
         quad(r, s.ground.get(), BlendMode::Normal, 48 + f * 0.5f, 48, 100, 100);
         quad(r, s.sprite.get(), BlendMode::Normal, 40, 40, 30, 30, f * 5.0f);
     },
     nullptr, -1, 0},
    {"what stays still is too small to be worth a picture",
     [](Renderer& r, Scene& s, int f) {
         quad(r, s.sticker.get(), BlendMode::Normal, 10, 10, 12, 10);
         quad(r, s.sprite.get(), BlendMode::Normal, 50, 50, 30, 30, f * 5.0f);
     },
     nullptr, -1, 0},
    {"a still draw that starts moving, a picture that changes, one that goes",
     [](Renderer& r, Scene& s, int f) {
         quad(r, s.ground.get(), BlendMode::Normal, 48, 48, 96, 96);
         quad(r, s.sticker.get(), BlendMode::Normal, f < 7 ? 20 : 20 + f, 20, 20, 20);
         quad(r, s.sprite.get(), BlendMode::Normal, 70, 70, 20, 20);
         if (s.sticker2) quad(r, s.sticker2.get(), BlendMode::Normal, 75, 20, 16, 16);
     },
     [](Scene& s, int f) {
         if (f == 9) {
             std::vector<uint8_t> red(12 * 10 * 4, 0);
             for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
             s.sprite->updatePixels(12, 10, red.data());
         }
         if (f == 11) s.sticker2.reset();
     },
     -2, 0},
};

INSTANTIATE_TEST_SUITE_P(Scenes, FrameCacheTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CacheCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name.substr(0, 40) + std::to_string(info.index);
                         });

class FrameCacheLife : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

// Draws one frame of `draw` on each renderer and tells whether they came out the same.
bool sameFrame(OffscreenRenderer& a, OffscreenRenderer& b,
               const std::function<void(Renderer&)>& draw) {
    for (OffscreenRenderer* r : {&a, &b}) {
        r->setViewTransform(AffineTransform::identity());
        r->beginFrame(Color4B(0, 0, 0, 255));
        draw(*r);
        r->endFrame();
    }
    return pixels(a) == pixels(b);
}

TEST_F(FrameCacheLife, SomethingSentMidFrameIsDrawnAsItComes) {
    OffscreenRenderer r(kSize, kSize), plain(kSize, kSize);
    r.setFrameCache(true, 1, 0.2, 4);
    plain.setFrameCache(false);
    Scene scene;
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_TRUE(sameFrame(r, plain, [&](Renderer& to) {
            quad(to, scene.ground.get(), BlendMode::Normal, 48, 48, 96, 96);
            // A read in the middle sends what is waiting: that frame goes past the cache.
            std::vector<uint8_t> seen;
            int w = 0, h = 0;
            if (frame % 2) to.readPixels(seen, w, h);
            quad(to, scene.sprite.get(), BlendMode::Normal, 30 + frame * 3.0f, 40, 20, 20);
        })) << frame;
        EXPECT_EQ(r.frameCacheUsedLastFrame(), frame > 0 && frame % 2 == 0) << frame;
    }
}

TEST_F(FrameCacheLife, ThePictureGoesWhenNothingUsesItAndTargetsLostAreRedrawn) {
    OffscreenRenderer r(kSize, kSize), plain(kSize, kSize);
    r.setFrameCache(true, 1, 0.2, 3);
    plain.setFrameCache(false);
    Scene scene;
    auto ground = [&](float x) {
        return [&scene, x](Renderer& to) {
            quad(to, scene.ground.get(), BlendMode::Normal, x, 48, 96, 96);
        };
    };
    for (int n = 0; n < 4; ++n) sameFrame(r, plain, ground(48));
    ASSERT_TRUE(r.frameCacheUsedLastFrame());
    const size_t picture = size_t(kSize) * kSize * 4, withPicture = r.textureBytes();
    for (int n = 0; n < 6; ++n) EXPECT_TRUE(sameFrame(r, plain, ground(48.0f + n)));
    EXPECT_FALSE(r.frameCacheUsedLastFrame());
    EXPECT_EQ(r.textureBytes() + picture, withPicture);

    // A lost device empties the targets: the next frame draws the picture again.
    for (int n = 0; n < 4; ++n) sameFrame(r, plain, ground(48));
    ASSERT_TRUE(r.frameCacheUsedLastFrame());
    r.targetsReset();
    EXPECT_TRUE(sameFrame(r, plain, ground(48)));
    EXPECT_TRUE(r.frameCacheUsedLastFrame());

    // Turned off, it lets the picture go at once.
    r.setFrameCache(false);
    EXPECT_EQ(r.textureBytes() + picture, withPicture);
}

// The texture budget: over it, a new picture's copy takes the place of those not drawn
// for a while at once, while what the last frames drew stays; a picture let go is copied
// again from its pixels when it is drawn again.
TEST_F(FrameCacheLife, ANewPictureOverTheBudgetTakesThePlaceOfOnesNotDrawnForAWhile) {
    OffscreenRenderer r(kSize, kSize), plain(kSize, kSize);
    r.setFrameCache(false);
    plain.setFrameCache(false);
    RefPtr<Texture> a = picture(64, 64, 10, false), b = picture(64, 64, 80, false),
                    c = picture(64, 64, 150, false), d = picture(64, 64, 220, false);
    const size_t one = size_t(64) * 64 * 4;
    r.setTextureBudget(2 * one, 1000);  // nothing goes at the end of a frame
    auto draw = [](Texture* t, float x, float y) {
        return [t, x, y](Renderer& to) { quad(to, t, BlendMode::Normal, x, y, 40, 40); };
    };
    auto both = [&](Renderer& to) {
        draw(a.get(), 30, 48)(to);
        draw(b.get(), 66, 48)(to);
    };
    EXPECT_TRUE(sameFrame(r, plain, both));
    EXPECT_EQ(r.textureBytes(), 2 * one);
    // Both were drawn a frame ago: a third picture does not push them out.
    EXPECT_TRUE(sameFrame(r, plain, [&](Renderer& to) {
        both(to);
        draw(c.get(), 48, 20)(to);
    }));
    EXPECT_EQ(r.textureBytes(), 3 * one);
    for (int n = 0; n < 10; ++n) EXPECT_TRUE(sameFrame(r, plain, draw(c.get(), 48, 48)));
    EXPECT_EQ(r.textureBytes(), 3 * one);
    // A fourth picture: the two not drawn for ten frames go, the two in use stay.
    EXPECT_TRUE(sameFrame(r, plain, [&](Renderer& to) {
        draw(c.get(), 48, 48)(to);
        draw(d.get(), 48, 70)(to);
    }));
    EXPECT_EQ(r.textureBytes(), 2 * one);
    // Drawn again, a picture let go is copied again and looks the same.
    EXPECT_TRUE(sameFrame(r, plain, both));
    EXPECT_TRUE(sameFrame(r, plain, both));
}

}  // namespace
