#pragma once
// The small overlay beside the status bar that offers, in turn, the minigames or
// a video gift: it pops up, stays a minute, hides for half a minute, and again.
#include "game/frame/PZUILayer.h"

namespace engine {
class SkeletonAnimation;
}

class Random4IconLayer : public PZUILayer {
  public:
    enum IconKind { Kind_SmallGame = 0, Kind_VideoGift = 1 };

    PZ_CREATE_FUNC(Random4IconLayer)
    static Random4IconLayer* m_Instance;
    ~Random4IconLayer() override;

    static void setIconVisible(bool visible);
    // Where the layer stands, in design units from the bottom left: a screen whose own
    // buttons are where the icon usually floats moves it while it is on top.
    static constexpr float kSpotX = 10, kSpotY = 230;
    static void SetSpot(float x, float y);
    static void ResetSpot() { SetSpot(kSpotX, kSpotY); }
    void updateRandomNextAni();
    void hideIcon();

    void onCreate() override;
    void onDestroy() override;

    int getShownKind() const { return m_ShownKind; }
    int getNextKind() const { return m_NextKind; }
    bool isBusy() const { return m_Busy; }
    engine::SkeletonAnimation* getSkeleton() const { return m_Skeleton; }

  private:
    void onAnimationComplete();
    void onTapIcon();

    engine::SkeletonAnimation* m_Skeleton = nullptr;  // child of "@Panel_Icons"
    bool m_Busy = false;
    int m_ShownKind = Kind_SmallGame;
    int m_NextKind = Kind_SmallGame;
};
