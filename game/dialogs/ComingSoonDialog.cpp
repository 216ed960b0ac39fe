/*
 * Shows a notice whose picture sways in an endless loop until the player closes it. The close
 * button and both back key handlers lead to close(), which acts on the first request alone.
 */
#include "game/dialogs/ComingSoonDialog.h"

#include "engine/actions/Actions.h"
#include "game/dialogs/DialogBack.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"

void ComingSoonDialog::onCreate() {
    loadFormFile("CCB/UI_ComingSoon.csb", true);
    onTap(
        "@Button_Close", [this](engine::Widget*) { close(); }, kPressSquash);
    PZSounds::Play("Base_Enter");
    coverGuideWhileOpen();
    // The little building site nods while the player reads.
    if (engine::Widget* picture = find("@Image_Picture")) {
        // The sway is relative to the scale the layout gave the picture, and the second step
        // returns to exactly that scale, so the loop does not drift. One round takes two seconds.
        const float sx = picture->getScaleX(), sy = picture->getScaleY();
        picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(1.0f, sx * 1.03f, sy * 0.98f)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(1.0f, sx, sy)))));
    }
    runDialogInActionAt(engine::Vec2(PZGameManager::m_RealDesignSize.width / 2,
                                     PZGameManager::m_RealDesignSize.height / 2));
}

void ComingSoonDialog::close() {
    if (m_Closing) return;
    m_Closing = true;
    closeDialog();
}

void ComingSoonDialog::onBackKeyClick() {
    // Outside the home screens (the minigame hall) every layer hears the key.
    if (DialogBack::IsOnTop(this)) onDialogBackKey();
}

void ComingSoonDialog::onDialogBackKey() {
    close();
}
