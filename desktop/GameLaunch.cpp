/*
 * Starts the game in the desktop app's loop or under a script, and returns the process exit code.
 * In the app, the session is built inside the launch callback, and the background and frame hooks
 * share it by reference, so each of them tests for a null session first. A scripted run has no
 * app: it reads the whole script, then hands it to a GameDriver that is booted first. Both routes
 * take their host settings from the same helper.
 */
#include "desktop/GameLaunch.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopPaths.h"
#include "desktop/GameDriver.h"
#include "desktop/GameSession.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {
HostSettings hostSettingsFor(const DesktopOptions& options) {
    HostSettings settings;
    settings.headless = options.headless;
    parseHeadlessVideo(options.video, settings.video);
    return settings;
}
}  // namespace

int runGame(const DesktopOptions& options) {
    DesktopApp app(options);
    std::unique_ptr<GameSession> session;
    app.setLaunch([&](DesktopApp& host) {
        GameSessionConfig config;
        config.host = hostSettingsFor(options);
        config.saveScreenshot = [&host](const std::string& path) { return host.savePicture(path); };
        config.quit = [&host] { host.requestQuit(); };
        config.window = [&host] { return host.window(); };
        // Assigned before launch() runs, so the hooks can already reach the session, and one whose
        // launch fails is still ended by the reset below.
        session = std::make_unique<GameSession>(config);
        return session->launch();
    });
    app.setBackgroundHooks(
        [&] {
            if (session) session->enterBackground();
        },
        [&] {
            if (session) session->enterForeground();
        });
    app.setFrameHook([&](DesktopApp& host, uint64_t, double) {
        // While a clip shows, either the clip loop takes over the window's renderer or, with no
        // window or no renderer, beforeFrame moves the clip on by one animation interval.
        if (!session || !session->isVideoShowing()) return;
        SDL_Renderer* renderer = host.window() ? SDL_GetRenderer(host.window()) : nullptr;
        if (renderer)
            runVideoClipLoop(renderer, session->services().video());
        else
            session->beforeFrame(engine::Director::getInstance()->getAnimationInterval());
    });
    int code = app.run();
    // The session's callbacks hold a reference to app, so it must end while app still exists.
    session.reset();
    return code;
}

int runGameScript(const DesktopOptions& options) {
    std::ifstream in(options.scriptFile);
    if (!in) {
        std::fprintf(stderr, "woofdales: cannot read the script %s\n", options.scriptFile.c_str());
        // 2 means the script could not be read; a failed boot or step gives 1.
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    GameDriverOptions driverOptions;
    driverOptions.resourcesDir = options.resourcesDir;
    if (driverOptions.resourcesDir.empty()) {
        // SDL's base path ends in a separator, so "/opt/" gives "/opt/woofdales". It may be null,
        // and the string belongs to the caller.
        char* base = SDL_GetBasePath();
        driverOptions.resourcesDir =
            findResourcesDir(base ? std::string(base) + "woofdales" : "woofdales");
        SDL_free(base);
    }
    // A scripted run plays on a fresh folder unless told where, so it never
    // touches the player's own dog.
    driverOptions.writablePath = options.dataDir;
    driverOptions.screen = engine::Size(float(options.width), float(options.height));
    driverOptions.host = hostSettingsFor(options);
    // Nor the player's pictures: a share lands beside the screenshots, or else in
    // the run's own folder.
    driverOptions.host.picturesDir = options.shotsDir;

    GameDriver driver(driverOptions);
    if (!driver.boot()) {
        std::fprintf(stderr, "woofdales: %s\n", driver.lastError().c_str());
        return 1;
    }
    if (!driver.runScript(text.str(), options.shotsDir)) {
        std::fprintf(stderr, "woofdales: %s\n", driver.lastError().c_str());
        return 1;
    }
    return 0;
}

}  // namespace desktop
