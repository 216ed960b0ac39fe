#pragma once
// Builds the node tree of a layout document (the .csb files; docs/layout-format.md).
// A missing or malformed file gives no tree: nullptr, with a log line saying why.
#include <functional>
#include <string>

#include "engine/ui/LayoutDocument.h"

namespace engine {

class Node;

class LayoutLoader {
  public:
    // Makes the node of a kind the loader does not build itself (e.g. "Skeleton"),
    // or nullptr. The loader sets the common properties and adds the children.
    using NodeFactory = std::function<Node*(const WidgetDesc& desc)>;
    static void registerNodeFactory(const std::string& kind, NodeFactory factory);
    static void unregisterNodeFactory(const std::string& kind);

    // The root of the tree (autoreleased), or nullptr.
    static Node* createNodeWithFile(const std::string& path);
    static Node* createNodeWithText(const std::string& text, const std::string& what = "layout");
    // Loads the document's sheets, builds the tree and applies the relative layout.
    static Node* build(const LayoutDocument& document);
    // One description and its children (no sheets loaded, no layout pass).
    static Node* buildNode(const WidgetDesc& desc);
};

}  // namespace engine
