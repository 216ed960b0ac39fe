#pragma once
// The one drawing interface of the engine. Nodes hand it quads and triangles in
// world (design) units; it maps them to pixels through the view transform and
// collects consecutive draws that share a texture and blend mode into one batch,
// which a backend (SDL window, offscreen surface) draws with a single call.
//
// A frame on the screen is kept until endFrame(): an opaque picture (or plain
// colour) covering the whole screen drops everything drawn under it, the clear
// included, so no pixel is filled that the player cannot see. Drawing into a
// render target goes to the backend at once.
//
// Draws that come back unchanged frame after frame (a background, the furniture of a
// room) are drawn once into a screen-sized picture that later frames copy opaque in
// their place (the frame cache). Only draws whose pixels no changing draw before them
// touches are taken, so the screen is exactly what drawing everything would give.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Texture;

// Normal = source-over with the source alpha; Additive = src * alpha + dst;
// Multiply = src * dst + dst * (1 - alpha) (skeleton slots blended "multiply");
// Opaque = the source replaces what is under it. The renderer draws opaque pictures
// (a texture without transparency, at full opacity) asked for as Normal this way.
enum class BlendMode { Normal, Additive, Multiply, Opaque };

// One corner as nodes describe it: world position, texture coordinate (0..1,
// v = 0 at the top row of the texture) and straight-alpha colour.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color4B color;
};

// One corner as backends receive it: pixel position (y down).
struct PixelVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

class Renderer {
  public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer();

    // Starts a frame cleared to `clear`; endFrame() sends what is pending and shows it.
    void beginFrame(Color4B clear);
    void endFrame();

    // World -> pixel mapping (set by the Director from the design resolution).
    void setViewTransform(const AffineTransform& worldToPixels) { m_view = worldToPixels; }
    const AffineTransform& viewTransform() const { return m_view; }

    // Corners in bl, br, tl, tr order. A null texture draws plain colour.
    void drawQuad(Texture* texture, BlendMode blend, const Vertex quad[4]);
    void drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices, size_t count,
                       const uint16_t* indices, size_t indexCount);
    // Sends the pending batch to the backend.
    void flush();

    int drawCallsLastFrame() const { return m_lastDrawCalls; }
    int quadsLastFrame() const { return m_lastQuads; }
    int drawCallsThisFrame() const { return m_drawCalls; }
    int quadsThisFrame() const { return m_quads; }
    // Pixels written by the backend in the last frame (clears and triangles, clipped,
    // render targets included), counted while setCountingFill(true).
    void setCountingFill(bool on) { m_countFill = on; }
    double pixelsFilledLastFrame() const { return m_lastFilled; }

    // Backend copies of textures not drawn for `idleFrames` frames are let go while
    // the copies add up to more than `bytes` (0 = never); over it, a new copy also
    // takes the place of those not drawn for a few frames. A texture drawn again is
    // copied again from its picture.
    void setTextureBudget(size_t bytes, int idleFrames = 30) {
        m_budget = bytes;
        m_idleFrames = idleFrames;
    }
    size_t textureBytes() const { return m_textureBytes; }

    // The frame cache: a draw unchanged for `stableFrames` frames joins the screen-sized
    // picture once those draws fill at least `minScreens` screens; the picture is let go
    // after `idleFrames` frames without use. Off, every frame draws everything.
    void setFrameCache(bool on, int stableFrames = 20, double minScreens = 0.5,
                       int idleFrames = 10);
    // Whether the last frame drew from the cached picture, and how many of its draws
    // that picture stood in for.
    bool frameCacheUsedLastFrame() const { return m_cacheUsedLast; }
    int cachedDrawsLastFrame() const { return m_cachedDrawsLast; }

    Size pixelSize() const { return backendPixelSize(); }

    // Clipping to a world-space rectangle (its pixel bounding box); nested clips intersect.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    bool isScissorEnabled() const { return !m_scissors.empty(); }

    // Draws into `target` (any texture; its pixel size is the canvas) instead of the
    // screen until endRenderTarget(). `worldToTargetPixels` maps world units to the
    // target's pixels (y down). With readBack the target's CPU pixels are refreshed
    // from what was drawn. Returns false when the backend cannot.
    bool beginRenderTarget(Texture* target, const AffineTransform& worldToTargetPixels,
                           Color4B clear);
    void endRenderTarget(bool readBack = false);

    // The pixels on screen after the last endFrame(), RGBA, rows top to bottom.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  protected:
    struct Batch {
        Texture* texture;  // null = plain colour
        void* handle;      // the backend's copy of `texture`
        BlendMode blend;
        const PixelVertex* vertices;
        int vertexCount;
        const int* indices;
        int indexCount;
    };

    virtual void backendClear(Color4B colour) = 0;
    virtual void backendSubmit(const Batch& batch) = 0;
    virtual void backendPresent() = 0;
    virtual Size backendPixelSize() const = 0;
    // null = no clipping.
    virtual void backendSetClip(const int* xywh) = 0;
    virtual void* backendCreateTexture(const Texture& texture, bool renderTarget) = 0;
    virtual void backendUpdateTexture(void* handle, const Texture& texture) = 0;
    virtual void backendDestroyTexture(void* handle) = 0;
    // null handle = back to the screen.
    virtual bool backendSetTarget(void* handle) = 0;
    virtual bool backendReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // The backend copy of `texture`, made or refreshed as needed (null for a null texture).
    void* handleFor(Texture* texture, bool renderTarget = false);
    // Sends what the screen has waiting to the backend now (for drawing around the batching).
    void submitPending();
    // Backends call this from their destructor while the backend still exists.
    void releaseBackendTextures();
    // Backends call this when what was drawn into render targets is gone (a lost
    // device); any thread.
    void renderTargetsLost() { m_targetsLost = true; }

  private:
    friend class Texture;
    void forgetTexture(Texture* texture);
    void applyClip();
    void startBatch(Texture* texture, BlendMode blend);
    PixelVertex toPixel(const Vertex& v) const;
    // Normal draws of opaque pictures at full opacity become Opaque.
    BlendMode effectiveBlend(Texture* texture, BlendMode blend, const Vertex* v, size_t n) const;
    // True when this quad hides the whole screen (only checked while drawing to it).
    bool coversScreen(Texture* texture, BlendMode blend, const Vertex quad[4]) const;
    bool offCanvas(const Vertex* v, size_t n) const;
    void dropRecorded();
    void submitRecorded();
    void submitBatch(const Batch& batch);
    void countFill(const Batch& batch);
    void evictIdleTextures();
    // Lets backend copies not drawn for more than `minIdle` frames go, the longest idle
    // first, until `incoming` more bytes fit in the budget.
    void makeRoom(size_t incoming, uint64_t minIdle);
    // Gives the pages of big freed buffers back to the system (after frames that had some).
    void trimFreedMemory();
    bool drawingToScreen() const { return m_targets.empty(); }

    // --- the frame cache ---
    // One drawQuad / drawTriangles on the screen: its texture, blend and clip, where its
    // corners and indices sit in the frame's arrays (indices count from batchBase), its
    // pixel footprint (x0, y0, x1, y1; empty when x0 >= x1) and a hash of all of it.
    struct Item {
        Texture* texture;
        uint32_t version;
        uint8_t filter;
        BlendMode blend;
        int clip;  // index into m_frameClips, -1 = none
        size_t vertexStart, vertexCount, indexStart, indexCount, batchBase;
        std::array<int, 4> box;
        uint64_t hash;
    };
    struct ClipState {
        bool clipped;
        std::array<int, 4> rect;
    };
    // An item as the cached picture holds it, with its own copy of the geometry.
    struct CachedItem {
        Texture* texture;
        uint32_t version;
        uint8_t filter;
        BlendMode blend;
        ClipState clip;
        size_t vertexStart, vertexCount, indexStart, indexCount;  // in m_cacheVertices/Indices
        uint64_t hash;
    };
    void recordItem(Texture* texture, BlendMode blend, size_t vertexStart, size_t indexStart);
    void finishItem(Item& item) const;
    bool sameAsCached(const Item& item, const CachedItem& cached) const;
    // Chooses between the cached picture, a new one and none; true when the frame's
    // commands were replaced by the picture and the draws it does not hold.
    bool useFrameCache();
    bool rebuildFrameCache(const std::vector<uint8_t>& cached, bool hasClear, Color4B clear);
    // The items not cached, re-batched in order, after one opaque copy of the picture.
    void replaceCommandsWithCache(const std::vector<uint8_t>& cached);
    void dropFrameCache();
    double itemArea(const Item& item) const;
    // False only when no pixel can be touched by both.
    bool itemsMeet(const Item& a, const Item& b) const;

    struct Handle {
        void* handle = nullptr;
        uint32_t version = 0;
        int width = 0, height = 0, channels = 4;
        bool renderTarget = false;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<Texture*, Handle> m_handles;

    // What the screen is waiting to draw: clears, clip changes and batches, in order.
    struct Command {
        enum Kind { Clear, Clip, Draw } kind;
        Color4B colour;
        bool clipped = false;
        std::array<int, 4> clip{};
        Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        size_t vertexStart = 0, vertexCount = 0, indexStart = 0, indexCount = 0;
    };
    std::vector<Command> m_commands;
    void submitDraw(const Command& c);

    AffineTransform m_view;
    Texture* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::Normal;
    // The frame's geometry; the pending batch starts at m_batchVertex / m_batchIndex
    // and its indices count from m_batchVertex.
    std::vector<PixelVertex> m_vertices;
    std::vector<int> m_indices;
    size_t m_batchVertex = 0, m_batchIndex = 0;

    std::vector<std::array<int, 4>> m_scissors;
    struct TargetState {
        Texture* target;
        AffineTransform view;
        std::vector<std::array<int, 4>> scissors;
    };
    std::vector<TargetState> m_targets;

    int m_drawCalls = 0, m_quads = 0;
    int m_lastDrawCalls = 0, m_lastQuads = 0;
    bool m_countFill = false;
    double m_filled = 0, m_lastFilled = 0;
    // The current backend clip while submitting, and the canvas it applies to.
    bool m_submitClipped = false;
    std::array<int, 4> m_submitClip{};
    Size m_canvas;
    // The screen's size in pixels, taken when the frame begins.
    Size m_screen;

    // The frame cache.
    bool m_cacheOn = true;
    int m_cacheStableFrames = 20, m_cacheIdleFrames = 10;
    double m_cacheMinScreens = 0.5;
    std::atomic<bool> m_targetsLost{false};
    // False when something was sent mid-frame: such a frame is drawn as it comes.
    bool m_frameTracked = true;
    std::vector<Item> m_items;
    std::vector<ClipState> m_frameClips;
    int m_clipNow = -1;
    // How many frames in a row each draw (by hash) had been seen in the last frame,
    // sorted by hash.
    std::vector<std::pair<uint64_t, int>> m_lastAges;
    std::vector<int> m_ages;
    Texture* m_cacheTarget = nullptr;  // held by the renderer
    std::vector<CachedItem> m_cacheItems;
    std::vector<PixelVertex> m_cacheVertices;
    std::vector<int> m_cacheIndices;
    bool m_cacheValid = false, m_cacheHasClear = false;
    Color4B m_cacheClear;
    Size m_cacheSize;
    double m_cacheArea = 0;
    uint64_t m_cacheRebuiltAt = 0;
    // Frames between two pictures at least, and frames the current one has served.
    int m_cacheWait = 20, m_cacheServed = 0;
    int m_cacheIdle = 0;
    bool m_cacheUsedLast = false;
    int m_cachedDrawsLast = 0;

    // Most screens' pictures; a screen that needs more keeps what it draws, and what the
    // last screen drew goes as the new one's pictures arrive.
    size_t m_budget = size_t(24) << 20, m_textureBytes = 0;
    int m_idleFrames = 30;
    uint64_t m_frame = 0;
    bool m_bigFrees = false;
};

// World -> pixel transform that shows the whole design area centred and scaled
// uniformly in a pixel surface (the show-all policy), with y flipped to point down.
AffineTransform showAllViewTransform(Size designSize, Size pixelSize);

}  // namespace engine
