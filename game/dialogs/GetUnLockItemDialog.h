#pragma once
// The offer to take an item above the player's level at once, for gems: one
// gem per ten gold of the item's price. Yes pays and runs the opener's action
// (which grants the item); no closes.
#include <functional>
#include <string>

#include "game/frame/PZUILayer.h"

class GetUnLockItemDialog : public PZUILayer {
  public:
    // The notice when the gems do not reach the price.
    static constexpr int kMessageNoGems = 2;
    PZ_CREATE_FUNC(GetUnLockItemDialog)

    void onCreate() override;
    // Called by the opener right after adding the dialog; price is the item's gold price
    // and icon the item's picture, shown under a small lock so the player sees what
    // is being unlocked.
    void initDialog(int price, std::function<void()> action, const std::string& icon = "");
    const std::string& getItemIcon() const { return m_Icon; }

    int getStonePrice() const { return m_StonePrice; }
    // One gem for every ten gold of the item's price, rounded up.
    static int GemPriceFor(int coinPrice);

  private:
    // Yes: pays and runs the opener's action.
    void accept();
    void tellShortOfGems();

    int m_StonePrice = 0;
    std::string m_Icon;
    std::function<void()> m_Action;
};
