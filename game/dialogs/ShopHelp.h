#pragma once
// Small chores the shop dialogs and the rooms that sell things share: finding a
// named child at any depth, showing a dialog over everything, and the gem price
// of unlocking an item early.
#include <string>

namespace engine {
class Node;
}

namespace ShopHelp {

// The first node of that name below node (depth first), or nullptr.
engine::Node* FindDeep(engine::Node* node, const std::string& name);
void SetVisibleDeep(engine::Node* node, const std::string& name, bool visible);
void SetTextDeep(engine::Node* node, const std::string& name, const std::string& text);

// Adds a dialog to the overlay node above the screens; false when there is
// no dialog or no overlay (nothing happens then).
bool ShowOnTop(engine::Node* dialog);

// A count as the badges show it: "x3" (the number font has the times sign).
std::string TimesText(int count);

// One gem for every ten gold, rounded up.
int UnlockGemPrice(int coinPrice);

}  // namespace ShopHelp
