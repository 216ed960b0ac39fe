/*
 * Puts the rating question to the player and settles it once. onCreate wires both buttons before
 * the entrance animation that involves them; after that a tap or the back key leads to later or
 * rate. Both record the answer in the game data and send the dialog out, and rate also opens a
 * gift dialog.
 */
#include "game/dialogs/RateDialog.h"

#include "game/dialogs/DialogBack.h"
#include "game/dialogs/GiftEntrance.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/host/PZPlatform.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"

void RateDialog::onCreate() {
    loadFormFile("CCB/UI_Rate.csb", true);
    onTap(
        "@Button_Later", [this](engine::Widget*) { later(); }, kPressSquash);
    onTap(
        "@Button_Rate", [this](engine::Widget*) { rate(); }, kPressSquash);
    PZSounds::Play("Base_Enter");
    coverGuideWhileOpen();
    GiftEntrance::Play(this, "Spine/Rate/pingfen.json", "Spine/Rate/pingfen.atlas",
                       {"@Button_Later", "@Button_Rate"}, nullptr);
}

void RateDialog::onBackKeyClick() {
    // Outside the home screens (the minigame hall) every layer hears the key.
    if (DialogBack::IsOnTop(this)) onDialogBackKey();
}

void RateDialog::onDialogBackKey() {
    engine::Widget* later = find("@Button_Later");
    // The key is ignored while the button is hidden. The local widget hides the method of the same
    // name, hence this->.
    if (later && later->isVisible()) this->later();
}

void RateDialog::later() {
    // A further tap or key while the dialog is leaving stops here, so the answer and the gift
    // cannot be repeated.
    if (m_Answered) return;
    m_Answered = true;
    PZSounds::Play("Base_Exit");
    if (PZGameData* game = PZGameAccess::Data()) game->haveShowRate(false);
    runDialogOutAction();
}

void RateDialog::rate() {
    if (m_Answered) return;
    m_Answered = true;
    PZSounds::Play("Base_Exit");
    PZPlatform::ShowRate();
    if (PZGameData* game = PZGameAccess::Data()) game->haveShowRate(true);
    // The gift is the player's whatever the host then does with the request.
    ItemTipStu gift;
    if (PZConfData* conf = PZGameAccess::Conf()) conf->getRateReward(gift);
    if (ItemTipDialog* dialog = ItemTipDialog::create()) {
        dialog->initLayer(gift);
        // The gift dialog offers sharing except on iOS.
        dialog->setShowShareAndTitle(!PZPlatform::IsIOS(), true);
        PZGameManager::ShowOnTop(dialog);
    }
    runDialogOutAction();
}
