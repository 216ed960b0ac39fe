#pragma once
// Writes layout documents: a description tree back to the JSON text the loader
// reads, and a built node tree back to descriptions (for tools that save what
// they show, and to check that a layout survives a load and a save).
#include <string>

#include "engine/ui/LayoutDocument.h"

namespace engine {

class Node;

// The document as indented JSON text; parseLayoutDocument gives the same back.
std::string writeLayoutDocument(const LayoutDocument& document);

// A description of a node and its children as the loader would build them:
// common properties for every node, kind-specific ones for the engine's widgets.
// Nodes of other kinds come out as "Node".
WidgetDesc describeNode(const Node* node);

}  // namespace engine
