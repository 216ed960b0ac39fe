// List views: item placement, jumping and scrolling to a percent over time,
// dragging with its bounds, and items cloned from a model.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;

namespace {

// Fills list views with items of known size, then moves the content by jumps, timed scrolls and
// simulated drags, and checks where the inner container and the items end up. list() puts its view
// into the scene over x 100 to 400 and y 100 to 300, and the touch points in the tests rely on
// that place. The container's position is measured from the view's lower left corner: scrolling
// right makes x negative, down to the view's width minus the content's. A vertical list starts
// with a negative y and reaches 0 at its bottom.
class UiListTest : public EngineFixture {
  protected:
    // A view of 300 x 200 at (100, 100) with `count` items of 100 x 100.
    ListView* list(ScrollView::Direction direction, int count, float margin = 0) {
        ListView* l = ListView::create();
        l->setDirection(direction);
        l->setContentSize(Size(300, 200));
        l->setPosition(Vec2(100, 100));
        l->setItemsMargin(margin);
        for (int i = 0; i < count; ++i) {
            Layout* item = Layout::create();
            item->setContentSize(Size(100, 100));
            // The tag is the index at creation, so a test can still tell items apart once
            // inserting or removing has shifted their indexes.
            item->setTag(i);
            l->pushBackCustomItem(item);
        }
        scene()->addChild(l);
        return l;
    }
};

// An item that counts how often it is moved.
class CountingItem : public Layout {
  public:
    static CountingItem* create(int* moves) {
        auto* item = createAutoreleased<CountingItem>();
        // The counter is attached after construction, so moves made while the item is being
        // created are not counted.
        if (item) item->m_moves = moves;
        return item;
    }
    void setPosition(const Vec2& position) override {
        // Counts each call, even one that sets the position the item already has, so needless
        // repeated placing shows up too.
        if (m_moves) ++*m_moves;
        Layout::setPosition(position);
    }

  private:
    // Points to a counter owned by the test, which must outlive any move of the item; while null,
    // nothing is counted.
    int* m_moves = nullptr;
};

// Filling a list places its items once, when it is next asked or drawn: building
// a list of n items costs n placements, not one layout of every item per item.
TEST_F(UiListTest, AddingManyItemsPlacesEachOnce) {
    constexpr int kItems = 2000;
    for (bool asChildren : {false, true}) {
        SCOPED_TRACE(asChildren ? "added as children (as the layout loader does)" : "pushed");
        int moves = 0;
        ListView* l = ListView::create();
        l->setContentSize(Size(300, 200));
        for (int i = 0; i < kItems; ++i) {
            CountingItem* item = CountingItem::create(&moves);
            item->setContentSize(Size(100, 10));
            if (asChildren)
                l->addChild(item);
            else
                l->pushBackCustomItem(item);
        }
        // Placing all items again after each add would take 1 + 2 + ... + 2000, about two million
        // moves; the limit here is 4000. It is checked before any item is asked for, as that sets
        // off the placing.
        EXPECT_LE(moves, 2 * kItems);
        ASSERT_EQ(l->getItemCount(), size_t(kItems));
        // Asking for an item places the pending ones first.
        EXPECT_EQ(l->getItem(0)->getPosition(), Vec2(100, kItems * 10 - 10));
        EXPECT_EQ(l->getItem(kItems - 1)->getPosition(), Vec2(100, 0));
        EXPECT_EQ(l->getInnerContainerSize(), Size(300, kItems * 10));
        // The count runs on from the adding, so placing the pending items may bring it to three
        // moves an item at most.
        EXPECT_LE(moves, 3 * kItems);
    }
}

TEST_F(UiListTest, VerticalItemsStackFromTheTopWithTheirMargin) {
    ListView* l = list(ScrollView::Direction::Vertical, 3, 10);
    // Three items of 100 and two gaps of 10 make 320: the margin goes between items only, not
    // above the first or below the last.
    EXPECT_EQ(l->getInnerContainerSize(), Size(300, 320));
    EXPECT_EQ(l->getItem(0)->getPosition(), Vec2(100, 220));  // centred across, top first
    EXPECT_EQ(l->getItem(2)->getPosition(), Vec2(100, 0));
    // The top of the container shows first.
    EXPECT_EQ(l->getInnerContainerPosition(), Vec2(0, -120));
    EXPECT_FLOAT_EQ(l->getScrolledPercentVertical(), 0);
}

TEST_F(UiListTest, HorizontalItemsRunLeftToRight) {
    ListView* l = list(ScrollView::Direction::Horizontal, 5);
    EXPECT_EQ(l->getInnerContainerSize(), Size(500, 200));
    // Items are centred across the scrolling direction: (200 - 100) / 2 = 50.
    EXPECT_EQ(l->getItem(0)->getPosition(), Vec2(0, 50));
    EXPECT_EQ(l->getItem(4)->getPosition(), Vec2(400, 50));
}

TEST_F(UiListTest, JumpToPercentPlacesTheContainer) {
    ListView* l = list(ScrollView::Direction::Horizontal, 5);  // 200 to travel
    l->jumpToPercentHorizontal(50);
    EXPECT_EQ(l->getInnerContainerPosition(), Vec2(-100, 0));
    l->jumpToPercentHorizontal(150);  // clamped
    EXPECT_EQ(l->getInnerContainerPosition(), Vec2(-200, 0));
    ListView* v = list(ScrollView::Direction::Vertical, 4);  // 400 tall in 200: 200 to travel
    v->jumpToBottom();
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
    v->jumpToPercentVertical(25);
    // Vertical percents count from the top: 0 percent is y = -200 and 100 percent is y = 0, so 25
    // percent gives -200 + 50 = -150.
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -150));
}

TEST_F(UiListTest, ReachingAnEndIsReported) {
    ListView* l = list(ScrollView::Direction::Horizontal, 5);
    std::vector<ScrollView::EventType> ends;
    l->addEventListener([&](Ref*, ScrollView::EventType t) {
        // Other events also reach the listener and are left out, so the comparison below concerns
        // the two ends alone.
        if (t == ScrollView::EventType::ScrollToLeft || t == ScrollView::EventType::ScrollToRight)
            ends.push_back(t);
    });
    l->jumpToPercentHorizontal(50);
    l->jumpToRight();
    l->jumpToLeft();
    // The jump to the middle adds nothing, and each arrival at an end is reported exactly once, in
    // the order of the jumps.
    EXPECT_EQ(ends, (std::vector<ScrollView::EventType>{ScrollView::EventType::ScrollToRight,
                                                        ScrollView::EventType::ScrollToLeft}));
}

TEST_F(UiListTest, WidgetsAreFoundByNameOrTagAtAnyDepth) {
    ListView* l = list(ScrollView::Direction::Vertical, 3);
    Layout* deep = Layout::create();
    deep->setName("AtlasLabel_Level");
    deep->setTag(77);
    l->getItem(2)->addChild(deep);
    // The search passes from the scene through the list and its item to the nested layout, so
    // callers need not know about the levels between.
    EXPECT_EQ(seekWidgetByName(scene(), "AtlasLabel_Level"), deep);
    EXPECT_EQ(seekWidgetByTag(l, 77), deep);
    EXPECT_EQ(seekWidgetByTag(l, 1), l->getItem(1));
    EXPECT_EQ(seekWidgetByName(l, "nothing"), nullptr);
}

TEST_F(UiListTest, ScrollToPercentArrivesAfterItsTime) {
    for (bool attenuated : {false, true}) {
        ListView* l = list(ScrollView::Direction::Horizontal, 5);
        l->scrollToPercentHorizontal(100, 0.3f, attenuated);
        EXPECT_TRUE(l->isAutoScrolling());
        // Half of the 0.3 seconds. A steady scroll would be near -100 now, so the wide limits hold
        // for both kinds of motion and only the eased one must be past -100.
        advanceSeconds(0.15f);
        float half = l->getInnerContainerPosition().x;
        EXPECT_LT(half, 0) << attenuated;
        EXPECT_GT(half, -200) << attenuated;
        // Easing out covers more than half the way in the first half of the time.
        if (attenuated) {
            EXPECT_LT(half, -100);
        }
        // Brings the total to 0.35 seconds, past the end of the scroll, which must stop exactly on
        // its target and not overshoot.
        advanceSeconds(0.2f);
        EXPECT_FALSE(l->isAutoScrolling());
        EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -200) << attenuated;
        EXPECT_FLOAT_EQ(l->getScrolledPercentHorizontal(), 100);
        l->removeFromParent();
    }
}

TEST_F(UiListTest, DraggingScrollsAndStopsAtTheEnds) {
    ListView* l = list(ScrollView::Direction::Horizontal, 5);
    // Without inertia the content stops where the finger lets go, so exact positions can be
    // expected.
    l->setInertiaScrollEnabled(false);
    drag(Vec2(350, 200), Vec2(250, 200), 4);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -100);
    // The finger goes 240 to the left, but only 100 of the 200 to travel are left, so the
    // container stops at -200.
    drag(Vec2(350, 200), Vec2(110, 200), 4);  // further than the end
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -200);
    drag(Vec2(150, 200), Vec2(150, 100), 4);  // across a horizontal list: nothing
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -200);
}

TEST_F(UiListTest, AFlingCarriesOnAndStaysInBounds) {
    ListView* l = list(ScrollView::Direction::Horizontal, 20);  // 1700 to travel
    drag(Vec2(390, 200), Vec2(300, 200), 3);
    float released = l->getInnerContainerPosition().x;
    advanceSeconds(1.0f);
    float later = l->getInnerContainerPosition().x;
    // Further left is a smaller x, so this says that the content kept moving after the release.
    EXPECT_LT(later, released);
    EXPECT_GE(later, -1700);
    advanceSeconds(3.0f);
    EXPECT_FALSE(l->isScrolling());
}

TEST_F(UiListTest, DraggingAnItemCancelsItsTap) {
    ListView* l = list(ScrollView::Direction::Horizontal, 5);
    l->setInertiaScrollEnabled(false);
    auto* item = l->getItem(1);
    item->setTouchEnabled(true);
    std::vector<TouchEventType> types;
    item->addTouchEventListener([&](Widget*, TouchEventType t) { types.push_back(t); });
    // Item 1 covers x 200 to 300 and y 150 to 250 on screen, so the drag starts on it. The item
    // hears the touch begin, then loses it to the list once that scrolls.
    drag(Vec2(250, 200), Vec2(200, 200), 4);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), TouchEventType::Began);
    EXPECT_EQ(types.back(), TouchEventType::Canceled);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -50);
    // With the list's own touch off it does not scroll, and the item's tap goes through.
    types.clear();
    l->setTouchEnabled(false);
    // After the scroll by 50 the item covers x 150 to 250, so this tap still hits it.
    tap(Vec2(220, 200));
    EXPECT_EQ(types, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
}

TEST_F(UiListTest, ItemsInsertRemoveAndCloneFromTheModel) {
    ListView* l = list(ScrollView::Direction::Vertical, 3);
    Layout* model = Layout::create();
    model->setContentSize(Size(100, 50));
    model->setName("Panel_Item");
    l->setItemModel(model);
    // Adds a clone of the model, which explains the same name on a different object; the model
    // itself stays out of the list.
    l->pushBackDefaultItem();
    ASSERT_EQ(l->getItemCount(), 4u);
    EXPECT_EQ(l->getItem(3)->getName(), "Panel_Item");
    EXPECT_NE(l->getItem(3), model);

    Layout* first = Layout::create();
    first->setContentSize(Size(100, 10));
    l->insertCustomItem(first, 0);
    EXPECT_EQ(l->getIndex(first), 0);
    // Inserting at 0 pushes the others back by one, so the item with tag 0 is now at index 1.
    EXPECT_EQ(l->getItem(1)->getTag(), 0);
    l->removeItem(0);
    EXPECT_EQ(l->getIndex(first), -1);
    // An item taken out some other way leaves the list too.
    l->getItem(0)->removeFromParent();
    // Tags 1 and 2 and the clone are left of the four.
    EXPECT_EQ(l->getItemCount(), 3u);
    EXPECT_EQ(l->getItem(0)->getTag(), 1);
    l->doLayout();  // lists also do this before they draw
    // 100 + 100 + 50 = 250 high, so the first item's lower edge is at 250 - 100 = 150.
    EXPECT_EQ(l->getInnerContainerSize(), Size(300, 250));
    EXPECT_EQ(l->getItem(0)->getPosition(), Vec2(100, 150));
    l->removeAllItems();
    EXPECT_EQ(l->getItemCount(), 0u);
    // The container is never smaller than the view here: with no items it goes back to 300 x 200
    // and not to nothing.
    EXPECT_EQ(l->getInnerContainerSize(), Size(300, 200));
    EXPECT_EQ(l->getItem(0), nullptr);
    EXPECT_EQ(l->getItem(-1), nullptr);
}

TEST_F(UiListTest, ClonedListCarriesItsItems) {
    ListView* l = list(ScrollView::Direction::Horizontal, 4, 5);
    auto* copy = dynamic_cast<ListView*>(l->clone());
    ASSERT_NE(copy, nullptr);
    // Exactly four: an item copied once as a child and again as a list entry would raise the
    // count.
    EXPECT_EQ(copy->getItemCount(), 4u);
    EXPECT_EQ(copy->getDirection(), ScrollView::Direction::Horizontal);
    EXPECT_EQ(copy->getItemsMargin(), 5);
    EXPECT_EQ(copy->getItem(3)->getTag(), 3);
    // Four items and three margins of 5 make 415 across in both lists, so the copied margin must
    // also take part in the placing.
    EXPECT_EQ(copy->getInnerContainerSize(), l->getInnerContainerSize());
}

}  // namespace
