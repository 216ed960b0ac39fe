// Posing and drawing skeletons against drawing the same quads directly: 50
// skeletons of 30 bones, each bone carrying one picture, every bone turning along
// eased keys, advanced and drawn each frame through the renderer's batching,
// against the 1500 quads they make handed to Renderer::drawQuad as they are.
// A small surface keeps pixel filling out of the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;

namespace {

constexpr int kSkeletons = 50;
constexpr int kBones = 30;

// Five limbs of six bones each hang from the root; every bone shows one part.
std::string rigJson() {
    std::string bones = R"({"name": "b0"})", slots, attachments, timelines;
    for (int i = 1; i < kBones; ++i) {
        int parent = (i - 1) % 6 == 0 ? 0 : i - 1;
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" +
                 std::to_string(parent) + R"(", "length": 12, "x": 12, "rotation": )" +
                 std::to_string((i % 6) * 15) + "}";
    }
    for (int i = 0; i < kBones; ++i) {
        std::string n = std::to_string(i);
        slots += std::string(i ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n +
                 R"(", "attachment": "part"})";
        attachments += std::string(i ? ", " : "") + R"("s)" + n +
                       R"(": {"part": {"x": 6, "width": 14, "height": 8}})";
        timelines += std::string(i ? ", " : "") + R"("b)" + n + R"(": {"rotate": [
            {"angle": 0, "curve": 0.25, "c3": 0.75}, {"time": 0.5, "angle": 12, "curve": 0.25, "c3": 0.75},
            {"time": 1, "angle": 0}]})";
    }
    return R"({"skeleton": {"spine": "3.8.99"}, "bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "skins": [{"name": "default", "attachments": {)" + attachments +
           R"(}}], "animations": {"wiggle": {"bones": {)" + timelines + "}}}}";
}

void BM_SkeletonsAgainstDirectQuads(benchmark::State& state) {
    OffscreenRenderer renderer(64, 96);
    renderer.setViewTransform(AffineTransform::scaling(0.1f, 0.1f));
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    RefPtr<Texture> texture(Texture::createWithPixels(16, 16, px.data()));
    std::shared_ptr<Atlas> atlas =
        Atlas::parse("rig.png\nsize: 16,16\npart\n  xy: 0, 0\n  size: 14, 8\n", "",
                     [&](const std::string&) { return texture.get(); });
    auto data = SkeletonJson::parse(rigJson(), atlas, 1, "bench rig");
    if (!data || data->bones.size() != size_t(kBones)) {
        state.SkipWithError("rig did not load");
        return;
    }

    std::vector<RefPtr<SkeletonAnimation>> nodes;
    for (int i = 0; i < kSkeletons; ++i) {
        RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data);
        node->setPosition(Vec2(float(40 + (i % 10) * 60), float(80 + (i / 10) * 180)));
        node->setAnimation(0, "wiggle", true)->setTrackTime(float(i) * 0.02f);
        nodes.push_back(node);
    }
    AutoreleasePool::current().drain();
    const float dt = 1.0f / 60.0f;

    // The same quads, posed once, for the direct side.
    std::vector<Vertex> quads;
    for (auto& node : nodes) {
        node->update(dt);
        Skeleton& s = node->skeleton();
        AffineTransform toWorld = node->getNodeToParentTransform();
        for (int slot : s.drawOrder()) {
            Vec2 corners[4];
            if (!s.slotQuad(slot, corners)) continue;
            const auto* a =
                static_cast<const RegionAttachment*>(s.slots()[size_t(slot)].attachment);
            for (int k = 0; k < 4; ++k)
                quads.push_back(
                    {toWorld.apply(corners[k]), a->uvs[k], Color4B(255, 255, 255, 255)});
        }
    }

    using Clock = std::chrono::steady_clock;
    double skeletonSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        for (auto& node : nodes) {
            node->update(dt);
            node->visit(renderer, AffineTransform::identity());
        }
        renderer.endFrame();
        auto t1 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        for (size_t q = 0; q + 3 < quads.size(); q += 4)
            renderer.drawQuad(texture.get(), BlendMode::Normal, &quads[q]);
        renderer.endFrame();
        auto t2 = Clock::now();
        skeletonSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = double(state.iterations());
    state.counters["skeleton_ms"] = skeletonSeconds / n * 1e3;
    state.counters["direct_ms"] = directSeconds / n * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? skeletonSeconds / directSeconds : 0;
    state.counters["quads"] = double(quads.size() / 4);
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
}
BENCHMARK(BM_SkeletonsAgainstDirectQuads)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
