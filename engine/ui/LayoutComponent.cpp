/*
 * Converts between a node's place inside its parent and the margins and fractions of a layout
 * rule. applyLayoutRule works out the size first and then the position, since pinned edges depend
 * on the final size. captureLayoutRule goes the other way and refreshes the stored numbers without
 * changing which of them are in use.
 */
#include "engine/ui/LayoutComponent.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void applyLayoutRule(const LayoutRule& rule, Node* node, const Size& parent) {
    if (!rule.enabled || !node) return;
    Size size = node->getContentSize();
    float sx = std::fabs(node->getScaleX()), sy = std::fabs(node->getScaleY());
    // A scale of 0 counts as 1, because the sizes below are divided by it.
    if (sx <= 0) sx = 1;
    if (sy <= 0) sy = 1;
    if (rule.stretchWidth) {
        // Margins refer to the scaled box. With parent width 500, margins 20 and 30 and scale 2,
        // the content width is 450 / 2 = 225. Stretching wins over a percentage.
        size.width = std::max(0.0f, (parent.width - rule.left - rule.right) / sx);
    } else if (rule.usePercentWidth) {
        size.width = std::max(0.0f, parent.width * rule.percentWidth / sx);
    }
    if (rule.stretchHeight) {
        size.height = std::max(0.0f, (parent.height - rule.top - rule.bottom) / sy);
    } else if (rule.usePercentHeight) {
        size.height = std::max(0.0f, parent.height * rule.percentHeight / sy);
    }
    if (!(size == node->getContentSize())) node->setContentSize(size);

    Vec2 anchor = node->getAnchorPoint();
    float w = size.width * sx, h = size.height * sy;
    Vec2 pos = node->getPosition();
    // The position is that of the anchor, so its share of the box is added to the margin. If both
    // sides are pinned without stretching, the left one wins.
    if (rule.pinLeft) {
        pos.x = rule.left + anchor.x * w;
    } else if (rule.pinRight) {
        pos.x = parent.width - rule.right - (1 - anchor.x) * w;
    } else if (rule.usePercentX) {
        pos.x = parent.width * rule.percentX;
    }
    // The bottom edge takes precedence over the top in the same way.
    if (rule.pinBottom) {
        pos.y = rule.bottom + anchor.y * h;
    } else if (rule.pinTop) {
        pos.y = parent.height - rule.top - (1 - anchor.y) * h;
    } else if (rule.usePercentY) {
        pos.y = parent.height * rule.percentY;
    }
    if (!(pos == node->getPosition())) node->setPosition(pos);
}

void captureLayoutRule(LayoutRule& rule, const Node* node, const Size& parent) {
    if (!rule.enabled || !node) return;
    const Size& size = node->getContentSize();
    float w = size.width * std::fabs(node->getScaleX());
    float h = size.height * std::fabs(node->getScaleY());
    Vec2 a = node->getAnchorPoint(), p = node->getPosition();
    rule.left = p.x - a.x * w;
    rule.right = parent.width - p.x - (1 - a.x) * w;
    rule.bottom = p.y - a.y * h;
    rule.top = parent.height - p.y - (1 - a.y) * h;
    // An axis on which the parent has no size keeps its old fractions, avoiding a division by
    // zero.
    if (parent.width > 0) {
        rule.percentX = p.x / parent.width;
        rule.percentWidth = w / parent.width;
    }
    if (parent.height > 0) {
        rule.percentY = p.y / parent.height;
        rule.percentHeight = h / parent.height;
    }
}

}  // namespace engine
