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
    void onExited() override;
    void initShopList();
    void onNotifyFoodChange(void* payload);
    void onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) override;

    // Food position -> its cell.
    const std::map<int, engine::Widget*>& getCells() const { return m_Cells; }
    engine::ListView* getListView() const { return m_ListView; }

  private:
    void updateCount(int index, bool withSound);

    PZFormNode* m_FormNode = nullptr;
    engine::ListView* m_ListView = nullptr;
    std::map<int, engine::Widget*> m_Cells;
};
