#include "game/app/FirstScreen.h"

#include "game/screens/LoadingLayer.h"

// The game opens on the loading screen, which moves on to the title by itself.
engine::Node* createFirstScreen() {
    return LoadingLayer::create();
}
