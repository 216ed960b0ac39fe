// woof_skeleton_preview: draws frames of a skeleton's animation side by side into one
// PNG, through the game's own skeleton runtime, and lists the events and completions
// it passes. For tuning rigs without starting the game.
//
//   woof_skeleton_preview SKELETON.json SKELETON.atlas ANIMATION OUT.png [FRAMES] [STEP]
//
// FRAMES (default 8) frames, STEP seconds apart (default: the animation's length
// spread over the frames). Each cell fits the skeleton's largest extent.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s SKELETON.json SKELETON.atlas ANIMATION OUT.png [FRAMES] [STEP]\n",
                     argv[0]);
        return 2;
    }
    const std::string json = argv[1], atlas = argv[2], animation = argv[3], out = argv[4];
    const int frames = std::clamp(argc > 5 ? std::atoi(argv[5]) : 8, 1, 64);
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(json, atlas, 1);
    if (!node) return 1;
    RefPtr<SkeletonAnimation> keep(node);
    const SkeletonClip* clip = node->skeleton().data().findAnimation(animation);
    if (!clip) {
        std::fprintf(stderr, "no animation \"%s\"\n", animation.c_str());
        return 1;
    }
    float step =
        argc > 6 ? float(std::atof(argv[6])) : clip->duration / float(std::max(1, frames - 1));
    if (!(step >= 0)) step = 0;

    // First pass: how big the skeleton gets.
    Rect box;
    bool any = false;
    node->setAnimation(0, animation, false);
    for (int i = 0; i < frames; ++i) {
        node->update(i == 0 ? 0 : step);
        Rect r = node->getSkeletonBounds();
        box = any ? box.unionWith(r) : r;
        any = true;
    }
    const float margin = 12;
    int cellW = int(box.size.width + 2 * margin), cellH = int(box.size.height + 2 * margin);
    cellW = std::clamp(cellW, 16, 1024);
    cellH = std::clamp(cellH, 16, 1024);

    OffscreenRenderer renderer(cellW * frames, cellH);
    renderer.setViewTransform(AffineTransform{1, 0, 0, -1, 0, float(cellH)});
    renderer.beginFrame(Color4B(0xE6, 0xF0, 0xFF, 255));
    node->setEventListener([&](TrackEntry*, const SkeletonEvent& ev) {
        std::printf("%.3f s  event \"%s\" int %d float %g string \"%s\"\n", ev.time,
                    ev.name().c_str(), ev.intValue, ev.floatValue, ev.stringValue.c_str());
    });
    node->setCompleteListener([&](TrackEntry* e, int loops) {
        std::printf("%.3f s  complete (%d)\n", e->trackTime(), loops);
    });
    node->setAnimation(0, animation, false);
    for (int i = 0; i < frames; ++i) {
        node->update(i == 0 ? 0 : step);
        node->setPosition(Vec2(float(cellW * i) + margin - box.minX(), margin - box.minY()));
        node->visit(renderer, AffineTransform::identity());
        // A thin divider between cells.
        if (i > 0) {
            Vertex line[4] = {
                {{float(cellW * i), 0}, {}, Color4B(180, 190, 210, 255)},
                {{float(cellW * i) + 1, 0}, {}, Color4B(180, 190, 210, 255)},
                {{float(cellW * i), float(cellH)}, {}, Color4B(180, 190, 210, 255)},
                {{float(cellW * i) + 1, float(cellH)}, {}, Color4B(180, 190, 210, 255)}};
            renderer.drawQuad(nullptr, BlendMode::Normal, line);
        }
    }
    renderer.endFrame();
    if (!renderer.savePNG(out)) return 1;
    std::printf("%s: %d frames %.3f s apart, %s lasts %.3f s\n", out.c_str(), frames, step,
                animation.c_str(), clip->duration);
    return 0;
}
