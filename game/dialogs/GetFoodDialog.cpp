#include "game/dialogs/GetFoodDialog.h"

#include "engine/base/Ref.h"
#include "engine/ui/ListView.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dialogs/ShopHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/ScreenHelp.h"
#include "game/state/PZGameData.h"
#include "game/tables/PZShopData.h"

namespace {

PZShopData* shop() {
    PZGameData* game = PZGameData::getInstance();
    return game ? game->getShopData() : nullptr;
}

}  // namespace

void GetFoodDialog::onCreate() {
    m_FormNode = loadFormFile("CCB/UI_GetFood.csb", true);
    m_buttonActions["@Button_Close"] = kPressSquash;
    PZNotificationCenter::getInstance()->addNotification(
        this, [this](void* payload) { onNotifyFoodChange(payload); }, "notify_food_change");
    initShopList();
    ScreenHelp::PlaySound("Base_Enter");
    runDialogInActionAt(engine::Vec2(PZGameManager::m_RealDesignSize.width / 2,
                                     PZGameManager::m_RealDesignSize.height / 2));
    // The shop covers the room: the guide's hand and bubble would point at nothing.
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(false);
}

void GetFoodDialog::onExited() {
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(true);
}

void GetFoodDialog::initShopList() {
    m_Cells.clear();
    if (!m_FormNode) return;
    m_ListView = m_FormNode->findControl<engine::ListView>("@ListView");
    engine::Widget* cellModel = m_FormNode->findControlByName("@Panel_Item");
    if (!m_ListView || !cellModel) return;
    auto* rowModel = dynamic_cast<engine::Widget*>(ShopHelp::FindDeep(m_ListView, "Panel_Line"));
    if (!rowModel || cellModel->getParent() != rowModel) return;

    // Keep both templates alive while they are out of the tree.
    engine::RefPtr<engine::Widget> row(rowModel);
    engine::RefPtr<engine::Widget> cell(cellModel);
    int x0 = static_cast<int>(PZEngineHelper::GetWidgetRelativeLeft(cellModel));
    cellModel->removeFromParentAndCleanup(false);
    rowModel->removeFromParentAndCleanup(false);
    m_ListView->removeAllItems();
    if (engine::Node* bar = rowModel->getChildByName("Image_Bar")) bar->setTag(65536);

    int w = PZEngineHelper::GetWidgetWidth(cellModel);
    int rowWidth = PZEngineHelper::GetWidgetWidth(rowModel);
    int step = w + (rowWidth - 4 * w) / 3;

    PZShopData* data = shop();
    if (!data) return;
    int level = PZGameData::getInstance()->getLevel();
    const auto& foods = data->getFoodList();
    engine::Widget* currentRow = nullptr;
    for (int i = 0; i < static_cast<int>(foods.size()); ++i) {
        if (i % 4 == 0 || !currentRow) {
            currentRow = rowModel->clone();
            if (!currentRow) return;
            m_ListView->pushBackCustomItem(currentRow);
        }
        engine::Widget* item = cellModel->clone();
        if (!item) continue;
        currentRow->addChild(item);
        PZEngineHelper::SetWidgetRelativeLeft(item, static_cast<float>(x0 + step * (i % 4)));
        const FoodItem& food = foods[i];
        PZEngineHelper::UpdateImageView(ShopHelp::FindDeep(item, "Image_Icon"), food.IconImage,
                                        true);
        ShopHelp::SetTextDeep(item, "AtlasLabel_Coin", std::to_string(food.CoinValue));
        ShopHelp::SetTextDeep(item, "AtlasLabel_Level", std::to_string(food.Level_limit));
        ShopHelp::SetVisibleDeep(item, "Panel_Lock", level < food.Level_limit);
        ShopHelp::SetVisibleDeep(item, "Panel_Coin", level >= food.Level_limit);
        // Gem-priced treats show a gem beside their price.
        if (food.CoinType == 1)
            if (engine::Node* coin = ShopHelp::FindDeep(item, "Panel_Coin"))
                PZEngineHelper::UpdateImageView(coin->getChildByName("Image_TagIcon"),
                                                "Icon_Gem.png", false);
        item->setTag(i);
        m_Cells[i] = item;
        updateCount(i, false);
    }
    m_ListView->doLayout();
    m_ListView->jumpToTop();
}

void GetFoodDialog::onNotifyFoodChange(void* payload) {
    if (!payload) return;
    updateCount(*static_cast<int*>(payload), true);
}

void GetFoodDialog::updateCount(int index, bool withSound) {
    auto cell = m_Cells.find(index);
    PZShopData* data = shop();
    if (cell == m_Cells.end() || !data || index < 0 ||
        index >= static_cast<int>(data->getFoodList().size()))
        return;
    int count = data->getFoodList()[index].Count;
    ShopHelp::SetVisibleDeep(cell->second, "Panel_Count", count > 0);
    ShopHelp::SetTextDeep(cell->second, "AtlasLabel_Count", ShopHelp::TimesText(count));
    // Filling the grid is silent; a count that changes while the shop is open chimes.
    if (withSound) ScreenHelp::PlaySound("Shop_Ingredients");
}

void GetFoodDialog::onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) {
    if (type != UITouchType::Ended) return;
    if (name == "@Button_Close") {
        ScreenHelp::PlaySound("Base_Exit");
        runDialogOutAction();
        return;
    }
    if (name != "@Panel_Item") return;
    ScreenHelp::PlaySound("Base_Button");
    auto* cell = dynamic_cast<engine::Node*>(sender);
    PZShopData* data = shop();
    if (!cell || !data) return;
    int i = cell->getTag();
    if (i < 0 || i >= static_cast<int>(data->getFoodList().size())) return;
    const FoodItem& food = data->getFoodList()[i];
    if (PZGameData::getInstance()->getLevel() < food.Level_limit) {
        GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
        if (!ShopHelp::ShowOnTop(offer)) return;
        offer->initDialog(food.CoinValue, [i] {
            if (PZShopData* s = shop()) s->alertFoodItemAt(i, 1);
        });
        return;
    }
    if (!data->buyFoodItem(i)) ShopHelp::ShowOnTop(GetGoldDialog::create());
}
