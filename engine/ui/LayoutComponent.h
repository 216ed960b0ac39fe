#pragma once
// Relative layout: how a widget keeps its place and size when its parent's size
// changes (the root of a screen resized to the real design size keeps a top bar
// at the top and a bottom button at the bottom).
#include "engine/base/Math.h"

namespace engine {

class Node;

// Which edges a widget keeps its distance to, and which sizes follow the parent.
// Margins are measured from the widget's scaled box to the parent's edges.
struct LayoutRule {
    bool enabled = false;
    bool pinLeft = false, pinRight = false, pinTop = false, pinBottom = false;
    float left = 0, right = 0, top = 0, bottom = 0;
    // Anchor position as a fraction of the parent size (used on an axis with no pinned edge).
    bool usePercentX = false, usePercentY = false;
    float percentX = 0, percentY = 0;
    // Size as a fraction of the parent size.
    bool usePercentWidth = false, usePercentHeight = false;
    float percentWidth = 0, percentHeight = 0;
    // Size = parent size minus both margins of that axis.
    bool stretchWidth = false, stretchHeight = false;
};

// Places and sizes `node` inside a parent of size `parent` by the rule.
void applyLayoutRule(const LayoutRule& rule, Node* node, const Size& parent);

// Rewrites the rule's margins and percents from where the node is now, so that a
// widget the code moved stays where it was put when the parent later resizes.
void captureLayoutRule(LayoutRule& rule, const Node* node, const Size& parent);

}  // namespace engine
