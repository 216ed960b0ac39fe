// Layout documents from arbitrary bytes: parsing and building must never crash,
// and whatever tree comes out must survive a resize, a clone and a draw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogQuiet(true);
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto doc = engine::parseLayoutDocument(text, "fuzz")) {
        engine::RefPtr<engine::Node> root = engine::LayoutLoader::build(*doc);
        if (root) {
            // Resizing before refreshLayout makes the rules below be re-applied against 640 by
            // 1422, whatever size the document gave the root.
            root->setContentSize(engine::Size(640, 1422));
            if (auto* w = dynamic_cast<engine::Widget*>(root.get())) {
                w->refreshLayout();
                engine::RefPtr<engine::Widget> copy = w->clone();
            }
            // Static, so one renderer is built by the first input that gets this far and then
            // serves later ones.
            static engine::OffscreenRenderer renderer(64, 96);
            // At a tenth of full scale, 64 by 96 pixels cover 640 by 960 units, so the 1422-high
            // root is taller than the view.
            renderer.setViewTransform(engine::AffineTransform::scaling(0.1f, -0.1f) *
                                      engine::AffineTransform::translation(0, -960));
            renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
            root->visit(renderer, engine::AffineTransform::identity());
            renderer.endFrame();
        }
    }
    // Reached for rejected documents too, and after root has let go of its tree, so autoreleased
    // objects don't pile up from one input to the next.
    engine::AutoreleasePool::current().drain();
    return 0;
}
