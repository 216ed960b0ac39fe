#include "game/dialogs/VideoGiftDialog.h"

#include "engine/actions/Actions.h"
#include "game/dialogs/DialogBack.h"
#include "game/dialogs/GiftEntrance.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/host/PZPlatform.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"

void VideoGiftDialog::onCreate() {
    loadFormFile("CCB/UI_VideoGift.csb", true);
    onTapClose();
    onTouch("@Button_Watch", [this](engine::Widget*, UITouchType type) {
        if (type == UITouchType::Ended) watch();
        // A press dragged off the button: it pulses again, waiting for a real tap.
        if (type == UITouchType::Canceled) runFreeButtonAction();
    });
    setPressStyle("@Button_Watch", kPressSquash);
    PZSounds::Play("Base_Enter");
    coverGuideWhileOpen();
    PZNotificationCenter::getInstance()->observe(
        this, Notify::Gift, [this](int* result) { onNotifyWatchVideoEnd(result); });
    GiftEntrance::Play(this, "Spine/JiangLi/jiangli.json", "Spine/JiangLi/jiangli.atlas",
                       {"@Button_Watch", "@Button_Close"}, [this] { runFreeButtonAction(); });
}

void VideoGiftDialog::runFreeButtonAction() {
    engine::Widget* button = find("@Button_Watch");
    if (!button) return;
    button->stopAllActions();
    button->setScale(1.0f);
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.1f, 1.2f),
        engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.0f))));
}

void VideoGiftDialog::watch() {
    engine::Widget* button = find("@Button_Watch");
    if (button) button->setTouchEnabled(false);
    PZSounds::Play("Base_Button");
    if (!PZPlatform::HasVideo()) {
        // Nothing to watch: say so in place of the offer.
        runDialogOutAction();
        NormalTipDialog::ShowMessage(kNoVideoMessage);
        return;
    }
    // One video per offer: the button stays off (and still) until the host answers.
    m_Waiting = true;
    if (button) {
        button->stopAllActions();
        button->setScale(1.0f);
        button->setBright(false);
    }
    PZPlatform::ShowVideo(kVideoKey);
}

void VideoGiftDialog::onNotifyWatchVideoEnd(int* result) {
    // Only the offer that started a video takes its gift.
    if (!m_Waiting) return;
    m_Waiting = false;
    if (result && *result == 0) {
        ItemTipStu gift;
        if (PZConfData* conf = PZGameAccess::Conf()) conf->getRateReward(gift);
        if (ItemTipDialog* dialog = ItemTipDialog::create()) {
            dialog->initLayer(gift);
            dialog->setShowShareAndTitle(!PZPlatform::IsIOS(), true);
            PZGameManager::ShowOnTop(dialog);
        }
    }
    runDialogOutAction();
}

void VideoGiftDialog::onBackKeyClick() {
    // Outside the home screens (the minigame hall) every layer hears the key.
    if (DialogBack::IsOnTop(this)) onDialogBackKey();
}

void VideoGiftDialog::onDialogBackKey() {
    engine::Widget* close = find("@Button_Close");
    if (close && close->isVisible()) closeDialog();
}
