/*
 * Turns a layout's widget tree into a node whose named widgets can be looked up and report touches
 * through one callback. Both create calls lead to init, which attaches the root and then searches
 * for "@" names, filling m_controls and putting a listener on each widget found. Later renames and
 * swaps change only that map, not the widgets themselves.
 */
#include "game/frame/PZFormNode.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"

PZFormNode* PZFormNode::create(const std::string& path, bool fitToScreen) {
    engine::Node* root = engine::LayoutLoader::createNodeWithFile(path);
    if (!root) {
        engine::log("[Error]Can't load widget from file(%s)", path.c_str());
        return nullptr;
    }
    PZFormNode* form = engine::createAutoreleased<PZFormNode>(root);
    if (form && fitToScreen) {
        root->setContentSize(PZGameManager::m_RealDesignSize);
        form->reCallLayout();
    }
    return form;
}

PZFormNode* PZFormNode::create(engine::Widget* widget, const std::string&) {
    if (!widget) return nullptr;
    return engine::createAutoreleased<PZFormNode>(widget);
}

// m_callback is cleared here, so setCallback must come after create. The root is attached before
// the search because the search starts from this node.
bool PZFormNode::init(engine::Node* root) {
    if (!Node::init() || !root) return false;
    m_rootWidget = root;
    addChild(root);
    m_callback = nullptr;
    resetWidgetControlTouchEvent("@");
    return true;
}

void PZFormNode::resetWidgetControlTouchEvent(const std::string& prefix) {
    std::vector<engine::Widget*> widgets;
    PZEngineHelper::SearchAllChildWidget(this, widgets, prefix);
    for (engine::Widget* widget : widgets) registTouchEventForWidget(widget);
}

// When two widgets share a name both get the listener, but findControlByName returns only the
// first. The listener reads m_callback at touch time, so a callback set later still takes effect.
void PZFormNode::registTouchEventForWidget(engine::Widget* widget) {
    if (!widget) return;
    m_controls.emplace(widget->getName(), widget);  // the first of a name wins
    widget->addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) {
        onWidgetControlTouchEvent(sender, type);
    });
}

void PZFormNode::onWidgetControlTouchEvent(engine::Ref* sender, engine::TouchEventType type) {
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    if (!widget || !m_callback) return;
    m_callback(widget, widget->getName(), type);
}

engine::Widget* PZFormNode::findControlByName(const std::string& name) const {
    auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

// Touches are still reported under widget->getName(), so the callback keeps getting the old name
// unless the widget is renamed too.
void PZFormNode::changeControlName(const std::string& oldName, const std::string& newName) {
    auto it = m_controls.find(oldName);
    if (it == m_controls.end()) return;
    engine::Widget* widget = it->second;
    m_controls.erase(it);
    m_controls.emplace(newName, widget);
}

// Both names must be registered, otherwise neither entry changes.
void PZFormNode::swapControlName(const std::string& a, const std::string& b) {
    auto first = m_controls.find(a);
    auto second = m_controls.find(b);
    if (first == m_controls.end() || second == m_controls.end()) return;
    std::swap(first->second, second->second);
}

engine::Size PZFormNode::getSize() const {
    return m_rootWidget ? m_rootWidget->getContentSize() : engine::Size();
}

void PZFormNode::setSize(const engine::Size& size) {
    if (m_rootWidget) m_rootWidget->setContentSize(size);
}

void PZFormNode::reCallLayout() {
    // A root that is not a Widget has no layout to refresh and is left as it is.
    if (auto* widget = dynamic_cast<engine::Widget*>(m_rootWidget)) widget->refreshLayout();
}
