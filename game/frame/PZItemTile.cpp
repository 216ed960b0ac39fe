/*
 * Finds shelf tiles by their item tag and switches their badges so that just one of price, lock
 * and count is shown.
 */
#include "game/frame/PZItemTile.h"

#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"

namespace PZItemTile {

engine::Widget* Find(engine::ListView* list, int item) {
    if (!list) return nullptr;
    for (engine::Widget* tile : list->getItems())
        if (tile->getTag() == item) return tile;
    return nullptr;
}

// With count 0 and a limit of 5, level 4 shows the lock and level 5 the price; with count 1 the
// count shows whatever the level.
void ShowBadges(engine::Node* tile, int count, int levelLimit, int playerLevel) {
    if (!tile) return;
    bool owned = count > 0;
    PZEngineHelper::SetVisibleBelow(tile, "Panel_Coin", !owned && playerLevel >= levelLimit);
    PZEngineHelper::SetVisibleBelow(tile, "Panel_Lock", !owned && playerLevel < levelLimit);
    PZEngineHelper::SetVisibleBelow(tile, "Panel_Count", owned);
    if (owned) PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Num", PZCountText::ForBadge(count));
}

}  // namespace PZItemTile
