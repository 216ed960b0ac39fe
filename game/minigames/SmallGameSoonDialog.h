#pragma once
// "Coming soon!" for a minigame that is not there yet (the fifth card of the hall).
// It stands in until the game's own coming-soon notice exists; both look the same.
#include "game/frame/PZUILayer.h"

class SmallGameSoonDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(SmallGameSoonDialog)

    bool init() override;
    void onCreate() override;
    void onBackKeyClick() override;

  private:
    bool m_Closed = false;
};
