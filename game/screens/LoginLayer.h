#pragma once
// The title screen: the cover and logo animations, the dancing dog, the start
// button that opens the hub (and the room the player left), and the check-in
// and settings buttons.
#include "game/frame/PZUILayer.h"

class LoginLayer : public PZUILayer {
  public:
    PZ_CREATE_FUNC(LoginLayer)

    void onCreate() override;
    void onUpdate(float dt) override;
    void onBackKeyClick() override;
    void onExited() override;
    void onNotifyShowNormalTip(engine::Ref* object);

    // The dance the title dog runs through: what follows an animation that ended
    // ("" for anything that is not part of the dance).
    static std::string NextDance(const std::string& ended);

  private:
    // The start button: the hub replaces the title and opens the room the player left.
    void start();
};
