/*
 * Fills the level-up panel from the player's current level and the shop tables, and turns a tap on
 * share into a gift dialog. onCreate loads the layout first, because initLayer and the button
 * handlers look their widgets up in it. initLayer asks UnlockedIcons for the icon names and builds
 * one list cell for each. share puts the gift dialog on the overlay before this dialog starts its
 * way out.
 */
#include "game/dialogs/LeveUnLockDialog.h"

#include "engine/ui/ListView.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/VictoryEffects.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/host/PZPlatform.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZShopData.h"

namespace {

// An item counts only when its limit equals the level, so at level 5 items with limit 4 or 6 are
// skipped. Matches are appended, which lets successive calls build one list in call order.
template <class List>
void collect(const List& list, int level, std::vector<std::string>& out) {
    for (const auto& item : list)
        if (item.Level_limit == level) out.push_back(item.IconImage);
}

// Here the items sit one step deeper, in each group's Items. The level is still tested per item,
// so a group may add several icons or none.
template <class Groups>
void collectGroups(const Groups& groups, int level, std::vector<std::string>& out) {
    for (const auto& group : groups) collect(group.Items, level, out);
}

}  // namespace

std::vector<std::string> LeveUnLockDialog::UnlockedIcons(const PZShopData& shop, int level) {
    std::vector<std::string> icons;
    collect(shop.getFoodList(), level, icons);
    collect(shop.getHospitalList(), level, icons);
    collect(shop.getWashList(), level, icons);
    collect(shop.getToyList(), level, icons);
    collectGroups(shop.getBedroomList(), level, icons);
    collectGroups(shop.getBatheList(), level, icons);
    collectGroups(shop.getFashionList(), level, icons);
    return icons;
}

void LeveUnLockDialog::onCreate() {
    loadFormFile("CCB/UI_LeveUnLock.csb", true);
    initLayer();
    PZSounds::Play("Base_LevelUp");
    PZSounds::Play("Base_Enter");
    coverGuideWhileOpen();
    onTap(
        "@Button_Share", [this](engine::Widget*) { share(); }, kPressSquash);
    onTapClose("@Button_OK");
    VictoryEffects::Play(getFormNode(), "Spine/LevelUp/wenzi.json", "Spine/LevelUp/wenzi.atlas");
}

void LeveUnLockDialog::initLayer() {
    if (!getFormNode()) return;
    const int level = PZGameAccess::Data()->getLevel();
    PZEngineHelper::SetTextString(find("@AtlasLabel_Level_2"), level);
    auto* list = find<engine::ListView>("@ListView");
    if (!list) return;
    std::vector<std::string> icons;
    if (PZShopData* shop = PZGameAccess::Shop()) icons = UnlockedIcons(*shop, level);
    // With nothing to show, the list is hidden together with its template cell, and the unlock
    // sound is not played.
    if (icons.empty()) {
        list->setVisible(false);
        return;
    }
    PZSounds::Play("Base_UnlockItem");
    // The layout's own cell serves as the pattern for the others; without it the list is left as
    // loaded.
    engine::Widget* model = nullptr;
    for (engine::Widget* item : list->getItems())
        if (item->getName() == "@Panel_Item") model = item;
    if (!model) return;
    // One or two cells narrow the list to their total width: a model 120 wide with two icons gives
    // 240. From three icons on, the layout's width stays.
    if (icons.size() < 3)
        PZEngineHelper::SetWidgetWidth(list,
                                       static_cast<float>(PZEngineHelper::GetWidgetWidth(model) *
                                                          static_cast<int>(icons.size())));
    // The model is already in the list, so it takes the first icon and only its clones are pushed.
    // Cloning copies the model's current image, which is why every cell then gets its own icon.
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::Widget* cell = i == 0 ? model : model->clone();
        if (!cell) break;
        if (i > 0) list->pushBackCustomItem(cell);
        PZEngineHelper::UpdateImageView(cell->getChildByName("Image"), icons[i], true);
    }
    list->doLayout();
}

void LeveUnLockDialog::share() {
    PZSounds::Play("Base_Exit");
    PZPlatform::ShowShare();
    ItemTipStu gift;
    // Without the configuration table the gift keeps its default contents, and the dialog still
    // opens.
    if (PZConfData* conf = PZGameAccess::Conf()) conf->getShareReward(gift);
    if (ItemTipDialog* next = ItemTipDialog::create()) {
        next->initLayer(gift);
        // Passing false for share keeps the gift dialog from offering another share, which would
        // pay another gift.
        next->setShowShareAndTitle(false, true);
        PZGameManager::ShowOnTop(next);
    }
    runDialogOutAction();
}
