#pragma once
// Delivers touches, keys and custom events to listeners.
//
// Order: fixed priorities below 0 (lowest first), then listeners attached to nodes in
// reverse drawing order (the node drawn last first), then fixed priorities above 0.
// A node's listeners are heard only while the node is in the running scene, running and
// not paused; touch listeners also need the node and all its ancestors visible (keys and
// custom events reach hidden screens too). Listeners may be added and removed
// while an event is being delivered: removed ones are not called again, added ones hear
// from the next event on.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener until it is removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that band belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener with fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    // Every listener, in no particular order (for tests and tools).
    size_t getListenerCount() const { return m_listeners.size(); }
    bool hasListenersForTarget(const Node* node) const;

    // With the dispatcher disabled, nothing is delivered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Host entry points. Points are in design (world) coordinates.
    void dispatchTouchBegan(int id, Vec2 point);
    void dispatchTouchMoved(int id, Vec2 point);
    void dispatchTouchEnded(int id, Vec2 point);
    void dispatchTouchCancelled(int id, Vec2 point);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& eventName, void* data = nullptr);
    void dispatchEvent(Event* event);
    // Cancels every touch in progress (e.g. when the window loses focus).
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return m_touches.size(); }

  private:
    void addListener(EventListener* listener);
    // Registered listeners of a type that may hear an event now, in delivery order.
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
    bool canHear(const EventListener* listener) const;
    void endTouch(int id, Vec2 point, EventTouch::Phase phase);

    std::vector<EventListener*> m_listeners;  // retained, in order of registration
    std::map<int, RefPtr<Touch>> m_touches;
    std::map<int, std::vector<RefPtr<EventListenerTouchOneByOne>>> m_claims;
    bool m_enabled = true;
    unsigned long m_serial = 0;
};

}  // namespace engine
