/*
 * Lists the gold packs and carries out an exchange. initShopList clones one row per pack and tags
 * its button with the pack's index; a tap brings that index to buy, which asks the shop to make
 * the exchange. Success opens the reward dialog, while a refusal shakes the tapped button, found
 * again by buttonOf, and shows a notice.
 */
#include "game/dialogs/GetGoldDialog.h"

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/state/PZGameAccess.h"
#include "game/state/PZSaturate.h"
#include "game/tables/PZShopData.h"

namespace {

void showRewards(const std::vector<ItemTipStu>& entries) {
    ItemTipDialog* dialog = ItemTipDialog::create();
    if (!dialog) return;
    dialog->initLayer(entries);
    dialog->setShowShareAndTitle(false, false);
    PZGameManager::ShowOnTop(dialog);
}

}  // namespace

// Integer division drops the remainder: 1000 gold shows a bonus of 200, 1234 one of 246.
std::vector<ItemTipStu> GetGoldDialog::RewardEntries(const std::string& icon, int gold) {
    return {ItemTipStu{icon, gold, false}, ItemTipStu{icon, gold / 5, true}};
}

// Spreads the rows so the last ends at the container's bottom: 3 rows of 150 in 600 give 150 + 150
// / 2 = 225, hence tops 0, 225 and 450. A single row returns early, which avoids dividing by zero.
int GetGoldDialog::RowStep(int containerHeight, int rowHeight, int rows) {
    if (rows <= 1) return rowHeight;
    return rowHeight + (containerHeight - rows * rowHeight) / (rows - 1);
}

void GetGoldDialog::onCreate() {
    loadFormFile("CCB/UI_GetGold.csb", true);
    onTapClose();
    onTap(
        "@Button_Get", [this](engine::Widget* button) { buy(button->getTag()); }, kPressSquash);
    initShopList();
    PZSounds::Play("Base_Enter");
    runDialogInActionAt(engine::Vec2(PZGameManager::m_RealDesignSize.width / 2,
                                     PZGameManager::m_RealDesignSize.height / 2));
}

void GetGoldDialog::initShopList() {
    engine::Widget* container = find("@Panel_AllItems");
    engine::Widget* model = find("@Panel_Item");
    PZShopData* data = PZGameAccess::Shop();
    if (!container || !model || !data) return;
    const auto& packs = data->getGoldList();
    int n = static_cast<int>(packs.size());
    int step = RowStep(PZEngineHelper::GetWidgetHeight(container),
                       PZEngineHelper::GetWidgetHeight(model), n);
    for (int i = 0; i < n; ++i) {
        engine::Widget* row = model->clone();
        if (!row) continue;
        container->addChild(row);
        PZEngineHelper::SetWidgetRelativeTop(row, static_cast<float>(i * step));
        row->setTag(i);
        const GoldItem& pack = packs[i];
        if (engine::Node* button = engine::seekWidgetByName(row, "@Button_Get")) {
            button->setTag(i);
            PZEngineHelper::SetTextBelow(button, "Text", std::to_string(pack.NeedStone));
        }
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(row, "Image_Icon"), pack.IconImage,
                                        true);
        PZEngineHelper::SetVisibleBelow(row, "Image_Best", pack.IsBestValue);
        // The times sign, then the gold.
        PZEngineHelper::SetTextBelow(row, "Text_Info", PZCountText::ForBadge(pack.GoldValue));
    }
    // The model goes last, since the step and every row are taken from it.
    model->removeFromParentAndCleanup(true);
}

// The rows' buttons share one name, so the tag tells them apart. Walks the form with an explicit
// stack and gives nullptr if no button matches.
engine::Node* GetGoldDialog::buttonOf(int i) const {
    std::vector<engine::Node*> stack{getFormNode()};
    while (!stack.empty()) {
        engine::Node* node = stack.back();
        stack.pop_back();
        if (!node) continue;
        if (node->getName() == "@Button_Get" && node->getTag() == i) return node;
        for (engine::Node* child : node->getChildren()) stack.push_back(child);
    }
    return nullptr;
}

void GetGoldDialog::buy(int i) {
    PZSounds::Play("Base_Button");
    PZShopData* data = PZGameAccess::Shop();
    if (!data || i < 0 || i >= static_cast<int>(data->getGoldList().size())) return;
    // A copy, so the reward shows the pack as it was before the purchase.
    GoldItem pack = data->getGoldList()[i];
    // Too few gems: the button shakes its head and the notice says why; the
    // exchange stays open.
    if (!data->buyGold(i)) {
        PZEngineHelper::RunRefuseAction(buttonOf(i));
        // The shop only reports failure, so the reason is read from the gold held: at the cap it
        // is too many, otherwise too few gems.
        NormalTipDialog::ShowMessage(
            PZGameAccess::Data()->getGold() >= PZSaturate::kMax ? kMessageTooMany : kMessageNoGems);
        return;
    }
    showRewards(RewardEntries(pack.IconImage, pack.GoldValue));
}
