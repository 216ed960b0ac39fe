#pragma once
// The layout preview: renders a layout file headless to a PNG at a given screen
// size, the way a screen shows it (root widened to the screen's aspect and its
// relative layout re-applied), optionally outlining and naming every "@" widget.
//   woofdales --preview LAYOUT.csb --size 640x960 --out FILE.png [--outline]
#include <string>

namespace desktop {

struct PreviewOptions {
    std::string layout;             // the layout file (resource path or file path)
    int width = 640, height = 960;  // screen pixels
    std::string out = "preview.png";
    bool outline = false;
    std::string resourcesDir;  // "" = found beside the executable
};

// Whether the command line asks for a preview (its first option is --preview).
bool isPreviewCommand(int argc, const char* const* argv);
// false with a one-line error for bad input.
bool parsePreviewOptions(int argc, const char* const* argv, PreviewOptions& options,
                         std::string& error);
std::string previewUsage(const std::string& program);

// 0 on success; 1 (with a message on stderr) when the layout or the PNG fails.
int runLayoutPreview(const PreviewOptions& options);
// Parses, then runs; 2 for a bad command line.
int runLayoutPreviewCommand(int argc, const char* const* argv);

}  // namespace desktop
