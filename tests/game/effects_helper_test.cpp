// The frame helpers that put effects on screen: a particle effect that removes
// itself, a clipping node of two sheet frames, and a picture skewed by its corners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/frame/PZEngineHelper.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The tests call the PZEngineHelper functions with a running scene and check the nodes they
// return: type, parent, size and corners. Pictures come from two opaque white frames that the
// fixture adds to the shared frame cache, 80 x 40 for the mask and 120 x 90 for the photo, so a
// size tells which frame was used. The particle effect is read from the built resources, which the
// fixture makes the only search path. Search paths and frames are shared by the whole process, so
// TearDown puts them back.
Texture* solid(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4, 255);
    return Texture::createWithPixels(w, h, px.data());
}

class EffectsHelperTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Saved before the line below replaces them, since TearDown can restore only what was kept
        // here.
        m_paths = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({std::string(WOOF_TEST_RESOURCES) + "/"});
        auto& frames = SpriteFrameCache::instance();
        frames.addSpriteFrame(SpriteFrame::createWithTexture(solid(80, 40)), "fx_mask.png");
        frames.addSpriteFrame(SpriteFrame::createWithTexture(solid(120, 90)), "fx_photo.png");
    }
    void TearDown() override {
        SpriteFrameCache::instance().removeSpriteFrameByName("fx_mask.png");
        SpriteFrameCache::instance().removeSpriteFrameByName("fx_photo.png");
        FileUtils::instance().setSearchPaths(m_paths);
        EngineFixture::TearDown();
    }
    std::vector<std::string> m_paths;
};

TEST_F(EffectsHelperTest, EffectRunsAtThePointAndRemovesItselfWhenDone) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    Node* fx = PZEngineHelper::RunEffectAt("Effect/effect_ui_shengji01.plist", parent, {30, 40});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getParent(), parent);
    EXPECT_EQ(fx->getPosition(), Vec2(30, 40));
    // Long enough for the first particles to appear, which shows that the effect is running and
    // not merely attached.
    advanceSeconds(0.2f);
    EXPECT_GT(static_cast<ParticleSystem*>(fx)->getParticleCount(), 0);
    // After these five seconds the effect has left its parent, so fx may no longer exist; from
    // here on only the parent is looked at.
    advanceSeconds(5.0f);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(EffectsHelperTest, MissingEffectGivesNullAndLeavesTheParentAlone) {
    Node* parent = Node::create();
    // A missing file is reported by a null result and a log line with its name, so callers must
    // check the pointer before using it.
    EXPECT_EQ(PZEngineHelper::RunEffectAt("Effect/no_such_effect.plist", parent, {}), nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_TRUE(logContains("no_such_effect"));
}

TEST_F(EffectsHelperTest, ClipNodeHoldsTheContentInsideTheStencil) {
    auto* clip =
        dynamic_cast<ClippingNode*>(PZEngineHelper::CreateClipNode("fx_mask.png", "fx_photo.png"));
    // dynamic_cast gives null both for a null result and for another node type, so this one check
    // covers both.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getPosition(), Vec2(0, 0));
    EXPECT_EQ(clip->getAlphaThreshold(), 0);
    // The clipping node takes its size from the mask. The content below keeps its own 120 x 90,
    // larger than the mask, and is not scaled down to fit.
    EXPECT_EQ(clip->getContentSize(), Size(80, 40));
    ASSERT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(clip->getStencil()->getContentSize(), Size(80, 40));
    auto* content = dynamic_cast<Sprite*>(clip->getChildByName("content"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getContentSize(), Size(120, 90));
}

TEST_F(EffectsHelperTest, ClipNodeWithoutContentFrameHoldsAnEmptySprite) {
    // A missing content frame is not a failure: the node still gets its "content" child, only
    // without a texture, so code that looks the child up by name finds a sprite.
    Node* clip = PZEngineHelper::CreateClipNode("fx_mask.png", "");
    ASSERT_NE(clip, nullptr);
    auto* content = dynamic_cast<Sprite*>(clip->getChildByName("content"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getTexture(), nullptr);
}

TEST_F(EffectsHelperTest, SkewedSpriteHasItsCornersMoved) {
    // The corners are passed left side first, then right side, bottom before top each time, and
    // not around the outline. All four points differ, so a mix-up of two corners would fail below.
    Vec2 bl(0, 0), tl(20, 90), br(120, 10), tr(100, 80);
    auto* grid =
        dynamic_cast<NodeGrid*>(PZEngineHelper::CreateSpriteAt("fx_photo.png", bl, tl, br, tr));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getGridRect(), Rect(0, 0, 120, 90));
    EXPECT_EQ(grid->getCorner(NodeGrid::BottomLeft), bl);
    EXPECT_EQ(grid->getCorner(NodeGrid::TopLeft), tl);
    EXPECT_EQ(grid->getCorner(NodeGrid::BottomRight), br);
    EXPECT_EQ(grid->getCorner(NodeGrid::TopRight), tr);
    ASSERT_EQ(grid->getChildrenCount(), 1u);
    // An unknown frame and a null node both give null instead of an empty grid.
    EXPECT_EQ(PZEngineHelper::CreateSpriteAt("no_such_frame.png", bl, tl, br, tr), nullptr);
    EXPECT_EQ(PZEngineHelper::CreateNodeAt(nullptr, bl, tl, br, tr), nullptr);
}

TEST_F(EffectsHelperTest, NodeMovesFromItsOldParentIntoTheGrid) {
    Node* old = Node::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("fx_photo.png");
    sprite->setPosition(60, 45);
    old->addChild(sprite);
    // A node has one parent at a time, so the sprite must leave the old one before it can join the
    // grid. Centred at (60, 45), a 120 x 90 picture covers 0 to 120 and 0 to 90, which is the grid
    // rectangle expected below; the corners passed are that rectangle's own, so nothing is skewed.
    Node* grid = PZEngineHelper::CreateNodeAt(sprite, {0, 0}, {0, 90}, {120, 0}, {120, 90});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(sprite->getParent(), grid);
    EXPECT_TRUE(old->getChildren().empty());
    EXPECT_EQ(static_cast<NodeGrid*>(grid)->getGridRect(), Rect(0, 0, 120, 90));
}

}  // namespace
