/*
 * Builds the food grid from the shop's list and handles purchases by list index. onCreate loads
 * the form, registers the tap handler and the count observer, then lets initShopList clone a row
 * and a cell template for the catalog. The index ties everything together: it is the cell's tag,
 * the key in m_Cells and the argument of buy and updateCount. A purchase does not touch the badge
 * itself; updateCount runs again when a FoodChange notice arrives.
 */
#include "game/dialogs/GetFoodDialog.h"

#include "engine/base/Ref.h"
#include "engine/ui/ListView.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/state/PZGameAccess.h"
#include "game/state/PZSaturate.h"
#include "game/tables/PZShopData.h"

using PZGameAccess::Shop;

void GetFoodDialog::onCreate() {
    loadFormFile("CCB/UI_GetFood.csb", true);
    onTapClose();
    // One handler serves every cell: initShopList stores the food's index as the cell's tag.
    onTap("@Panel_Item", [this](engine::Widget* cell) { buy(cell->getTag()); });
    PZNotificationCenter::getInstance()->observe(this, Notify::FoodChange,
                                                 [this](int* index) { onNotifyFoodChange(index); });
    initShopList();
    PZSounds::Play("Base_Enter");
    runDialogInActionAt(engine::Vec2(PZGameManager::m_RealDesignSize.width / 2,
                                     PZGameManager::m_RealDesignSize.height / 2));
    // The shop covers the room: the guide's hand and bubble would point at nothing.
    coverGuideWhileOpen();
}

// Turns the form's sample row and cell into templates, then clones them for the catalog. A missing
// widget leaves the form as it was loaded, with no cells recorded.
void GetFoodDialog::initShopList() {
    m_Cells.clear();
    m_ListView = find<engine::ListView>("@ListView");
    engine::Widget* cellModel = find("@Panel_Item");
    if (!m_ListView || !cellModel) return;
    engine::Widget* rowModel = engine::seekWidgetByName(m_ListView, "Panel_Line");
    if (!rowModel || cellModel->getParent() != rowModel) return;

    // Keep both templates alive while they are out of the tree.
    engine::RefPtr<engine::Widget> row(rowModel);
    engine::RefPtr<engine::Widget> cell(cellModel);
    // Measured while the cell still sits in its row, because the offset is relative to the parent.
    int x0 = static_cast<int>(PZEngineHelper::GetWidgetRelativeLeft(cellModel));
    cellModel->removeFromParentAndCleanup(false);
    rowModel->removeFromParentAndCleanup(false);
    m_ListView->removeAllItems();
    if (engine::Node* bar = rowModel->getChildByName("Image_Bar")) bar->setTag(65536);

    int w = PZEngineHelper::GetWidgetWidth(cellModel);
    int rowWidth = PZEngineHelper::GetWidgetWidth(rowModel);
    // Four cells share a row, so the leftover width is split into three gaps. A row of 640 with
    // cells of 130 leaves 120, a gap of 40 and a step of 170.
    int step = w + (rowWidth - 4 * w) / 3;

    PZShopData* data = Shop();
    if (!data) return;
    int level = PZGameData::getInstance()->getLevel();
    const auto& foods = data->getFoodList();
    engine::Widget* currentRow = nullptr;
    for (int i = 0; i < static_cast<int>(foods.size()); ++i) {
        // Nine foods give rows of 4, 4 and 1.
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
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(item, "Image_Icon"),
                                        food.IconImage, true);
        PZEngineHelper::SetTextBelow(item, "AtlasLabel_Coin", std::to_string(food.CoinValue));
        PZEngineHelper::SetTextBelow(item, "AtlasLabel_Level", std::to_string(food.Level_limit));
        // Lock and price exclude each other. Reaching the limit exactly is enough: level 5 opens a
        // food with limit 5.
        PZEngineHelper::SetVisibleBelow(item, "Panel_Lock", level < food.Level_limit);
        PZEngineHelper::SetVisibleBelow(item, "Panel_Coin", level >= food.Level_limit);
        // Gem-priced treats show a gem beside their price.
        if (food.CoinType == 1)
            if (engine::Node* coin = engine::seekWidgetByName(item, "Panel_Coin"))
                PZEngineHelper::UpdateImageView(coin->getChildByName("Image_TagIcon"),
                                                "Icon_Gem.png", false);
        item->setTag(i);
        // The cell must be recorded before updateCount, which looks it up here.
        m_Cells[i] = item;
        updateCount(i, false);
    }
    m_ListView->doLayout();
    m_ListView->jumpToTop();
}

void GetFoodDialog::onNotifyFoodChange(int* foodIndex) {
    if (!foodIndex) return;
    updateCount(*foodIndex, true);
}

void GetFoodDialog::updateCount(int index, bool withSound) {
    auto cell = m_Cells.find(index);
    PZShopData* data = Shop();
    // An index with no cell or outside the list is ignored, for instance when a clone failed or
    // the grid was not built.
    if (cell == m_Cells.end() || !data || index < 0 ||
        index >= static_cast<int>(data->getFoodList().size()))
        return;
    int count = data->getFoodList()[index].Count;
    PZEngineHelper::SetVisibleBelow(cell->second, "Panel_Count", count > 0);
    PZEngineHelper::SetTextBelow(cell->second, "AtlasLabel_Count", PZCountText::ForBadge(count));
    // Filling the grid is silent; a count that changes while the shop is open chimes.
    if (withSound) PZSounds::Play("Shop_Ingredients");
}

void GetFoodDialog::buy(int i) {
    PZSounds::Play("Base_Button");
    PZShopData* data = Shop();
    if (!data || i < 0 || i >= static_cast<int>(data->getFoodList().size())) return;
    const FoodItem& food = data->getFoodList()[i];
    if (PZGameAccess::Data()->getLevel() < food.Level_limit) {
        GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
        if (!PZGameManager::ShowOnTop(offer)) return;
        // The offer receives the coin price and derives the gems itself: 95 becomes (95 + 9) / 10
        // = 10. The action captures only the index and fetches the shop afresh, so it does not
        // rely on this dialog or the food reference still existing.
        offer->initDialog(
            food.CoinValue,
            [i] {
                if (PZShopData* s = Shop()) s->alertFoodItemAt(i, 1);
            },
            food.IconImage);
        return;
    }
    // As many as a count can hold: buying would add nothing, so nothing is charged.
    if (food.Count >= PZSaturate::kMax) {
        auto cell = m_Cells.find(i);
        PZEngineHelper::RunRefuseAction(cell == m_Cells.end() ? nullptr : cell->second);
        NormalTipDialog::ShowMessage(GetGoldDialog::kMessageTooMany);
        return;
    }
    if (!data->buyFoodItem(i)) PZGameManager::ShowOnTop(GetGoldDialog::create());
}
