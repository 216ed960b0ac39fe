/*
 * Keeps all listeners in one list and routes touches, keys and custom events to them. Each key,
 * custom event or touch start builds a snapshot in hearing order: negative fixed priorities, then
 * listeners tied to nodes, topmost node first, then positive priorities. The start of a touch
 * records which listeners claimed it, and its moves and end go to those alone until endTouch()
 * forgets the touch. Handlers may add or remove listeners meanwhile, because the snapshot holds
 * references and each listener is checked again before its call.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Numbers the nodes of a tree in drawing order (only the visible ones when asked).
void numberInDrawOrder(const Node* node, bool visibleOnly,
                       std::unordered_map<const Node*, int>& order, int& next) {
    // Hiding a node leaves out its whole subtree, even children that are themselves visible.
    if (visibleOnly && !node->isVisible()) return;
    const auto& children = node->getChildren();  // sorted by z, then arrival
    size_t i = 0;
    // Children with negative z lie behind their parent, so they are numbered before it. A node
    // with children at z -1 and 2 gets 1, the children 0 and 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], visibleOnly, order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], visibleOnly, order, next);
}
}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addListener(EventListener* listener) {
    // The dispatcher's own reference, given back when the listener is removed.
    listener->retain();
    listener->m_registered = true;
    // The growing serial settles ties: listeners of equal priority, or on the same node, are
    // called in the order they were added.
    listener->m_serial = ++m_serial;
    m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->m_registered) {
        log("EventDispatcher: a listener can be added once");
        return;
    }
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->m_registered) {
        log("EventDispatcher: a listener can be added once");
        return;
    }
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 belongs to the scene graph; using 1");
        priority = 1;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // With no node attached, this listener is not silenced by scene changes or paused nodes; it
    // hears until disabled or removed.
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    // Leaves the list before release(), which may free the listener.
    m_listeners.erase(it);
    listener->m_registered = false;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Releases wait until the walk is over: freeing a listener also frees what its callback holds,
    // and a destructor there could come back and change m_listeners under the iterator.
    std::vector<EventListener*> removed;
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        if ((*it)->m_node == node) {
            removed.push_back(*it);
            it = m_listeners.erase(it);
        } else {
            ++it;
        }
    }
    for (EventListener* l : removed) {
        l->m_registered = false;
        l->release();
    }
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // Matches are gathered first because removeEventListener() erases from the list being walked.
    std::vector<EventListener*> matching;
    for (EventListener* l : m_listeners) {
        if (l->getType() == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(l)->getEventName() == eventName)
            matching.push_back(l);
    }
    for (EventListener* l : matching) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> listeners;
    listeners.swap(m_listeners);
    for (EventListener* l : listeners) {
        l->m_registered = false;
        l->release();
    }
    // Touches in progress are dropped without a cancel call, as nobody is left to hear it.
    m_claims.clear();
    m_touches.clear();
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [node](const EventListener* l) { return l->m_node == node; });
}

bool EventDispatcher::canHear(const EventListener* listener) const {
    if (!listener->m_registered || !listener->m_enabled) return false;
    const Node* node = listener->m_node;
    // Fixed-priority listeners have no node and pass here; the others hear while their node is
    // running and not paused.
    return !node || (node->isRunning() && !node->isPaused());
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(
    EventListener::Type type) const {
    std::vector<EventListener*> low, graph, high;
    for (EventListener* l : m_listeners) {
        if (l->getType() != type || !canHear(l)) continue;
        if (l->m_node)
            graph.push_back(l);
        else if (l->m_fixedPriority < 0)
            low.push_back(l);
        else
            high.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->m_fixedPriority != b->m_fixedPriority)
            return a->m_fixedPriority < b->m_fixedPriority;
        return a->m_serial < b->m_serial;
    };
    std::stable_sort(low.begin(), low.end(), byPriority);
    std::stable_sort(high.begin(), high.end(), byPriority);

    if (!graph.empty()) {
        std::unordered_map<const Node*, int> order;
        // With no running scene the order stays empty, so every node listener is filtered out
        // below.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            int next = 0;
            // Touches go only to what can be seen; keys and custom events to every screen.
            numberInDrawOrder(scene, type == EventListener::Type::TouchOneByOne, order, next);
        }
        // Only nodes in the running scene (through visible ancestors, for touches) can hear.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [&](const EventListener* l) { return !order.count(l->m_node); }),
                    graph.end());
        std::stable_sort(graph.begin(), graph.end(),
                         [&](const EventListener* a, const EventListener* b) {
                             int oa = order.at(a->m_node), ob = order.at(b->m_node);
                             if (oa != ob) return oa > ob;  // drawn last hears first
                             return a->m_serial < b->m_serial;
                         });
    }

    std::vector<RefPtr<EventListener>> result;
    result.reserve(low.size() + graph.size() + high.size());
    // Holding references lets a handler remove any listener, itself included, without freeing one
    // that the caller's loop has yet to reach.
    for (auto* list : {&low, &graph, &high})
        for (EventListener* l : *list) result.emplace_back(l);
    return result;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 point) {
    if (!m_enabled) return;
    // A touch that began again without ending (a lost "up") is cancelled first.
    if (m_touches.count(id))
        endTouch(id, m_touches[id]->getLocation(), EventTouch::Phase::Cancelled);
    // A new object already carries one reference, so adopt() takes it over; a plain RefPtr would
    // add a second that nobody releases.
    RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch());
    touch->init(id, point);
    m_touches[id] = touch;
    m_claims[id].clear();

    EventTouch event(EventTouch::Phase::Began);
    for (auto& listener : orderedListeners(EventListener::Type::TouchOneByOne)) {
        if (!canHear(listener.get())) continue;  // removed or paused by an earlier listener
        auto* l = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!l->onTouchBegan) continue;
        event.setCurrentTarget(l->getAssociatedNode());
        bool claimed = l->onTouchBegan(touch.get(), &event);
        // The handler may have ended this touch, or even begun another with the same id. Comparing
        // the pointer keeps a claim from being recorded on a touch that is over or on its
        // successor.
        if (claimed && m_touches.count(id) && m_touches[id] == touch) {
            m_claims[id].emplace_back(l);
            // A claim without swallowing lets listeners further down claim the same touch too, so
            // a touch can have several owners.
            if (l->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 point) {
    if (!m_enabled) return;
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    RefPtr<Touch> touch = it->second;
    touch->moveTo(point);
    // A copy, since a handler may end the touch and so erase the claim list during the loop.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claims = m_claims[id];
    EventTouch event(EventTouch::Phase::Moved);
    for (auto& l : claims) {
        // Does not ask canHear(): a listener that claimed the touch keeps following it even if its
        // node is paused meanwhile.
        if (!l->isRegistered() || !l->isEnabled() || !l->onTouchMoved) continue;
        event.setCurrentTarget(l->getAssociatedNode());
        l->onTouchMoved(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 point) {
    if (!m_enabled) return;
    endTouch(id, point, EventTouch::Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 point) {
    if (!m_enabled) return;
    endTouch(id, point, EventTouch::Phase::Cancelled);
}

void EventDispatcher::endTouch(int id, Vec2 point, EventTouch::Phase phase) {
    auto it = m_touches.find(id);
    // An unknown id is ignored, such as an "up" that arrives after cancelAllTouches().
    if (it == m_touches.end()) return;
    RefPtr<Touch> touch = it->second;
    // Touch and claims are forgotten before any handler runs. A handler that cancels all touches
    // then cannot end this one twice, and one that begins a new touch with the same id does not
    // lose it afterwards.
    m_touches.erase(it);
    std::vector<RefPtr<EventListenerTouchOneByOne>> claims = std::move(m_claims[id]);
    m_claims.erase(id);
    if (touch->getLocation() != point) touch->moveTo(point);
    EventTouch event(phase);
    for (auto& l : claims) {
        if (!l->isRegistered() || !l->isEnabled()) continue;
        auto& handler = phase == EventTouch::Phase::Ended ? l->onTouchEnded : l->onTouchCancelled;
        if (!handler) continue;
        event.setCurrentTarget(l->getAssociatedNode());
        handler(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches() {
    // Ids are copied out because endTouch() erases from m_touches. If a handler ends another touch
    // on the way, its turn here finds nothing and does nothing. This does not look at m_enabled,
    // so touches can be cancelled while dispatching is off.
    std::vector<std::pair<int, Vec2>> active;
    for (auto& [id, touch] : m_touches) active.emplace_back(id, touch->getLocation());
    for (auto& [id, point] : active) endTouch(id, point, EventTouch::Phase::Cancelled);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!m_enabled) return;
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* data) {
    if (!m_enabled) return;
    // Lives on the stack until dispatch returns, so listeners must not keep the event pointer.
    EventCustom event(eventName, data);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!m_enabled || !event) return;
    // The type tag decides the static_casts below, so an event's tag must match its real class.
    switch (event->getType()) {
        case Event::Type::Keyboard: {
            auto* key = static_cast<EventKeyboard*>(event);
            for (auto& listener : orderedListeners(EventListener::Type::Keyboard)) {
                // Checked again because an earlier handler in this loop may have removed, disabled
                // or paused this listener.
                if (!canHear(listener.get())) continue;
                auto* l = static_cast<EventListenerKeyboard*>(listener.get());
                auto& handler = key->isPressed() ? l->onKeyPressed : l->onKeyReleased;
                if (!handler) continue;
                event->setCurrentTarget(l->getAssociatedNode());
                handler(key->getKeyCode(), event);
                if (event->isStopped()) break;
            }
            break;
        }
        case Event::Type::Custom: {
            auto* custom = static_cast<EventCustom*>(event);
            for (auto& listener : orderedListeners(EventListener::Type::Custom)) {
                if (!canHear(listener.get())) continue;
                auto* l = static_cast<EventListenerCustom*>(listener.get());
                // The snapshot holds custom listeners of every name, so each is compared here.
                if (l->getEventName() != custom->getEventName()) continue;
                event->setCurrentTarget(l->getAssociatedNode());
                l->invoke(custom);
                if (event->isStopped()) break;
            }
            break;
        }
        // An EventTouch carries just a phase, with no id or point, so there is no touch to look up
        // claims for.
        case Event::Type::Touch:
            log("EventDispatcher: touches come in through dispatchTouch...()");
            break;
    }
}

}  // namespace engine
