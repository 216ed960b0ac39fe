#pragma once
// A node holding one loaded layout. Every widget whose name begins with "@" is
// registered under its name and reports its touches to the owner's callback;
// only those widgets are interactive or reachable from code.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

class PZFormNode : public engine::Node {
  public:
    using Callback = std::function<void(engine::Ref* sender, const std::string& name,
                                        engine::TouchEventType type)>;

    // nullptr (and a log line) when the layout cannot be loaded.
    static PZFormNode* create(const std::string& path, bool fitToScreen);
    // Wraps a widget already built; the name is not used.
    static PZFormNode* create(engine::Widget* widget, const std::string& name);
    using engine::Node::init;  // the plain one stays callable beside this one
    bool init(engine::Node* root);

    void setCallback(Callback callback) { m_callback = std::move(callback); }

    void resetWidgetControlTouchEvent(const std::string& prefix);
    void registTouchEventForWidget(engine::Widget* widget);
    void onWidgetControlTouchEvent(engine::Ref* sender, engine::TouchEventType type);

    engine::Widget* findControlByName(const std::string& name) const;
    template <class T>
    T* findControl(const std::string& name) const {
        return dynamic_cast<T*>(findControlByName(name));
    }
    void changeControlName(const std::string& oldName, const std::string& newName);
    void swapControlName(const std::string& a, const std::string& b);

    engine::Node* getRootWidget() const { return m_rootWidget; }
    engine::Size getSize() const;
    void setSize(const engine::Size& size);
    void reCallLayout();
    const std::map<std::string, engine::Widget*>& getControls() const { return m_controls; }

  private:
    Callback m_callback;
    engine::Node* m_rootWidget = nullptr;  // our only child
    std::map<std::string, engine::Widget*> m_controls;
};
