#pragma once
// An item panel that slides in from the side of a room and out again, with the
// arrow button that moves it: the arrow points the way the panel will go (it is
// flipped while the panel is in). The living room's toy panel uses it; every room
// with a shelf of items (bedroom, bathroom, hospital) can do the same:
//
//     m_Panel = PZSlidePanel(find("@Panel_Items"), find("@Button_Dir"), 0, hiddenX);
//     m_Panel.show(0);                       // in at once when the room opens
//     onTap("@Button_Dir", [this](engine::Widget*) { m_Panel.toggle(0.3f); }, kPressSquash);
//
// The panel and button are widgets of the room's form; the helper holds no reference.
#include <functional>

#include "engine/base/Math.h"

namespace engine {
class Widget;
}

class PZSlidePanel {
  public:
    PZSlidePanel() = default;
    // shownX and hiddenX are the panel's x positions in and out; y stays.
    PZSlidePanel(engine::Widget* panel, engine::Widget* button, float shownX, float hiddenX);

    // Slides in or out over that many seconds (0: at once). Ignored while the panel
    // is already moving or is missing; the button takes no touch until it arrives.
    // `arrived` runs when it is there (not when the slide is ignored).
    void show(float seconds, std::function<void()> arrived = {});
    void hide(float seconds, std::function<void()> arrived = {});
    // Out when in, in when out (as the arrow says).
    void toggle(float seconds);
    // In, or on its way in.
    bool isShown() const;
    bool isMoving() const;
    void setHiddenX(float x) { m_HiddenX = x; }

  private:
    void slideTo(float x, bool shown, float seconds, std::function<void()> then);

    engine::Widget* m_Panel = nullptr;
    engine::Widget* m_Button = nullptr;
    float m_ShownX = 0;
    float m_HiddenX = 0;
};
