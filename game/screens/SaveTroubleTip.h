#pragma once
// The one plain word to the player when the game cannot save: a panel under the
// status bar saying that progress is not being saved and that the game keeps
// trying. It shows once a run, at the first write the store refuses (or at once,
// if that happened before the overlays were made), stays a while, and goes when
// tapped, when its time is up, or when saving works again. It sits above every
// dialog and takes no touches but its own.
#include "game/frame/PZUILayer.h"

class SaveTroubleTip : public PZUILayer {
  public:
    PZ_CREATE_FUNC(SaveTroubleTip)
    static SaveTroubleTip* m_Instance;
    ~SaveTroubleTip() override;

    // Above the dialogs, which are added to the overlay node later.
    static constexpr int kZOrder = 100;
    // How long the panel stays unless tapped.
    static constexpr float kShowSeconds = 12.0f;

    void onCreate() override;
    void onDestroy() override;

    bool isShowing() const;
    bool hasTold() const { return m_Told; }

  private:
    void tell();
    void dismiss();

    engine::Widget* m_Panel = nullptr;
    bool m_Told = false;
};
