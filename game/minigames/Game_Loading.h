#pragma once
// The minigame area's loading screen: the puppy chasing its ball, a bar filling in
// about a second and six stars lighting up in turn. When the bar is full it makes
// the next screen (the hall or a game) and gives its place on the scene stack to it.
#include <functional>

#include "game/frame/PZUILayer.h"

class Game_Loading : public PZUILayer {
  public:
    using Factory = std::function<engine::Node*()>;

    PZ_CREATE_FUNC(Game_Loading)

    void onCreate() override;
    void setCreateNextNode(Factory factory) { m_CreateNext = std::move(factory); }
    // One step of the bar (every 0.02 s): 2 percent more.
    void updateProcessBar(float dt);

    int getProgress() const { return m_Progress; }
    // Lit stars for a progress: 0 to 6 in a cycle of seven steps of 6 percent.
    static int LitDots(int progress) { return progress / 6 % 7; }

  private:
    void finish();

    int m_Progress = 0;
    Factory m_CreateNext;
    bool m_Done = false;
};
