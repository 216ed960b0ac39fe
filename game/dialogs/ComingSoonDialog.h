#pragma once
// The fixed notice for places and games that are not open yet (the hub's pond and
// farm, the minigame hall's empty seat): a picture, a line and an OK button.
#include "game/frame/PZUILayer.h"

class ComingSoonDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(ComingSoonDialog)

    void onCreate() override;
    void onBackKeyClick() override;
    void onDialogBackKey() override;

  private:
    void close();

    bool m_Closing = false;
};
