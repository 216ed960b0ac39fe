#pragma once
// The screen the game opens on.
namespace engine {
class Node;
}
engine::Node* createFirstScreen();
