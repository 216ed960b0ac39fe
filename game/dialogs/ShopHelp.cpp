/*
 * Gives the shop screens depth-first lookups by node name, setters built on them, a way onto the
 * overlay and two small conversions of numbers.
 */
#include "game/dialogs/ShopHelp.h"

#include "engine/scene/Node.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"

namespace ShopHelp {

engine::Node* FindDeep(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        // A child is tested before its descendants, and those before its next sibling. The
        // starting node itself is not tested.
        if (child->getName() == name) return child;
        if (engine::Node* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

void SetVisibleDeep(engine::Node* node, const std::string& name, bool visible) {
    PZEngineHelper::SetNodeVisible(FindDeep(node, name), visible);
}

void SetTextDeep(engine::Node* node, const std::string& name, const std::string& text) {
    if (engine::Node* label = FindDeep(node, name)) PZEngineHelper::SetTextString(label, text);
}

bool ShowOnTop(engine::Node* dialog) {
    PZGameManager* manager = PZGameManager::Instance();
    engine::Node* top = manager ? manager->getTopNode() : nullptr;
    if (!dialog || !top) return false;
    top->addChild(dialog);
    return true;
}

std::string TimesText(int count) {
    return "x" + std::to_string(count);
}

int UnlockGemPrice(int coinPrice) {
    // Adding 9 before the integer division rounds up: 41 gold gives 50 / 10 = 5 gems, 40 gives 49
    // / 10 = 4, and 0 stays 0.
    return (coinPrice + 9) / 10;
}

}  // namespace ShopHelp
