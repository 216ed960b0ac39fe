/*
 * Declares actions that share the ActionInstant base and put their single effect in a protected
 * execute. Those that need an argument receive it in init and keep it in a private field, from
 * which clone makes an equal action. Show and Hide reverse into each other, while toggles and
 * callbacks reverse into copies of themselves.
 */
#pragma once
// Actions that happen at once.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Math.h"

namespace engine {

class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override;
    // The return type is the common base because the result is a Hide, which is not a kind of
    // Show.
    ActionInstant* reverse() const override;

  protected:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;

  protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    // A second toggle undoes the first, so a copy is a true reverse.
    ToggleVisibility* reverse() const override { return clone(); }

  protected:
    void execute() override;
};

// Stores only the destination; the position the node had before is not recorded.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) {
        m_position = position;
        return true;
    }
    Place* clone() const override;

  protected:
    void execute() override;

  private:
    Vec2 m_position;
};

// Calls a function.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    // Taken by value and then moved, so a callable handed over as a temporary is not copied on its
    // way into the field.
    bool init(std::function<void()> fn) {
        m_fn = std::move(fn);
        return true;
    }
    CallFunc* clone() const override;
    // The same function runs in the reversed action too; it is not told the direction.
    CallFunc* reverse() const override { return clone(); }

  protected:
    void execute() override;

  private:
    // Cloning copies the function object: values it captured are duplicated, while captured
    // pointers still refer to the same things.
    std::function<void()> m_fn;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn) {
        m_fn = std::move(fn);
        return true;
    }
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }

  protected:
    void execute() override;

  private:
    std::function<void(Node*)> m_fn;
};

// Removes the node from its parent (with cleanup by default, which stops its actions).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) {
        m_cleanup = cleanup;
        return true;
    }
    RemoveSelf* clone() const override;

  protected:
    void execute() override;

  private:
    bool m_cleanup = true;
};

}  // namespace engine
