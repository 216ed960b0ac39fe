#pragma once
// What the dog wants. The dog picks a need from its five values; the guide shows
// the need's bubble and a tap on it leads to the place that serves it.
enum DogNeedType : int {
    NeedFood = 0,
    NeedToilet = 1,
    NeedSleep = 2,
    NeedToy = 3,
    NeedPlayGames = 4,
    NeedDuckShooting = 5,
    NeedFishing = 6,
    NeedFruitCatching = 7,
    NeedSpaceFlight = 8,
    NeedRandomGame = 9,
    NeedBath = 10,
    NeedBrushTeeth = 11,
    NeedClothes = 12,
    NeedMedicine = 13,
};
