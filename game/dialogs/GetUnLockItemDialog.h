#pragma once
// The offer to take an item above the player's level at once, for gems: one
// gem per ten gold of the item's price. Yes pays and runs the opener's action
// (which grants the item); no closes.
#include <functional>

#include "game/frame/PZUILayer.h"

class GetUnLockItemDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(GetUnLockItemDialog)

    void onCreate() override;
    // Called by the opener right after adding the dialog; price is the item's gold price.
    void initDialog(int price, std::function<void()> action);

    int getStonePrice() const { return m_StonePrice; }
    // One gem for every ten gold of the item's price, rounded up.
    static int GemPriceFor(int coinPrice);

  private:
    // Yes: pays and runs the opener's action.
    void accept();
    void tellShortOfGems();

    int m_StonePrice = 0;
    std::function<void()> m_Action;
};
