/*
 * Fills three rows of the form with the shop's foods, toys and clothes and marks what the player's
 * level does not yet open. onCreate loads the form before initView, which takes a row and a cell
 * template out of it, clones them and asks RowEntries for each row's content. The close button and
 * the back key both end in close, which acts once.
 */
#include "game/dialogs/InfoDialog.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/ui/ListView.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/DialogBack.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZShopData.h"

namespace {

// What each row is called, with its little picture.
struct RowLook {
    const char* title;
    const char* icon;
};
// Indexed by the same row number as RowEntries, so a reordering here must be matched there.
constexpr RowLook kRowLooks[InfoDialog::kRows] = {{"Food", "xinxi_tubiao_shiwu.png"},
                                                  {"Toys", "xinxi_tubiao_wanju.png"},
                                                  {"Clothes", "xinxi_tubiao_yifu.png"}};

}  // namespace

// A row number outside 0 to 2 gives an empty list.
std::vector<InfoDialog::Entry> InfoDialog::RowEntries(const PZShopData& shop, int row) {
    std::vector<Entry> out;
    if (row == 0) {
        for (const FoodItem& food : shop.getFoodList())
            out.push_back({food.IconImage, food.Level_limit});
    } else if (row == 1) {
        for (const ToyItem& toy : shop.getToyList())
            out.push_back({toy.IconImage, toy.Level_limit});
    } else if (row == 2) {
        // The groups are flattened and then sorted across group borders: levels 1 and 5 in one
        // group and 3 in the next come out as 1, 3, 5.
        for (const FashionGroupItem& group : shop.getFashionList())
            for (const FashionItem& item : group.Items)
                out.push_back({item.IconImage, item.Level_limit});
        // Stable, so clothes of one level keep the catalog's order.
        std::stable_sort(out.begin(), out.end(),
                         [](const Entry& a, const Entry& b) { return a.Level < b.Level; });
    }
    return out;
}

void InfoDialog::onCreate() {
    loadFormFile("CCB/UI_Info.csb", true);
    onTap(
        "@Button_Close", [this](engine::Widget*) { close(); }, kPressSquash);
    initView();
    if (PZGameData* game = PZGameAccess::Data())
        PZEngineHelper::SetTextString(find("@AtlasLabel_Level"), game->getLevel());
    PZSounds::Play("Base_Enter");
    coverGuideWhileOpen();
    runDialogInActionAt(engine::Vec2(PZGameManager::m_RealDesignSize.width / 2,
                                     PZGameManager::m_RealDesignSize.height / 2));
}

void InfoDialog::initView() {
    engine::Widget* group = find("@Panel_Group");
    PZShopData* shop = PZGameAccess::Shop();
    PZGameData* game = PZGameAccess::Data();
    if (!group) return;
    // Held by reference count because removeAllChildren below takes the template out of its parent
    // while it is still needed for cloning.
    engine::RefPtr<engine::Widget> line(
        dynamic_cast<engine::Widget*>(group->getChildByName("Panel_Line")));
    if (!line) return;
    auto* lineList =
        dynamic_cast<engine::ListView*>(engine::seekWidgetByName(line.get(), "ListView"));
    engine::RefPtr<engine::Widget> cell(
        lineList ? dynamic_cast<engine::Widget*>(lineList->getChildByName("Panel_Item")) : nullptr);
    // Emptied only after the cell is secured, so that the cloned rows do not start with the sample
    // cell.
    if (lineList) lineList->removeAllItems();
    int start = 0, step = PZEngineHelper::GetWidgetHeight(line.get());
    PZEngineHelper::CallWidgetStartOffsetY(group, line.get(), kRows, start, step);
    group->removeAllChildren();

    // Without game data level 1 is assumed, so entries above 1 wear the lock.
    const int level = game ? game->getLevel() : 1;
    for (int i = 0; i < kRows; ++i) {
        engine::Widget* row = line->clone();
        if (!row) continue;
        row->setTag(i);
        group->addChild(row);
        PZEngineHelper::SetWidgetRelativeTop(row, static_cast<float>(start + i * step));
        PZEngineHelper::SetTextBelow(row, "Text_Title", kRowLooks[i].title);
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(row, "Image_Kind"),
                                        kRowLooks[i].icon, true);
        auto* list = dynamic_cast<engine::ListView*>(engine::seekWidgetByName(row, "ListView"));
        // A row that cannot be filled still keeps its title and picture.
        if (!list || !cell || !shop) continue;
        for (const Entry& entry : RowEntries(*shop, i)) {
            engine::Widget* item = cell->clone();
            if (!item) continue;
            PZEngineHelper::UpdateImageView(engine::seekWidgetByName(item, "Image_Icon"),
                                            entry.Icon, true);
            PZEngineHelper::SetTextBelow(item, "AtlasLabel_Level", std::to_string(entry.Level));
            PZEngineHelper::SetVisibleBelow(item, "Panel_Lock", level < entry.Level);
            list->pushBackCustomItem(item);
        }
    }
}

void InfoDialog::close() {
    // A second tap or key press while the dialog is leaving does nothing.
    if (m_Closing) return;
    m_Closing = true;
    closeDialog();
}

void InfoDialog::onBackKeyClick() {
    // Outside the home screens (the minigame hall) every layer hears the key.
    if (DialogBack::IsOnTop(this)) onDialogBackKey();
}

// Closes without the check for the topmost dialog; onBackKeyClick makes it first.
void InfoDialog::onDialogBackKey() {
    close();
}
