#pragma once
// A full-size node (the design area, anchored at its bottom-left corner) that can
// take touches and keys through its own overridable handlers.
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    void cleanup() override;

    // Registers (or drops) a touch listener that calls the handlers below.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    // Whether a touch this layer claims is kept from the listeners below (default true).
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return m_swallowTouches; }
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyListener != nullptr; }

    // Return true to claim the touch. The default claims nothing.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

  private:
    EventListenerTouchOneByOne* m_touchListener = nullptr;  // owned by the dispatcher
    EventListenerKeyboard* m_keyListener = nullptr;
    bool m_swallowTouches = true;
};

}  // namespace engine
