/*
 * Tests the root itself first, then hands everything below it to one recursive walk; the two
 * searches differ only in the predicate they pass in.
 */
#include "engine/ui/WidgetSearch.h"

#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

Widget* seek(Node* node, const std::function<bool(const Widget*)>& match) {
    if (!node) return nullptr;
    for (Node* child : node->getChildren()) {
        auto* w = dynamic_cast<Widget*>(child);
        if (w && match(w)) return w;
        // The walk goes on below a child that is no widget, so widgets under plain nodes are found
        // too.
        if (Widget* found = seek(child, match)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* seekWidgetByName(Node* root, const std::string& name) {
    if (auto* w = dynamic_cast<Widget*>(root); w && w->getName() == name) return w;
    return seek(root, [&](const Widget* w) { return w->getName() == name; });
}

Widget* seekWidgetByTag(Node* root, int tag) {
    if (auto* w = dynamic_cast<Widget*>(root); w && w->getTag() == tag) return w;
    return seek(root, [&](const Widget* w) { return w->getTag() == tag; });
}

}  // namespace engine
