#pragma once
// The first screen: a progress bar, six dots and the running puppy while the
// home screens' images, sheets and fonts load one per tick; then the pet
// state's one-time set-up, the three overlays, and the title screen.
#include <string>
#include <vector>

#include "game/frame/PZUILayer.h"

namespace engine {
class Animation;
class LoadingBar;
}  // namespace engine

class LoadingLayer : public PZUILayer {
  public:
    enum PreloadType {
        Preload_Image = 0,
        Preload_Plist = 1,
        Preload_Effect = 2,
        Preload_Animation = 3,
        Preload_ClampToEdge = 4,
    };
    struct _PreloadStruct {
        PreloadType type = Preload_Image;
        std::string path;
        std::string key;
        float delay = 0.0f;
        bool pingPong = false;
    };

    static constexpr float kStartDelay = 0.4f;
    static constexpr float kTickInterval = 0.05f;
    static constexpr float kLeaveDelay = 0.3f;
    static constexpr int kDotCount = 6;

    PZ_CREATE_FUNC(LoadingLayer)

    void onCreate() override;
    void initPreloadList();
    void updataToLoad(float dt);
    void setProcessView();
    // Frames path % 0, path % 1, ... while the frame cache has them; pingPong adds
    // the way back without repeating the ends.
    static engine::Animation* CreateAnimation(const std::string& path, float delay, bool pingPong);
    void gotoLoginScene();

    const std::vector<_PreloadStruct>& getPreloadList() const { return m_PreloadList; }
    int getLoadIndex() const { return m_LoadIndex; }
    // The bar's percent for a list position: entries started, 100 for an empty list.
    static int PercentFor(int index, int count);
    // Whether dot k (1 to 6) shows after `index` entries.
    static bool DotVisibleFor(int k, int index) { return k <= index % (kDotCount + 1); }

  private:
    void loadEntry(const _PreloadStruct& entry);

    engine::LoadingBar* m_LoadingBar = nullptr;
    std::vector<_PreloadStruct> m_PreloadList;
    int m_LoadIndex = 0;
};
