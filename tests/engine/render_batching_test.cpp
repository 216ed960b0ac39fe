// The renderer's batching: consecutive draws sharing texture and blend mode reach
// the backend as one call; anything else starts a new one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A backend that only writes down what it is asked to do.
class RecordingRenderer : public Renderer {
  public:
    // One submitted batch with its own copy of the geometry. The texture pointer is there for
    // identity only and keeps nothing alive.
    struct Call {
        Texture* texture;
        BlendMode blend;
        std::vector<PixelVertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    // Running totals over the recorder's whole life; they are not reset between frames.
    int created = 0, updated = 0, destroyed = 0, presents = 0;
    std::vector<std::vector<int>> clips;  // empty entry = no clip

    // Has to happen in this destructor: once the base destructor runs, virtual calls no longer
    // reach backendDestroyTexture here, and the counters are gone.
    ~RecordingRenderer() override { releaseBackendTextures(); }

  protected:
    void backendClear(Color4B) override {}
    void backendSubmit(const Batch& b) override {
        // The vertices and indices are copied out because the batch only points at them, and the
        // tests read them after endFrame.
        calls.push_back({b.texture,
                         b.blend,
                         {b.vertices, b.vertices + b.vertexCount},
                         {b.indices, b.indices + b.indexCount}});
    }
    void backendPresent() override { ++presents; }
    Size backendPixelSize() const override { return Size(100, 200); }
    // A null pointer means clipping is off and is stored as an empty entry, so turning the clip
    // off is recorded as a change too.
    void backendSetClip(const int* r) override {
        clips.push_back(r ? std::vector<int>{r[0], r[1], r[2], r[3]} : std::vector<int>{});
    }
    void* backendCreateTexture(const Texture&, bool) override {
        ++created;
        // The handle is a small heap object, so each texture gets a distinct non-null one.
        // backendDestroyTexture owns the matching delete.
        return new int(0);
    }
    void backendUpdateTexture(void*, const Texture&) override { ++updated; }
    void backendDestroyTexture(void* h) override {
        ++destroyed;
        delete static_cast<int*>(h);
    }
    bool backendSetTarget(void*) override { return true; }
    bool backendReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

RefPtr<Texture> makeTexture() {
    // 2 x 2 pixels of 4 bytes each, all opaque white.
    uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                         255, 255, 255, 255, 255, 255, 255, 255};
    // Held only by the caller (not the autorelease pool), so reset() really frees it.
    auto* texture = new Texture();
    texture->init(2, 2, white);
    return RefPtr<Texture>::adopt(texture);
}

// Draws a quad of one world unit with its left edge at x. Corners run bottom left, bottom right,
// top left, top right, the order that the index pattern 0 1 2, 2 1 3 relies on.
void quadAt(Renderer& r, Texture* t, BlendMode blend, float x = 0) {
    Vertex q[4] = {{{x, 0}, {0, 1}, {}},
                   {{x + 1, 0}, {1, 1}, {}},
                   {{x, 1}, {0, 0}, {}},
                   {{x + 1, 1}, {1, 0}, {}}};
    r.drawQuad(t, blend, q);
}

struct BatchCase {
    const char* name;
    // Texture index (-1 = plain colour) and blend per quad.
    std::vector<std::pair<int, BlendMode>> quads;
    int expectedCalls;
};

class BatchingTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchingTest, CountsBackendCalls) {
    RecordingRenderer r;
    // Declared after the renderer, so the textures are destroyed before it.
    RefPtr<Texture> textures[2] = {makeTexture(), makeTexture()};
    r.beginFrame(Color4B(0, 0, 0, 255));
    for (auto [index, blend] : GetParam().quads)
        quadAt(r, index < 0 ? nullptr : textures[index].get(), blend);
    r.endFrame();
    // The count is checked twice, as calls that reached the backend and as the renderer's own
    // statistic, so the two cannot drift apart.
    EXPECT_EQ(int(r.calls.size()), GetParam().expectedCalls);
    EXPECT_EQ(r.drawCallsLastFrame(), GetParam().expectedCalls);
    EXPECT_EQ(r.quadsLastFrame(), int(GetParam().quads.size()));
    size_t vertices = 0;
    for (auto& c : r.calls) vertices += c.vertices.size();
    // However the quads are split into batches, each one must arrive with its four corners, none
    // lost or sent twice.
    EXPECT_EQ(vertices, GetParam().quads.size() * 4);
}

constexpr auto N = BlendMode::Normal;
constexpr auto A = BlendMode::Additive;
// In TextureChangesSplit the first and third quad share a texture but still need separate calls:
// joining them would move one past the quad between and change what overlaps what. Hence 3 calls,
// not 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchingTest,
    ::testing::Values(BatchCase{"SharedTextureAndBlend", {{0, N}, {0, N}, {0, N}, {0, N}}, 1},
                      BatchCase{"TextureChangesSplit", {{0, N}, {1, N}, {0, N}}, 3},
                      BatchCase{"BlendChangeSplits", {{0, N}, {0, A}, {0, A}, {0, N}}, 3},
                      BatchCase{"PlainColourBatchesToo", {{-1, N}, {-1, N}, {0, N}}, 2},
                      BatchCase{"NothingDrawn", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Renderer, OneBatchKeepsQuadsInOrderWithSharedCornerIndices) {
    RecordingRenderer r;
    auto t = makeTexture();
    r.beginFrame(Color4B());
    quadAt(r, t.get(), N, 0);
    quadAt(r, t.get(), N, 10);
    r.endFrame();
    ASSERT_EQ(r.calls.size(), 1u);
    // The second quad repeats the first one's pattern shifted by the 4 vertices already in the
    // batch: 0 1 2 2 1 3 becomes 4 5 6 6 5 7.
    EXPECT_EQ(r.calls[0].indices, (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    // Vertex 4 is the first corner of the second quad, so its x of 10 shows that drawing order is
    // kept.
    EXPECT_FLOAT_EQ(r.calls[0].vertices[4].x, 10);
}

TEST(Renderer, ViewTransformMapsWorldToPixels) {
    RecordingRenderer r;
    // 50 x 100 world units shown in a 100 x 200 pixel surface, y flipped.
    r.setViewTransform(showAllViewTransform(Size(50, 100), Size(100, 200)));
    r.beginFrame(Color4B());
    Vertex q[4] = {{{0, 0}, {}, {}}, {{50, 0}, {}, {}}, {{0, 100}, {}, {}}, {{50, 100}, {}, {}}};
    r.drawQuad(nullptr, N, q);
    r.endFrame();
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    // The scale is 100 / 50 = 2 and y is flipped, so a point lands at (2x, 200 - 2y): (0, 0) goes
    // to (0, 200) and (50, 100) to (100, 0).
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[0].y, 200);  // world bottom-left is the bottom pixel row
    EXPECT_FLOAT_EQ(v[3].x, 100);
    EXPECT_FLOAT_EQ(v[3].y, 0);
}

TEST(Renderer, ShowAllLetterboxesAWiderSurface) {
    // The scale is the smaller of 300 / 100 and 100 / 100, so 1. The 200 pixels left over are
    // split into margins of 100, which puts world x 0 at 100 and x 100 at 200.
    AffineTransform view = showAllViewTransform(Size(100, 100), Size(300, 100));
    EXPECT_EQ(view.apply(Vec2(0, 0)), Vec2(100, 100));
    EXPECT_EQ(view.apply(Vec2(100, 100)), Vec2(200, 0));
}

TEST(Renderer, TrianglesJoinTheBatchAndBadIndicesAreDropped) {
    RecordingRenderer r;
    auto t = makeTexture();
    r.beginFrame(Color4B());
    quadAt(r, t.get(), N);
    Vertex tri[3] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    const uint16_t indices[6] = {0, 1, 2, 0, 1, 7};  // the second triangle names a missing corner
    r.drawTriangles(t.get(), N, tri, 3, indices, 6);
    r.endFrame();
    ASSERT_EQ(r.calls.size(), 1u);
    // Six indices from the quad and three from the valid triangle; the invalid triangle is left
    // out whole while its neighbour stays.
    EXPECT_EQ(r.calls[0].indices.size(), 9u);
    // The triangle's corner 0 becomes 4 because the quad already holds vertices 0 to 3.
    EXPECT_EQ(r.calls[0].indices[6], 4);
}

TEST(Renderer, ScissorFlushesAndNestsByIntersection) {
    RecordingRenderer r;
    // With the identity view the scissor rectangles reach the backend with the numbers given here,
    // neither scaled nor flipped.
    r.setViewTransform(AffineTransform::identity());
    auto t = makeTexture();
    r.beginFrame(Color4B());
    quadAt(r, t.get(), N);
    r.pushScissor(Rect(10, 10, 50, 50));
    quadAt(r, t.get(), N);
    r.pushScissor(Rect(30, 0, 100, 40));
    quadAt(r, t.get(), N);
    r.popScissor();
    r.popScissor();
    r.endFrame();
    EXPECT_EQ(r.calls.size(), 3u);  // the clip changes split the run of equal quads
    // One entry from before the first push, two for the pushes and two for the pops. The check
    // must be an ASSERT because the entries are indexed below.
    ASSERT_GE(r.clips.size(), 5u);
    EXPECT_EQ(r.clips[1], (std::vector<int>{10, 10, 50, 50}));
    // The overlap of x 10 to 60 with 30 to 130 is 30 to 60, and of y 10 to 60 with 0 to 40 is 10
    // to 40, giving {30, 10, 30, 30}.
    EXPECT_EQ(r.clips[2], (std::vector<int>{30, 10, 30, 30}));
    // Popping brings back the outer clip as it was, not the whole surface.
    EXPECT_EQ(r.clips[3], (std::vector<int>{10, 10, 50, 50}));
    EXPECT_TRUE(r.clips[4].empty());
}

TEST(Renderer, BackendTextureLivesAsLongAsBothSides) {
    // Held by pointer so that the test can destroy the renderer while a texture is still alive.
    auto r = std::make_unique<RecordingRenderer>();
    auto t = makeTexture();
    for (int frame = 0; frame < 3; ++frame) {
        r->beginFrame(Color4B());
        quadAt(*r, t.get(), N);
        r->endFrame();
    }
    EXPECT_EQ(r->created, 1);  // made once, on first use
    uint8_t red[16] = {255, 0, 0, 255};
    // The size stays 2 x 2, so the existing backend texture can be refilled. Which pixels change
    // does not matter here, only that they were set anew.
    t->updatePixels(2, 2, red);
    r->beginFrame(Color4B());
    quadAt(*r, t.get(), N);
    r->endFrame();
    EXPECT_EQ(r->updated, 1);  // re-sent after the change, not every frame
    t.reset();                 // the texture goes first: its backend copy goes with it
    EXPECT_EQ(r->destroyed, 1);

    // A second texture, drawn once so that it has a backend copy, for the opposite order of
    // destruction.
    auto t2 = makeTexture();
    r->beginFrame(Color4B());
    quadAt(*r, t2.get(), N);
    r->endFrame();
    r.reset();  // the renderer goes first: the texture outlives it unharmed
    // t2 is freed at the end of the test, after its renderer, so its destruction must not call
    // back into the renderer either.
    EXPECT_EQ(t2->pixelsWide(), 2);
}

}  // namespace
