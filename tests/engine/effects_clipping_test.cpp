// The clipping node on the offscreen renderer: its children show only where the
// stencil sprite's alpha passes the threshold (or only outside it when inverted),
// and what shows keeps its own colours.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "OffscreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const Color4B kGreen(40, 220, 90, 255);
const Color4B kBackdrop(20, 30, 140, 255);

Texture* solid(int w, int h, Color4B c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4)
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    return Texture::createWithPixels(w, h, px.data());
}

// 60 x 20: opaque on the left third, alpha 100 (about 0.39) in the middle, clear on the right.
Texture* threeBandStencil() {
    std::vector<uint8_t> px(60 * 20 * 4, 255);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            px[(size_t(y) * 60 + x) * 4 + 3] = x < 20 ? 255 : x < 40 ? 100 : 0;
    return Texture::createWithPixels(60, 20, px.data());
}

class ClippingTest : public EngineFixture {
  protected:
    // A clip at (100, 100) cutting a big green square with the three-band stencil,
    // over a blue backdrop.
    // With `wrapped` the stencil sprite sits inside a plain node, which takes the
    // drawn-and-read-back way instead of sampling the sprite's picture.
    ClippingNode* build(float threshold, bool inverted, bool wrapped = false) {
        scene()->removeAllChildren();
        scene()->addChild(LayerColor::create(kBackdrop), -1);
        Node* stencil = Sprite::createWithTexture(threeBandStencil());
        if (wrapped) {
            Node* holder = Node::create();
            holder->addChild(stencil);
            stencil = holder;
        }
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->setPosition(100, 100);
        clip->addChild(Sprite::createWithTexture(solid(200, 200, kGreen)));
        scene()->addChild(clip);
        return clip;
    }
};

TEST_F(ClippingTest, ChildrenShowOnlyWhereTheStencilPasses) {
    struct Case {
        float threshold;
        bool inverted;
        bool opaqueBand, faintBand, clearBand, outside;
    } cases[] = {
        {0.0f, false, true, true, false, false},
        {0.5f, false, true, false, false, false},
        {1.0f, false, true, true, true, false},  // the whole quad counts
        {0.0f, true, false, false, true, true},
    };
    OffscreenCapture& cap = enableCapture(640, 960);
    for (bool wrapped : {false, true})
        for (const Case& k : cases) {
            // A wrapped stencil counts by its pixels even at threshold 1 (it has no one quad).
            if (wrapped && k.threshold >= 1) continue;
            build(k.threshold, k.inverted, wrapped);
            cap.capturePixels();
            auto shows = [&](Vec2 p) { return colorNear(cap.pixelAtWorld(p), kGreen, 6); };
            auto backdrop = [&](Vec2 p) { return colorNear(cap.pixelAtWorld(p), kBackdrop, 6); };
            const Vec2 points[4] = {{80, 100}, {100, 100}, {120, 100}, {100, 160}};
            const bool expected[4] = {k.opaqueBand, k.faintBand, k.clearBand, k.outside};
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(testing::Message()
                             << "threshold " << k.threshold << " inverted " << k.inverted
                             << " wrapped " << wrapped << " point " << i);
                if (expected[i])
                    EXPECT_TRUE(shows(points[i])) << int(cap.pixelAtWorld(points[i]).g);
                else
                    EXPECT_TRUE(backdrop(points[i])) << int(cap.pixelAtWorld(points[i]).b);
            }
        }
}

TEST_F(ClippingTest, EdgesOfTheStencilAreSharp) {
    OffscreenCapture& cap = enableCapture(640, 960);
    build(0.0f, false);
    cap.capturePixels();
    // The stencil spans x 70..130, y 90..110 (its clear third hides 110..130).
    EXPECT_TRUE(colorNear(cap.pixelAtWorld({70.5f, 100}), kGreen, 6));
    EXPECT_TRUE(colorNear(cap.pixelAtWorld({69.5f, 100}), kBackdrop, 6));
    EXPECT_TRUE(colorNear(cap.pixelAtWorld({80, 109.5f}), kGreen, 6));
    EXPECT_TRUE(colorNear(cap.pixelAtWorld({80, 110.5f}), kBackdrop, 6));
}

TEST_F(ClippingTest, SeeThroughContentKeepsItsColour) {
    scene()->addChild(LayerColor::create(Color4B(255, 255, 255, 255)), -1);
    ClippingNode* clip = ClippingNode::create(Sprite::createWithTexture(solid(40, 40, kGreen)));
    clip->setAlphaThreshold(0);
    clip->setPosition(300, 300);
    clip->addChild(Sprite::createWithTexture(solid(40, 40, Color4B(255, 0, 0, 128))));
    scene()->addChild(clip);
    OffscreenCapture& cap = enableCapture(640, 960);
    cap.capturePixels();
    // Half red over white, as if drawn straight onto the screen.
    EXPECT_TRUE(colorNear(cap.pixelAtWorld({300, 300}), Color4B(255, 127, 127, 255), 8))
        << int(cap.pixelAtWorld({300, 300}).g);
}

TEST_F(ClippingTest, MovesWithItsParentAndFollowsItsStencil) {
    OffscreenCapture& cap = enableCapture(640, 960);
    ClippingNode* clip = build(0.0f, false);
    clip->setPosition(400, 500);
    clip->getStencil()->setPosition(0, 50);
    cap.capturePixels();
    EXPECT_TRUE(colorNear(cap.pixelAtWorld({380, 550}), kGreen, 6));
    EXPECT_TRUE(colorNear(cap.pixelAtWorld({380, 500}), kBackdrop, 6));
}

TEST_F(ClippingTest, WithoutStencilNothingShows) {
    OffscreenCapture& cap = enableCapture(640, 960);
    ClippingNode* clip = build(0.0f, false);
    clip->setStencil(nullptr);
    cap.capturePixels();
    EXPECT_TRUE(colorNear(cap.pixelAtWorld({80, 100}), kBackdrop, 6));
}

TEST_F(ClippingTest, StencilRunsItsActionsWithTheClip) {
    ClippingNode* clip = build(0.0f, false);
    EXPECT_TRUE(clip->getStencil()->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(clip->getStencil()->isRunning());
}

}  // namespace
