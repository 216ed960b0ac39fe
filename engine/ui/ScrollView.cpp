/*
 * Scrolls by moving one inner container, m_inner, behind a clipped view. Child calls are forwarded
 * to that container, so callers see its children as the view's own. Jumps, timed scrolls, inertia
 * and drags work out a position and pass it to moveInner, which sends the scroll events. A touch
 * arrives either at the view itself or through interceptTouchEvent from a widget inside, and both
 * paths share the same drag handlers. On release a drag may turn into inertia or a bounce back,
 * which update then carries on frame by frame.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// A finger must travel this far (design units) before the view takes the drag
// from the widget under it.
constexpr float kDragThreshold = 8.0f;
// Inertia: speed decays as exp(-kFriction * t); below kStopSpeed it stops.
constexpr float kFriction = 3.0f;
constexpr float kStopSpeed = 8.0f;
constexpr float kBounceBackTime = 0.3f;

// Cubic ease-out, fast at first and slow at the end: at half the time, 1 - 0.125 = 0.875 of the
// way is done.
float easeOut(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_inner = Layout::create();
    if (!m_inner) return false;
    // With the anchor at the corner, the container's position is its lower-left corner, which the
    // range in minPosition depends on.
    m_inner->setAnchorPoint(Vec2(0, 0));
    m_inner->setPropagateTouchEvents(true);
    // Calls Node's version so that the container becomes a direct child of the view.
    Node::addChild(m_inner, 0, Node::kInvalidTag);
    m_clipping = true;
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child, int localZ, int tag) {
    // The container itself, and anything added before it exists, attaches to the view directly.
    if (!m_inner || child == m_inner) {
        Node::addChild(child, localZ, tag);
        return;
    }
    m_inner->addChild(child, localZ, tag);
}

void ScrollView::addChild(Node* child, int localZ, const std::string& name) {
    if (!m_inner || child == m_inner) {
        Node::addChild(child, localZ, name);
        return;
    }
    m_inner->addChild(child, localZ, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (m_inner && child != m_inner) {
        m_inner->removeChild(child, cleanup);
        return;
    }
    Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) {
    // Empties the container but leaves it attached, since the rest of the class needs it.
    if (m_inner) m_inner->removeAllChildren(cleanup);
}

const std::vector<Node*>& ScrollView::getChildren() const {
    // These children have the container, not the view, as their parent.
    return m_inner->getChildren();
}
size_t ScrollView::getChildrenCount() const {
    return m_inner->getChildrenCount();
}
Node* ScrollView::getChildByTag(int tag) const {
    return m_inner->getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
    return m_inner->getChildByName(name);
}

// ---------------------------------------------------------------- geometry

void ScrollView::setDirection(Direction direction) {
    m_direction = direction;
}

const Size& ScrollView::getInnerContainerSize() const {
    placePendingItems();
    return m_inner->getContentSize();
}

// The container is never made smaller than the view on either axis.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    // A copy, because setContentSize below changes the size that the reference would show.
    Size old = m_inner->getContentSize();
    Vec2 p = m_inner->getPosition();
    m_inner->setContentSize(s);
    // Keep the container's top edge in place.
    p.y -= s.height - old.height;
    // The clamp uses the new size, and a resize is not reported as scrolling.
    moveInner(clampPosition(p), false);
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    if (!m_inner) return;
    Size old = m_inner->getContentSize();
    // Applying the old size again enlarges the container where the view has outgrown it and brings
    // the position back into range.
    setInnerContainerSize(old);
}

Vec2 ScrollView::getInnerContainerPosition() const {
    placePendingItems();
    return m_inner->getPosition();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // Not clamped here; a caller that needs a position in range clamps it first.
    moveInner(position);
}

// The lowest allowed position; the highest is 0. A view 100 high with a container of 300 gives
// -200, where the container's top shows, while 0 shows its bottom. An axis with nothing to scroll
// gives 0.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width),
                std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
    // Neither part of lo is above 0, which std::clamp requires of its bounds.
    Vec2 lo = minPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f));
}

void ScrollView::moveInner(Vec2 position, bool notifyMove) {
    // An unchanged position sends no events.
    if (position == m_inner->getPosition()) return;
    Vec2 before = m_inner->getPosition();
    m_inner->setPosition(position);
    if (notifyMove) {
        notify(EventType::Scrolling);
        notify(EventType::ContainerMoved);
        // Arriving at an end of the container.
        Vec2 lo = minPosition();
        // Compares before and after so that an end is reported on arrival and not again while the
        // container stays there or beyond. The lo checks leave out an axis that cannot scroll.
        if (lo.y < 0 && position.y <= lo.y && before.y > lo.y) notify(EventType::ScrollToTop);
        if (lo.y < 0 && position.y >= 0 && before.y < 0) notify(EventType::ScrollToBottom);
        if (lo.x < 0 && position.x >= 0 && before.x < 0) notify(EventType::ScrollToLeft);
        if (lo.x < 0 && position.x <= lo.x && before.x > lo.x) notify(EventType::ScrollToRight);
    }
}

void ScrollView::notify(EventType type) {
    if (m_eventCallback) m_eventCallback(this, type);
}

// Horizontal 0 is the left end, but vertical 0 is the top, where y is lowest, so that axis is
// inverted. With a low end of -200, 25 percent gives x -50 or y -150. An axis not asked for keeps
// its current position.
Vec2 ScrollView::positionForPercent(Vec2 percent, bool horizontal, bool vertical) const {
    Vec2 lo = minPosition();
    Vec2 p = m_inner->getPosition();
    if (horizontal) p.x = lo.x * std::clamp(percent.x, 0.0f, 100.0f) / 100.0f;
    if (vertical) p.y = lo.y * (1 - std::clamp(percent.y, 0.0f, 100.0f) / 100.0f);
    return p;
}

float ScrollView::getScrolledPercentVertical() const {
    placePendingItems();
    float lo = minPosition().y;
    // Nothing to scroll; this also avoids dividing by zero.
    if (lo >= 0) return 0;
    // Inverse of positionForPercent: y -150 with a low end of -200 gives 25. During a bounce the
    // result can pass 0 or 100.
    return (1 - m_inner->getPositionY() / lo) * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    placePendingItems();
    float lo = minPosition().x;
    if (lo >= 0) return 0;
    return m_inner->getPositionX() / lo * 100.0f;
}

// ---------------------------------------------------------------- jumps and scrolls

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Must come before the target is worked out: a subclass such as ListView lays out here, which
    // can change the container's size and so the range.
    prepareForScroll();
    stopAutoScroll();
    // Both kinds of motion stop, or the next update would carry the container away from the
    // target.
    m_inertia = false;
    moveInner(positionForPercent(Vec2(0, percent), false, true));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    prepareForScroll();
    stopAutoScroll();
    m_inertia = false;
    moveInner(positionForPercent(Vec2(percent, 0), true, false));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    prepareForScroll();
    stopAutoScroll();
    m_inertia = false;
    moveInner(positionForPercent(percent, true, true));
}

void ScrollView::scrollToTop(float s, bool a) {
    scrollToPercentVertical(0, s, a);
}
void ScrollView::scrollToBottom(float s, bool a) {
    scrollToPercentVertical(100, s, a);
}
void ScrollView::scrollToLeft(float s, bool a) {
    scrollToPercentHorizontal(0, s, a);
}
void ScrollView::scrollToRight(float s, bool a) {
    scrollToPercentHorizontal(100, s, a);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    prepareForScroll();
    startAutoScroll(positionForPercent(Vec2(0, percent), false, true), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    prepareForScroll();
    startAutoScroll(positionForPercent(Vec2(percent, 0), true, false), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    prepareForScroll();
    startAutoScroll(positionForPercent(percent, true, true), seconds, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    m_inertia = false;
    // Written as a negation so that NaN also ends up here. Without a usable duration the view
    // jumps at once and still reports the end of the scroll.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        // Cleared before the callbacks run, so a new scroll started from one of them is not
        // cancelled.
        m_autoScrolling = false;
        moveInner(target);
        notify(EventType::AutoscrollEnded);
        return;
    }
    m_autoScrolling = true;
    // Starts from wherever the container is now, so a new scroll can replace a running one without
    // a jump.
    m_autoStart = m_inner->getPosition();
    m_autoTarget = target;
    m_autoTime = seconds;
    m_autoElapsed = 0;
    m_autoAttenuated = attenuated;
}

void ScrollView::stopAutoScroll() {
    // An interrupted scroll sends no AutoscrollEnded.
    m_autoScrolling = false;
}

void ScrollView::update(float dt) {
    Layout::update(dt);
    // Done even when the time step is unusable, and before any motion below relies on the range.
    placePendingItems();
    if (!(dt > 0) || !std::isfinite(dt)) return;
    if (m_autoScrolling) {
        m_autoElapsed += dt;
        // Capped at 1, so a long frame lands exactly on the target.
        float t = std::min(1.0f, m_autoElapsed / m_autoTime);
        float f = m_autoAttenuated ? easeOut(t) : t;
        moveInner(Vec2::lerp(m_autoStart, m_autoTarget, f));
        if (t >= 1) {
            // Cleared before the event, so a callback can chain another scroll.
            m_autoScrolling = false;
            notify(EventType::AutoscrollEnded);
        }
        return;
    }
    if (m_inertia) {
        Vec2 p = m_inner->getPosition() + m_velocity * dt;
        // Exponential decay gives the same speed after the same time at any frame rate. From 100
        // units per second it falls below 8 after about 0.84 seconds.
        m_velocity *= std::exp(-kFriction * dt);
        Vec2 c = clampPosition(p);
        // The step went past an end. With bounce the container overshoots by that step and eases
        // back; without it the container stops at the end. Either way inertia is over on both
        // axes.
        if (!(c == p)) {
            m_inertia = false;
            if (m_bounce) {
                moveInner(p);
                startAutoScroll(c, kBounceBackTime, true);
            } else {
                moveInner(c);
            }
            return;
        }
        moveInner(p);
        if (m_velocity.length() < kStopSpeed) m_inertia = false;
    }
}

// ---------------------------------------------------------------- dragging

void ScrollView::handleDragBegan(Touch* touch) {
    // With direction None no touch id is taken, so the later handlers ignore the touch.
    if (!touch || m_direction == Direction::None) return;
    placePendingItems();
    if (m_dragTouchId == touch->getId()) return;  // seen through another path already
    // The latest touch takes over; moves of an earlier finger no longer match the id.
    m_dragTouchId = touch->getId();
    m_dragging = false;
    // Putting a finger down halts whatever motion is running.
    m_inertia = false;
    stopAutoScroll();
    m_dragStart = m_dragLast = touch->getLocation();
    m_samples.clear();
}

void ScrollView::handleDragMoved(Touch* touch, Widget* sender) {
    if (!touch || touch->getId() != m_dragTouchId) return;
    Vec2 p = touch->getLocation();
    if (p == m_dragLast) return;  // the same move reported twice
    Vec2 delta = p - m_dragLast;
    m_dragLast = p;
    if (m_direction == Direction::Vertical) delta.x = 0;
    if (m_direction == Direction::Horizontal) delta.y = 0;
    if (!m_dragging) {
        Vec2 total = p - m_dragStart;
        if (m_direction == Direction::Vertical) total.x = 0;
        if (m_direction == Direction::Horizontal) total.y = 0;
        // Measured along the scroll axis from where the touch began, so a sideways slip does not
        // start a vertical scroll.
        if (total.length() < kDragThreshold) return;
        m_dragging = true;
        // The first step covers the whole distance so far, so the content catches up with the
        // finger: moves of 3, 3 and 3 do nothing twice and then shift it by 9.
        delta = total;
    }
    // The widget under the finger no longer gets its tap.
    if (sender && sender != this) sender->setHighlighted(false);
    Vec2 from = m_inner->getPosition();
    Vec2 to = from + delta;
    Vec2 c = clampPosition(to);
    if (!(c == to)) {
        // Past the ends: resist with the bounce, stop without it.
        to = m_bounce ? from + delta * 0.5f : c;
    }
    moveInner(to);
    double now = Director::getInstance()->getTotalTime();
    // Records the distance the container moved rather than the finger's, so the release speed
    // matches what was seen. Only the last five moves count.
    m_samples.push_back({to - from, now});
    while (m_samples.size() > 5) m_samples.pop_front();
}

void ScrollView::handleDragEnded(Touch* touch) {
    if (!touch || touch->getId() != m_dragTouchId) return;
    m_dragTouchId = -1;
    bool wasDragging = m_dragging;
    m_dragging = false;
    // A touch that never passed the threshold was a tap and leaves the container where it is.
    if (!wasDragging) return;
    Vec2 p = m_inner->getPosition();
    Vec2 c = clampPosition(p);
    // Released past an end: ease back to it instead of starting inertia.
    if (!(c == p)) {
        startAutoScroll(c, kBounceBackTime, true);
        return;
    }
    if (!m_inertiaEnabled || m_samples.empty()) return;
    Vec2 sum;
    for (const auto& s : m_samples) sum += s.delta;
    double span = m_samples.back().time - m_samples.front().time;
    // Without a clock (headless tests) take one frame per move.
    float seconds = span > 1e-4 ? float(span) + 1.0f / 60 : float(m_samples.size()) / 60.0f;
    m_velocity = sum / seconds;
    // A slow release leaves the content at rest. This threshold is well above the speed at which
    // inertia stops.
    m_inertia = m_velocity.length() > 50.0f;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // If the base class refuses the touch, no drag begins.
    if (!Layout::onTouchBegan(touch, event)) return false;
    handleDragBegan(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    // The touch is on the view itself, so there is no inner widget to un-highlight.
    handleDragMoved(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleDragEnded(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    // A cancelled touch ends the drag as a release does, so a container left past its end still
    // eases back.
    handleDragEnded(touch);
}

// Receives touches that a widget inside is handling. The same touch may also come through the
// onTouch methods; the id and last-position checks in the drag handlers keep it from being applied
// twice.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (isTouchEnabled() && isEnabled()) {
        switch (type) {
            case TouchEventType::Began:
                handleDragBegan(touch);
                break;
            case TouchEventType::Moved:
                handleDragMoved(touch, sender);
                break;
            case TouchEventType::Ended:
            case TouchEventType::Canceled:
                handleDragEnded(touch);
                break;
        }
    }
    // Passed on even when this view is disabled, so an enclosing scroll view can still react.
    Layout::interceptTouchEvent(type, sender, touch);
}

// ---------------------------------------------------------------- cloning

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) return;
    m_direction = m->m_direction;
    m_bounce = m->m_bounce;
    m_inertiaEnabled = m->m_inertiaEnabled;
    // The clone reports its events to the same callback as the model.
    m_eventCallback = m->m_eventCallback;
    // Set on the container directly, not through moveInner, so making a clone sends no scroll
    // events.
    m_inner->setContentSize(m->m_inner->getContentSize());
    m_inner->setPosition(m->m_inner->getPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) return;
    // Reads the model's container directly. Children that are not widgets are left out of the
    // copy.
    for (Node* child : m->m_inner->getChildren()) {
        auto* w = dynamic_cast<Widget*>(child);
        if (!w) continue;
        if (Widget* copy = w->clone()) addChild(copy, w->getLocalZOrder(), w->getTag());
    }
}

}  // namespace engine
