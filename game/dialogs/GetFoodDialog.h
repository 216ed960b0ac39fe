#pragma once
// The food shop: every food and drink in a grid of four a row, with its price,
// level limit, lock and owned count. A touch buys one; a locked one offers
// early unlocking for gems; a purchase that cannot be paid offers the gold
// exchange. Cells follow every count change while the shop is open.
#include <map>

#include "game/frame/PZUILayer.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class GetFoodDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(GetFoodDialog)

    void onCreate() override;
    void initShopList();
    void onNotifyFoodChange(int* foodIndex);

    // Food position -> its cell.
    const std::map<int, engine::Widget*>& getCells() const { return m_Cells; }
    engine::ListView* getListView() const { return m_ListView; }

  private:
    void updateCount(int index, bool withSound);
    // A touch on the cell of food i: buys one, or offers the unlock or the gold exchange.
    void buy(int i);

    engine::ListView* m_ListView = nullptr;
    std::map<int, engine::Widget*> m_Cells;
};
