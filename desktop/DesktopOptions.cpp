/*
 * Turns command-line arguments into a DesktopOptions by looking each one up in a single static
 * table, which also supplies the help text, so the parser and the help list the same options. An
 * entry's apply function checks the value and writes the fields; the parser itself knows only
 * names and whether a value is needed. Parsing stops at the first bad argument, and what earlier
 * arguments wrote stays in the struct, so it should be used only after a true result.
 */
#include "desktop/DesktopOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace desktop {
namespace {

// The value text does two jobs: when not null it makes the parser demand a value, and it is shown
// as the placeholder in the help and in error messages.
struct OptionSpec {
    const char* name;
    const char* value;  // null for a flag
    const char* help;
    // Fills the options from the value; false when the value is not acceptable.
    std::function<bool(DesktopOptions&, const std::string&)> apply;
};

// Accepts the text only if all of it is a number: "12x" leaves end on the x and fails. Empty text
// is refused first because strtol would read it as 0. errno is cleared beforehand since strtol
// sets it on overflow but never resets it. On failure out is untouched.
bool toLong(const std::string& text, long& out, long minimum) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < minimum) return false;
    out = v;
    return true;
}

// The finite check refuses "inf" and "nan", which strtod accepts, and also "1e999", which
// overflows to infinity.
bool toDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

// Built once, on the first call, so pointers to its entries stay valid. The help entry must stay
// first, because the parser maps "-h" to front().
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = {
        {"--help", nullptr, "show this help",
         [](DesktopOptions& o, const std::string&) { return o.help = true; }},
        {"--size", "WxH", "window size in pixels, a stand-in for a phone (default 480x853)",
         [](DesktopOptions& o, const std::string& v) {
             // "720x1280" splits at the x into 720 and 1280. Each side must lie between 64 and
             // 8192, and nothing is stored until both have passed.
             size_t x = v.find_first_of("xX");
             long w, h;
             if (x == std::string::npos || !toLong(v.substr(0, x), w, 64) ||
                 !toLong(v.substr(x + 1), h, 64) || w > 8192 || h > 8192)
                 return false;
             o.width = int(w);
             o.height = int(h);
             return true;
         }},
        {"--headless", nullptr, "run without a display, on virtual time, drawing offscreen",
         [](DesktopOptions& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "headless: run N frames",
         [](DesktopOptions& o, const std::string& v) { return toLong(v, o.frames, 0); }},
        {"--seconds", "S", "headless: run S seconds of virtual time (default 1)",
         [](DesktopOptions& o, const std::string& v) { return toDouble(v, o.seconds); }},
        {"--shots", "DIR", "headless: write PNG screenshots into DIR (the last frame by default)",
         [](DesktopOptions& o, const std::string& v) {
             o.shotsDir = v;
             return !v.empty();
         }},
        {"--shot-every", "N", "headless: a screenshot every N frames",
         [](DesktopOptions& o, const std::string& v) {
             long n;
             if (!toLong(v, n, 1)) return false;
             o.shotEvery = int(n);
             return true;
         }},
        {"--shot-at", "T[,T...]", "headless: screenshots at these seconds of virtual time",
         [](DesktopOptions& o, const std::string& v) {
             std::stringstream list(v);
             std::string item;
             // "0.5,2" adds two times, while an empty item as in "1,,2" is refused. Repeating the
             // option adds to the list, where the other options overwrite.
             while (std::getline(list, item, ',')) {
                 double t;
                 if (!toDouble(item, t)) return false;
                 o.shotAt.push_back(t);
             }
             return !o.shotAt.empty();
         }},
        {"--resources", "DIR", "read the game's Resources from DIR",
         [](DesktopOptions& o, const std::string& v) {
             o.resourcesDir = v;
             return !v.empty();
         }},
        {"--data", "DIR", "keep the player's data in DIR instead of the usual folder",
         [](DesktopOptions& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--script", "FILE", "headless: play the game following the steps in FILE",
         [](DesktopOptions& o, const std::string& v) {
             o.scriptFile = v;
             return !v.empty();
         }},
        {"--video", "complete|fail|none", "headless: how a rewarded video ends",
         [](DesktopOptions& o, const std::string& v) {
             // Stored before it is checked, as with the wardrobe below; a refused value makes the
             // whole parse fail.
             o.video = v;
             return v == "complete" || v == "fail" || v == "none";
         }},
        {"--demo", nullptr, "show the engine's demo scene",
         [](DesktopOptions& o, const std::string&) { return o.demo = true; }},
        {"--dog-viewer", nullptr, "show the dog alone: step through animations, outfits, marks",
         [](DesktopOptions& o, const std::string&) { return o.dogViewer = true; }},
        {"--contact-sheet", "FILE.png",
         "dog viewer, headless: write one labelled frame of every animation (size 1600x1800)",
         [](DesktopOptions& o, const std::string& v) {
             o.contactSheet = v;
             return !v.empty();
         }},
        {"--wardrobe", "all|hats|clothes|shoes",
         "with --contact-sheet: every hat, top or pair of shoes of the dressing room worn in "
         "the dog's hardest poses, one row per item",
         [](DesktopOptions& o, const std::string& v) {
             o.wardrobe = v;
             return v == "all" || v == "hats" || v == "clothes" || v == "shoes";
         }},
    };
    return table;
}

}  // namespace

bool parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options,
                         std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Both "--size 480x853" and "--size=480x853".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Only the first equals sign splits, so "--data=a=b" gives the value "a=b".
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : optionTable())
            if (arg == s.name) spec = &s;
        if (arg == "-h") spec = &optionTable().front();
        if (!spec) {
            error = "unknown option " + arg + " (try --help)";
            return false;
        }
        if (spec->value && !inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value " + spec->value;
                return false;
            }
            // Advancing i steps over the value, so the loop does not read it as the next option.
            value = argv[++i];
        } else if (!spec->value && inlineValue) {
            error = arg + " takes no value";
            return false;
        }
        if (!spec->apply(options, value)) {
            // For "--size 480" this reads: bad value for --size: "480" (expected WxH).
            error = "bad value for " + arg + ": \"" + value + "\" (expected " +
                    (spec->value ? spec->value : "nothing") + ")";
            return false;
        }
    }
    return true;
}

std::string desktopUsage(const std::string& program) {
    std::ostringstream out;
    out << "Woofdales, a virtual-pet game.\n\n"
        << "Usage: " << program << " [options]\n\n"
        << "In the window the mouse is your finger; Escape or Backspace is the back key.\n\n"
        << "Options:\n";
    for (const OptionSpec& s : optionTable()) {
        std::string left = std::string(s.name) + (s.value ? std::string(" ") + s.value : "");
        out << "  " << left;
        // Pads the left column to 22 characters. "--size WxH" has 10 and gets 12 spaces;
        // "--contact-sheet FILE.png" has 24, gets none, and is parted from its help by the single
        // space below.
        for (size_t n = left.size(); n < 22; ++n) out << ' ';
        out << " " << s.help << "\n";
    }
    out << "\nExamples:\n"
        << "  " << program << " --size 720x1280\n"
        << "  " << program << " --headless --seconds 3 --shots shots\n"
        << "  " << program << " --headless --frames 600 --shots shots --shot-every 60\n";
    return out.str();
}

}  // namespace desktop
