#pragma once
// The one way screens, dialogs and the dog reach the game's singletons: the pet
// state and the tables it owns. Each answers nullptr before the state exists.
#include "game/state/PZGameData.h"

class PZConfData;
class PZDataData;
class PZShopData;

namespace PZGameAccess {

inline PZGameData* Data() {
    return PZGameData::getInstance();
}
// The shop's catalog and counts.
inline PZShopData* Shop() {
    PZGameData* game = Data();
    return game ? game->getShopData() : nullptr;
}
// Daily tasks, rewards, check-in and online gifts.
inline PZConfData* Conf() {
    PZGameData* game = Data();
    return game ? game->getConfData() : nullptr;
}
// The fixed tables: levels, sounds, guide lines, wounds.
inline PZDataData* Tables() {
    PZGameData* game = Data();
    return game ? game->getDataData() : nullptr;
}
// The entry at index of a catalog list, or nullptr when index is outside it.
template <class List>
auto At(const List& list, int index) -> decltype(&list[0]) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}
// Whether the first-visit tutorial is still running.
inline bool TutorialRunning() {
    PZGameData* game = Data();
    return game && game->getIsNeedGuide();
}

}  // namespace PZGameAccess
