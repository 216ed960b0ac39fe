#pragma once
// The daily check-in: the seven reward slots of the current cycle, the days already
// taken stamped and greyed, today's slot highlighted, and one button that takes
// today's reward and shows it in the reward dialog. Opened by the title screen at
// start while a check-in is due, and from its calendar button.
#include <array>
#include <string>

#include "game/frame/PZUILayer.h"

class DailyCheckInDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(DailyCheckInDialog)

    static constexpr int kCycleDays = 7;

    void onCreate() override;
    // The back key closes it when it is the dialog on top.
    void onBackKeyClick() override;
    // Draws the seven slots from the current cycle (drawing a new cycle when one is due).
    void initLayer();
    // The pulse of the take button while a check-in is possible.
    void runCheckinButtonAction();

    // The panel of a cycle day (1 to 7), or nullptr.
    engine::Widget* dayPanel(int day) const;
    engine::Widget* getTodayPanel() const { return m_TodayPanel; }
    // The text of a day's amount: "/%d" (the char map's times sign), or "" for an amount
    // below 2, which shows no number.
    static std::string AmountText(int value);

  private:
    void close();
    void takeReward();
    // Today's slot stamped as taken and greyed, the button still.
    void markTodayTaken();
    // Every second: a check-in that became possible (the UTC day turned) or impossible
    // (the clock was moved back) while the dialog is open redraws it.
    void checkDay(float dt);
    // The reward dialog for today's slot, once the stamp has landed; this dialog goes.
    void showReward();

    engine::Widget* m_TodayPanel = nullptr;  // in the form
    bool m_Due = false;                      // a check-in was possible when last drawn
    bool m_Closing = false;                  // on its way out: no second close, no second take
    std::array<float, kCycleDays + 1> m_StampScale{};  // each day's tick as the layout sizes it
};
