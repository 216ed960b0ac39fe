/*
 * Base layer for screens and dialogs. Touches from loaded forms go through _onUIEvent, which
 * filters them, runs the press animation, and calls onUIEvent and then the handler registered for
 * that name. A dialog pops in with runDialogInActionAt, which records its parts so that
 * runDialogOutAction can send them back to the same point and remove the layer. The engine's
 * enter, exit and cleanup calls lead to hooks, and cleanup also drops the layer's observers.
 */
#include "game/frame/PZUILayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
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
    // Half the design size; runDialogInActionAt replaces it with its own point.
    m_dialogOrigin = PZGameManager::m_RealDesignSize.toVec2() / 2;

    m_keyboardListener = engine::EventListenerKeyboard::create();
    m_keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_keyboardListener, this);

    m_dialogShown = false;
    // Runs last, because the resets above would wipe handlers registered in it or a pop-in started
    // from it.
    onCreate();
    return true;
}

engine::Scene* PZUILayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    setPosition(engine::Vec2(0, 0));
    scene->addChild(this);
    return scene;
}

// The first form loaded becomes m_form, the one that find and the dialog animations work on. Later
// forms still report their touches here, but find does not search them. A form that fails to load
// changes nothing.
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
    // While touches are restricted, a sender outside the list gets neither animation nor callback.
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
    // Runs before the handler lookup, so a handler it registers already serves this touch. It must
    // leave this layer alive, as m_handlers is read next.
    onUIEvent(sender, name, type);
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    auto handler = m_handlers.find(name);
    if (!widget || handler == m_handlers.end()) return;
    // A copy: the handler may replace itself or take the screen away.
    TouchHandler call = handler->second;
    // Stays the last statement: the layer may be gone when the handler returns.
    call(widget, type);
}

// A name has one handler, so this replaces one set by onTouch and the other way round. Only the
// end of a touch calls it; the other phases are swallowed.
void PZUILayer::onTap(const std::string& name, TapHandler handler, int pressStyle) {
    setPressStyle(name, pressStyle);
    m_handlers[name] = [handler = std::move(handler)](engine::Widget* widget, UITouchType type) {
        if (type == UITouchType::Ended && handler) handler(widget);
    };
}

// Receives the touch phases unfiltered and leaves the name's press style as it was.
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

// Gives null until a form is loaded, so callers must look widgets up after loadFormFile.
engine::Widget* PZUILayer::find(const std::string& name) const {
    return m_form ? m_form->findControlByName(name) : nullptr;
}

void PZUILayer::closeDialog() {
    PZSounds::Play("Base_Exit");
    runDialogOutAction();
}

// The flag pairs one "covered" post with one "gone" post from onExit. onExit clears it, so a layer
// that enters again has to call this again.
void PZUILayer::coverGuideWhileOpen() {
    if (m_coversGuide) return;
    m_coversGuide = true;
    bool covered = true;
    PZNotificationCenter::getInstance()->post(Notify::GuideCovered, &covered);
}

// Unwraps the engine's notification to its object. The callback must not be empty, since it is
// called unchecked. Registration under `this` is what lets cleanup remove it.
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

// Replaces the whole list and skips nulls. With three nulls the list is empty, and under
// restriction no touch gets through.
void PZUILayer::setCanTouchNode(engine::Node* a, engine::Node* b, engine::Node* c) {
    m_canTouchNodes.clear();
    for (engine::Node* node : {a, b, c})
        if (node) m_canTouchNodes.push_back(node);
}

void PZUILayer::addCanTouchNode(engine::Node* node) {
    // Holding a node once means a single removeCanTouchNode is enough to shut it out.
    if (std::find(m_canTouchNodes.begin(), m_canTouchNodes.end(), node) == m_canTouchNodes.end())
        m_canTouchNodes.push_back(node);
}

void PZUILayer::removeCanTouchNode(engine::Node* node) {
    auto it = std::find(m_canTouchNodes.begin(), m_canTouchNodes.end(), node);
    if (it != m_canTouchNodes.end()) m_canTouchNodes.erase(it);
}

namespace {

// Fades a panel's background colour (its own opacity would fade its children too).
class BackdropFade : public engine::ActionInterval {
  public:
    static BackdropFade* create(float duration, uint8_t from, uint8_t to) {
        return engine::createAutoreleased<BackdropFade>(duration, from, to);
    }
    bool init(float duration, uint8_t from, uint8_t to) {
        m_from = from;
        m_to = to;
        return initWithDuration(duration);
    }
    // Half way from 0 to 204 gives 102. Progress must stay within 0 to 1: an easing that
    // overshoots could leave the range of uint8_t, so the fades run without one.
    void update(float progress) override {
        if (auto* panel = dynamic_cast<engine::Layout*>(getTarget()))
            panel->setBackGroundColorOpacity(
                uint8_t(std::lround(m_from + (float(m_to) - m_from) * progress)));
    }
    BackdropFade* clone() const override { return create(m_duration, m_from, m_to); }

  private:
    uint8_t m_from = 0, m_to = 0;
};

constexpr float kPopSeconds = 0.3f;
constexpr float kDimSeconds = 0.25f;

// Only a layout that draws a background colour counts, and only as the form's root or under the
// name "Panel_Black". Other coloured panels pop like ordinary parts.
bool isBackdrop(engine::Node* node, engine::Node* root) {
    auto* panel = dynamic_cast<engine::Layout*>(node);
    if (!panel || panel->getBackGroundColorType() == engine::Layout::BackGroundColorType::None)
        return false;
    return node == root || node->getName() == "Panel_Black";
}

}  // namespace

void PZUILayer::runDialogInActionAt(const engine::Vec2& point) {
    using namespace engine;
    stopAllActions();
    m_dialogOrigin = point;
    m_dialogShown = true;
    // Undoes the scale and position of an earlier whole-layer pop before the point is converted to
    // the root's space.
    setScale(1);
    setPosition(Vec2(0, 0));
    Node* root = m_form ? m_form->getRootWidget() : nullptr;
    if (!root) {
        // No layout: the whole layer pops from the point.
        setScale(0);
        setPosition(point);
        runAction(EaseBackOut::create(Spawn::create(ScaleTo::create(kPopSeconds, 1.0f),
                                                    MoveTo::create(kPopSeconds, Vec2(0, 0)))));
        return;
    }
    // The dark backdrop fades in where it lies; the panel pops out of the point.
    m_dialogPops.clear();
    m_dialogBackdrops.clear();
    // Only the root and its direct children are handled; deeper nodes move with their parents. A
    // root that is no backdrop is left alone, since scaling it would scale its children twice.
    std::vector<Node*> parts{root};
    for (Node* child : root->getChildren()) parts.push_back(child);
    for (Node* part : parts) {
        if (isBackdrop(part, root)) {
            auto* panel = static_cast<Layout*>(part);
            // Read before the opacity is set to 0, because it is the value the fade must reach.
            uint8_t dark = panel->getBackGroundColorOpacity();
            panel->stopActionByTag(kBackdropTag);
            panel->setBackGroundColorOpacity(0);
            Action* fade = BackdropFade::create(kDimSeconds, 0, dark);
            fade->setTag(kBackdropTag);
            panel->runAction(fade);
            m_dialogBackdrops.push_back({panel, dark});
        } else if (part != root) {
            // Position and scale are the targets of the pop, so they are taken before the part is
            // shrunk and moved to the point.
            Vec2 home = part->getPosition();
            Vec2 from = root->convertToNodeSpace(point);
            float scale = part->getScale();
            // Stopping by tag ends only an earlier pop and leaves the part's other animations
            // running.
            part->stopActionByTag(kPopTag);
            part->setScale(0);
            part->setPosition(from);
            Action* pop = EaseBackOut::create(Spawn::create(ScaleTo::create(kPopSeconds, scale),
                                                            MoveTo::create(kPopSeconds, home)));
            pop->setTag(kPopTag);
            part->runAction(pop);
            m_dialogPops.push_back({part, home, scale});
        }
    }
}

void PZUILayer::runDialogOutAction() {
    using namespace engine;
    // Without a pop-in there is nothing to play back, so the layer goes at once; callers must not
    // count on it afterwards.
    if (!m_dialogShown) {
        removeFromParentAndCleanup(true);
        return;
    }
    // Also cancels a closing sequence already under way, so a second call restarts the wait for
    // removal.
    stopAllActions();
    // Nothing was recorded, as when no form is loaded: the whole layer shrinks towards the point
    // instead.
    if (m_dialogPops.empty() && m_dialogBackdrops.empty()) {
        runAction(Sequence::create(
            EaseBackIn::create(Spawn::create(ScaleTo::create(kPopSeconds, 0.0f),
                                             MoveTo::create(kPopSeconds, m_dialogOrigin))),
            RemoveSelf::create(true)));
        return;
    }
    Node* root = m_form ? m_form->getRootWidget() : nullptr;
    for (const DialogPop& pop : m_dialogPops) {
        Node* part = pop.part;
        Vec2 to = root ? root->convertToNodeSpace(m_dialogOrigin) : pop.home;
        part->stopActionByTag(kPopTag);
        Action* shrink = EaseBackIn::create(
            Spawn::create(ScaleTo::create(kPopSeconds, 0.0f), MoveTo::create(kPopSeconds, to)));
        shrink->setTag(kPopTag);
        part->runAction(shrink);
    }
    for (const DialogBackdrop& backdrop : m_dialogBackdrops) {
        backdrop.panel->stopActionByTag(kBackdropTag);
        // Starts at the present opacity, so closing during the fade-in does not jump: at 102 of
        // 204 it goes on from 102. It lasts kPopSeconds to end together with the shrinking parts.
        Action* fade =
            BackdropFade::create(kPopSeconds, backdrop.panel->getBackGroundColorOpacity(), 0);
        fade->setTag(kBackdropTag);
        backdrop.panel->runAction(fade);
    }
    // The layer only waits here while its parts animate; a delay shorter than kPopSeconds would
    // remove them in mid-flight.
    runAction(Sequence::create(DelayTime::create(kPopSeconds), RemoveSelf::create(true)));
}

// Runs the callback as an action of the node, and a widget takes no touch meanwhile. Stopping the
// node's actions early drops the callback and leaves the widget's touch off.
void PZUILayer::delayExecute(engine::Node* node, float delay, std::function<void()> callback) {
    using namespace engine;
    if (!node) return;
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget) widget->setTouchEnabled(false);
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([widget, callback] {
                                         // Touch returns before the callback, so the callback can
                                         // switch it off again.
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
    // Sent on exit and not on close, so the guide returns however the layer left the screen.
    if (m_coversGuide) {
        m_coversGuide = false;
        bool covered = false;
        PZNotificationCenter::getInstance()->post(Notify::GuideCovered, &covered);
    }
}

void PZUILayer::cleanup() {
    Layer::cleanup();
    onDestroy();
    // Both centres are cleared of this layer, so no later post calls into it after it is
    // destroyed.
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
    // The getScene() test matters: two nodes outside a scene would both give null and compare as
    // equal.
    if (top && getScene() && top->getScene() == getScene()) {
        manager->requestBackKey();
        return;
    }
    // A scene of its own (the minigame area): each of its layers answers for itself.
    // Keyed, so two releases before it runs call it once; never inside the dispatch.
    scheduleOnce([this](float) { onBackKeyClick(); }, 0.01f, "onBackKeyClick");
}
