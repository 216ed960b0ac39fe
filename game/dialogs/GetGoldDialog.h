#pragma once
// The gold exchange: the gold packs, one row each, bought with gems. A pack
// bought shows its gold and a fifth more as a bonus in the reward dialog.
#include <vector>

#include "game/frame/PZUILayer.h"
#include "game/tables/PZConfData.h"

class GetGoldDialog : public PZUILayer {
  public:
    // The notices of a refused pack: too few gems, gold already at the largest amount.
    static constexpr int kMessageNoGems = 2;
    static constexpr int kMessageTooMany = 11;
    PZ_CREATE_FUNC(GetGoldDialog)

    void onCreate() override;
    void initShopList();

    // The reward entries of a pack: its gold, then a fifth of it as a bonus.
    static std::vector<ItemTipStu> RewardEntries(const std::string& icon, int gold);
    // The top offset of row i among n rows of height h in a container of height l.
    static int RowStep(int containerHeight, int rowHeight, int rows);

  private:
    // The buy button of pack i.
    engine::Node* buttonOf(int i) const;
    // Buys the pack of row i.
    void buy(int i);
};
