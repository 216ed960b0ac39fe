#include "game/dialogs/NormalTipDialog.h"

#include "engine/ui/Text.h"
#include "game/dialogs/DialogBack.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZDataData.h"

void NormalTipDialog::onCreate() {
    loadFormFile("CCB/UI_NormalTip.csb", true);
    // A notice answers something the player just did: it opens without a sound of
    // its own and closes with the button's click.
    onTap(
        "@Button_Close", [this](engine::Widget*) { close(); }, kPressSquash);
    initTipList();
    coverGuideWhileOpen();
    runDialogInActionAt(engine::Vec2(PZGameManager::m_RealDesignSize.width / 2,
                                     PZGameManager::m_RealDesignSize.height / 2));
}

void NormalTipDialog::close() {
    if (m_Closing) return;
    m_Closing = true;
    PZSounds::Play("Base_Button");
    runDialogOutAction();
}

void NormalTipDialog::onBackKeyClick() {
    // Outside the home screens (the minigame hall) every layer hears the key.
    if (DialogBack::IsOnTop(this)) onDialogBackKey();
}

void NormalTipDialog::onDialogBackKey() {
    close();
}

void NormalTipDialog::initTipList() {
    resetMsg(kDefaultMessage);
}

void NormalTipDialog::resetMsg(int id) {
    PZDataData* tables = PZGameAccess::Tables();
    resetText(tables ? tables->getMessageContentByID(id) : std::string());
}

void NormalTipDialog::resetText(const std::string& text) {
    m_Text = text;
    auto* label = find<engine::Text>("@Text_Content");
    if (!label) return;
    if (m_FontSize <= 0) m_FontSize = label->getFontSize();
    // A long line (a file's path) gets a smaller type so it stays inside the panel.
    label->setFontSize(text.size() > kLongText ? m_FontSize * 0.8f : m_FontSize);
    label->setString(text);
}

NormalTipDialog* NormalTipDialog::ShowMessage(int id) {
    NormalTipDialog* dialog = create();
    if (!dialog || !PZGameManager::ShowOnTop(dialog)) return nullptr;
    dialog->resetMsg(id);
    return dialog;
}

NormalTipDialog* NormalTipDialog::ShowText(const std::string& text) {
    NormalTipDialog* dialog = create();
    if (!dialog || !PZGameManager::ShowOnTop(dialog)) return nullptr;
    dialog->resetText(text);
    return dialog;
}
