/*
 * Shared behaviour of the dialogs a minigame opens over itself: finding the game through the
 * parent node, the entry animation, the height fix and the sounds.
 */
#include "game/minigames/SmallGameDialog.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/minigames/Game_Config.h"
#include "game/minigames/PZSmallGameBase.h"

bool SmallGameDialog::init() {
    if (PZUILayer::init() && getFormNode()) return true;
    // Not made after all: nothing may call back into it.
    PZNotificationCenter::getInstance()->removeNotification(this);
    return false;
}

PZSmallGameBase* SmallGameDialog::game() const {
    // The cast also gives nullptr when the parent is some other kind of node, so callers must test
    // the result.
    return dynamic_cast<PZSmallGameBase*>(getParent());
}

void SmallGameDialog::popIn(const std::string& bodyName) {
    engine::Node* body = find(bodyName);
    // Second try, among the direct children of the form's root, for a body that find does not
    // return.
    if (!body && getFormNode()) body = getFormNode()->getRootWidget()->getChildByName(bodyName);
    if (!body) return;
    body->setScale(0.7f);
    body->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)));
}

void SmallGameDialog::fitAroundNativeAd() {
    engine::Widget* bg = find("@Panel_BG");
    engine::Widget* ad = find("@Panel_NativeAd");
    if (!bg || !ad) return;
    // A 600 high background with a 150 high ad panel becomes 470. Each call starts from the
    // current height, so call it once per loaded layout.
    int height = PZEngineHelper::GetWidgetHeight(bg) + 20 - PZEngineHelper::GetWidgetHeight(ad);
    PZEngineHelper::SetWidgetHeight(bg, static_cast<float>(height));
    getFormNode()->reCallLayout();
}

void SmallGameDialog::playSound(const char* name) {
    Game_Config::Play(name);
}
