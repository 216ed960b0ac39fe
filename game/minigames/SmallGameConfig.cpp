/*
 * Holds the minigame rules that work on plain numbers and table files. The type picks a name, the
 * name builds the path of a table, the table's rows are read, and one row is chosen by level. That
 * row then prices a finished game from its score and its time. Missing data gives empty or zero
 * values rather than an error, so the steps can be chained without checks between them.
 */
#include "game/minigames/SmallGameConfig.h"

#include <cmath>
#include <limits>

#include "game/tables/PZTableFile.h"

namespace {

const SmallGameInfo kNone{};
// Indexed by the type's number, so the rows must stay in enum order, and QianShuiTing keeps its
// row although it has no game.
const SmallGameInfo kGames[] = {
    {},                                                                   // SmallGame_Select
    {"DaYaZi", "smallgame_maxscore_dayazi", SmallGameRevive_Hearts},      // SmallGame_DaYaZi
    {"DiaoYu", "smallgame_ms_diaoyu", SmallGameRevive_Time},              // SmallGame_DiaoYu
    {"JieShuiGuo", "smallgame_ms_jieshuiguo", SmallGameRevive_Time},      // SmallGame_JieShuiGuo
    {"QianShuiTing", "smallgame_ms_qianshuiting", SmallGameRevive_Time},  // no game yet
    {"TaiKong", "smallgame_ms_taikong", SmallGameRevive_Hearts},          // SmallGame_TaiKong
};

// A float product truncated toward zero, kept inside int32.
int32_t truncSaturated(double value) {
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

const SmallGameInfo& SmallGameInfoOf(int smallGameType) {
    // The bounds keep the index inside kGames; other types share kNone, a static, so the returned
    // reference stays valid.
    if (smallGameType < SmallGame_DaYaZi || smallGameType > SmallGame_TaiKong) return kNone;
    return kGames[smallGameType];
}

std::string SmallGameTablePath(int smallGameType, const std::string& what) {
    std::string name = SmallGameInfoOf(smallGameType).Name;
    if (name.empty()) return "";
    return "SmallGame/" + name + "/Conf_" + name + "_" + what + ".json";
}

std::vector<SmallGameConfig> ReadSmallGameConfigFile(const std::string& path) {
    std::vector<SmallGameConfig> rows;
    Json::Value table;
    // The empty list becomes an all-zero row in ChooseSmallGameConfig, and with that a game costs
    // nothing and earns no gold.
    if (!PZTableFile::Read(path, table)) return rows;
    for (Json::ArrayIndex i = 0; i < table.size(); ++i) {
        const Json::Value& row = table[i];
        SmallGameConfig config;
        config.MinLevel = PZTableFile::Int(row, "MinLevel");
        config.MaxLevel = PZTableFile::Int(row, "MaxLevel");
        config.Countdown = PZTableFile::Int(row, "Countdown");
        config.LeastFraction = PZTableFile::Int(row, "LeastFraction");
        config.RewardGroup = PZTableFile::Int(row, "RewardGroup");
        config.IntegralRatio = static_cast<float>(PZTableFile::Number(row, "IntegralRatio"));
        config.Health = PZTableFile::Int(row, "Health");
        config.SP = PZTableFile::Int(row, "SP");
        rows.push_back(config);
    }
    return rows;
}

SmallGameConfig ChooseSmallGameConfig(const std::vector<SmallGameConfig>& rows, int level) {
    if (rows.empty()) return SmallGameConfig{};
    // Both ends of a range count, and where ranges overlap the earlier row wins. With rows 1-5 and
    // 8-10, level 5 takes the first, and levels 7 and 12 both take the last through the fallback.
    for (const SmallGameConfig& row : rows)
        if (row.MinLevel <= level && level <= row.MaxLevel) return row;
    return level < rows.front().MinLevel ? rows.front() : rows.back();
}

SmallGameResult ComputeSmallGameResult(const SmallGameConfig& config, int32_t score,
                                       int64_t playedSeconds) {
    SmallGameResult result;
    // Whole seconds in, float minutes out, as the costs are priced per minute.
    float minutes = static_cast<float>(playedSeconds < 0 ? 0 : playedSeconds) / 60.0f;
    // Part minutes count: 90 seconds at Health 3 is 1.5 * 3 = 4.5, so 4 is charged. Negative time
    // was already taken as 0.
    result.HealthCost = truncSaturated(static_cast<double>(minutes * config.Health));
    result.StrengthCost = truncSaturated(static_cast<double>(minutes * config.SP));
    if (score >= config.LeastFraction) {
        result.RewardGroup = config.RewardGroup;
        // The subtraction is done in 64 bits because a negative LeastFraction could push it past
        // int32. Score 130 with LeastFraction 100 and ratio 0.5 gives 15 gold; a score of exactly
        // 100 gives the reward group and 0 gold.
        float above = static_cast<float>(static_cast<int64_t>(score) - config.LeastFraction);
        result.Gold = truncSaturated(static_cast<double>(config.IntegralRatio * above));
    } else {
        result.RewardGroup = -1;
        result.Gold = 0;
    }
    return result;
}
