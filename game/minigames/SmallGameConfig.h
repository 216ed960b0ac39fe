#pragma once
// The minigames' tables and sums that need no screen: what each game type is
// called and where it keeps its best score, the difficulty rows of a game and the
// one chosen for the pet's level, and what a finished game costs and earns.
#include <cstdint>
#include <string>
#include <vector>

#include "game/screens/SmallGameResult.h"

// One row of "SmallGame/NAME/Conf_NAME_Config.json".
struct SmallGameConfig {
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    int32_t Countdown = 0;      // seconds of play of the timed games
    int32_t LeastFraction = 0;  // the score that earns anything
    int32_t RewardGroup = 0;    // drawn once LeastFraction is reached; 0 or less: none
    float IntegralRatio = 0;    // gold per point above LeastFraction
    int32_t Health = 0;         // health lost per minute of play
    int32_t SP = 0;             // strength lost per minute of play
};

// How a game over is offered its one revive.
enum SmallGameReviveKind {
    SmallGameRevive_None = 0,
    SmallGameRevive_Hearts = 1,
    SmallGameRevive_Time = 2,
};

struct SmallGameInfo {
    const char* Name = "";         // builds the data paths: "SmallGame/" + Name + "/..."
    const char* MaxScoreKey = "";  // the stored best score
    int ReviveKind = SmallGameRevive_None;
};

// The games of the area; 0 (selection), 6 (random) and unknown types have no name.
const SmallGameInfo& SmallGameInfoOf(int smallGameType);
// "SmallGame/NAME/Conf_NAME_" + what + ".json" ("" for a type without a name).
std::string SmallGameTablePath(int smallGameType, const std::string& what);

// The rows of a difficulty table in file order; none for a missing or broken file.
std::vector<SmallGameConfig> ReadSmallGameConfigFile(const std::string& path);
// The first row whose level range holds level; below every row the first row,
// otherwise (above every row, or in a gap) the last; all zero without rows.
SmallGameConfig ChooseSmallGameConfig(const std::vector<SmallGameConfig>& rows, int level);

// What a game left after playedSeconds of play with this score hands to the hub:
// the per-minute costs truncated, and, once the score reaches LeastFraction, the
// reward group and the gold above it (truncated); otherwise group -1 and no gold.
// Every sum saturates instead of wrapping.
SmallGameResult ComputeSmallGameResult(const SmallGameConfig& config, int32_t score,
                                       int64_t playedSeconds);
