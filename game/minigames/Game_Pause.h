#pragma once
// The pause dialog over a running game: continue, restart or go home.
#include "game/minigames/SmallGameDialog.h"

class Game_Pause : public SmallGameDialog {
  public:
    PZ_CREATE_FUNC(Game_Pause)

    void onCreate() override;
    void onDestroy() override;
    void onBackKeyClick() override;

  private:
    void onContinue();
    void onRestart();
    void onHome();

    bool m_Done = false;  // one answer per dialog
};
