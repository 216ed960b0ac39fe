/*
 * Actions that bring a node's scale or rotation to an absolute goal, or change it relative to
 * where it starts. The objects keep both the requested values and the state captured by
 * startWithTarget, which update reads on every step. clone and reverse build new actions from the
 * requested values alone, so a copy can start on a node in a different state.
 */
#pragma once
// Scaling and rotation over time. Angles in degrees, positive clockwise.
#include "engine/actions/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override;

  protected:
    // The goal scale in ScaleTo, but the factor to multiply by in ScaleBy.
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
    // Total change over the whole action, valid once startWithTarget has run.
    float m_deltaX = 0, m_deltaY = 0;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

// Turns the shorter way round to the given angle.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override;

  private:
    // m_diff is the signed turn from m_start, at most half a turn either way.
    float m_end = 0, m_start = 0, m_diff = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float m_delta = 0, m_start = 0;
};

}  // namespace engine
