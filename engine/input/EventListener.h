#pragma once
// Listeners registered with the event dispatcher. A listener is either attached to a
// node (scene-graph priority: the node drawn last hears first) or has a fixed priority.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return m_type; }
    // A disabled listener hears nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The node it is attached to (scene-graph priority), else null.
    Node* getAssociatedNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }
    virtual EventListener* clone() const = 0;

  protected:
    explicit EventListener(Type type) : m_type(type) {}

  private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    unsigned long m_serial = 0;
};

// Touches one at a time. A listener that returns true from onTouchBegan claims the
// touch: its moved, ended and cancelled go only to the listeners that claimed it.
// A swallowing listener that claims a touch keeps it from the listeners below.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    EventListenerTouchOneByOne* clone() const override;

  private:
    bool m_swallow = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    EventListenerKeyboard* clone() const override;
};

class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    EventListenerCustom() : EventListener(Type::Custom) {}
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
        m_eventName = eventName;
        m_callback = std::move(callback);
        return true;
    }
    const std::string& getEventName() const { return m_eventName; }
    void invoke(EventCustom* event) const {
        if (m_callback) m_callback(event);
    }
    EventListenerCustom* clone() const override;

  private:
    std::string m_eventName;
    std::function<void(EventCustom*)> m_callback;
};

}  // namespace engine
