#pragma once
// Base classes of timed actions. An action acts on one node (its target) from
// startWithTarget() until it is done or stopped; the action manager steps it once a frame.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy, not started (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased), or null when there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is stopped early; the target is forgotten.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Applies the given progress, 0 at the start, 1 at the end.
    virtual void update(float progress);

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* target) { m_target = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action that ends after a known duration (seconds).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

  protected:
    float m_duration = 0;
};

// An action spread over its duration. Subclasses override update(progress); step()
// turns frame time into progress, finishing exactly at 1 when the time runs out.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    float getElapsed() const { return m_elapsed; }
    // Frame time beyond the end of the duration in the last step (0 until done).
    float getOverrun() const;

  protected:
    float m_elapsed = 0;
};

// An action that happens at once: its update(1) runs on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    bool init() { return true; }
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float progress) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

  protected:
    // The instant effect; runs once per start.
    virtual void execute() {}

  private:
    bool m_done = false;
};

}  // namespace engine
