/*
 * Gives scene nodes touch handling, press states, layout by rule and cloning. The dispatcher calls
 * a widget's touch listener, which leads to the onTouch methods; these update the highlight, tell
 * the parent widget through interceptTouchEvent and run the callbacks. State changes end in
 * onPressStateChanged, and a new size calls onSizeChanged and then lays out the child widgets.
 * While a rule is being applied, m_applyingLayout keeps its result from being captured as a new
 * rule.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"

namespace engine {

Color4B widgetDrawColor(const Node* node, Color3B own) {
    // Channels multiply with 255 as full strength: 128 and 100 give 12800 / 255 = 50. The alpha
    // comes from the node alone.
    Color3B c = node->getDisplayedColor();
    return Color4B(uint8_t(c.r * own.r / 255), uint8_t(c.g * own.g / 255),
                   uint8_t(c.b * own.b / 255), node->getDisplayedOpacity());
}

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

Widget::Widget() = default;

Widget::~Widget() {
    dropListener();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// ---------------------------------------------------------------- touches

void Widget::ensureListener() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return;
    // A listener that is still registered is kept. One the dispatcher no longer holds is released
    // and replaced.
    if (m_listener && m_listener->isRegistered()) return;
    dropListener();
    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->setSwallowTouches(m_swallowTouches);
    // The handlers hold a plain pointer to this widget, so the listener must not outlive it in the
    // dispatcher; the destructor sees to that through dropListener.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // Paired with the release in dropListener, so m_listener stays valid after the dispatcher lets
    // go of it.
    listener->retain();
    m_listener = listener;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void Widget::dropListener() {
    if (!m_listener) return;
    EventListenerTouchOneByOne* listener = m_listener;
    // Cleared before the dispatcher is called, so a nested call finds nothing to drop and the
    // release happens once.
    m_listener = nullptr;
    if (listener->isRegistered()) {
        if (EventDispatcher* d = Director::getInstance()->getEventDispatcher())
            d->removeEventListener(listener);
    }
    // The dispatcher calls no removed listener again, so the handlers (which may be
    // running right now, when a widget turns its own touch off) can stay as they are.
    listener->release();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (enabled) {
        ensureListener();
    } else {
        dropListener();
        // With the listener gone, no later touch event would clear the highlight.
        setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    // Updates the live listener; one made later takes the flag in ensureListener.
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

void Widget::onEnter() {
    Node::onEnter();
    if (m_touchEnabled) ensureListener();
}

void Widget::onExit() {
    // A widget that leaves in the middle of a press must not come back still highlighted.
    setHighlighted(false);
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    // The dispatcher has forgotten this widget's listener; onEnter makes a new one.
    dropListener();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space takes its scale and rotation into account. The edges count
    // as inside: x = 100 hits a widget 100 wide.
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool Widget::isClippedOut(const Vec2& worldPoint) const {
    // Each clipping ancestor can hide the point, not just the nearest. Plain nodes are passed over
    // without ending the walk.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->m_clipping && !w->hitTest(worldPoint)) return true;
    }
    return false;
}

Widget* Widget::getWidgetParent() const {
    return dynamic_cast<Widget*>(getParent());
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Every check comes before the first change of state, so a refused touch sets no highlight and
    // runs no callback.
    if (!touch || !m_touchEnabled || !m_enabled || !isVisible()) return false;
    for (Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 p = touch->getLocation();
    if (!hitTest(p) || isClippedOut(p)) return false;
    // A parent's handler or a callback may remove this widget from the scene. The reference keeps
    // it alive until the method returns.
    RefPtr<Widget> self(this);
    m_touchBeganPosition = m_touchMovePosition = p;
    setHighlighted(true);
    if (m_propagateTouches)
        if (Widget* parent = getWidgetParent())
            parent->interceptTouchEvent(TouchEventType::Began, this, touch);
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!touch) return;
    RefPtr<Widget> self(this);
    m_touchMovePosition = touch->getLocation();
    // The highlight follows the finger off the widget and back on, and onTouchEnded uses it to
    // tell a click from a cancelled press.
    setHighlighted(hitTest(m_touchMovePosition) && !isClippedOut(m_touchMovePosition));
    if (m_propagateTouches)
        if (Widget* parent = getWidgetParent())
            parent->interceptTouchEvent(TouchEventType::Moved, this, touch);
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!touch) return;
    RefPtr<Widget> self(this);
    m_touchEndPosition = touch->getLocation();
    if (m_propagateTouches)
        if (Widget* parent = getWidgetParent())
            parent->interceptTouchEvent(TouchEventType::Ended, this, touch);
    // Read after the parent has been told, so a parent that clears the highlight in
    // interceptTouchEvent turns the click into Canceled, and before the next line resets it. The
    // end position is not tested again.
    bool inside = m_highlighted;
    setHighlighted(false);
    if (inside) {
        if (m_touchCallback) m_touchCallback(this, TouchEventType::Ended);
        if (m_clickCallback) m_clickCallback(this);
    } else if (m_touchCallback) {
        m_touchCallback(this, TouchEventType::Canceled);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> self(this);
    if (touch) m_touchEndPosition = touch->getLocation();
    setHighlighted(false);
    if (m_propagateTouches)
        if (Widget* parent = getWidgetParent())
            parent->interceptTouchEvent(TouchEventType::Canceled, this, touch);
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Canceled);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The base version only passes the event upwards, with sender still the widget that was
    // touched. The chain ends at a widget with propagation off or at a parent that is not a
    // Widget.
    if (!m_propagateTouches) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

// ---------------------------------------------------------------- states

void Widget::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // Set directly, because setHighlighted would run onPressStateChanged a second time.
    if (!enabled) m_highlighted = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright == m_bright) return;
    m_bright = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    m_ignoreSize = ignore;
}

void Widget::setFlippedX(bool flipped) {
    m_flipX = flipped;
}
void Widget::setFlippedY(bool flipped) {
    m_flipY = flipped;
}

// ---------------------------------------------------------------- layout

void Widget::setContentSize(const Size& size) {
    // An unchanged size does no layout work, so a resize stops spreading where nothing changes.
    if (size == getContentSize()) return;
    Node::setContentSize(size);
    // A size set from outside becomes the new basis of the rule, measured against the parent's
    // current size. Without this the next resize of the parent would bring back the old geometry.
    if (!m_applyingLayout && m_layoutRule.enabled && getParent())
        captureLayoutRule(m_layoutRule, this, getParent()->getContentSize());
    // The widget adjusts itself first, then its children are placed in the new size.
    onSizeChanged();
    layoutChildren();
}

void Widget::setPosition(const Vec2& position) {
    Node::setPosition(position);
    // A position set from outside updates the rule in the same way as a size does.
    if (!m_applyingLayout && m_layoutRule.enabled && getParent())
        captureLayoutRule(m_layoutRule, this, getParent()->getContentSize());
}

void Widget::setLayoutRule(const LayoutRule& rule) {
    // Stores the rule without moving anything. It is applied when the parent next lays out its
    // children.
    m_layoutRule = rule;
}

void Widget::layoutChildren() {
    const Size& size = getContentSize();
    // Copy: a rule may resize a child whose own children then re-layout.
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        auto* w = dynamic_cast<Widget*>(child);
        if (!w || !w->m_layoutRule.enabled) continue;
        w->m_applyingLayout = true;
        applyLayoutRule(w->m_layoutRule, w, size);
        w->m_applyingLayout = false;
    }
}

void Widget::refreshLayout() {
    // Works from the top down, since a child's size must be settled before its own children are
    // placed. Widgets below a plain node are not reached.
    layoutChildren();
    for (Node* child : getChildren())
        if (auto* w = dynamic_cast<Widget*>(child)) w->refreshLayout();
}

// ---------------------------------------------------------------- cloning

Widget* Widget::createCloneInstance() const {
    // A subclass must return its own type here, or its clone would be a plain Widget.
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget*) {}

namespace {

void copyNodeProperties(Node* to, const Node* from) {
    // Local z-order and tag are left out because cloneChild's callers hand them to addChild.
    to->setName(from->getName());
    to->setVisible(from->isVisible());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    to->setScale(from->getScaleX(), from->getScaleY());
    to->setRotation(from->getRotation());
    to->setSkewX(from->getSkewX());
    to->setSkewY(from->getSkewY());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
}

// Decorations inside a widget tree (sprites, labels) are copied with it; other
// plain nodes are not.
Node* cloneChild(const Node* child) {
    // clone copies the widget's properties and children itself, so going on below would add the
    // children twice.
    if (auto* w = dynamic_cast<const Widget*>(child)) return w->clone();
    Node* copy = nullptr;
    if (auto* sprite = dynamic_cast<const Sprite*>(child)) {
        Sprite* s = sprite->getSpriteFrame()
                        ? Sprite::createWithSpriteFrame(sprite->getSpriteFrame())
                        : Sprite::create();
        if (s) {
            s->setFlippedX(sprite->isFlippedX());
            s->setFlippedY(sprite->isFlippedY());
            s->setBlendMode(sprite->getBlendMode());
        }
        copy = s;
    } else if (auto* label = dynamic_cast<const Label*>(child)) {
        switch (label->getKind()) {
            case Label::Kind::TTF: {
                const TextStyle& st = label->getStyle();
                Label* l = Label::createWithTTF(label->getString(), st.fontName, st.fontSize,
                                                label->getDimensions(), st.hAlign, st.vAlign);
                if (l) {
                    // The text colour and outline are not among the arguments of createWithTTF, so
                    // they are set afterwards.
                    l->setTextColor(st.color);
                    if (st.outlineSize > 0) l->enableOutline(st.outlineColor, st.outlineSize);
                }
                copy = l;
                break;
            }
            case Label::Kind::BMFont:
                copy = Label::createWithBMFont(label->getFontFile(), label->getString(),
                                               label->getHorizontalAlignment());
                break;
            case Label::Kind::CharMap:
                if (Label* l =
                        Label::createWithCharMap(label->getFontFile(), label->getItemWidth(),
                                                 label->getItemHeight(), label->getStartChar()))
                    l->setString(label->getString()), copy = l;
                break;
        }
    }
    // A node that is not copied takes its whole subtree with it, including any widgets inside.
    if (!copy) return nullptr;
    copyNodeProperties(copy, child);
    for (Node* grandchild : child->getChildren())
        if (Node* c = cloneChild(grandchild))
            copy->addChild(c, grandchild->getLocalZOrder(), grandchild->getTag());
    return copy;
}

}  // namespace

void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (Node* child : model->getChildren())
        if (Node* copy = cloneChild(child))
            addChild(copy, child->getLocalZOrder(), child->getTag());
}

void Widget::copyProperties(const Widget* model) {
    m_applyingLayout = true;
    setName(model->getName());
    setTag(model->getTag());
    setVisible(model->isVisible());
    setAnchorPoint(model->getAnchorPoint());
    // The Node versions skip the layout and the onSizeChanged call in Widget, which would run
    // before copySpecialProperties has filled in the subclass.
    Node::setContentSize(model->getContentSize());
    Node::setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setLocalZOrder(model->getLocalZOrder());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    m_ignoreSize = model->m_ignoreSize;
    m_flipX = model->m_flipX;
    m_flipY = model->m_flipY;
    m_enabled = model->m_enabled;
    m_bright = model->m_bright;
    m_propagateTouches = model->m_propagateTouches;
    // Set before touch is enabled, so that a listener made by the next call starts with the right
    // flag. The setter gives the copy a listener of its own.
    setSwallowTouches(model->m_swallowTouches);
    setTouchEnabled(model->m_touchEnabled);
    // The copy runs the same callbacks. One that captured a pointer to the model still refers to
    // the model; the sender argument tells the two apart.
    m_touchCallback = model->m_touchCallback;
    m_clickCallback = model->m_clickCallback;
    m_layoutRule = model->m_layoutRule;
    m_applyingLayout = false;
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    // Special properties come after the common ones, so a subclass can rely on size, colour and
    // flags being in place.
    copy->copySpecialProperties(this);
    copy->copyClonedWidgetChildren(this);
    // copyProperties wrote the enabled and bright flags straight to their fields, so the look is
    // brought up to date here, once the children exist too.
    copy->onPressStateChanged();
    return copy;
}

}  // namespace engine
