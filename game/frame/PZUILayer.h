#pragma once
// The base of every screen and dialog. It turns the engine's layer callbacks
// into the game's hooks, loads the screen's layout, routes the touches of its
// "@" widgets to onUIEvent with a press animation, listens for the back key,
// can limit touches to chosen widgets, and drops the screen's observers when
// it is cleaned up.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerKeyboard;
class Scene;
}  // namespace engine

class PZFormNode;

using UITouchType = engine::TouchEventType;

class PZUILayer : public engine::Layer {
  public:
    // Press styles for buttonActions.
    static constexpr int kPressSquash = 1;
    static constexpr int kPressPulse = 2;

    static PZUILayer* create() { return engine::createAutoreleased<PZUILayer>(); }
    bool init() override;

    // A new scene holding this layer at (0, 0).
    engine::Scene* scene();

    // Loads a layout and routes its "@" widgets here; nullptr when it cannot be loaded.
    PZFormNode* loadFormFile(const std::string& path, bool fitToScreen);
    void _onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type);

    void setBackKeyEnbale(bool enabled);
    void enableTouchNode(bool on) { m_touchRestricted = on; }
    bool isTouchNodeEnabled() const { return m_touchRestricted; }
    void setCanTouchNode(engine::Node* a, engine::Node* b = nullptr, engine::Node* c = nullptr);
    void addCanTouchNode(engine::Node* node);
    void removeCanTouchNode(engine::Node* node);
    void clearCanTouchNode() { m_canTouchNodes.clear(); }
    const std::vector<engine::Node*>& getCanTouchNodeList() const { return m_canTouchNodes; }

    void runDialogInActionAt(const engine::Vec2& point);
    void runDialogOutAction();
    // Runs callback after delay seconds, as an action of node; a widget node
    // takes no touches until then.
    void delayExecute(engine::Node* node, float delay, std::function<void()> callback);
    void setBannerBgVisible(bool, bool) {}

    // The game's hooks; all empty here.
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onUpdate(float) {}
    virtual void onEntered() {}
    virtual void onTransitionFinished() {}
    virtual void onExited() {}
    virtual void onUIEvent(engine::Ref*, const std::string&, UITouchType) {}
    virtual void onBackKeyClick() {}

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    const engine::Vec2& getDialogOrigin() const { return m_dialogOrigin; }
    bool isDialogShown() const { return m_dialogShown; }

  protected:
    // Widget name -> press style, filled by each screen in onCreate.
    std::map<std::string, int> m_buttonActions;

  private:
    bool m_touchRestricted = false;
    std::vector<engine::Node*> m_canTouchNodes;
    engine::Vec2 m_dialogOrigin;
    engine::EventListenerKeyboard* m_keyboardListener = nullptr;  // held by the dispatcher
    bool m_dialogShown = false;
};

// The usual create step of screens and dialogs: allocate without throwing,
// initialise, autorelease; nullptr when init fails.
#define PZ_CREATE_FUNC(Type)                       \
    static Type* create() {                        \
        return engine::createAutoreleased<Type>(); \
    }
