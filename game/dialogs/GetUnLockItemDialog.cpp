#include "game/dialogs/GetUnLockItemDialog.h"

#include <cstdint>

#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZEngineHelper.h"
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

void GetUnLockItemDialog::initDialog(int price, std::function<void()> action) {
    m_StonePrice = GemPriceFor(price);
    m_Action = std::move(action);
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
