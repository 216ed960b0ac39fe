/*
 * Places a set of pictures on one page and writes the resulting layout as text in two formats.
 * packPictures trims the inputs, works out the least page they could need, then tries candidate
 * sizes from small to large until stb_rect_pack fits them all, and copies the pixels to their
 * places. The two writers read only the finished PackResult, so they have to run after a
 * successful pack. They list frames by name, while the result itself keeps the input order.
 */
#include "pack/Packer.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tools {
namespace {

struct PageSize {
    int w, h;
};

// Candidate page sizes (sides at most 4 : 1), smallest area first; square
// before wide before tall.
std::vector<PageSize> candidateSizes(const PackOptions& options, int minW, int minH, long area) {
    std::vector<PageSize> sizes;
    if (options.powerOfTwo) {
        // Sides double from 16, so a limit that is not a power of two is rounded down in effect:
        // with maxSize 1000 the largest side tried is 512.
        for (int w = 16; w <= options.maxSize; w *= 2)
            for (int h = 16; h <= options.maxSize; h *= 2)
                if (w >= minW && h >= minH && long(w) * h >= area && w <= h * 4 && h <= w * 4)
                    sizes.push_back({w, h});
    } else {
        // Sides grow by about a quarter: 16, 20, 25, 31, 38 and so on. Starting at 16 keeps the
        // integer step at 4 or more, so the loop always advances.
        for (int w = 16; w <= options.maxSize; w += w / 4)
            for (int h = 16; h <= options.maxSize; h += h / 4)
                if (w >= minW && h >= minH && long(w) * h >= area && w <= h * 4 && h <= w * 4)
                    sizes.push_back({w, h});
        // The steps may jump over maxSize itself, so the largest square is added by hand. It skips
        // the filter above; if it is too small, the packing attempt fails.
        sizes.push_back({options.maxSize, options.maxSize});
    }
    // For the same area of 4096 the order is 64 x 64, then 128 x 32, then 32 x 128.
    std::stable_sort(sizes.begin(), sizes.end(), [](PageSize a, PageSize b) {
        long aa = long(a.w) * a.h, bb = long(b.w) * b.h;
        if (aa != bb) return aa < bb;
        int da = std::abs(a.w - a.h), db = std::abs(b.w - b.h);
        return da != db ? da < db : a.w > b.w;
    });
    return sizes;
}

// %g drops trailing zeros, so an offset prints as 0.5 or -3, where std::to_string would give
// 0.500000.
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

// Fills result.frames before it looks for a page, and sets result.page only on success. After a
// false return the frames may be incomplete or without positions, so the result must not be used.
bool packPictures(const std::vector<PackInput>& inputs, const PackOptions& options,
                  PackResult& result, std::string& error) {
    if (inputs.empty()) {
        error = "nothing to pack";
        return false;
    }
    // Repeated edge pixels may not go beyond the frame's own margin, or they would run into a
    // neighbour's: padding 5 and extrude 4 give 2. The padding must not be negative, since
    // std::clamp needs an upper bound no lower than the lower one.
    int extrude = std::clamp(options.extrude, 0, options.padding / 2);
    // Integer division rounds an odd padding down: 5 gives margins of 2 and so 4 pixels between
    // neighbours.
    int margin = options.padding / 2;  // around every frame; two margins between neighbours
    // Runs parallel to result.frames: the same index means the same picture.
    std::vector<Bitmap> trimmed;
    result.frames.clear();
    for (const PackInput& in : inputs) {
        if (in.picture.empty()) {
            error = in.name + ": empty picture";
            return false;
        }
        PackedFrame f;
        f.name = in.name;
        f.sourceWidth = in.picture.width;
        f.sourceHeight = in.picture.height;
        f.trim = options.trim ? findOpaqueRect(in.picture)
                              : TrimRect{0, 0, in.picture.width, in.picture.height};
        f.width = f.trim.width;
        f.height = f.trim.height;
        trimmed.push_back(crop(in.picture, f.trim));
        result.frames.push_back(f);
    }
    // Names are the keys by which a frame is found in the written sheets, so a repeat would make
    // one of the two unreachable or ambiguous.
    for (size_t i = 0; i < result.frames.size(); ++i)
        for (size_t j = i + 1; j < result.frames.size(); ++j)
            if (result.frames[i].name == result.frames[j].name) {
                error = "two pictures share the name " + result.frames[i].name;
                return false;
            }

    // Lower bounds for the page, margins included, which let candidateSizes leave out pages that
    // cannot work. A 30 x 20 frame with padding 2 counts as 32 x 22, an area of 704.
    int minW = 0, minH = 0;
    long area = 0;
    for (const PackedFrame& f : result.frames) {
        int w = f.width + 2 * margin, h = f.height + 2 * margin;
        minW = std::max(minW, w);
        minH = std::max(minH, h);
        area += long(w) * h;
    }
    struct Attempt {
        PageSize size;
        int heuristic;
    };
    // Both heuristics are listed for a size before the next size comes, so a second placement
    // method is tried before the page is allowed to grow.
    std::vector<Attempt> attempts;
    for (PageSize size : candidateSizes(options, minW, minH, area))
        for (int heuristic :
             {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight})
            attempts.push_back({size, heuristic});
    for (const Attempt& attempt : attempts) {
        const PageSize size = attempt.size;
        std::vector<stbrp_rect> rects(result.frames.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            // The id carries the frame's index, and the placement loop below finds the frame by
            // it, not by its position in the array.
            rects[i].id = int(i);
            rects[i].w = result.frames[i].width + 2 * margin;
            rects[i].h = result.frames[i].height + 2 * margin;
        }
        // With as many nodes as the page is wide, stb_rect_pack works to the exact pixel; with
        // fewer it may have to round widths up or run out of nodes.
        std::vector<stbrp_node> nodes(size_t(size.w));
        stbrp_context ctx;
        stbrp_init_target(&ctx, size.w, size.h, nodes.data(), int(nodes.size()));
        // Has to follow stbrp_init_target, which resets the heuristic to its default.
        stbrp_setup_heuristic(&ctx, attempt.heuristic);
        // The call reports success only when all rectangles were placed. A partial placement is
        // dropped, and the next attempt starts with fresh rectangles.
        if (!stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) continue;

        int usedW = 0, usedH = 0;
        for (const stbrp_rect& r : rects) {
            PackedFrame& f = result.frames[size_t(r.id)];
            // The packed rectangle includes the margin on all sides, so the picture itself starts
            // one margin further in.
            f.x = r.x + margin;
            f.y = r.y + margin;
            usedW = std::max(usedW, r.x + r.w);
            usedH = std::max(usedH, r.y + r.h);
        }
        // A tight page is cut to the area used and rounded up to a multiple of 4, so 101 becomes
        // 104. A power-of-two page keeps the full size of the attempt.
        int pageW = options.powerOfTwo ? size.w : (usedW + 3) / 4 * 4;
        int pageH = options.powerOfTwo ? size.h : (usedH + 3) / 4 * 4;
        result.page = Bitmap(pageW, pageH);
        for (size_t i = 0; i < trimmed.size(); ++i)
            blitExtruded(result.page, trimmed[i], result.frames[i].x, result.frames[i].y, extrude);
        return true;
    }
    error = "the pictures do not fit on a " + std::to_string(options.maxSize) + " x " +
            std::to_string(options.maxSize) + " page; split the sheet";
    return false;
}

std::string writePlistSheet(const PackResult& result, const std::string& textureName) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Pointers are sorted instead of the frames, so the result stays unchanged. Order by name
    // makes the text's entry order independent of the input order.
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : result.frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(),
              [](const PackedFrame* a, const PackedFrame* b) { return a->name < b->name; });
    for (const PackedFrame* f : sorted) {
        // Offset: from the centre of the source picture to the centre of the
        // trimmed pixels, y up.
        double ox = f->trim.x + f->trim.width / 2.0 - f->sourceWidth / 2.0;
        // For a source of 100 x 80 with trim x 10, y 5, 60 x 40, the offset is 10 + 30 - 50 = -10
        // across and 40 - 25 = 15 up. Dividing by 2.0 keeps the half pixels of odd sizes.
        double oy = f->sourceHeight / 2.0 - (f->trim.y + f->trim.height / 2.0);
        out += "    <key>" + xmlEscape(f->name) + "</key>\n    <dict>\n";
        out += "      <key>frame</key>\n      <string>{{" + std::to_string(f->x) + "," +
               std::to_string(f->y) + "},{" + std::to_string(f->width) + "," +
               std::to_string(f->height) + "}}</string>\n";
        out +=
            "      <key>offset</key>\n      <string>{" + fmt(ox) + "," + fmt(oy) + "}</string>\n";
        // Constant because packPictures places each frame upright.
        out += "      <key>rotated</key>\n      <false/>\n";
        out += "      <key>sourceColorRect</key>\n      <string>{{" + std::to_string(f->trim.x) +
               "," + std::to_string(f->trim.y) + "},{" + std::to_string(f->trim.width) + "," +
               std::to_string(f->trim.height) + "}}</string>\n";
        out += "      <key>sourceSize</key>\n      <string>{" + std::to_string(f->sourceWidth) +
               "," + std::to_string(f->sourceHeight) + "}</string>\n    </dict>\n";
    }
    std::string size =
        "{" + std::to_string(result.page.width) + "," + std::to_string(result.page.height) + "}";
    out += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    out += "    <key>format</key>\n    <integer>2</integer>\n";
    out +=
        "    <key>realTextureFileName</key>\n    <string>" + xmlEscape(textureName) + "</string>\n";
    out += "    <key>size</key>\n    <string>" + size + "</string>\n";
    out += "    <key>textureFileName</key>\n    <string>" + xmlEscape(textureName) + "</string>\n";
    out += "  </dict>\n</dict>\n</plist>\n";
    return out;
}

// This format is plain text by lines, so names go in without XML escaping. A region's name stands
// at the start of a line and its properties are indented below it.
std::string writeSpineAtlas(const PackResult& result, const std::string& textureName) {
    std::string out = "\n" + textureName + "\n";
    out += "size: " + std::to_string(result.page.width) + "," + std::to_string(result.page.height) +
           "\n";
    out += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : result.frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(),
              [](const PackedFrame* a, const PackedFrame* b) { return a->name < b->name; });
    for (const PackedFrame* f : sorted) {
        // The atlas offset is from the bottom-left corner of the source picture.
        int offY = f->sourceHeight - f->trim.y - f->trim.height;
        out += f->name + "\n";
        out += "  rotate: false\n";
        out += "  xy: " + std::to_string(f->x) + ", " + std::to_string(f->y) + "\n";
        out += "  size: " + std::to_string(f->width) + ", " + std::to_string(f->height) + "\n";
        out += "  orig: " + std::to_string(f->sourceWidth) + ", " +
               std::to_string(f->sourceHeight) + "\n";
        // The page counts y from the top but this offset counts from the bottom: a source 80 high
        // with trim y 5 and height 40 gives 80 - 5 - 40 = 35.
        out += "  offset: " + std::to_string(f->trim.x) + ", " + std::to_string(offY) + "\n";
        out += "  index: -1\n";
    }
    return out;
}

}  // namespace tools
