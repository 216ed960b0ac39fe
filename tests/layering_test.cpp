// The layers hold as a fact, not by habit: every include of every source is read
// and an include that points up (or sideways where that is not allowed) fails.
//
//   desktop/ -> game/ -> engine/      (arrows: what may be included)
//   game/ never sees SDL; in the engine only the backends and the decoders do.
//   game/dog/ never includes game/screens/; game/dialogs/ never includes game/screens/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = WOOF_SOURCE_DIR;

struct Include {
    std::string file;  // relative to the repository
    int line;
    std::string target;
};

std::vector<Include> includesUnder(const std::string& folder) {
    static const std::regex include(R"re(^\s*#\s*include\s*[<"]([^>"]+)[>"])re");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch match;
            if (std::regex_search(text, match, include))
                out.push_back({fs::relative(entry.path(), kRoot).string(), number, match[1]});
        }
    }
    return out;
}

bool startsWith(const std::string& s, const std::string& head) {
    return s.rfind(head, 0) == 0;
}

bool isSdl(const std::string& target) {
    return startsWith(target, "SDL") || startsWith(target, "SDL2/");
}

struct Rule {
    const char* from;       // folder whose files are checked
    const char* forbidden;  // include prefix they may not use ("SDL" for any SDL header)
    const char* why;
};

const Rule kRules[] = {
    {"engine", "game/", "the engine knows nothing of the game"},
    {"engine", "desktop/", "the engine knows nothing of the host"},
    {"game", "desktop/", "the game reaches the host only through game/host"},
    {"engine", "web/", "the engine knows nothing of the host"},
    {"game", "web/", "the game reaches the host only through game/host"},
    {"web/core", "SDL", "the web host's browser-free part is tested natively, without a page"},
    {"web/core", "emscripten",
     "the web host's browser-free part is tested natively, without a page"},
    {"web/core", "web/browser/", "the browser side builds on the browser-free part, not back"},
    {"game", "SDL", "the game never sees SDL; it draws and plays through the engine"},
    {"game/dog", "game/screens/", "the dog knows nothing of the screens showing it"},
    {"game/dialogs", "game/screens/", "dialogs reach screens through the frame, not by include"},
    {"game/frame", "game/screens/", "the frame is below every screen"},
    {"game/frame", "game/dialogs/", "the frame is below every dialog"},
};

// The engine files that talk to SDL: the backends and the image and font decoders.
bool engineMaySeeSdl(const std::string& file) {
    return startsWith(file, "engine/render/sdl/") || startsWith(file, "engine/audio/sdl/") ||
           file == "engine/render/Texture.cpp" || file == "engine/ui/TextRasterizer.cpp";
}

}  // namespace

TEST(Layering, NoSourceIncludesALayerAboveIt) {
    for (const Rule& rule : kRules) {
        const std::vector<Include> includes = includesUnder(rule.from);
        ASSERT_FALSE(includes.empty()) << rule.from << " has no sources to check";
        for (const Include& inc : includes) {
            bool bad = std::string(rule.forbidden) == "SDL"
                           ? isSdl(inc.target)
                           : startsWith(inc.target, rule.forbidden);
            EXPECT_FALSE(bad) << inc.file << ":" << inc.line << " includes \"" << inc.target
                              << "\": " << rule.why;
        }
    }
}

TEST(Layering, OnlyTheEngineBackendsIncludeSdl) {
    for (const Include& inc : includesUnder("engine")) {
        if (!isSdl(inc.target)) continue;
        EXPECT_TRUE(engineMaySeeSdl(inc.file))
            << inc.file << ":" << inc.line << " includes \"" << inc.target
            << "\": SDL belongs to the engine's backends (render/sdl, audio/sdl)";
    }
}

// The scan itself: the patterns catch the includes they are meant to.
TEST(Layering, TheScanRecognisesSdlAndUpwardIncludes) {
    EXPECT_TRUE(isSdl("SDL.h"));
    EXPECT_TRUE(isSdl("SDL_image.h"));
    EXPECT_TRUE(isSdl("SDL2/SDL.h"));
    EXPECT_FALSE(isSdl("engine/render/sdl/SdlRenderer.h"));
    EXPECT_TRUE(engineMaySeeSdl("engine/render/sdl/SdlRenderer.cpp"));
    EXPECT_FALSE(engineMaySeeSdl("engine/scene/Node.cpp"));
    const std::vector<Include> dog = includesUnder("game/dog");
    bool seesFrame = false;
    for (const Include& inc : dog) seesFrame = seesFrame || startsWith(inc.target, "game/frame/");
    EXPECT_TRUE(seesFrame) << "the scan read no include of the dog's sources";
}
