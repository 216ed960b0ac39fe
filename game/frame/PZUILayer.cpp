#include "game/frame/PZUILayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"

bool PZUILayer::init() {
    if (!Layer::init()) return false;
    m_touchRestricted = false;
    m_canTouchNodes.clear();
    m_buttonActions.clear();
    m_handlers.clear();
    scheduleUpdate();
    setAnchorPoint(engine::Vec2(0, 0));
    m_dialogOrigin = PZGameManager::m_RealDesignSize.toVec2() / 2;

    m_keyboardListener = engine::EventListenerKeyboard::create();
    m_keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_keyboardListener, this);

    m_dialogShown = false;
    onCreate();
    return true;
}

engine::Scene* PZUILayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    setPosition(engine::Vec2(0, 0));
    scene->addChild(this);
    return scene;
}

PZFormNode* PZUILayer::loadFormFile(const std::string& path, bool fitToScreen) {
    PZFormNode* form = PZFormNode::create(path, fitToScreen);
    if (!form) return nullptr;
    addChild(form);
    if (!m_form) m_form = form;
    form->setCallback([this](engine::Ref* sender, const std::string& name, UITouchType type) {
        _onUIEvent(sender, name, type);
    });
    return form;
}

void PZUILayer::_onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (m_touchRestricted &&
        std::find(m_canTouchNodes.begin(), m_canTouchNodes.end(), node) == m_canTouchNodes.end())
        return;
    auto style = m_buttonActions.find(name);
    if (style != m_buttonActions.end() && node) {
        if (type == UITouchType::Began) {
            if (style->second == kPressSquash)
                PZEngineHelper::RunButtonAction(node);
            else if (style->second == kPressPulse)
                PZEngineHelper::RunButtonAction2(node);
        } else if (type == UITouchType::Ended) {
            PZEngineHelper::StopButtonAction(node);
        }
    }
    onUIEvent(sender, name, type);
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    auto handler = m_handlers.find(name);
    if (!widget || handler == m_handlers.end()) return;
    // A copy: the handler may replace itself or take the screen away.
    TouchHandler call = handler->second;
    call(widget, type);
}

void PZUILayer::onTap(const std::string& name, TapHandler handler, int pressStyle) {
    setPressStyle(name, pressStyle);
    m_handlers[name] = [handler = std::move(handler)](engine::Widget* widget, UITouchType type) {
        if (type == UITouchType::Ended && handler) handler(widget);
    };
}

void PZUILayer::onTouch(const std::string& name, TouchHandler handler) {
    m_handlers[name] = std::move(handler);
}

void PZUILayer::onTapClose(const std::string& name) {
    onTap(
        name, [this](engine::Widget*) { closeDialog(); }, kPressSquash);
}

void PZUILayer::setPressStyle(const std::string& name, int pressStyle) {
    if (pressStyle == kPressNone)
        m_buttonActions.erase(name);
    else
        m_buttonActions[name] = pressStyle;
}

engine::Widget* PZUILayer::find(const std::string& name) const {
    return m_form ? m_form->findControlByName(name) : nullptr;
}

void PZUILayer::closeDialog() {
    PZSounds::Play("Base_Exit");
    runDialogOutAction();
}

void PZUILayer::coverGuideWhileOpen() {
    if (m_coversGuide) return;
    m_coversGuide = true;
    bool covered = true;
    PZNotificationCenter::getInstance()->post(Notify::GuideCovered, &covered);
}

void PZUILayer::observeEngine(const PZNotice<engine::Ref>& notice,
                              std::function<void(engine::Ref*)> callback) {
    engine::NotificationCenter::getInstance()->addObserver(
        this, notice.name,
        [callback = std::move(callback)](const engine::Notification& n) { callback(n.object); });
}

void PZUILayer::forgetEngine(const PZNotice<engine::Ref>& notice) {
    engine::NotificationCenter::getInstance()->removeObserver(this, notice.name);
}

void PZUILayer::setBackKeyEnbale(bool enabled) {
    if (m_keyboardListener) m_keyboardListener->setEnabled(enabled);
}

void PZUILayer::setCanTouchNode(engine::Node* a, engine::Node* b, engine::Node* c) {
    m_canTouchNodes.clear();
    for (engine::Node* node : {a, b, c})
        if (node) m_canTouchNodes.push_back(node);
}

void PZUILayer::addCanTouchNode(engine::Node* node) {
    if (std::find(m_canTouchNodes.begin(), m_canTouchNodes.end(), node) == m_canTouchNodes.end())
        m_canTouchNodes.push_back(node);
}

void PZUILayer::removeCanTouchNode(engine::Node* node) {
    auto it = std::find(m_canTouchNodes.begin(), m_canTouchNodes.end(), node);
    if (it != m_canTouchNodes.end()) m_canTouchNodes.erase(it);
}

void PZUILayer::runDialogInActionAt(const engine::Vec2& point) {
    using namespace engine;
    stopAllActions();
    m_dialogOrigin = point;
    setScale(0);
    setPosition(point);
    runAction(EaseBackOut::create(
        Spawn::create(ScaleTo::create(0.3f, 1.0f), MoveTo::create(0.3f, Vec2(0, 0)))));
    m_dialogShown = true;
}

void PZUILayer::runDialogOutAction() {
    using namespace engine;
    if (!m_dialogShown) {
        removeFromParentAndCleanup(true);
        return;
    }
    stopAllActions();
    runAction(
        Sequence::create(EaseBackIn::create(Spawn::create(ScaleTo::create(0.3f, 0.0f),
                                                          MoveTo::create(0.3f, m_dialogOrigin))),
                         RemoveSelf::create(true)));
}

void PZUILayer::delayExecute(engine::Node* node, float delay, std::function<void()> callback) {
    using namespace engine;
    if (!node) return;
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget) widget->setTouchEnabled(false);
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([widget, callback] {
                                         if (widget) widget->setTouchEnabled(true);
                                         if (callback) callback();
                                     })));
}

void PZUILayer::onEnter() {
    Layer::onEnter();
    onEntered();
}

void PZUILayer::onExit() {
    Layer::onExit();
    onExited();
    if (m_coversGuide) {
        m_coversGuide = false;
        bool covered = false;
        PZNotificationCenter::getInstance()->post(Notify::GuideCovered, &covered);
    }
}

void PZUILayer::cleanup() {
    Layer::cleanup();
    onDestroy();
    PZNotificationCenter::getInstance()->removeNotification(static_cast<void*>(this));
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    m_canTouchNodes.clear();
}

void PZUILayer::update(float dt) {
    onUpdate(dt);
}

void PZUILayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    using engine::KeyCode;
    if (key != KeyCode::Back && key != KeyCode::Escape && key != KeyCode::Backspace) return;
    // In the home screens one answer per press goes one step back (the manager picks
    // the dialog, the room or the screen at the bottom).
    PZGameManager* manager = PZGameManager::Instance();
    engine::Node* top = manager ? manager->getTopNode() : nullptr;
    if (top && getScene() && top->getScene() == getScene()) {
        manager->requestBackKey();
        return;
    }
    // A scene of its own (the minigame area): each of its layers answers for itself.
    // Keyed, so two releases before it runs call it once; never inside the dispatch.
    scheduleOnce([this](float) { onBackKeyClick(); }, 0.01f, "onBackKeyClick");
}
