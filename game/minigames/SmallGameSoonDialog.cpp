#include "game/minigames/SmallGameSoonDialog.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZFormNode.h"
#include "game/screens/ScreenHelp.h"

bool SmallGameSoonDialog::init() {
    return PZUILayer::init() && m_RootNode;
}

void SmallGameSoonDialog::onCreate() {
    m_RootNode = loadFormFile("SmallGame/Common/UI_ComingSoon.csb", true);
    if (!m_RootNode) return;
    m_buttonActions["@Button_Close"] = kPressSquash;
    ScreenHelp::PlaySound("Base_Enter");
    if (engine::Node* body = m_RootNode->getRootWidget()->getChildByName("Panel_Body")) {
        body->setScale(0.7f);
        body->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)));
    }
}

void SmallGameSoonDialog::onUIEvent(engine::Ref*, const std::string& name, UITouchType type) {
    if (type == UITouchType::Ended && name == "@Button_Close") close();
}

void SmallGameSoonDialog::onBackKeyClick() {
    close();
}

void SmallGameSoonDialog::close() {
    if (m_Closed) return;
    m_Closed = true;
    ScreenHelp::PlaySound("Base_Exit");
    runDialogOutAction();
}
