#pragma once
// The tiles of a room's item shelf (toys, hospital tools, ...): each tile is tagged
// with its item's catalogue position and carries the same badges, the price
// ("Panel_Coin"), the lock with its level ("Panel_Lock") and the owned count
// ("Panel_Count" with "AtlasLabel_Num").
namespace engine {
class ListView;
class Node;
class Widget;
}  // namespace engine

namespace PZItemTile {

// The tile of the list tagged with that item position, or nullptr.
engine::Widget* Find(engine::ListView* list, int item);
// Owned: the count. Not owned: the price once the player's level reaches the item's
// limit, the lock below it.
void ShowBadges(engine::Node* tile, int count, int levelLimit, int playerLevel);

}  // namespace PZItemTile
