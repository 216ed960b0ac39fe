/*
 * Describes one occurrence as an object that is passed to one listener after another. The
 * dispatcher sets the current target before each call and looks at isStopped() after it. Each
 * subclass fixes its type tag in its constructor, which is what lets code holding an Event pointer
 * choose the matching static_cast.
 */
#pragma once
// Events handed to listeners. A listener may stop an event from reaching the
// listeners after it.
#include <string>
#include <utility>

#include "engine/input/KeyCode.h"

namespace engine {

class Node;

class Event {
  public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;

    Type getType() const { return m_type; }
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

  private:
    Type m_type;
    // Nothing resets this, so an event that was stopped should not be sent again.
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
  public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    explicit EventTouch(Phase phase) : Event(Type::Touch), m_phase(phase) {}
    Phase getPhase() const { return m_phase; }

  private:
    Phase m_phase;
};

class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::Keyboard), m_key(key), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_key; }
    bool isPressed() const { return m_pressed; }

  private:
    KeyCode m_key;
    bool m_pressed;
};

class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name, void* data = nullptr)
        : Event(Type::Custom), m_name(std::move(name)), m_data(data) {}
    const std::string& getEventName() const { return m_name; }
    void* getUserData() const { return m_data; }
    void setUserData(void* data) { m_data = data; }

  private:
    std::string m_name;
    // Not owned: the sender keeps the data alive while listeners run. A listener can swap the
    // pointer through setUserData(), which later listeners and the sender then see.
    void* m_data;
};

}  // namespace engine
