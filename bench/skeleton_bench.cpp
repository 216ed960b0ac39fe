// Posing and drawing skeletons against drawing the same pictures directly. First, 50
// skeletons of 30 bones, each bone carrying one picture, every bone turning along
// eased keys, advanced and drawn each frame through the renderer's batching,
// against the 1500 quads they make handed to Renderer::drawQuad as they are.
// Second, 50 characters of weighted meshes bent by two-bone IK and deform keys against
// the raw backend drawing the same triangles in one batch (goal: at most 2 times).
// A small surface keeps pixel filling out of the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;

namespace {

// Both benchmarks lay this many nodes out in rows of ten, so 50 fills five rows. The surface sizes
// are chosen against that grid, so a larger count puts further rows outside the picture.
constexpr int kSkeletons = 50;
// Used for bones and for slots alike: 50 skeletons times 30 slots gives the 1500 quads of the
// direct side.
constexpr int kBones = 30;

// Five limbs of six bones each hang from the root; every bone shows one part.
std::string rigJson() {
    // The root is written here without a leading comma, so the loop can put one before every bone
    // it adds.
    std::string bones = R"({"name": "b0"})", slots, attachments, timelines;
    for (int i = 1; i < kBones; ++i) {
        // Bones 1, 7, 13, 19 and 25 attach to b0 and the rest to the bone before them. For
        // example, i = 8 gives 7 % 6 = 1, so its parent is b7. A parent is thus written before its
        // children.
        int parent = (i - 1) % 6 == 0 ? 0 : i - 1;
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" +
                 std::to_string(parent) + R"(", "length": 12, "x": 12, "rotation": )" +
                 std::to_string((i % 6) * 15) + "}";
    }
    // Starts at 0, unlike the bone loop, because the root also has a slot, an attachment and a
    // timeline.
    for (int i = 0; i < kBones; ++i) {
        std::string n = std::to_string(i);
        slots += std::string(i ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n +
                 R"(", "attachment": "part"})";
        // The picture is as large as the atlas region, 14 by 8. Its centre at x = 6 is the middle
        // of a bone 12 long.
        attachments += std::string(i ? ", " : "") + R"("s)" + n +
                       R"(": {"part": {"x": 6, "width": 14, "height": 8}})";
        // First and last angle are both 0, so the looped animation has no jump at the one-second
        // seam. The last key has no curve because no key follows it.
        timelines += std::string(i ? ", " : "") + R"("b)" + n + R"(": {"rotate": [
            {"angle": 0, "curve": 0.25, "c3": 0.75}, {"time": 0.5, "angle": 12, "curve": 0.25, "c3": 0.75},
            {"time": 1, "angle": 0}]})";
    }
    return R"({"skeleton": {"spine": "3.8.99"}, "bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "skins": [{"name": "default", "attachments": {)" + attachments +
           R"(}}], "animations": {"wiggle": {"bones": {)" + timelines + "}}}}";
}

// Both sides are timed within one iteration, so changes in machine load fall on both. The skeleton
// side gives the benchmark's own time, and the direct side appears only in the counters.
void BM_SkeletonsAgainstDirectQuads(benchmark::State& state) {
    OffscreenRenderer renderer(64, 96);
    // The grid's last node stands at (580, 800), which this scale brings to (58, 80), inside the
    // 64 by 96 surface.
    renderer.setViewTransform(AffineTransform::scaling(0.1f, 0.1f));
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    RefPtr<Texture> texture(Texture::createWithPixels(16, 16, px.data()));
    // The callback ignores the page name and returns the texture made in memory, so rig.png is
    // only a label.
    std::shared_ptr<Atlas> atlas =
        Atlas::parse("rig.png\nsize: 16,16\npart\n  xy: 0, 0\n  size: 14, 8\n", "",
                     [&](const std::string&) { return texture.get(); });
    auto data = SkeletonJson::parse(rigJson(), atlas, 1, "bench rig");
    // The bone count is checked too, since a rig with fewer bones would give a lower time that
    // means nothing.
    if (!data || data->bones.size() != size_t(kBones)) {
        state.SkipWithError("rig did not load");
        return;
    }

    std::vector<RefPtr<SkeletonAnimation>> nodes;
    for (int i = 0; i < kSkeletons; ++i) {
        RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data);
        node->setPosition(Vec2(float(40 + (i % 10) * 60), float(80 + (i / 10) * 180)));
        // Start times run from 0 to 0.98 s over the one-second loop, so the skeletons hold
        // different poses instead of repeating one.
        node->setAnimation(0, "wiggle", true)->setTrackTime(float(i) * 0.02f);
        nodes.push_back(node);
    }
    // Clears what the create calls left in the pool before timing starts. The nodes and the
    // texture live on through their RefPtr.
    AutoreleasePool::current().drain();
    // A fixed step makes the animation advance equally per iteration, however long the frame
    // really took.
    const float dt = 1.0f / 60.0f;

    // The same quads, posed once, for the direct side.
    std::vector<Vertex> quads;
    for (auto& node : nodes) {
        // The pose has to be brought up to date before slotQuad reads the corners.
        node->update(dt);
        Skeleton& s = node->skeleton();
        // The nodes have no parent, so this transform leads straight to world space. It matches
        // the identity passed to visit in the timed loop.
        AffineTransform toWorld = node->getNodeToParentTransform();
        for (int slot : s.drawOrder()) {
            Vec2 corners[4];
            if (!s.slotQuad(slot, corners)) continue;
            // The cast relies on slotQuad having succeeded and on rigJson giving its slots region
            // attachments only.
            const auto* a =
                static_cast<const RegionAttachment*>(s.slots()[size_t(slot)].attachment);
            // Four vertices go in per slot or none at all, and the timed loop's stride of four
            // depends on that.
            for (int k = 0; k < 4; ++k)
                quads.push_back(
                    {toWorld.apply(corners[k]), a->uvs[k], Color4B(255, 255, 255, 255)});
        }
    }

    using Clock = std::chrono::steady_clock;
    double skeletonSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Begin and end of frame are inside the timed span on both sides, so their cost is shared
        // and the ratio compares the work between them.
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        for (auto& node : nodes) {
            node->update(dt);
            node->visit(renderer, AffineTransform::identity());
        }
        renderer.endFrame();
        auto t1 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        // The vertices are already in world space, so this side does no posing or transforming of
        // its own.
        for (size_t q = 0; q + 3 < quads.size(); q += 4)
            renderer.drawQuad(texture.get(), BlendMode::Normal, &quads[q]);
        renderer.endFrame();
        auto t2 = Clock::now();
        skeletonSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the skeleton span is reported. UseManualTime in the registration makes the library
        // use this value; otherwise the direct frame would be counted as well.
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

// A character of meshes and IK: a body mesh (5 x 5 grid) weighted between hip and chest,
// two legs of two bones each reaching for animated foot targets through two-bone IK, each
// leg a 2 x 6 mesh weighted along its bones, and a tail mesh bent by deform keys.
std::string meshCharacterJson() {
    auto grid = [](int cols, int rows, float x0, float y0, float w, float h, auto weigh) {
        std::string uvs, vertices, triangles;
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                // cols and rows count cells, so a grid has (cols + 1) * (rows + 1) vertices: 25
                // for the 4 by 4 body, 14 for a leg or the tail.
                float x = x0 + w * float(c) / float(cols), y = y0 + h * float(r) / float(rows);
                // v runs against y because the rig's y points up while v = 0 is the top of the
                // picture.
                uvs += (uvs.empty() ? "" : ", ") + std::to_string(float(c) / float(cols)) + ", " +
                       std::to_string(1 - float(r) / float(rows));
                vertices += (vertices.empty() ? "" : ", ") + weigh(x, y);
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // i is the cell's lower left vertex. In the body's first cell the two triangles
                // are 0, 1, 5 and 1, 6, 5, sharing the diagonal from 1 to 5 and winding the same
                // way.
                int i = r * (cols + 1) + c;
                for (int k : {i, i + 1, i + cols + 1, i + 1, i + cols + 2, i + cols + 1})
                    triangles += (triangles.empty() ? "" : ", ") + std::to_string(k);
            }
        return R"({"type": "mesh", "uvs": [)" + uvs + R"(], "triangles": [)" + triangles +
               R"(], "vertices": [)" + vertices + "]}";
    };
    // Bones: 0 root, 1 hip (0, 40), 2 chest (0, 40 above the hip), 3/4 left thigh and shin,
    // 5/6 right thigh and shin, 7/8 foot targets, 9 tail.
    auto two = [](int a, float ax, float ay, int b, float bx, float by, float t) {
        char buf[160];
        // A weighted vertex is the number of bones, then index, local x, local y and weight for
        // each. The weights 1 - t and t add up to 1, so the vertex is neither pulled towards the
        // origin nor pushed away.
        std::snprintf(buf, sizeof buf, "2, %d, %.3f, %.3f, %.3f, %d, %.3f, %.3f, %.3f", a, ax, ay,
                      1 - t, b, bx, by, t);
        return std::string(buf);
    };
    std::string body = grid(4, 4, -20, 40, 40, 50, [&](float x, float y) {
        // Weight moves from hip to chest with height. At y = 65, t is 0.5 and the local heights
        // are 25 and -15; both mean the same point, since 40 + 25 = 80 - 15, so the setup pose is
        // undistorted.
        float t = std::clamp((y - 40) / 50, 0.f, 1.f);
        return two(1, x, y - 40, 2, x, y - 80, t);
    });
    auto leg = [&](int thigh, int shin, float hx) {
        // The thigh hangs down from (hx, 40): its x axis points down.
        return grid(1, 6, hx - 5, 0, 10, 40, [&](float x, float y) {
            float along = 40 - y;  // 0 at the hip, 40 at the foot
            // The blend covers 10 units on either side of the knee at 20: t is 0 down to 10, 0.5
            // at the knee and 1 from 30 on, which spreads the bend over several rows.
            float t = std::clamp((along - 10) / 20, 0.f, 1.f);
            // The shin starts 20 along the thigh, hence along - 20 for its local x.
            return two(thigh, along, hx - x, shin, along - 20, hx - x, t);
        });
    };
    std::string tail = grid(6, 1, 20, 50, 30, 8, [&](float x, float y) {
        char buf[64];
        // The tail bone sits at (20, 54), the hip's (0, 40) plus (20, 14). One bone carries the
        // full weight, so bending within the mesh comes from the deform keys alone.
        std::snprintf(buf, sizeof buf, "1, 9, %.3f, %.3f, 1", x - 20, y - 54);
        return std::string(buf);
    });
    std::string deformKeys;
    // Keys fall at 0, 0.5 and 1 s. The outer two hold zero offsets, so the loop closes, and the
    // middle one lifts the tail.
    for (int k = 0; k < 3; ++k) {
        std::string verts;
        // One x, y offset per vertex, 14 in all, as the tail has one bone per vertex; a change to
        // its grid or weights must be repeated here. v % 7 is the column, so the lift grows from 0
        // at the base to 9 at the tip.
        for (int v = 0; v < 14; ++v)
            verts += (v ? ", " : "") + std::to_string(v % 7 == 6 ? 0 : 0) + ", " +
                     std::to_string(k == 1 ? (v % 7) * 1.5f : 0.f);
        deformKeys += std::string(k ? ", " : "") + R"({"time": )" + std::to_string(k * 0.5f) +
                      R"(, "vertices": [)" + verts + "]}";
    }
    // Bone order matters, because the mesh vertices refer to bones by index. Slot order is drawing
    // order: tail first, body last and on top. Thigh and shin are 20 long each, exactly the hip's
    // height of 40, so the legs are straight in the setup pose; the hip's dips of 4 and the left
    // foot's lift of 6 bring the targets nearer and make the IK bend the knees.
    return std::string(R"({"skeleton": {"spine": "3.8.99"}, "bones": [
        {"name": "root"}, {"name": "hip", "parent": "root", "y": 40},
        {"name": "chest", "parent": "hip", "y": 40, "rotation": 0},
        {"name": "lthigh", "parent": "hip", "x": -10, "rotation": -90, "length": 20},
        {"name": "lshin", "parent": "lthigh", "x": 20, "length": 20},
        {"name": "rthigh", "parent": "hip", "x": 10, "rotation": -90, "length": 20},
        {"name": "rshin", "parent": "rthigh", "x": 20, "length": 20},
        {"name": "lfoot", "parent": "root", "x": -10},
        {"name": "rfoot", "parent": "root", "x": 10},
        {"name": "tail", "parent": "hip", "x": 20, "y": 14}],
      "ik": [{"name": "lleg", "bones": ["lthigh", "lshin"], "target": "lfoot", "bendPositive": false},
             {"name": "rleg", "bones": ["rthigh", "rshin"], "target": "rfoot", "bendPositive": false}],
      "slots": [{"name": "tail", "bone": "tail", "attachment": "tail"},
                {"name": "lleg", "bone": "lthigh", "attachment": "lleg"},
                {"name": "rleg", "bone": "rthigh", "attachment": "rleg"},
                {"name": "body", "bone": "hip", "attachment": "body"}],
      "skins": [{"name": "default", "attachments": {
        "tail": {"tail": )") +
           tail + R"(}, "lleg": {"lleg": )" + leg(3, 4, -10) + R"(}, "rleg": {"rleg": )" +
           leg(5, 6, 10) + R"(}, "body": {"body": )" + body + R"(}}}],
      "animations": {"walk": {
        "bones": {"lfoot": {"translate": [{"x": -6, "curve": 0.25, "c3": 0.75}, {"time": 0.5, "x": 6, "y": 6, "curve": 0.25, "c3": 0.75}, {"time": 1, "x": -6}]},
                  "rfoot": {"translate": [{"x": 6, "curve": 0.25, "c3": 0.75}, {"time": 0.5, "x": -6, "curve": 0.25, "c3": 0.75}, {"time": 1, "x": 6, "y": 6}]},
                  "hip": {"translate": [{"y": 0}, {"time": 0.25, "y": -4}, {"time": 0.5, "y": 0}, {"time": 0.75, "y": -4}, {"time": 1, "y": 0}]},
                  "chest": {"rotate": [{"angle": -3}, {"time": 0.5, "angle": 3}, {"time": 1, "angle": -3}]}},
        "deform": {"default": {"tail": {"tail": [)" +
           deformKeys + "]}}}}}}";
}

void BM_MeshIkCharactersAgainstRawTriangles(benchmark::State& state) {
    // Drawn at their real size on a phone-sized surface: sub-pixel triangles would cost
    // the backend nothing and leave only the posing in the figure.
    OffscreenRenderer renderer(640, 960);
    // Turns the y axis over: world y = 0 lands on 960, the bottom edge, and larger y moves up the
    // surface.
    renderer.setViewTransform(AffineTransform{1, 0, 0, -1, 0, 960});
    std::vector<uint8_t> px(64 * 64 * 4, 255);
    RefPtr<Texture> texture(Texture::createWithPixels(64, 64, px.data()));
    // The region names must match the attachment names in the JSON, and their sizes equal the
    // extents given to grid, such as 40 by 50 for the body.
    std::shared_ptr<Atlas> atlas = Atlas::parse(
        "rig.png\nsize: 64,64\nbody\n  xy: 0, 0\n  size: 40, 50\nlleg\n  xy: 40, 0\n"
        "  size: 10, 40\nrleg\n  xy: 50, 0\n  size: 10, 40\ntail\n  rotate: 90\n  xy: 0, 50\n"
        "  size: 30, 8\n",
        "", [&](const std::string&) { return texture.get(); });
    auto data = SkeletonJson::parse(meshCharacterJson(), atlas, 1, "bench mesh character");
    // Without both IK constraints or the animation the run would measure less work than it claims,
    // so it stops here.
    if (!data || data->ik.size() != 2 || data->animations.empty()) {
        state.SkipWithError("mesh character did not load");
        return;
    }
    std::vector<RefPtr<SkeletonAnimation>> nodes;
    for (int i = 0; i < kSkeletons; ++i) {
        RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data);
        node->setPosition(Vec2(float(40 + (i % 10) * 60), float(40 + (i / 10) * 180)));
        node->setAnimation(0, "walk", true)->setTrackTime(float(i) * 0.02f);
        nodes.push_back(node);
    }
    AutoreleasePool::current().drain();
    const float dt = 1.0f / 60.0f;

    // The same triangles, posed once, as the backend takes them, in one batch.
    std::vector<PixelVertex> vertices;
    std::vector<int> indices;
    // Scratch space reused from slot to slot, so its contents are good only until the next
    // slotVertices call.
    std::vector<float> world;
    // The raw side hands over finished pixel positions, so the view transform is applied while
    // baking and not during the timed frame.
    const AffineTransform& view = renderer.viewTransform();
    for (auto& node : nodes) {
        node->update(dt);
        Skeleton& s = node->skeleton();
        AffineTransform toWorld = node->getNodeToParentTransform();
        for (int slot : s.drawOrder()) {
            const auto* mesh =
                static_cast<const MeshAttachment*>(s.slots()[size_t(slot)].attachment);
            // The order of the tests matters: null is ruled out before the type is read, and
            // vertices are computed only for meshes.
            if (!mesh || mesh->type != AttachmentType::Mesh || !s.slotVertices(slot, world))
                continue;
            // Taken before this mesh's vertices are added, because its triangles count from 0.
            // After a first tail of 14 vertices, the next mesh has base 14 and its index 3 becomes
            // 17.
            int base = int(vertices.size());
            for (size_t k = 0; k < world.size() / 2; ++k) {
                Vec2 p = view.apply(toWorld.apply({world[k * 2], world[k * 2 + 1]}));
                vertices.push_back(
                    {p.x, p.y, 255, 255, 255, 255, mesh->uvs[k * 2], mesh->uvs[k * 2 + 1]});
            }
            for (uint16_t t : mesh->triangles) indices.push_back(base + t);
        }
    }

    using Clock = std::chrono::steady_clock;
    double skeletonSeconds = 0, directSeconds = 0;
    int skeletonCalls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        for (auto& node : nodes) {
            node->update(dt);
            node->visit(renderer, AffineTransform::identity());
        }
        renderer.endFrame();
        // Read before the raw frame begins, since the renderer keeps the count of the latest frame
        // only.
        skeletonCalls = renderer.drawCallsLastFrame();
        auto t1 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        // All 50 characters go in one call with vertices baked beforehand, so this span holds
        // hardly more than the backend's drawing.
        renderer.submitDirect(texture.get(), BlendMode::Normal, vertices.data(),
                              int(vertices.size()), indices.data(), int(indices.size()));
        renderer.endFrame();
        auto t2 = Clock::now();
        skeletonSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = double(state.iterations());
    state.counters["skeleton_ms"] = skeletonSeconds / n * 1e3;
    state.counters["raw_ms"] = directSeconds / n * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? skeletonSeconds / directSeconds : 0;
    // With all slots baked this is 3400: 32 for the body and 12 for each leg and the tail make 68
    // per character. The vertex count is likewise 67 times 50, or 3350.
    state.counters["triangles"] = double(indices.size() / 3);
    state.counters["vertices"] = double(vertices.size());
    state.counters["draw_calls"] = skeletonCalls;
}
BENCHMARK(BM_MeshIkCharactersAgainstRawTriangles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
