// The desktop host: parses the command line and runs the window or a headless session.
#include <cstdio>
#include <string>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DogViewer.h"
#include "desktop/GameLaunch.h"
#include "desktop/LayoutPreview.h"

int main(int argc, char** argv) {
    // Layout preview: its own small command line, no window, no game.
    if (desktop::isPreviewCommand(argc, argv)) return desktop::runLayoutPreviewCommand(argc, argv);

    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::parseDesktopOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "woofdales: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::desktopUsage("woofdales").c_str(), stdout);
        return 0;
    }
    // The dog viewer: the dog alone, or its contact sheet.
    if (options.dogViewer) return desktop::runDogViewer(options);

    if (options.demo) {
        desktop::DesktopApp app(options);
        return app.run();
    }
    if (!options.scriptFile.empty()) {
        if (!options.headless) {
            std::fprintf(stderr, "woofdales: --script plays headless; add --headless\n");
            return 2;
        }
        return desktop::runGameScript(options);
    }
    return desktop::runGame(options);
}
