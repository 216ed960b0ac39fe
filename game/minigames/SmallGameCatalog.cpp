/*
 * Turns a minigame type into a new screen node by way of factories. A lookup asks the table of
 * replaced factories first and falls back to the built-in switch, and both creating a node and
 * asking whether a game exists go through it. The random type is settled before the lookup, by
 * drawing one of four concrete games.
 */
#include "game/minigames/SmallGameCatalog.h"

#include <map>

#include "game/frame/PZStdHelp.h"
#include "game/minigames/Game_DaYaZi.h"
#include "game/minigames/Game_DiaoYu.h"
#include "game/minigames/Game_JieShuiGuo.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/minigames/Game_TaiKong.h"
#include "game/screens/SmallGameResult.h"

namespace SmallGameCatalog {

namespace {

// The built-in table. Each game fills in its own line once it exists, e.g.
//     case SmallGame_DaYaZi:
//         return [] { return Game_DaYaZi::create(); };
Factory builtIn(int smallGameType) {
    switch (smallGameType) {
        case SmallGame_Select:
            return [] { return static_cast<engine::Node*>(Game_SelectGame::create()); };

        case SmallGame_DaYaZi:
            return [] { return static_cast<engine::Node*>(Game_DaYaZi::create()); };

        case SmallGame_DiaoYu:
            return [] { return static_cast<engine::Node*>(Game_DiaoYu::create()); };

        case SmallGame_JieShuiGuo:
            return [] { return static_cast<engine::Node*>(Game_JieShuiGuo::create()); };

        case SmallGame_TaiKong:
            return [] { return static_cast<engine::Node*>(Game_TaiKong::create()); };

        default:  // SmallGame_QianShuiTing has no game; Random is drawn in Create
            return nullptr;
    }
}

// Built on first use, so a factory can be set before anything has been created.
std::map<int, Factory>& overrides() {
    static std::map<int, Factory> table;
    return table;
}

Factory factoryFor(int smallGameType) {
    // An entry holding an empty factory still counts as found, so it hides the built-in game
    // instead of falling back to it.
    auto it = overrides().find(smallGameType);
    return it != overrides().end() ? it->second : builtIn(smallGameType);
}

}  // namespace

int DrawRandomGame() {
    static const int kGames[] = {SmallGame_DaYaZi, SmallGame_DiaoYu, SmallGame_JieShuiGuo,
                                 SmallGame_TaiKong};
    // The 4 is the length of kGames and must change with it.
    return kGames[PZStdHelp::random(4)];
}

engine::Node* Create(int smallGameType) {
    // The draw comes before the lookup, so a factory set for the drawn game is used, while one set
    // for SmallGame_Random itself is not.
    if (smallGameType == SmallGame_Random) smallGameType = DrawRandomGame();
    Factory factory = factoryFor(smallGameType);
    return factory ? factory() : nullptr;
}

bool HasGame(int smallGameType) {
    return smallGameType == SmallGame_Random || static_cast<bool>(factoryFor(smallGameType));
}

void SetFactory(int smallGameType, Factory factory) {
    overrides()[smallGameType] = std::move(factory);
}

void ResetFactories() {
    overrides().clear();
}

}  // namespace SmallGameCatalog
