#include "game/minigames/SmallGameDialog.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/minigames/Game_Config.h"
#include "game/minigames/PZSmallGameBase.h"

bool SmallGameDialog::init() {
    if (PZUILayer::init() && m_RootNode) return true;
    // Not made after all: nothing may call back into it.
    PZNotificationCenter::getInstance()->removeNotification(this);
    return false;
}

PZSmallGameBase* SmallGameDialog::game() const {
    return dynamic_cast<PZSmallGameBase*>(getParent());
}

PZFormNode* SmallGameDialog::loadDialog(const std::string& path) {
    m_RootNode = loadFormFile(path, true);
    return m_RootNode;
}

engine::Widget* SmallGameDialog::find(const std::string& name) const {
    return m_RootNode ? m_RootNode->findControlByName(name) : nullptr;
}

void SmallGameDialog::popIn(const std::string& bodyName) {
    engine::Node* body = find(bodyName);
    if (!body && m_RootNode) body = m_RootNode->getRootWidget()->getChildByName(bodyName);
    if (!body) return;
    body->setScale(0.7f);
    body->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)));
}

void SmallGameDialog::fitAroundNativeAd() {
    engine::Widget* bg = find("@Panel_BG");
    engine::Widget* ad = find("@Panel_NativeAd");
    if (!bg || !ad) return;
    int height = PZEngineHelper::GetWidgetHeight(bg) + 20 - PZEngineHelper::GetWidgetHeight(ad);
    PZEngineHelper::SetWidgetHeight(bg, static_cast<float>(height));
    m_RootNode->reCallLayout();
}

void SmallGameDialog::playSound(const char* name) {
    if (Game_Config* config = Game_Config::Instance()) config->PlaySmallGameSound(name);
}
