#pragma once
// The game's own timed actions: a growing jitter, a chase of a moving node, and
// a count-up of the number shown by a text widget.
#include "engine/actions/Action.h"
#include "engine/base/Math.h"

// Jitters its node around where it stood; the jitter grows from nothing to full
// strength, and the node always ends exactly where it started.
class PZShake : public engine::ActionInterval {
  public:
    static PZShake* create(float duration, float strength);
    static PZShake* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    PZShake* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    float m_strengthX = 0;
    float m_strengthY = 0;
    engine::Vec2 m_startPosition;
};

// Moves its node to another node (minus an offset) that may itself be moving;
// movement that other actions give the node meanwhile is kept.
class PZMoveToTarget : public engine::ActionInterval {
  public:
    static PZMoveToTarget* create(float duration, engine::Node* targetNode, engine::Vec2 offset);
    bool initWithDuration(float duration, engine::Node* targetNode, engine::Vec2 offset);

    // Same duration and target node, zero offset.
    PZMoveToTarget* clone() const override;
    // Cannot be reversed.
    PZMoveToTarget* reverse() const override { return nullptr; }
    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;

  private:
    engine::Node* m_targetNode = nullptr;  // not retained
    engine::Vec2 m_startPosition;
    engine::Vec2 m_delta;
    engine::Vec2 m_accumulatedPosition;
    engine::Vec2 m_previousPosition;
    engine::Vec2 m_offset;
};

// Counts the number shown by a text widget towards a target value.
class PZLabelIntTo : public engine::ActionInterval {
  public:
    static PZLabelIntTo* create(float duration, int toValue);
    bool initWithDuration(float duration, int toValue);

    PZLabelIntTo* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    float m_accumulated = 0;
    int m_fromValue = 0;
    int m_toValue = 0;
};
