#pragma once
// A clipped view over a larger inner container that the player drags, with
// inertia and springy bounds, and that code jumps or scrolls to a percent.
// Children added to the view go into the inner container.
//
// Percents: vertically 0 shows the top of the container and 100 its bottom;
// horizontally 0 shows its left edge and 100 its right edge.
// Dragging is on while the view's touch is enabled (the default).
#include <deque>
#include <functional>

#include "engine/ui/Layout.h"

namespace engine {

class ScrollView : public Layout {
  public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType {
        ScrollToTop,
        ScrollToBottom,
        ScrollToLeft,
        ScrollToRight,
        Scrolling,
        ContainerMoved,
        AutoscrollEnded
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    bool init() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }

    Layout* getInnerContainer() const { return m_inner; }
    // At least the view's size on each axis; the container's top edge stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Bottom-left corner of the container in the view (0 .. view - container on each axis).
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Over `seconds`; attenuated eases out (fast, then slowing down).
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return m_autoScrolling; }
    bool isScrolling() const { return m_dragging || m_inertia; }
    // Where the container is now, as the percents above (0 when it cannot move on that axis).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setBounceEnabled(bool on) { m_bounce = on; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool on) { m_inertiaEnabled = on; }
    bool isInertiaScrollEnabled() const { return m_inertiaEnabled; }
    // Scroll bars are not drawn; kept for layouts that ask.
    void setScrollBarEnabled(bool) {}
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    // Children live in the inner container.
    void addChild(Node* child, int localZ = 0, int tag = Node::kInvalidTag) override;
    void addChild(Node* child, int localZ, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;
    std::string getDescription() const override { return "ScrollView"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    // Lets lists lay out their items before a jump or scroll.
    virtual void prepareForScroll() {}
    // Places children whose layout was put off (a list's new items) before the
    // container's size or position is read, a drag starts or a frame scrolls.
    virtual void placePendingItems() const {}

    Vec2 minPosition() const;  // the lowest container position on each axis
    Vec2 clampPosition(Vec2 p) const;
    Vec2 positionForPercent(Vec2 percent, bool horizontal, bool vertical) const;
    void moveInner(Vec2 position, bool notify = true);
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    void handleDragBegan(Touch* touch);
    void handleDragMoved(Touch* touch, Widget* sender);
    void handleDragEnded(Touch* touch);
    void notify(EventType type);

    Layout* m_inner = nullptr;  // a child of the view
    Direction m_direction = Direction::Vertical;
    bool m_bounce = false;
    bool m_inertiaEnabled = true;
    EventCallback m_eventCallback;

    bool m_autoScrolling = false;
    Vec2 m_autoStart, m_autoTarget;
    float m_autoTime = 0, m_autoElapsed = 0;
    bool m_autoAttenuated = false;

    int m_dragTouchId = -1;
    bool m_dragging = false;
    Vec2 m_dragStart, m_dragLast;
    struct Sample {
        Vec2 delta;
        double time;
    };
    std::deque<Sample> m_samples;
    bool m_inertia = false;
    Vec2 m_velocity;
};

}  // namespace engine
