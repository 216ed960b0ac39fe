#include "game/dialogs/GetUnLockItemDialog.h"

#include <cstdint>

#include "engine/actions/Actions.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZSounds.h"
#include "game/state/PZGameAccess.h"

int GetUnLockItemDialog::GemPriceFor(int coinPrice) {
    // In 64 bits, so the largest price a table can hold does not overflow on the way.
    return static_cast<int>((static_cast<int64_t>(coinPrice) + 9) / 10);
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
    // Too few gems: nothing is paid and the offer stays open; the price shakes its head
    // and a soft "uh-uh" sounds.
    if (!PZGameAccess::Data()->alterStone(-m_StonePrice)) {
        tellShortOfGems();
        return;
    }
    // Keep the action alive while it runs: it may close other things.
    std::function<void()> action = m_Action;
    if (action) action();
    runDialogOutAction();
}

void GetUnLockItemDialog::tellShortOfGems() {
    PZSounds::Play("Base_Denied");
    if (engine::Widget* price = find("@AtlasLabel_Stone")) {
        price->stopAllActions();
        price->setRotation(0);
        price->runAction(engine::Sequence::create(
            engine::RotateTo::create(0.05f, -8), engine::RotateTo::create(0.1f, 8),
            engine::RotateTo::create(0.1f, -6), engine::RotateTo::create(0.05f, 0)));
    }
}
