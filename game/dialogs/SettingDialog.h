#pragma once
// The settings, opened from the title: two slide switches (music, sound effects)
// that take effect at once and are kept by the audio settings, and buttons that ask
// the host for the rating page and the share sheet. A knob at the left end of its
// track means on and is drawn bright; at the right end it means off, dimmed.
#include <map>
#include <string>

#include "game/frame/PZUILayer.h"

class SettingDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(SettingDialog)

    // Units a knob slides per second.
    static constexpr float kSlideSpeed = 300.0f;
    // A touch that moves less than this far is a tap: it flips the switch.
    static constexpr int kTapSlop = 8;

    void onCreate() override;
    void onBackKeyClick() override;
    void onDialogBackKey() override;
    void onDestroy() override;
    void onButtonTouchDown(engine::Widget* knob);
    void onButtonTouchMoved(engine::Widget* knob);
    void onButtonTouchEnd(engine::Widget* knob);

    // Where a knob sits for a state: relative left 0 (on) or relative right 0 (off).
    static void PlaceKnob(engine::Widget* knob, bool on);
    // The seconds a slide of that many units takes.
    static float SlideSeconds(float distance);

  private:
    void close();
    // The knob's left offset inside its track, in whole units.
    static int LeftOf(engine::Widget* knob);
    static int TravelOf(engine::Widget* knob);
    void apply(engine::Widget* knob, bool on);
    static void Apply(const std::string& knobName, bool on);

    // Knob name -> the state it slides to, until it is applied.
    std::map<std::string, bool> m_Pending;
    bool m_Closing = false;
};
