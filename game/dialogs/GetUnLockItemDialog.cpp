#include "game/dialogs/GetUnLockItemDialog.h"

#include <cstdint>

#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZSounds.h"
#include "game/state/PZGameAccess.h"

int GetUnLockItemDialog::GemPriceFor(int coinPrice) {
    // Wide, so the largest price rounds up without wrapping.
    return static_cast<int>((int64_t(coinPrice) + 9) / 10);
}

void GetUnLockItemDialog::onCreate() {
    loadFormFile("CCB/UI_GetUnLockItem.csb", true);
    onTapClose("@Button_No");
    onTap(
        "@Button_Yes", [this](engine::Widget*) { accept(); }, kPressSquash);
    PZSounds::Play("Base_Enter");
}

void GetUnLockItemDialog::initDialog(int price, std::function<void()> action,
                                     const std::string& icon) {
    m_StonePrice = GemPriceFor(price);
    m_Action = std::move(action);
    m_Icon = icon;
    // The item on its tile, the lock small on the tile's corner; without a picture,
    // the lock alone as before.
    engine::Widget* picture = find("@Image_Item");
    engine::Node* form = getFormNode();
    PZEngineHelper::SetNodeVisible(picture, !icon.empty());
    PZEngineHelper::SetNodeVisible(engine::seekWidgetByName(form, "Image_ItemBack"), !icon.empty());
    if (engine::Widget* lock = engine::seekWidgetByName(form, "Image_Lock")) {
        lock->setScale(icon.empty() ? 1.0f : 0.7f);
        lock->setPosition(icon.empty() ? engine::Vec2(140, 300) : engine::Vec2(196, 244));
    }
    if (!icon.empty()) PZEngineHelper::UpdateImageView(picture, icon, true);
    PZEngineHelper::SetTextString(find("@AtlasLabel_Stone"), std::to_string(m_StonePrice));
}

void GetUnLockItemDialog::accept() {
    PZSounds::Play("Base_Button");
    // Too few gems: nothing is paid, the button shakes its head, the notice says
    // why, and the offer stays open.
    if (!PZGameAccess::Data()->alterStone(-m_StonePrice)) {
        PZEngineHelper::RunRefuseAction(find("@Button_Yes"));
        NormalTipDialog::ShowMessage(kMessageNoGems);
        return;
    }
    // Keep the action alive while it runs: it may close other things.
    std::function<void()> action = m_Action;
    if (action) action();
    runDialogOutAction();
}
