#pragma once
// The base of every screen and dialog. It turns the engine's layer callbacks
// into the game's hooks, loads the screen's layout, routes the touches of its
// "@" widgets to the handlers the screen names in onCreate (with a press
// animation), finds the layout's widgets, closes dialogs, listens for the back
// key, can limit touches to chosen widgets, and drops the screen's observers
// when it is cleaned up. docs/adding-a-screen.md shows a room and a dialog.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZNotificationCenter.h"

namespace engine {
class EventListenerKeyboard;
class Layout;
class Scene;
}  // namespace engine

class PZFormNode;

using UITouchType = engine::TouchEventType;

class PZUILayer : public engine::Layer {
  public:
    // Press styles of a widget while it is held.
    static constexpr int kPressNone = 0;
    static constexpr int kPressSquash = 1;
    static constexpr int kPressPulse = 2;

    // A handler gets the widget touched; a touch handler also the phase.
    using TapHandler = std::function<void(engine::Widget* widget)>;
    using TouchHandler = std::function<void(engine::Widget* widget, UITouchType type)>;

    static PZUILayer* create() { return engine::createAutoreleased<PZUILayer>(); }
    bool init() override;

    // A new scene holding this layer at (0, 0).
    engine::Scene* scene();

    // Loads a layout and routes its "@" widgets here; nullptr when it cannot be loaded.
    // The first layout loaded is the screen's form, which find() searches.
    PZFormNode* loadFormFile(const std::string& path, bool fitToScreen);
    PZFormNode* getFormNode() const { return m_form; }
    void _onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type);

    // ---- the name-to-handler table, filled in onCreate ----
    // A touch that ends on the widget of that name calls handler; the widget answers
    // the press in pressStyle. A later call for the same name replaces the handler.
    void onTap(const std::string& name, TapHandler handler, int pressStyle = kPressNone);
    // Every phase of a touch on that widget (began, moved, ended, canceled).
    void onTouch(const std::string& name, TouchHandler handler);
    // The widget squashes while held and a tap closes this dialog (closeDialog).
    void onTapClose(const std::string& name = "@Button_Close");
    void setPressStyle(const std::string& name, int pressStyle);

    // ---- widgets of the form ----
    // The "@" widget of that name in this screen's form, or nullptr.
    engine::Widget* find(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }

    // ---- dialogs ----
    // The close sound ("Base_Exit"), then the out-animation and removal.
    void closeDialog();
    // While this dialog is open the guide's hand and bubble hide (they would point
    // at the screen under the dialog); call in onCreate.
    void coverGuideWhileOpen();
    // Observes a notice of the engine's centre (the host's tips) until cleanup.
    void observeEngine(const PZNotice<engine::Ref>& notice,
                       std::function<void(engine::Ref*)> callback);
    void forgetEngine(const PZNotice<engine::Ref>& notice);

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

    // The game's hooks; all empty here. onUIEvent sees every touch of every "@" widget
    // before its handler runs.
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onUpdate(float) {}
    virtual void onEntered() {}
    virtual void onTransitionFinished() {}
    virtual void onExited() {}
    virtual void onUIEvent(engine::Ref*, const std::string&, UITouchType) {}
    virtual void onBackKeyClick() {}
    // The back key while this layer is the dialog on top of the home screens
    // (PZGameManager::onBackKey): closes it as its close button does. Dialogs whose
    // closing means more (a reward's OK, a chain of dialogs) override it.
    virtual void onDialogBackKey() { closeDialog(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    const engine::Vec2& getDialogOrigin() const { return m_dialogOrigin; }
    bool isDialogShown() const { return m_dialogShown; }

  private:
    PZFormNode* m_form = nullptr;  // a child
    // Widget name -> press style and handlers, filled by each screen in onCreate.
    std::map<std::string, int> m_buttonActions;
    std::map<std::string, TouchHandler> m_handlers;
    bool m_coversGuide = false;
    bool m_touchRestricted = false;
    std::vector<engine::Node*> m_canTouchNodes;
    engine::Vec2 m_dialogOrigin;
    // What the dialog's entrance moved: the parts that popped (with where they stand
    // and their scale) and the backdrops that faded in (with their darkness).
    struct DialogPop {
        engine::Node* part;
        engine::Vec2 home;
        float scale;
    };
    struct DialogBackdrop {
        engine::Layout* panel;
        uint8_t dark;
    };
    std::vector<DialogPop> m_dialogPops;
    std::vector<DialogBackdrop> m_dialogBackdrops;
    static constexpr int kPopTag = 0x5D1A;
    static constexpr int kBackdropTag = 0x5D1B;
    engine::EventListenerKeyboard* m_keyboardListener = nullptr;  // held by the dispatcher
    bool m_dialogShown = false;
};

// The usual create step of screens and dialogs: allocate without throwing,
// initialise, autorelease; nullptr when init fails.
#define PZ_CREATE_FUNC(Type)                       \
    static Type* create() {                        \
        return engine::createAutoreleased<Type>(); \
    }
