/*
 * Sets up a node of the design size whose input arrives through overridable handlers. Enabling
 * touch or keys creates a listener, points its callbacks at the virtual handlers and registers it
 * with the director's dispatcher. The stored listener pointer doubles as the enabled flag, so it
 * has to be cleared whenever the dispatcher lets the listener go.
 */
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setPosition(Vec2(0, 0));
    // The size is read once, here; a later change of design resolution does not resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        dispatcher->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(m_swallowTouches);
    // The lambdas hold a plain this and call the virtual handlers, so a subclass override is the
    // one that runs.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
}

void Layer::setSwallowsTouches(bool swallow) {
    m_swallowTouches = swallow;
    // A live listener is updated at once; otherwise the stored flag is applied when touch is next
    // enabled.
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

void Layer::setKeyboardEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled == isKeyboardEnabled()) return;
    if (!enabled) {
        dispatcher->removeEventListener(m_keyListener);
        m_keyListener = nullptr;
        return;
    }
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    listener->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    m_keyListener = listener;
}

void Layer::cleanup() {
    // The dispatcher drops this node's listeners; forget them here too.
    m_touchListener = nullptr;
    // With both pointers null the layer reports input as disabled, and enabling it again registers
    // a new listener.
    m_keyListener = nullptr;
    Node::cleanup();
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

}  // namespace engine
