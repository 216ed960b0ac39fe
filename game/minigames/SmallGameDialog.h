#pragma once
// What the dialogs a game shows over itself (pause, revive, result) share: they are
// children of their game and call back into it, play the minigame sounds, pop in, and
// answer the back key themselves (the game's own back key waits while one is open).
#include <string>

#include "game/frame/PZUILayer.h"

class PZSmallGameBase;

class SmallGameDialog : public PZUILayer {
  public:
    // A dialog whose layout cannot be loaded is not made: the game goes on without it.
    bool init() override;

    // The game this dialog belongs to (its parent), or nullptr once it has left it.
    PZSmallGameBase* game() const;

  protected:
    // The dialog body grows in from 70 % with a small overshoot.
    void popIn(const std::string& bodyName);
    // Shortens "@Panel_BG" by the native-ad panel's height less 20 and lays the
    // dialog out again (the game shows no ads, so the panel stays empty).
    void fitAroundNativeAd();
    static void playSound(const char* name);
};
