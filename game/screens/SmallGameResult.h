#pragma once
// What the minigame area hands back to the hub, and the games it can open.
#include <cstdint>

enum SmallGameType {
    SmallGame_Select = 0,
    SmallGame_DaYaZi = 1,
    SmallGame_DiaoYu = 2,
    SmallGame_JieShuiGuo = 3,
    SmallGame_QianShuiTing = 4,
    SmallGame_TaiKong = 5,
    SmallGame_Random = 6,
};

// The payload of "notify_smallgame_result".
struct SmallGameResult {
    int32_t HealthCost = 0;
    int32_t StrengthCost = 0;
    int32_t RewardGroup = -1;  // -1: none
    int32_t Gold = 0;
};
