#include "game/dialogs/GetUnLockItemDialog.h"

#include "game/dialogs/ShopHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/screens/ScreenHelp.h"
#include "game/state/PZGameData.h"

void GetUnLockItemDialog::onCreate() {
    m_FormNode = loadFormFile("CCB/UI_GetUnLockItem.csb", true);
    m_buttonActions["@Button_No"] = kPressSquash;
    m_buttonActions["@Button_Yes"] = kPressSquash;
    ScreenHelp::PlaySound("Base_Enter");
}

void GetUnLockItemDialog::initDialog(int price, std::function<void()> action) {
    m_StonePrice = ShopHelp::UnlockGemPrice(price);
    m_Action = std::move(action);
    if (m_FormNode)
        PZEngineHelper::SetTextString(m_FormNode->findControlByName("@AtlasLabel_Stone"),
                                      std::to_string(m_StonePrice));
}

void GetUnLockItemDialog::onUIEvent(engine::Ref*, const std::string& name, UITouchType type) {
    if (type != UITouchType::Ended) return;
    if (name == "@Button_Yes") {
        ScreenHelp::PlaySound("Base_Button");
        // Too few gems: nothing is paid and the offer stays open.
        if (!PZGameData::getInstance()->alterStone(-m_StonePrice)) return;
        // Keep the action alive while it runs: it may close other things.
        std::function<void()> action = m_Action;
        if (action) action();
        runDialogOutAction();
    } else if (name == "@Button_No") {
        ScreenHelp::PlaySound("Base_Exit");
        runDialogOutAction();
    }
}
