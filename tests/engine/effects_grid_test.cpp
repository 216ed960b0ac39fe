// The one-cell warp grid: where each corner of the cell goes, and what the
// offscreen renderer shows when the picture is mirrored, moved or narrowed.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "OffscreenCapture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Each test builds a small scene around a NodeGrid, renders it offscreen and compares single
// pixels with flat colours. Four differently coloured quarters make it visible which part of the
// picture landed where, so a mirror or flip cannot pass unnoticed. The grid sits at (200, 300),
// and a sample at world (225, 375) therefore reads local (25, 75). Corner and warp arithmetic is
// also checked directly, without rendering.
const Color4B kRed(230, 40, 40, 255), kGreen(40, 220, 60, 255), kBlue(40, 60, 230, 255),
    kYellow(240, 220, 40, 255), kBackdrop(0, 0, 0, 255);

// 100 x 100: red top-left, green top-right, blue bottom-left, yellow bottom-right.
Texture* quarters() {
    std::vector<uint8_t> px(100 * 100 * 4);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Row 0 is the top of the picture while world y grows upwards, so the red and green
            // rows end up at the higher y.
            Color4B c = y < 50 ? (x < 50 ? kRed : kGreen) : (x < 50 ? kBlue : kYellow);
            uint8_t* p = &px[(size_t(y) * 100 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::createWithPixels(100, 100, px.data());
}

class GridTest : public EngineFixture {
  protected:
    // The quarters picture laid from the grid's origin, grid at (200, 300).
    NodeGrid* build() {
        NodeGrid* grid = NodeGrid::create();
        Sprite* sprite = Sprite::createWithTexture(quarters());
        // Puts the sprite's bottom-left corner on the grid's origin, so the picture fills (0, 0)
        // to (100, 100) in grid space.
        sprite->setAnchorPoint(Vec2(0, 0));
        grid->addChild(sprite);
        grid->setPosition(200, 300);
        scene()->addChild(grid);
        return grid;
    }
    Color4B at(OffscreenCapture& cap, Vec2 world) { return cap.pixelAtWorld(world); }
};

TEST_F(GridTest, CornersDefaultToTheCellAndWarpIsBilinear) {
    NodeGrid* grid = build();
    // No rectangle was given to create(), so the cell is taken from the child's extent.
    EXPECT_EQ(grid->effectiveGridRect(), Rect(0, 0, 100, 100));
    EXPECT_EQ(grid->getCorner(NodeGrid::BottomLeft), Vec2(0, 0));
    EXPECT_EQ(grid->getCorner(NodeGrid::TopLeft), Vec2(0, 100));
    EXPECT_EQ(grid->getCorner(NodeGrid::BottomRight), Vec2(100, 0));
    EXPECT_EQ(grid->getCorner(NodeGrid::TopRight), Vec2(100, 100));

    grid->setCorners({10, 0}, {30, 100}, {90, 0}, {70, 100});
    // s runs left to right and t bottom to top. At (0.5, 0.5) the bottom edge gives (50, 0) and
    // the top edge (50, 100), whose middle is (50, 50). At (0, 0.5) the left edge from (10, 0) to
    // (30, 100) gives (20, 50).
    struct Case {
        float s, t;
        Vec2 expected;
    } cases[] = {{0, 0, {10, 0}},   {0, 1, {30, 100}},      {1, 0, {90, 0}},
                 {1, 1, {70, 100}}, {0.5f, 0.5f, {50, 50}}, {0, 0.5f, {20, 50}}};
    for (const Case& k : cases) {
        Vec2 p = grid->warp(k.s, k.t);
        EXPECT_NEAR(p.x, k.expected.x, 1e-4) << k.s << "," << k.t;
        EXPECT_NEAR(p.y, k.expected.y, 1e-4) << k.s << "," << k.t;
    }
    // Moving one corner keeps the others.
    grid->resetCorners();
    grid->setCorner(NodeGrid::TopRight, {150, 150});
    EXPECT_EQ(grid->getCorner(NodeGrid::TopLeft), Vec2(0, 100));
    EXPECT_EQ(grid->getCorner(NodeGrid::TopRight), Vec2(150, 150));
    // Requests above the limit are cut to 32, not refused.
    grid->setSubdivisions(100);
    EXPECT_EQ(grid->getSubdivisions(), 32);
}

TEST_F(GridTest, UnwarpedGridLooksLikeItsChildren) {
    build();
    OffscreenCapture& cap = enableCapture(640, 960);
    cap.capturePixels();
    EXPECT_TRUE(colorNear(at(cap, {225, 375}), kRed, 6));
    EXPECT_TRUE(colorNear(at(cap, {275, 375}), kGreen, 6));
    EXPECT_TRUE(colorNear(at(cap, {225, 325}), kBlue, 6));
    EXPECT_TRUE(colorNear(at(cap, {275, 325}), kYellow, 6));
    // Five units left of the grid's edge, where nothing may spill over.
    EXPECT_TRUE(colorNear(at(cap, {195, 325}), kBackdrop, 6));
}

TEST_F(GridTest, CornersCarryThePictureWithThem) {
    struct Case {
        const char* what;
        // Same order as setCorners: bottom-left, top-left, bottom-right, top-right. Mirroring and
        // flipping reverse the winding of the cell, so a renderer that culled back faces would
        // show nothing for those rows.
        Vec2 bl, tl, br, tr;
        // Expected colours at the four quarter centres of the original cell, and a
        // point expected to be empty.
        Color4B topLeft, topRight, bottomLeft, bottomRight;
        Vec2 empty;
    } cases[] = {
        {"mirrored",
         {100, 0},
         {100, 100},
         {0, 0},
         {0, 100},
         kGreen,
         kRed,
         kYellow,
         kBlue,
         {-5, 50}},
        {"upside down",
         {0, 100},
         {0, 0},
         {100, 100},
         {100, 0},
         kBlue,
         kYellow,
         kRed,
         kGreen,
         {50, 105}},
        {"narrow top",
         {0, 0},
         {40, 100},
         {100, 0},
         {60, 100},
         kBackdrop,
         kBackdrop,
         kBlue,
         kYellow,
         {10, 95}},
    };
    OffscreenCapture& cap = enableCapture(640, 960);
    for (const Case& k : cases) {
        // Removes the previous row's grid, which would otherwise show through where the new one
        // leaves gaps.
        scene()->removeAllChildren();
        NodeGrid* grid = build();
        grid->setCorners(k.bl, k.tl, k.br, k.tr);
        cap.capturePixels();
        SCOPED_TRACE(k.what);
        Vec2 o(200, 300);
        // The upper samples sit near the corners so that the narrow top misses them. At height 88
        // its left edge is at 0.88 * 40 = 35.2, right of x 12, and its right edge is at 64.8, left
        // of x 88. At height 25 it still spans 10 to 90, so the lower samples at 25 and 75 hit the
        // picture.
        EXPECT_TRUE(colorNear(at(cap, o + Vec2(12, 88)), k.topLeft, 8));
        EXPECT_TRUE(colorNear(at(cap, o + Vec2(88, 88)), k.topRight, 8));
        EXPECT_TRUE(colorNear(at(cap, o + Vec2(25, 25)), k.bottomLeft, 8));
        EXPECT_TRUE(colorNear(at(cap, o + Vec2(75, 25)), k.bottomRight, 8));
        EXPECT_TRUE(colorNear(at(cap, o + k.empty), kBackdrop, 8));
    }
}

TEST_F(GridTest, GridFollowsItsOwnTransform) {
    NodeGrid* grid = build();
    grid->setCorners({0, 0}, {0, 100}, {100, 0}, {100, 100});
    // Corners are in the grid's own space, so the scale applies on top of them.
    grid->setScale(2);
    OffscreenCapture& cap = enableCapture(640, 960);
    cap.capturePixels();
    // Scaled about its origin (anchor 0,0 with no content size): the cell spans 200..400.
    EXPECT_TRUE(colorNear(at(cap, {250, 450}), kRed, 6));
    // Local (150, 50) halves to (75, 25) in the cell, which is the yellow quarter.
    EXPECT_TRUE(colorNear(at(cap, {350, 350}), kYellow, 6));
}

TEST_F(GridTest, FreeParticlesInsideAGridStayWhereTheyWereEmitted) {
    // An explicit rectangle, so the cell does not depend on what the particle system reports as
    // its size.
    NodeGrid* grid = NodeGrid::create(Rect(0, 0, 100, 100));
    grid->setPosition(200, 300);
    scene()->addChild(grid);
    ParticleConfig c;
    // A single slot with a life far longer than the advance: the first particle still holds it
    // after the emitter moves, so no second one can appear at the new place. Zero speed keeps it
    // where it was born.
    c.maxParticles = 1;
    c.life = 10;
    c.emissionRate = 1000;
    c.speed = 0;
    c.startSize = 10;
    c.startColor = Color4F(1, 1, 1, 1);
    // Equal start and end colours keep the particle fully white however old it is.
    c.endColor = c.startColor;
    ParticleSystem* fx = ParticleSystem::createWithConfig(c);
    fx->setPosition(30, 50);
    grid->addChild(fx);
    advance(1);
    fx->setPosition(70, 50);  // moves away; the free particle stays behind
    OffscreenCapture& cap = enableCapture(640, 960);
    cap.capturePixels();
    // The emitter was at local x 30 when it emitted, which is world 230. World 270 is where it
    // moved to, and that spot must stay dark.
    EXPECT_GT(at(cap, {230, 350}).r, 200);
    EXPECT_LT(at(cap, {270, 350}).r, 30);
}

TEST_F(GridTest, EmptyGridDrawsNothing) {
    NodeGrid* grid = NodeGrid::create();
    scene()->addChild(grid);
    OffscreenCapture& cap = enableCapture(640, 960);
    cap.capturePixels();
    // Counts draw calls instead of pixels, because an invisible draw would also leave the picture
    // unchanged.
    EXPECT_EQ(cap.renderer().drawCallsLastFrame(), 0);
}

}  // namespace
