#pragma once
// The player's level and what it unlocks, opened from the status bar's level panel:
// three rows (foods, toys, clothes), each a sideways list of the items with the
// level that unlocks them; items still above the player's level wear a lock.
#include <string>
#include <vector>

#include "game/frame/PZUILayer.h"

class PZShopData;

class InfoDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(InfoDialog)

    // One cell: the item's icon and the level that unlocks it.
    struct Entry {
        std::string Icon;
        int Level = 0;
    };
    static constexpr int kRows = 3;

    // Row 0 the foods and row 1 the toys in catalog order; row 2 the clothes of
    // every group by ascending unlock level.
    static std::vector<Entry> RowEntries(const PZShopData& shop, int row);

    void onCreate() override;
    void onBackKeyClick() override;
    void onDialogBackKey() override;
    void initView();

  private:
    void close();

    bool m_Closing = false;
};
