/*
 * Keeps a finger's start, previous and current positions.
 */
#pragma once
// One finger on the screen, in design (world) coordinates.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    bool init(int id, Vec2 location) {
        m_id = id;
        // All three points begin equal, so getDelta() is zero until the first moveTo().
        m_start = m_previous = m_location = location;
        return true;
    }
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    void moveTo(Vec2 location) {
        // Save the old point before overwriting it: moving from (10, 10) to (13, 10) gives a delta
        // of (3, 0).
        m_previous = m_location;
        m_location = location;
    }

  private:
    int m_id = 0;
    Vec2 m_location, m_previous, m_start;
};

}  // namespace engine
