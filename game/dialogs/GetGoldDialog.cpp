#include "game/dialogs/GetGoldDialog.h"

#include "engine/ui/Widget.h"
#include "game/dialogs/ShopHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/ScreenHelp.h"
#include "game/state/PZGameData.h"
#include "game/tables/PZShopData.h"
#if __has_include("game/dialogs/ItemTipDialog.h")
#include "game/dialogs/ItemTipDialog.h"
#define WOOF_HAS_ITEM_TIP_DIALOG 1
#endif

namespace {

PZShopData* shop() {
    PZGameData* game = PZGameData::getInstance();
    return game ? game->getShopData() : nullptr;
}

void showRewards(const std::vector<ItemTipStu>& entries) {
#ifdef WOOF_HAS_ITEM_TIP_DIALOG
    ItemTipDialog* dialog = ItemTipDialog::create();
    if (!dialog) return;
    dialog->initLayer(entries);
    dialog->setShowShareAndTitle(false, false);
    ShopHelp::ShowOnTop(dialog);
#else
    (void)entries;  // the gold is paid; the reward dialog comes with the celebration dialogs
#endif
}

}  // namespace

std::vector<ItemTipStu> GetGoldDialog::RewardEntries(const std::string& icon, int gold) {
    return {ItemTipStu{icon, gold, false}, ItemTipStu{icon, gold / 5, true}};
}

int GetGoldDialog::RowStep(int containerHeight, int rowHeight, int rows) {
    if (rows <= 1) return rowHeight;
    return rowHeight + (containerHeight - rows * rowHeight) / (rows - 1);
}

void GetGoldDialog::onCreate() {
    m_FormNode = loadFormFile("CCB/UI_GetGold.csb", true);
    m_buttonActions["@Button_Close"] = kPressSquash;
    m_buttonActions["@Button_Get"] = kPressSquash;
    initShopList();
    ScreenHelp::PlaySound("Base_Enter");
    runDialogInActionAt(engine::Vec2(PZGameManager::m_RealDesignSize.width / 2,
                                     PZGameManager::m_RealDesignSize.height / 2));
}

void GetGoldDialog::initShopList() {
    if (!m_FormNode) return;
    engine::Widget* container = m_FormNode->findControlByName("@Panel_AllItems");
    engine::Widget* model = m_FormNode->findControlByName("@Panel_Item");
    PZShopData* data = shop();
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
        if (engine::Node* button = ShopHelp::FindDeep(row, "@Button_Get")) {
            button->setTag(i);
            ShopHelp::SetTextDeep(button, "Text", std::to_string(pack.NeedStone));
        }
        PZEngineHelper::UpdateImageView(ShopHelp::FindDeep(row, "Image_Icon"), pack.IconImage,
                                        true);
        ShopHelp::SetVisibleDeep(row, "Image_Best", pack.IsBestValue);
        // "/%d" in the atlas fonts' terms: the times sign, then the gold.
        ShopHelp::SetTextDeep(row, "Text_Info", ShopHelp::TimesText(pack.GoldValue));
    }
    model->removeFromParentAndCleanup(true);
}

void GetGoldDialog::onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) {
    if (type != UITouchType::Ended) return;
    if (name == "@Button_Close") {
        ScreenHelp::PlaySound("Base_Exit");
        runDialogOutAction();
        return;
    }
    if (name != "@Button_Get") return;
    ScreenHelp::PlaySound("Base_Button");
    auto* button = dynamic_cast<engine::Node*>(sender);
    PZShopData* data = shop();
    if (!button || !data) return;
    int i = button->getTag();
    if (i < 0 || i >= static_cast<int>(data->getGoldList().size())) return;
    GoldItem pack = data->getGoldList()[i];
    // Too few gems: nothing happens and the exchange stays open.
    if (!data->buyGold(i)) return;
    showRewards(RewardEntries(pack.IconImage, pack.GoldValue));
}
