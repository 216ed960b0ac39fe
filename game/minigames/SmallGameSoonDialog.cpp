/*
 * A small notice with one close button: it loads its layout, plays a sound and pops in, then
 * closes once by button or back key.
 */
#include "game/minigames/SmallGameSoonDialog.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZSounds.h"

bool SmallGameSoonDialog::init() {
    // Without a loaded form there would be no button to close it, so creation counts as failed.
    return PZUILayer::init() && getFormNode();
}

void SmallGameSoonDialog::onCreate() {
    if (!loadFormFile("SmallGame/Common/UI_ComingSoon.csb", true)) return;
    onTap(
        "@Button_Close", [this](engine::Widget*) { onBackKeyClick(); }, kPressSquash);
    PZSounds::Play("Base_Enter");
    if (engine::Node* body = getFormNode()->getRootWidget()->getChildByName("Panel_Body")) {
        body->setScale(0.7f);
        body->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)));
    }
}

// The button and the back key close it.
void SmallGameSoonDialog::onBackKeyClick() {
    // A second press can arrive while the dialog is closing; the flag lets closeDialog run only
    // once.
    if (m_Closed) return;
    m_Closed = true;
    closeDialog();
}
