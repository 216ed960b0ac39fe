/*
 * Renders one layout file into an off-screen image and saves it as a PNG, driven by command-line
 * options. The command entry parses the options; the run then points the file search at the
 * resources, sizes the director and the text for the requested screen, loads the layout, has it
 * lay itself out again at the design size and draws it. Outlines are drawn over it in the same
 * frame, in design units. The search path, director sizes and text scale are shared engine state:
 * they are set before loading and are not put back.
 */
#include "desktop/LayoutPreview.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "desktop/DesktopPaths.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace desktop {
namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// The nominal design size widened to the screen's aspect, one side staying nominal.
Size widened(Size nominal, Size screen) {
    // Guards the divisions below; a screen without area keeps the nominal size.
    if (screen.width <= 0 || screen.height <= 0) return nominal;
    // Compares the aspects to choose the side that grows. From a nominal 640x960, a 1024x768
    // screen gives 1280x960, while a 640x1280 screen gives 640x1280.
    if (screen.width / screen.height > nominal.width / nominal.height)
        return Size(screen.width / screen.height * nominal.height, nominal.height);
    return Size(nominal.width, screen.height / screen.width * nominal.width);
}

void fillRect(engine::Renderer& r, const Rect& rect, Color4B c) {
    // The corners go row by row, not round the edge. There is no texture, so the texture
    // coordinates stay zero.
    engine::Vertex q[4] = {{{rect.minX(), rect.minY()}, {0, 0}, c},
                           {{rect.maxX(), rect.minY()}, {0, 0}, c},
                           {{rect.minX(), rect.maxY()}, {0, 0}, c},
                           {{rect.maxX(), rect.maxY()}, {0, 0}, c}};
    r.drawQuad(nullptr, engine::BlendMode::Normal, q);
}

// A box around every "@" widget (its content box in world space) and its name.
void drawOutlines(engine::Renderer& r, Node* root, float unitsPerPixel, Size screen) {
    const Color4B line(255, 45, 149, 255), tag(40, 20, 40, 200);
    // Two screen pixels expressed in design units, so the lines look equally thick at any scale:
    // at 0.8 pixels per unit, w is 2.5.
    float w = 2 * unitsPerPixel;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(Node*)> walk = [&](Node* n) {
        for (Node* child : n->getChildren()) {
            auto* widget = dynamic_cast<engine::Widget*>(child);
            bool shown = child->isVisible();
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (widget && shown && widget->getName().rfind("@", 0) == 0) {
                const Size& s = child->getContentSize();
                Rect b = child->getNodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
                // Widgets off the screen (other pages, hidden drawers) are not marked.
                if (!b.intersects(Rect(0, 0, screen.width, screen.height))) {
                    // Children may reach onto the screen even when their parent's box does not, so
                    // they are still visited.
                    walk(child);
                    continue;
                }
                // The four strips lie inside the box, so the outline never covers more than the
                // widget's own area.
                fillRect(r, Rect(b.minX(), b.minY(), b.size.width, w), line);
                fillRect(r, Rect(b.minX(), b.maxY() - w, b.size.width, w), line);
                fillRect(r, Rect(b.minX(), b.minY(), w, b.size.height), line);
                fillRect(r, Rect(b.maxX() - w, b.minY(), w, b.size.height), line);
                engine::RefPtr<engine::Label> name =
                    engine::Label::createWithTTF(widget->getName(), "", 16);
                if (name) {
                    Size ns = name->getContentSize();
                    // Names of widgets at the right edge stay on screen.
                    float x = std::min(b.minX() + w, screen.width - ns.width - 4);
                    // The lower bound matters for a name wider than the screen: with a screen of
                    // 640 and a text of 700, x would be -64, and the start of the name would be
                    // cut off.
                    Vec2 at(std::max(0.0f, x), b.maxY() - w - ns.height);
                    fillRect(r, Rect(at.x, at.y, ns.width + 4, ns.height), tag);
                    name->setAnchorPoint(Vec2(0, 0));
                    name->setPosition(at + Vec2(2, 0));
                    // The label is drawn directly and never added to the tree, so outlining
                    // changes neither the layout nor the children being walked.
                    name->visit(r, AffineTransform::identity());
                }
            }
            // A hidden node ends the walk for its whole subtree; visible nodes that are not marked
            // are still searched.
            if (shown) walk(child);
        }
    };
    walk(root);
}

bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    // The first number must stop exactly at the 'x', which refuses "64a0x960".
    if (end != text.c_str() + x) return false;
    long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    // The bounds also catch what strtol lets through: "x960" and "640x" yield a zero, and a number
    // too large for long is held at that type's limit. The outputs are written only after this
    // test, so a refused size leaves them alone.
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = int(a);
    h = int(b);
    return true;
}

}  // namespace

bool isPreviewCommand(int argc, const char* const* argv) {
    return argc > 1 && std::string(argv[1]) == "--preview";
}

std::string previewUsage(const std::string& program) {
    return "usage: " + program +
           " --preview LAYOUT.csb [--size WxH] [--out FILE.png] [--outline] [--resources DIR]\n"
           "  Renders a layout file headless at a screen size (default 640x960) to a PNG\n"
           "  (default preview.png). --outline boxes and names every \"@\" widget.\n";
}

bool parsePreviewOptions(int argc, const char* const* argv, PreviewOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves the loop's own index past it, so a value is not
        // read again as an option. On failure, options handled earlier stay set in o.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--preview") {
            if (!value(o.layout)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels, e.g. 640x960";
                return false;
            }
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--resources") {
            if (!value(o.resourcesDir)) return false;
        } else if (a == "--outline") {
            o.outline = true;
        } else {
            error = "unknown preview option " + a;
            return false;
        }
    }
    if (o.layout.empty()) {
        error = "--preview needs a layout file";
        return false;
    }
    return true;
}

int runLayoutPreview(const PreviewOptions& o) {
    auto& files = engine::FileUtils::instance();
    std::string resources = o.resourcesDir;
    if (resources.empty()) {
        // SDL allocates this string and may return null; SDL_free accepts null too.
        char* base = SDL_GetBasePath();
        resources = findResourcesDir(base ? std::string(base) + "woofdales" : "woofdales");
        SDL_free(base);
    }
    // Absolute, so that full paths the caches pass around resolve the same way.
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(resources, ec);
    if (!ec) resources = abs.string();
    // The search path is kept with a trailing slash, as a folder prefix.
    if (!resources.empty() && resources.back() != '/') resources += '/';
    files.setSearchPaths({resources});

    Size screen(float(o.width), float(o.height));
    Size design = widened(Size(640, 960), screen);
    engine::OffscreenRenderer renderer(o.width, o.height);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(screen.width, screen.height);
    director->setDesignResolutionSize(design.width, design.height,
                                      engine::ResolutionPolicy::ShowAll);
    // One factor serves both axes because the design size has the screen's aspect: 1024x768 gives
    // a design of 1280x960, and both 1024/1280 and 768/960 are 0.8.
    float pixelsPerUnit = screen.width / design.width;
    engine::setTextPixelScale(pixelsPerUnit);

    engine::RefPtr<Node> root = engine::LayoutLoader::createNodeWithFile(o.layout);
    if (!root) {
        std::fprintf(stderr, "woofdales: cannot load the layout %s\n", o.layout.c_str());
        return 1;
    }
    // As screens do: the root takes the real design size and re-applies its layout.
    root->setContentSize(design);
    if (auto* w = dynamic_cast<engine::Widget*>(root.get())) w->refreshLayout();

    renderer.setViewTransform(engine::showAllViewTransform(design, screen));
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    root->visit(renderer, AffineTransform::identity());
    // Must come before endFrame() and after the layout's visit, so that the boxes end up on top.
    // The scale is passed inverted, as units per pixel.
    if (o.outline) drawOutlines(renderer, root.get(), 1.0f / pixelsPerUnit, design);
    renderer.endFrame();
    bool ok = renderer.savePNG(o.out);
    // Our reference is dropped first and the pool drained next, so that objects held by either can
    // go while the renderer still exists. Both the failing and the successful return come after
    // this.
    root = nullptr;
    engine::AutoreleasePool::current().drain();
    if (!ok) {
        std::fprintf(stderr, "woofdales: cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::printf("%s: %dx%d (design %gx%g) -> %s\n", o.layout.c_str(), o.width, o.height,
                design.width, design.height, o.out.c_str());
    return 0;
}

int runLayoutPreviewCommand(int argc, const char* const* argv) {
    PreviewOptions options;
    std::string error;
    if (!parsePreviewOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "woofdales: %s\n%s", error.c_str(), previewUsage("woofdales").c_str());
        return 2;
    }
    return runLayoutPreview(options);
}

}  // namespace desktop
