// Relative layout (edges, percents and stretching re-applied when the parent's
// size changes) and cloning of widget subtrees.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

namespace {

// Builds small trees of layouts, resizes or refreshes the root, and compares the resulting
// positions and sizes with values worked out by hand; further tests clone widgets and compare the
// copy with its model. The layout tests mostly attach children through child(), which sets size
// and position first and the rule last. Rule distances run from the parent's edge to the widget's
// edge, while the positions checked are those of the anchor point, so the anchor's share of the
// size enters each sum.
class UiLayoutTest : public EngineFixture {};

Layout* child(Layout* parent, Vec2 pos, Size size, Vec2 anchor, const LayoutRule& rule) {
    Layout* c = Layout::create();
    c->setAnchorPoint(anchor);
    c->setContentSize(size);
    c->setPosition(pos);
    parent->addChild(c);
    // The rule comes after the position because a position set under an active rule counts as a
    // move and replaces the rule's distances. The close button below shows it: its starting place
    // leaves a gap of 10 at the top, yet the rule's 20 decides.
    c->setLayoutRule(rule);
    return c;
}

TEST_F(UiLayoutTest, RootResizedToATallScreenKeepsBarsAtTheirEdges) {
    Layout* root = Layout::create();
    root->setContentSize(Size(640, 960));
    LayoutRule top;
    // Pinned to both sides and stretched, the bar keeps its side gaps of 0, so its width goes from
    // 640 to 720 with the root.
    top.enabled = top.pinTop = top.pinLeft = top.pinRight = top.stretchWidth = true;
    top.top = 0;
    Layout* bar = child(root, Vec2(0, 860), Size(640, 100), Vec2(0, 0), top);
    LayoutRule bottom;
    bottom.enabled = bottom.pinBottom = bottom.usePercentX = true;
    bottom.bottom = 40;
    // Layout percents are fractions of the parent, so 0.5 is the middle; loading bars count from 0
    // to 100 instead.
    bottom.percentX = 0.5f;
    Layout* button = child(root, Vec2(320, 90), Size(200, 100), Vec2(0.5f, 0.5f), bottom);
    LayoutRule right;
    right.enabled = right.pinRight = right.pinTop = true;
    right.right = 20;
    right.top = 20;
    // Its parent is the bar and not the root, so it moves only if the resize of the bar is passed
    // on to the bar's own children.
    Layout* close = child(bar, Vec2(580, 50), Size(80, 80), Vec2(0.5f, 0.5f), right);

    root->setContentSize(Size(720, 1280));

    // The bar's anchor is its lower left corner: 1280 - 0 - 100 = 1180.
    EXPECT_EQ(bar->getPosition(), Vec2(0, 1180));
    EXPECT_EQ(bar->getContentSize(), Size(720, 100));
    // Half of 720 gives 360. Upwards, the gap of 40 plus half the height of 100 gives 90, the same
    // as before, since the bottom edge does not move.
    EXPECT_EQ(button->getPosition(), Vec2(360, 90));
    // Inside the stretched bar the close button keeps 20 from its right edge.
    EXPECT_EQ(close->getPosition(), Vec2(720 - 20 - 40, 100 - 20 - 40));
}

TEST_F(UiLayoutTest, PercentSizesAndPositionsFollowTheParent) {
    Layout* root = Layout::create();
    root->setContentSize(Size(400, 400));
    LayoutRule r;
    r.enabled = r.usePercentX = r.usePercentY = r.usePercentWidth = r.usePercentHeight = true;
    r.percentX = r.percentY = 0.5f;
    r.percentWidth = 0.5f;
    r.percentHeight = 0.25f;
    Layout* c = child(root, Vec2(200, 200), Size(200, 100), Vec2(0.5f, 0.5f), r);
    root->setContentSize(Size(800, 1000));
    // Position is 0.5 x 800 and 0.5 x 1000; size is 0.5 x 800 and 0.25 x 1000. With the anchor in
    // the middle, the percent position is the widget's centre.
    EXPECT_EQ(c->getPosition(), Vec2(400, 500));
    EXPECT_EQ(c->getContentSize(), Size(400, 250));
}

TEST_F(UiLayoutTest, AWidgetMovedByCodeKeepsItsNewPlaceOnTheNextResize) {
    Layout* root = Layout::create();
    root->setContentSize(Size(640, 960));
    LayoutRule r;
    r.enabled = r.pinTop = r.pinLeft = true;
    Layout* c = child(root, Vec2(10, 900), Size(50, 50), Vec2(0, 0), r);
    c->setPosition(Vec2(30, 850));  // now 30 from the left, 60 from the top
    root->setContentSize(Size(640, 1200));
    // The gap of 60 comes from the move, 960 - 850 - 50, and holds in the taller root: 1200 - 60 -
    // 50 = 1090.
    EXPECT_EQ(c->getPosition(), Vec2(30, 1090));
}

TEST_F(UiLayoutTest, RefreshLayoutAppliesRulesWithoutASizeChange) {
    Layout* root = Layout::create();
    root->setContentSize(Size(640, 960));
    Layout* c = Layout::create();
    c->setContentSize(Size(50, 50));
    root->addChild(c);
    LayoutRule r;
    r.enabled = r.pinRight = r.pinBottom = true;
    r.right = 10;
    r.bottom = 20;
    c->setLayoutRule(r);
    // The root got its size before the child existed, and no resize follows, so this call is what
    // brings the rule into effect.
    root->refreshLayout();
    // 640 - 10 - 50 = 580; no anchor is set, and the result shows that a layout is placed by its
    // lower left corner by default.
    EXPECT_EQ(c->getPosition(), Vec2(580, 20));
}

TEST_F(UiLayoutTest, CloneCopiesTheSubtreeWithNamesTagsTextsAndCallbacks) {
    Layout* item = Layout::create();
    item->setName("@Panel_Item");
    item->setTag(7);
    item->setContentSize(Size(150, 160));
    item->setBackGroundColorType(Layout::BackGroundColorType::Solid);
    item->setBackGroundColor(Color3B(10, 20, 30));
    item->setTouchEnabled(true);
    int touches = 0;
    // The counter is caught by reference, so a copied listener adds to this same variable.
    item->addTouchEventListener([&](Widget*, TouchEventType) { ++touches; });
    LayoutRule r;
    r.enabled = r.pinLeft = true;
    r.left = 5;
    item->setLayoutRule(r);

    Text* label = Text::create("Bone", "", 30);
    label->setName("Text_Name");
    label->setTextColor(Color4B(91, 58, 41, 255));
    // The arguments after the child are its z order, 2, and its tag, 3; both are checked on the
    // copy.
    item->addChild(label, 2, 3);
    ImageView* image = ImageView::create();
    image->setName("Image_Item");
    image->setTag(42);
    // Turns off sizing by the picture, so the 96 x 96 set next is the view's own size and has to
    // be copied as such.
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize(Size(96, 96));
    item->addChild(image);
    Layout* count = Layout::create();
    count->setName("Panel_Count");
    count->setVisible(false);
    item->addChild(count);
    TextAtlas* atlas = TextAtlas::create("12", "Fonts/missing.png", 22, 36, "0");
    atlas->setName("AtlasLabel_Count");
    // Sits one level deeper, inside a hidden panel, so the copy has it only if cloning goes
    // through the whole tree and does not skip invisible nodes.
    count->addChild(atlas);

    Sprite* badge = Sprite::create();
    badge->setName("Sprite_Badge");
    badge->setPosition(Vec2(140, 150));
    badge->setFlippedX(true);
    item->addChild(badge, 5);
    Label* note = Label::createWithTTF("new", "", 20);
    note->setName("Label_Note");
    item->addChild(note);

    // clone() has to give back the same type as its model; otherwise the cast yields null and the
    // next line ends the test before the pointer is used.
    auto* copy = dynamic_cast<Layout*>(item->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_EQ(copy->getName(), "@Panel_Item");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), Size(150, 160));
    EXPECT_EQ(copy->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_TRUE(copy->layoutRule().pinLeft);
    // Text, image, count panel, sprite and label; the atlas text belongs to the panel and is not
    // counted here.
    ASSERT_EQ(copy->getChildrenCount(), 5u);
    auto* badgeCopy = dynamic_cast<Sprite*>(copy->getChildByName("Sprite_Badge"));
    ASSERT_NE(badgeCopy, nullptr);
    EXPECT_NE(badgeCopy, badge);
    EXPECT_EQ(badgeCopy->getPosition(), Vec2(140, 150));
    EXPECT_EQ(badgeCopy->getLocalZOrder(), 5);
    EXPECT_TRUE(badgeCopy->isFlippedX());
    auto* noteCopy = dynamic_cast<Label*>(copy->getChildByName("Label_Note"));
    ASSERT_NE(noteCopy, nullptr);
    EXPECT_EQ(noteCopy->getString(), "new");

    auto* text = dynamic_cast<Text*>(copy->getChildByName("Text_Name"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Bone");
    EXPECT_EQ(text->getTag(), 3);
    EXPECT_EQ(text->getLocalZOrder(), 2);
    EXPECT_EQ(text->getTextColor(), Color4B(91, 58, 41, 255));
    // Compared with the model and not with a number, since the size of a text depends on the font.
    EXPECT_EQ(text->getContentSize(), label->getContentSize());
    auto* img = dynamic_cast<ImageView*>(copy->getChildByTag(42));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getContentSize(), Size(96, 96));
    Node* countCopy = copy->getChildByName("Panel_Count");
    ASSERT_NE(countCopy, nullptr);
    EXPECT_FALSE(countCopy->isVisible());
    auto* atlasCopy = dynamic_cast<TextAtlas*>(countCopy->getChildByName("AtlasLabel_Count"));
    ASSERT_NE(atlasCopy, nullptr);
    EXPECT_EQ(atlasCopy->getString(), "12");

    // Changing the copy leaves the model alone.
    text->setString("Ball");
    EXPECT_EQ(label->getString(), "Bone");

    // The copy reports touches like the model did.
    copy->setPosition(Vec2(100, 100));
    scene()->addChild(copy);
    // The copy covers 100 to 250 across and 100 to 260 up, so the tap is inside it. The model was
    // never added to the scene and cannot add to the count.
    tap(Vec2(150, 150));
    // One tap reports twice, once as it begins and once as it ends.
    EXPECT_EQ(touches, 2);
}

TEST_F(UiLayoutTest, CloneOfAButtonKeepsItsTitleAndBarItsPercent) {
    Button* b = Button::create();
    b->setTitleText("Go");
    b->setTitleFontSize(40);
    auto* bc = dynamic_cast<Button*>(b->clone());
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->getTitleText(), "Go");
    EXPECT_EQ(bc->getTitleFontSize(), 40);
    LoadingBar* bar = LoadingBar::create();
    bar->setPercent(37);
    bar->setDirection(LoadingBar::Direction::Right);
    auto* barCopy = dynamic_cast<LoadingBar*>(bar->clone());
    ASSERT_NE(barCopy, nullptr);
    EXPECT_EQ(barCopy->getPercent(), 37);
    // The direction is set apart from the percent, so a copy with the right 37 could still fill
    // from the wrong side.
    EXPECT_EQ(barCopy->getDirection(), LoadingBar::Direction::Right);
}

}  // namespace
