#pragma once
// The result at the end of a game: the banner and its stars, the score and the best
// score, home and share. Leaving from here hands what the game earned to the home
// screens, which show the rewards.
#include "game/minigames/SmallGameDialog.h"

namespace engine {
class SkeletonAnimation;
}

class Game_Result : public SmallGameDialog {
  public:
    PZ_CREATE_FUNC(Game_Result)

    static constexpr const char* kBannerJson = "SmallGame/Common/ShengLi/gameshengli.json";
    static constexpr const char* kBannerAtlas = "SmallGame/Common/ShengLi/gameshengli.atlas";
    static constexpr const char* kCaptionJson = "SmallGame/Common/ShengLi/wenzi.json";
    static constexpr const char* kCaptionAtlas = "SmallGame/Common/ShengLi/wenzi.atlas";

    void onCreate() override;
    void onEntered() override;
    void onBackKeyClick() override;

    engine::SkeletonAnimation* getBanner() const { return m_Banner; }
    engine::SkeletonAnimation* getCaption() const { return m_Caption; }

  private:
    void runStars();
    void leave(bool share);

    engine::SkeletonAnimation* m_Banner = nullptr;
    engine::SkeletonAnimation* m_Caption = nullptr;
    bool m_Done = false;
};
