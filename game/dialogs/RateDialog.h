#pragma once
// The rating prompt, shown by the hub after enough minigames: "rate" asks the host
// for the store's rating page and pays the rating table's gift; "later" pays nothing.
// Either answer is recorded, which sets how many games pass before the next prompt.
#include "game/frame/PZUILayer.h"

class RateDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(RateDialog)

    void onCreate() override;
    // Once the prompt is on show, the back key answers "later".
    void onBackKeyClick() override;
    void onDialogBackKey() override;

  private:
    void rate();
    void later();

    bool m_Answered = false;
};
