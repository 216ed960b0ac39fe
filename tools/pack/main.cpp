// woof_pack: rasterises a folder of SVG pictures and packs them onto one page,
// written as a property-list sheet (NAME.png + NAME.plist) or as a skeleton text
// atlas (NAME.png + NAME.atlas). See tools/README.md.
#include <cstdio>
#include <string>
#include <vector>

#include "common/Args.h"
#include "common/Svg.h"
#include "pack/Packer.h"

using namespace tools;

namespace {

const char* kTool = "woof_pack";

// Returns the exit code, so that --help can return it directly. When arguments are missing, main
// ignores it and returns the value of fail() instead.
int usage() {
    std::fprintf(stderr,
                 "usage: woof_pack --output OUT/NAME [--format plist|spine] [--scale S]\n"
                 "                 [--padding N] [--extrude N] [--max-size N] [--tight]\n"
                 "                 [--no-trim] [--converter rsvg-convert] INPUT...\n"
                 "INPUT is a folder (its .svg and .png files) or a picture file.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Args args(argc, argv,
              {"output", "format", "scale", "padding", "extrude", "max-size", "converter"},
              {"tight", "no-trim", "help"});
    // Tested before args.ok(), so --help works even beside a wrong option.
    if (args.has("help")) return usage();
    if (!args.ok()) return fail(kTool, args.error());
    std::string output = args.get("output");
    std::string format = args.get("format", "plist");
    if (output.empty() || args.positional().empty()) {
        usage();
        return fail(kTool, "an --output and at least one input are needed");
    }
    if (format != "plist" && format != "spine")
        return fail(kTool, "unknown --format '" + format + "' (plist or spine)");

    SvgOptions svg;
    svg.converter = args.get("converter", "rsvg-convert");
    svg.scale = args.number("scale", 1.0);
    PackOptions pack;
    pack.padding = int(args.number("padding", 2));
    // The default depends on the padding just read, so the two lines must keep this order:
    // --padding 6 gives an extrude of 3. A larger value given by hand is cut down in packPictures.
    pack.extrude = int(args.number("extrude", pack.padding / 2));
    pack.maxSize = int(args.number("max-size", 2048));
    pack.powerOfTwo = !args.has("tight");
    pack.trim = !args.has("no-trim");
    // One check after all number() calls covers each of them, and the range tests below then see
    // only accepted values.
    if (!args.ok()) return fail(kTool, args.error());
    if (svg.scale <= 0 || svg.scale > 16) return fail(kTool, "--scale must lie in (0, 16]");
    if (pack.padding < 0 || pack.padding > 64) return fail(kTool, "--padding must lie in [0, 64]");
    // The lower limit matches the smallest side that the packer tries; below it, a power-of-two
    // page would have no candidate at all.
    if (pack.maxSize < 16 || pack.maxSize > 8192)
        return fail(kTool, "--max-size must lie in [16, 8192]");

    std::vector<std::string> files;
    for (const std::string& in : args.positional()) {
        // The ending alone decides between a picture and a folder. The length test keeps the
        // subtraction from wrapping round and excludes a bare ".svg".
        if (in.size() > 4 && (in.compare(in.size() - 4, 4, ".svg") == 0 ||
                              in.compare(in.size() - 4, 4, ".png") == 0)) {
            files.push_back(in);
            continue;
        }
        std::string error;
        std::vector<std::string> found = listFiles(in, {".svg", ".png"}, error);
        // listFiles reports trouble through the error text, so this has to be looked at before an
        // empty list is taken to mean a folder without pictures.
        if (!error.empty()) return fail(kTool, error);
        if (found.empty()) return fail(kTool, "no .svg or .png pictures in " + in);
        files.insert(files.end(), found.begin(), found.end());
    }

    std::vector<PackInput> inputs;
    for (const std::string& file : files) {
        std::string error;
        PackInput in;
        std::string stem = stripExtension(baseName(file));
        // Frames of a plist sheet are named with .png whatever the input was: bone.svg becomes
        // "bone.png" there and "bone" in an atlas. The folder is dropped, so files with the same
        // stem from two folders collide, and packPictures then refuses them.
        in.name = format == "plist" ? stem + ".png" : stem;
        in.picture = rasterise(file, svg, error);
        if (in.picture.empty()) return fail(kTool, error);
        // Moved to avoid copying the pixels; in is not used again in this round.
        inputs.push_back(std::move(in));
    }

    PackResult result;
    std::string error;
    if (!packPictures(inputs, pack, result, error)) return fail(kTool, error);
    // Only the file name goes into the sheet, without the output folder, so the picture and its
    // data file have to stay side by side.
    std::string textureName = baseName(output) + ".png";
    std::string text = format == "plist" ? writePlistSheet(result, textureName)
                                         : writeSpineAtlas(result, textureName);
    std::string dataPath = output + (format == "plist" ? ".plist" : ".atlas");
    // The text is already complete here, so just the two writes can still fail. If the second one
    // does, the new .png is left without matching data.
    if (!savePng(result.page, output + ".png", error)) return fail(kTool, error);
    if (!writeTextFile(dataPath, text, error)) return fail(kTool, error);
    return 0;
}
