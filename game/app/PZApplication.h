#pragma once
// The game's entry into the engine: the host creates one PZApplication when it
// loads the game, and the engine calls it at launch and when the application
// goes to the background or comes back.
#include "engine/base/Application.h"
#include "engine/base/Math.h"

class PZApplication : public engine::Application {
  public:
    PZApplication();
    ~PZApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // One dimension stays nominal, the other grows to the screen's aspect ratio.
    static engine::Size ComputeDesignResolution(const engine::Size& screen,
                                                const engine::Size& design);
};

// Fills the scene-node manager's configuration; created once by GameConfigInit().
class _PZGameConfig {
  public:
    _PZGameConfig();
    void initOnce();
};

void GameConfigInit();
