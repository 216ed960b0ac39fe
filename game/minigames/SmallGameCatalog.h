#pragma once
// Which screen each minigame type opens. The loading screen asks here for the node
// to show once it has filled its bar; a type whose game does not exist (yet) has no
// factory, and the area answers it with the coming-soon notice instead.
//
// A new game is wired in by its factory in SmallGameCatalog.cpp (one line per game).
#include <functional>

namespace engine {
class Node;
}

namespace SmallGameCatalog {

using Factory = std::function<engine::Node*()>;

// A new, initialised node for the type (the selection screen for SmallGame_Select,
// one of the four games drawn at random for SmallGame_Random), or nullptr when the
// type has no game or its game could not be built.
engine::Node* Create(int smallGameType);
// True when the type can be built: the selection screen, a game with a factory, and
// SmallGame_Random (which may still draw a game that does not exist yet).
bool HasGame(int smallGameType);
// One of the four games, uniformly: SmallGame_DaYaZi, _DiaoYu, _JieShuiGuo or _TaiKong.
int DrawRandomGame();

// Replaces the factory of a type, for tests and for a game being built; an empty
// factory removes the type's game. ResetFactories brings back the built-in table.
void SetFactory(int smallGameType, Factory factory);
void ResetFactories();

}  // namespace SmallGameCatalog
