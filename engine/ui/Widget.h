#pragma once
// The base of every UI widget: a node that can take touches. A touch that begins
// inside the widget's content box (in world space, and inside every clipping
// parent) belongs to it until it ends; moves are reported wherever the finger
// goes, and the touch ends as "ended" when the finger is lifted over the widget,
// "cancelled" when it was lifted elsewhere (or the system cancelled it).
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/LayoutComponent.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// The numbers are the ones game code stores and compares.
enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

class Widget : public Node {
  public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    // --- touches ---
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Whether a touch this widget takes is kept from the listeners below (default on).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    // Replaces the touch callback (one per widget).
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    const TouchCallback& getTouchEventListener() const { return m_touchCallback; }
    // Called after an "ended" touch.
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }
    // Whether a touch on this widget is also shown to the scroll view holding it
    // (so dragging an item scrolls its list). Default on.
    void setPropagateTouchEvents(bool on) { m_propagateTouches = on; }
    bool isPropagateTouchEvents() const { return m_propagateTouches; }

    // Inside the content box in world space (and inside every clipping ancestor).
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippedOut(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    // The touch handlers (the event dispatcher calls them; tests may too).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A touch of a descendant, shown to its scroll-view ancestors first.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // --- states ---
    // A disabled widget takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Bright = normal look; not bright = the disabled look.
    virtual void setBright(bool bright);
    bool isBright() const { return m_bright; }
    // Highlighted while a touch is held over it (the pressed look).
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    bool isFocused() const { return m_highlighted; }

    // Keep the content size given (false) or take the size of the content (true).
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
    // Widget-style size accessors.
    void setSize(const Size& size) { setContentSize(size); }
    const Size& getSize() const { return getContentSize(); }
    Vec2 getWorldPosition() const { return convertToWorldSpaceAR(Vec2()); }

    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    // --- relative layout ---
    LayoutRule& layoutRule() { return m_layoutRule; }
    const LayoutRule& layoutRule() const { return m_layoutRule; }
    void setLayoutRule(const LayoutRule& rule);
    // Re-applies the rules of every widget below to the current sizes.
    void refreshLayout();

    // --- cloning ---
    // A copy of this widget and its widget children: names, tags, geometry,
    // images, texts, rules and states (not callbacks or running actions).
    Widget* clone() const;

    // The widget kind as the layout document names it ("Button", "ListView", ...).
    virtual std::string getDescription() const { return "Widget"; }

    void setContentSize(const Size& size) override;
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  protected:
    virtual Widget* createCloneInstance() const;
    // Copies the kind's own properties from `model` (same kind).
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);
    // Hooks for kinds with a look per state.
    virtual void onPressStateChanged() {}
    virtual void onSizeChanged() {}
    // Nearest widget ancestor.
    Widget* getWidgetParent() const;
    // Re-applies the children's layout rules to this widget's size.
    void layoutChildren();

    void ensureListener();
    void dropListener();

    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    EventListenerTouchOneByOne* m_listener = nullptr;  // retained
    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_propagateTouches = true;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_ignoreSize = false;
    bool m_flipX = false, m_flipY = false;
    bool m_clipping = false;  // Layout and scroll views set it
    Vec2 m_touchBeganPosition, m_touchMovePosition, m_touchEndPosition;
    LayoutRule m_layoutRule;
    bool m_applyingLayout = false;
};

// The colour a widget draws its pictures with: its displayed colour times `own`,
// with its displayed opacity.
Color4B widgetDrawColor(const Node* node, Color3B own = Color3B::white());

}  // namespace engine
