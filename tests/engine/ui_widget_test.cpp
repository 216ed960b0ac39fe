// Widget touches: who receives them, with what type, and when they are cancelled;
// swallowing, disabled and clipped widgets, and the pressed look of buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "OffscreenCapture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

// Pairs a touch report with the widget the engine passed as its sender, so that one list can serve
// several widgets.
struct Recorded {
    Widget* sender;
    TouchEventType type;
};

// Keeps one log of touch reports for the widgets of a test. Panels made here append to it in the
// order the reports arrive, and the tests compare the part that belongs to one widget.
class UiWidgetTest : public EngineFixture {
  protected:
    // A touchable 100 x 100 panel whose bottom-left corner is at (x, y).
    Layout* panel(Node* parent, float x, float y, const std::string& name) {
        Layout* p = Layout::create();
        p->setName(name);
        p->setContentSize(Size(100, 100));
        p->setPosition(Vec2(x, y));
        p->setTouchEnabled(true);
        p->addTouchEventListener([this](Widget* w, TouchEventType t) { events.push_back({w, t}); });
        parent->addChild(p);
        return p;
    }
    std::vector<TouchEventType> typesFor(Widget* w) const {
        std::vector<TouchEventType> out;
        // Senders are compared by address and not dereferenced, and the order of the log is kept.
        for (const auto& e : events)
            if (e.sender == w) out.push_back(e.type);
        return out;
    }
    std::vector<Recorded> events;
};

using T = TouchEventType;

TEST_F(UiWidgetTest, TapInsideReportsBeganThenEndedWithTheWidgetAsSender) {
    Layout* a = panel(scene(), 100, 100, "@Panel_A");
    tap(Vec2(150, 150));
    EXPECT_EQ(typesFor(a), (std::vector<T>{T::Began, T::Ended}));
    EXPECT_EQ(a->getTouchBeganPosition(), Vec2(150, 150));
    EXPECT_EQ(a->getTouchEndPosition(), Vec2(150, 150));
}

TEST_F(UiWidgetTest, TouchOutsideTheContentBoxIsNotTaken) {
    Layout* a = panel(scene(), 100, 100, "a");
    // The panel covers 100 to 200 both ways. The first tap is one unit left of it and the second
    // one unit above it.
    tap(Vec2(99, 150));
    tap(Vec2(150, 201));
    EXPECT_TRUE(typesFor(a).empty());
}

TEST_F(UiWidgetTest, LeavingTheWidgetMakesTheReleaseACancel) {
    Layout* a = panel(scene(), 100, 100, "a");
    touchDown(Vec2(150, 150));
    touchMove(Vec2(400, 400));  // moves are still reported off the widget
    touchUp(Vec2(400, 400));
    // The widget that took the touch keeps it until the release. Where the release happens decides
    // between Ended and Canceled.
    EXPECT_EQ(typesFor(a), (std::vector<T>{T::Began, T::Moved, T::Canceled}));
    EXPECT_EQ(a->getTouchMovePosition(), Vec2(400, 400));
    EXPECT_EQ(a->getTouchEndPosition(), Vec2(400, 400));
    EXPECT_FALSE(a->isHighlighted());
}

TEST_F(UiWidgetTest, ComingBackBeforeTheReleaseEndsNormally) {
    Layout* a = panel(scene(), 100, 100, "a");
    touchDown(Vec2(150, 150));
    touchMove(Vec2(400, 400));
    touchMove(Vec2(160, 160));
    touchUp(Vec2(160, 160));
    // The excursion leaves no trace in the outcome: the release point alone is judged, and it is
    // back inside.
    EXPECT_EQ(typesFor(a), (std::vector<T>{T::Began, T::Moved, T::Moved, T::Ended}));
}

TEST_F(UiWidgetTest, SystemCancelReportsCancelled) {
    Layout* a = panel(scene(), 100, 100, "a");
    touchDown(Vec2(150, 150));
    touchCancel(Vec2(150, 150));
    // The point is still inside the widget, so the Canceled here comes from the system's cancel
    // and not from the position.
    EXPECT_EQ(typesFor(a), (std::vector<T>{T::Began, T::Canceled}));
}

TEST_F(UiWidgetTest, HitTestFollowsTheWorldTransform) {
    Layout* parent = Layout::create();
    parent->setPosition(Vec2(300, 300));
    parent->setScale(2);
    scene()->addChild(parent);
    Layout* a = panel(parent, 0, 0, "a");  // covers 300..500 in world space
    a->setRotation(0);
    // The parent's scale turns the 100 unit panel into 200 world units, which puts 490 inside and
    // 510 outside.
    EXPECT_TRUE(a->hitTest(Vec2(490, 490)));
    EXPECT_FALSE(a->hitTest(Vec2(510, 400)));
    // With the anchor in the middle, the panel's position (0, 0) becomes its centre, at (300, 300)
    // in the world.
    a->setAnchorPoint(Vec2(0.5f, 0.5f));
    a->setRotation(45);  // a diamond around (300, 300)
    // The half diagonal is 100 * 1.414, about 141, so a point 130 above the centre is inside.
    // Unrotated, the panel would end at 400.
    EXPECT_TRUE(a->hitTest(Vec2(300, 430)));
    // This point is inside the unrotated square, 200 to 400, but 90 + 90 = 180 is beyond the
    // diamond's 141.
    EXPECT_FALSE(a->hitTest(Vec2(390, 390)));
}

TEST_F(UiWidgetTest, SwallowingDecidesWhetherTheWidgetBelowHearsToo) {
    struct Case {
        bool swallow;
        size_t belowEvents;
    };
    // With swallowing on, the lower panel hears nothing. With it off, it hears both Began and
    // Ended, hence 2.
    for (Case c : {Case{true, 0}, Case{false, 2}}) {
        events.clear();
        // A fresh scene for each case keeps the panels of the first round from taking the touches
        // of the second.
        Scene* s = Scene::create();
        runScene(s);
        Layout* below = panel(s, 100, 100, "below");
        Layout* above = panel(s, 120, 120, "above");  // drawn later, hears first
        above->setSwallowTouches(c.swallow);
        // The point lies where the panels overlap, between 120 and 200 both ways.
        tap(Vec2(150, 150));
        EXPECT_EQ(typesFor(above).size(), 2u) << "swallow " << c.swallow;
        EXPECT_EQ(typesFor(below).size(), c.belowEvents) << "swallow " << c.swallow;
    }
}

TEST_F(UiWidgetTest, TurningSwallowingOffWhenATouchBeginsLetsThatTouchThrough) {
    Layout* below = panel(scene(), 100, 100, "below");
    Layout* window = panel(scene(), 100, 100, "window");
    // This listener takes the place of the one that panel() set. If both ran, each report would be
    // logged twice and the pair expected below would not match.
    window->addTouchEventListener([&](Widget* w, TouchEventType t) {
        events.push_back({w, t});
        // The flag is read after the Began callback has run, so the change counts for the touch in
        // progress. The lower panel then gets the whole touch, its Ended included.
        if (t == TouchEventType::Began) w->setSwallowTouches(false);
    });
    tap(Vec2(150, 150));
    EXPECT_EQ(typesFor(window), (std::vector<T>{T::Began, T::Ended}));
    EXPECT_EQ(typesFor(below), (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(UiWidgetTest, DisabledInvisibleOrUntouchableWidgetsHearNothing) {
    Layout* a = panel(scene(), 100, 100, "a");
    a->setEnabled(false);
    tap(Vec2(150, 150));
    // Each state is restored before the next is switched off, so every tap tests one cause alone.
    a->setEnabled(true);
    a->setVisible(false);
    tap(Vec2(150, 150));
    a->setVisible(true);
    a->setTouchEnabled(false);
    tap(Vec2(150, 150));
    EXPECT_TRUE(typesFor(a).empty());
    a->setTouchEnabled(true);
    tap(Vec2(150, 150));
    // The last tap, with everything on again, shows that the silence before came from the switches
    // and not from a tap that missed.
    EXPECT_EQ(typesFor(a).size(), 2u);
}

TEST_F(UiWidgetTest, ChildOutsideAClippingParentTakesNoTouch) {
    Layout* clip = Layout::create();
    clip->setContentSize(Size(100, 100));
    clip->setPosition(Vec2(100, 100));
    clip->setClippingEnabled(true);
    scene()->addChild(clip);
    Layout* inside = panel(clip, 50, 50, "inside");  // half sticks out, to 250
    // The child covers 150 to 250 in the world and the parent 100 to 200, so this point is in the
    // child but outside the clip. The tap at 180 is inside both.
    tap(Vec2(220, 220));
    EXPECT_TRUE(typesFor(inside).empty());
    tap(Vec2(180, 180));
    EXPECT_EQ(typesFor(inside).size(), 2u);
}

TEST_F(UiWidgetTest, WidgetRemovedInItsOwnCallbackIsSafe) {
    Layout* a = panel(scene(), 100, 100, "a");
    // The new listener takes the widget out of the tree while its own Began is being delivered.
    a->addTouchEventListener([](Widget* w, TouchEventType t) {
        if (t == TouchEventType::Began) w->removeFromParent();
    });
    touchDown(Vec2(150, 150));
    // A frame runs between the press and the move, so the later events arrive after the removal
    // has taken full effect. The test checks that the run gets to its end and makes no claim about
    // which reports are sent.
    advance();
    touchMove(Vec2(160, 160));
    touchUp(Vec2(160, 160));
    SUCCEED();
}

TEST_F(UiWidgetTest, ButtonIsHighlightedWhileHeldAndTakesTouchByDefault) {
    Button* b = Button::create();
    b->setContentSize(Size(100, 50));
    b->setPosition(Vec2(200, 200));
    scene()->addChild(b);
    // Nothing above switched touches on, unlike in panel(), so a button has them from its
    // creation.
    EXPECT_TRUE(b->isTouchEnabled());
    int clicks = 0;
    b->addClickEventListener([&](Widget*) { ++clicks; });
    touchDown(Vec2(200, 200));
    EXPECT_TRUE(b->isHighlighted());
    touchUp(Vec2(200, 200));
    EXPECT_FALSE(b->isHighlighted());
    // The click is counted at the release, once for the whole press.
    EXPECT_EQ(clicks, 1);
    b->setTitleText("Play");
    EXPECT_EQ(b->getTitleText(), "Play");
}

TEST_F(UiWidgetTest, ButtonShowsItsPressedPictureAndMirrorsWhenFlipped) {
    // Normal: left half red, right half green. Pressed: all blue.
    std::vector<uint8_t> normal(20 * 10 * 4), pressed(20 * 10 * 4);
    // The pixels run row by row, 20 to a row, so i % 20 is the column and the first ten columns
    // are the left half. There are 20 * 10 = 200 pixels of four bytes.
    for (int i = 0; i < 200; ++i) {
        bool left = i % 20 < 10;
        uint8_t* n = &normal[i * 4];
        n[0] = left ? 255 : 0, n[1] = left ? 0 : 255, n[2] = 0, n[3] = 255;
        uint8_t* p = &pressed[i * 4];
        p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;
    }
    // The pictures are put in the shared frame cache first, since the button is created from their
    // names and not from files.
    SpriteFrameCache::instance().addSpriteFrame(
        SpriteFrame::createWithTexture(Texture::createWithPixels(20, 10, normal.data())),
        "t_normal");
    SpriteFrameCache::instance().addSpriteFrame(
        SpriteFrame::createWithTexture(Texture::createWithPixels(20, 10, pressed.data())),
        "t_pressed");
    Button* b = Button::create("t_normal", "t_pressed");
    b->setScale(10);
    b->setPosition(Vec2(320, 480));  // covers 220..420 x 430..530
    scene()->addChild(b);
    OffscreenCapture& cap = enableCapture(640, 960);
    cap.capturePixels();
    // The same point, in the left half of the button, is read in all three states: red as made,
    // green once mirrored, blue while pressed.
    EXPECT_TRUE(colorNear(cap.pixelAtWorld(Vec2(250, 480)), Color4B(255, 0, 0, 255), 8));
    b->setFlippedX(true);
    // A capture holds the picture of its moment, so each change needs a new one before the pixel
    // is read.
    cap.capturePixels();
    EXPECT_TRUE(colorNear(cap.pixelAtWorld(Vec2(250, 480)), Color4B(0, 255, 0, 255), 8));
    touchDown(Vec2(320, 480));
    cap.capturePixels();
    EXPECT_TRUE(colorNear(cap.pixelAtWorld(Vec2(250, 480)), Color4B(0, 0, 255, 255), 8));
    touchUp(Vec2(320, 480));
    // The cache is shared by the whole process, so the test takes its own names out again.
    SpriteFrameCache::instance().removeSpriteFrameByName("t_normal");
    SpriteFrameCache::instance().removeSpriteFrameByName("t_pressed");
}

TEST_F(UiWidgetTest, CheckBoxTogglesOnTapAndSliderFollowsTheFinger) {
    CheckBox* box = CheckBox::create();
    box->setContentSize(Size(60, 60));
    box->setPosition(Vec2(100, 100));
    scene()->addChild(box);
    tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    tap(Vec2(100, 100));
    EXPECT_FALSE(box->isSelected());

    Slider* slider = Slider::create();
    // With adapting left on, the slider could take its size from its pictures. Switched off, the
    // size set below holds, and the percentages are worked out from it.
    slider->ignoreContentAdaptWithSize(false);
    slider->setContentSize(Size(200, 20));
    slider->setAnchorPoint(Vec2(0, 0));
    slider->setPosition(Vec2(100, 400));
    scene()->addChild(slider);
    touchDown(Vec2(150, 410));
    // The bar runs from 100 to 300, so the press at 150 gives 50 / 200 = 25 percent. The press
    // alone moves the value, without a drag.
    EXPECT_EQ(slider->getPercent(), 25);
    touchMove(Vec2(400, 410));
    touchUp(Vec2(400, 410));
    // The finger ends 100 past the bar's right end. The slider still follows it, and the value
    // stops at 100.
    EXPECT_EQ(slider->getPercent(), 100);
}

TEST_F(UiWidgetTest, TextFieldKeepsToItsMaximumLength) {
    TextField* f = TextField::create("Name", "", 24);
    f->setMaxLengthEnabled(true);
    f->setMaxLength(4);
    f->insertText("Re");
    f->insertText("xyz");
    // Two characters are in and the limit is 4, so "xyz" is cut to "xy" and not refused as a
    // whole.
    EXPECT_EQ(f->getString(), "Rexy");
    f->deleteBackward();
    EXPECT_EQ(f->getString(), "Rex");
    // The text is emptied so that the field falls back to its placeholder, which the width check
    // at the end relies on.
    f->setString("");
    EXPECT_EQ(f->getPlaceHolder(), "Name");
    // A tap attaches the field for typing; attaching another detaches it.
    f->setPosition(Vec2(200, 200));
    scene()->addChild(f);
    tap(Vec2(200, 200));
    // One field at a time can be attached, and the class itself keeps track of it, not the scene.
    EXPECT_EQ(TextField::getAttachedField(), f);
    TextField* other = TextField::create();
    other->attachWithIME();
    EXPECT_FALSE(f->isAttachedWithIME());
    EXPECT_EQ(TextField::getAttachedField(), other);
    // Detaching the current field leaves none attached. It also keeps this state, shared by all
    // fields, from reaching the next test.
    other->detachWithIME();
    EXPECT_EQ(TextField::getAttachedField(), nullptr);
    EXPECT_GT(f->getContentSize().width, 0);  // the placeholder is shown
}

}  // namespace
