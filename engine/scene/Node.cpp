/*
 * Implements the scene tree: parents retain their children, order them by z and pass entering,
 * leaving, cleanup and drawing down to them. Entering resumes a node's jobs and actions, leaving
 * pauses them, and cleanup removes them along with its listeners. Those live in the director's
 * scheduler, action manager and dispatcher, keyed by the node's address, so they must be gone
 * before the node is freed. Sorting and the local matrix are lazy: changes set a dirty flag, and
 * the next reader does the work.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Arrival numbers keep children with equal z in the order they were added.
uint64_t nextArrival() {
    // One counter serves all parents, which is enough because only the relative order of siblings
    // is compared.
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}
EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}
}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

namespace {
// Nodes are made and freed on the game thread only.
size_t g_liveNodes = 0;
}  // namespace

size_t Node::getLiveCount() {
    return g_liveNodes;
}

Node::Node() {
    ++g_liveNodes;
}

// Children get neither onExit nor cleanup here. Their parent pointer is cleared before the
// release, so a child that someone else still retains does not point at a dead parent.
Node::~Node() {
    --g_liveNodes;
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject) m_userObject->release();
    // A node that was never cleaned up must not leave work behind pointing at it.
    Director* director = Director::getInstance();
    // The director's service pointers start out null, so each is tested before use.
    if (director->getActionManager()) actions().forgetTarget(this);
    if (director->getScheduler()) scheduler().unscheduleAllForTarget(this);
    if (director->getEventDispatcher()) dispatcher().removeEventListenersForTarget(this);
}

bool Node::init() {
    return true;
}

// ---------------------------------------------------------------- children

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child) return;
    if (child->m_parent) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) return;
    // kInvalidTag means no tag was given, and the child keeps the one it has. The overload with a
    // name always overwrites the name, even with an empty one.
    child->m_tag = tag == kInvalidTag ? child->m_tag : tag;
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!child) return;
    if (child->m_parent) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) return;
    child->m_name = name;
    insertChild(child, localZ);
}

// Expects a child without a parent, which both addChild overloads check. The retain is balanced in
// detachChild, removeAllChildren or the destructor.
void Node::insertChild(Node* child, int localZ) {
    child->retain();
    child->m_localZ = localZ;
    child->m_arrival = nextArrival();
    child->m_parent = this;
    if (child->m_coversScreen) ++m_coveringChildren;
    // A lone child is already in order; from the second on, the list is sorted when next needed.
    if (!m_children.empty()) m_reorderDirty = true;
    m_children.push_back(child);
    // This comes last because onEnter may run code that looks at the parent or the sibling list,
    // and both must be complete by then.
    if (m_running) child->onEnter();
}

// Both handlers run while the child is still linked, so they can reach the parent and the scene.
// If a handler removes the child itself, the nested call does the unlinking and the search below
// finds nothing, so the parent's reference is released just once.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = m_children[index];
    // Keep the child alive while it leaves: its onExit may drop other references.
    child->retain();
    if (m_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may have reordered or removed children; find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        if (child->m_coversScreen) --m_coveringChildren;
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(size_t(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's release may free this node, so nothing here may touch a member afterwards.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Take the list first so that handlers run by onExit/cleanup see an empty node.
    std::vector<Node*> children;
    children.swap(m_children);
    // The list was emptied in one go, so the count of covering children is reset with it instead
    // of being lowered per child.
    m_coveringChildren = 0;
    for (Node* child : children) {
        if (m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return m_children;
}

void Node::sortAllChildren() const {
    if (!m_reorderDirty) return;
    // std::sort does not keep equal elements in order, so the arrival number breaks ties. Children
    // added as A (z 1), B (z 0), C (z 1) end up as B, A, C.
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZ != b->m_localZ) return a->m_localZ < b->m_localZ;
        return a->m_arrival < b->m_arrival;
    });
    m_reorderDirty = false;
}

// Looks at direct children only, in the list's current order and without sorting first; with
// duplicate tags the first one met wins.
Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

// Climbs to the root, which may be this node itself. The cast gives null when the root is not a
// Scene, as in a tree not yet attached to one.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->m_parent != this) return;
    child->setLocalZOrder(localZ);
}

// The arrival number stays as it was, so a child that is raised and later put back returns to its
// old place among siblings of equal z.
void Node::setLocalZOrder(int z) {
    if (m_localZ == z) return;
    m_localZ = z;
    if (m_parent) m_parent->m_reorderDirty = true;
}

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when the same one is set again and this node holds
    // its last reference.
    if (object) object->retain();
    if (m_userObject) m_userObject->release();
    m_userObject = object;
}

// ---------------------------------------------------------------- geometry

void Node::markTransformDirty() {
    m_transformDirty = true;
    onTransformChanged();
}

void Node::setPosition(const Vec2& position) {
    if (m_position == position) return;
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (m_anchor == anchor) return;
    m_anchor = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (m_scaleX == scaleX) return;
    m_scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (m_scaleY == scaleY) return;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (m_rotation == degrees) return;
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (m_skewX == degrees) return;
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (m_skewY == degrees) return;
    m_skewY = degrees;
    markTransformDirty();
}

// The right-most factor acts first: shift by the anchor, scale, skew, rotate, then move to the
// position. With position (100, 50), an anchor of (20, 10) points and scale 2, node point (0, 0)
// goes to (-20, -10), then (-40, -20), then (60, 30). Another order would make the node turn or
// scale about a different point.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    Vec2 anchor = getAnchorPointInPoints();
    AffineTransform t = AffineTransform::translation(m_position.x, m_position.y);
    if (m_rotation != 0) {
        // Clockwise on screen with y up.
        float r = degToRad(m_rotation);
        float c = std::cos(r), s = std::sin(r);
        t = t * AffineTransform{c, -s, s, c, 0, 0};
    }
    if (m_skewX != 0 || m_skewY != 0) {
        t = t *
            AffineTransform{1, std::tan(degToRad(m_skewY)), std::tan(degToRad(m_skewX)), 1, 0, 0};
    }
    if (m_scaleX != 1 || m_scaleY != 1) t = t * AffineTransform::scaling(m_scaleX, m_scaleY);
    if (anchor.x != 0 || anchor.y != 0) t = t * AffineTransform::translation(-anchor.x, -anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so its transform acts after those of the nodes below it.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The AR variants measure from the anchor point, while the plain ones measure from the
    // bottom-left corner of the content.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// The result is in the parent's space and covers this node's content size only, not children that
// stick out of it.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(
        Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ---------------------------------------------------------------- colour

uint8_t Node::getDisplayedOpacity() const {
    if (!m_parent || !m_parent->m_cascadeOpacity) return m_opacity;
    // Adding 127 rounds to the nearest value: 200 under a parent showing 200 gives 40127 / 255 =
    // 157, where plain division would give 156. The recursion ends at the first node whose parent
    // does not cascade.
    return uint8_t((unsigned(m_opacity) * m_parent->getDisplayedOpacity() + 127) / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!m_parent || !m_parent->m_cascadeColor) return m_color;
    Color3B p = m_parent->getDisplayedColor();
    auto mul = [](uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); };
    return {mul(m_color.r, p.r), mul(m_color.g, p.g), mul(m_color.b, p.b)};
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before anything else, so a child added by a handler during entry is entered by
    // insertChild straight away.
    m_running = true;
    resume();
    // A handler may change the child list, so the loop walks a retained copy. The check skips
    // children that have since left and those already entered through addChild.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added by one of their handlers is not entered
    // under a node that is going away.
    m_running = false;
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        if (child->m_parent == this && child->m_running) child->onExit();
}

// Works down the whole subtree whether or not it is running. Children stay attached; only their
// actions, jobs and listeners go.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    dispatcher().removeEventListenersForTarget(this);
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) child->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is not running starts out paused, and the resume in onEnter
    // sets it going. The schedule calls below follow the same rule.
    actions().addAction(action, this, !m_running || m_paused);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) actions().removeAction(action);
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- scheduling

void Node::scheduleUpdate(int priority) {
    // The callback holds a plain this; cleanup and the destructor unschedule it before the pointer
    // can go stale.
    scheduler().scheduleUpdate(this, priority, !m_running || m_paused,
                               [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(fn), this, interval, repeat, delay, !m_running || m_paused, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key) {
    schedule(std::move(fn), 0, Scheduler::kRepeatForever, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // A repeat count of 0 asks for no runs beyond the first, which comes after the delay.
    schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// Affects this node alone, not its children. The flag is kept as well, so that work added while
// paused starts paused too.
void Node::pause() {
    m_paused = true;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    m_paused = false;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    sortAllChildren();
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    // Whatever a shown screen-covering child hides is not drawn at all.
    size_t first = 0;
    bool covered = false;
    // The search runs from the front, so the topmost visible covering child wins. With children at
    // z -1, 0 and 2 where the one at 0 covers, first is 1: the child at -1 and this node's own
    // drawing are skipped, and the children at 0 and 2 are drawn.
    if (m_coveringChildren > 0)
        for (size_t k = m_children.size(); k-- > 0;)
            if (m_children[k]->m_coversScreen && m_children[k]->m_visible) {
                first = k;
                covered = true;
                break;
            }
    size_t i = first;
    for (; i < m_children.size() && m_children[i]->m_localZ < 0; ++i)
        m_children[i]->visit(renderer, nodeToWorld);
    // A covering child with negative z lies behind this node's content, so that content still has
    // to be drawn.
    if (!covered || m_children[first]->m_localZ < 0) draw(renderer, nodeToWorld);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, nodeToWorld);
}

void Node::setCoversScreen(bool covers) {
    if (covers == m_coversScreen) return;
    m_coversScreen = covers;
    // The parent's count lets visit skip the search when it is zero, so it must follow each change
    // of the flag; insertChild and detachChild adjust it when a child joins or leaves.
    if (m_parent) m_parent->m_coveringChildren += covers ? 1 : -1;
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
