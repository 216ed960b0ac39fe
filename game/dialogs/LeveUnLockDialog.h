#pragma once
// The level-up dialog: the new level and the icons of every shop item that
// unlocks at exactly that level, with an OK and a share button.
#include <string>
#include <vector>

#include "game/frame/PZUILayer.h"

class PZShopData;

class LeveUnLockDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(LeveUnLockDialog)

    void onCreate() override;
    void initLayer();

    // The icons of the catalog items unlocking at `level`: food, hospital, washing,
    // toys, then the bedroom, bath and clothes groups' items, each in list order.
    static std::vector<std::string> UnlockedIcons(const PZShopData& shop, int level);

  private:
    // Shares, pays the sharing gift in a reward dialog and closes.
    void share();
};
