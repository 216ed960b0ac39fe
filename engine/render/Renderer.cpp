#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/Texture.h"

namespace engine {
namespace {
// Enough for thousands of sprites in one call, small enough to keep index values sane.
constexpr size_t kMaxBatchVertices = 65536;

// The area of a triangle's part inside [x0, x1] x [y0, y1] (Sutherland-Hodgman).
double clippedTriangleArea(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c,
                           float x0, float y0, float x1, float y1) {
    struct P {
        float x, y;
    };
    P in[9] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, out[9];
    int n = 3;
    auto clip = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            P p = in[i], q = in[(i + 1) % n];
            bool pin = inside(p), qin = inside(q);
            if (pin) out[m++] = p;
            if (pin != qin) out[m++] = cross(p, q);
        }
        n = m;
        std::copy(out, out + m, in);
    };
    auto atX = [](P p, P q, float x) {
        float t = (x - p.x) / (q.x - p.x);
        return P{x, p.y + (q.y - p.y) * t};
    };
    auto atY = [](P p, P q, float y) {
        float t = (y - p.y) / (q.y - p.y);
        return P{p.x + (q.x - p.x) * t, y};
    };
    clip([&](P p) { return p.x >= x0; }, [&](P p, P q) { return atX(p, q, x0); });
    if (n) clip([&](P p) { return p.x <= x1; }, [&](P p, P q) { return atX(p, q, x1); });
    if (n) clip([&](P p) { return p.y >= y0; }, [&](P p, P q) { return atY(p, q, y0); });
    if (n) clip([&](P p) { return p.y <= y1; }, [&](P p, P q) { return atY(p, q, y1); });
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const P& p = in[i];
        const P& q = in[(i + 1) % n];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::fabs(area) / 2;
}

// Our pixel corners are compared byte for byte.
static_assert(sizeof(PixelVertex) == 20, "PixelVertex has no padding");

uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (; size >= 8; size -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x100000001b3ULL;
        h ^= h >> 29;
    }
    for (; size > 0; --size, ++p) h = (h ^ *p) * 0x100000001b3ULL;
    return h;
}

bool boxEmpty(const std::array<int, 4>& b) {
    return b[0] >= b[2] || b[1] >= b[3];
}

bool boxesMeet(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Whether two triangles may come within a pixel and a half of each other: false only
// when an edge's direction separates them by more (so no pixel can hold both).
bool trianglesMeet(const PixelVertex* const a[3], const PixelVertex* const b[3]) {
    constexpr float kGap = 1.5f;
    auto separated = [](const PixelVertex* const p[3], const PixelVertex* const q[3]) {
        for (int e = 0; e < 3; ++e) {
            const PixelVertex& u = *p[e];
            const PixelVertex& v = *p[(e + 1) % 3];
            float nx = v.y - u.y, ny = u.x - v.x;
            float length = std::sqrt(nx * nx + ny * ny);
            if (!(length > 1e-6f)) continue;
            nx /= length;
            ny /= length;
            float p0 = 0, p1 = 0, q0 = 0, q1 = 0;
            for (int k = 0; k < 3; ++k) {
                float dp = p[k]->x * nx + p[k]->y * ny;
                float dq = q[k]->x * nx + q[k]->y * ny;
                if (k == 0 || dp < p0) p0 = dp;
                if (k == 0 || dp > p1) p1 = dp;
                if (k == 0 || dq < q0) q0 = dq;
                if (k == 0 || dq > q1) q1 = dq;
            }
            if (p1 + kGap < q0 || q1 + kGap < p0) return true;
        }
        return false;
    };
    // Boxes first: most pairs are far apart.
    float ax0 = std::min({a[0]->x, a[1]->x, a[2]->x}), ax1 = std::max({a[0]->x, a[1]->x, a[2]->x});
    float ay0 = std::min({a[0]->y, a[1]->y, a[2]->y}), ay1 = std::max({a[0]->y, a[1]->y, a[2]->y});
    float bx0 = std::min({b[0]->x, b[1]->x, b[2]->x}), bx1 = std::max({b[0]->x, b[1]->x, b[2]->x});
    float by0 = std::min({b[0]->y, b[1]->y, b[2]->y}), by1 = std::max({b[0]->y, b[1]->y, b[2]->y});
    if (ax1 + kGap < bx0 || bx1 + kGap < ax0 || ay1 + kGap < by0 || by1 + kGap < ay0) return false;
    return !separated(a, b) && !separated(b, a);
}

// WOOF_FRAME_CACHE=off draws every frame in full, to compare what the player sees
// without the frame cache.
bool frameCacheAllowed() {
    static const bool allowed = [] {
        const char* wanted = std::getenv("WOOF_FRAME_CACHE");
        return !(wanted && std::strcmp(wanted, "off") == 0);
    }();
    return allowed;
}

// Pictures not drawn for this many frames make room for new ones over the budget.
constexpr uint64_t kMinIdleToMakeRoom = 8;
// Pictures of at least this many bytes give their decoding buffers back at once.
constexpr size_t kBigPicture = size_t(1) << 20;

// More draws than this that change keep the cache from looking further.
constexpr size_t kMaxBlockers = 1024;
}  // namespace

Renderer::~Renderer() {
    // Backends normally did this already; this only unhooks the textures.
    for (auto& [texture, handle] : m_handles) texture->removeUser(this);
    m_handles.clear();
    if (m_cacheTarget) m_cacheTarget->release();
}

void Renderer::dropRecorded() {
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_items.clear();
    m_batchVertex = m_batchIndex = 0;
    m_batchTexture = nullptr;
}

void Renderer::beginFrame(Color4B clear) {
    dropRecorded();
    m_drawCalls = 0;
    m_quads = 0;
    m_filled = 0;
    m_scissors.clear();
    m_frameClips.clear();
    m_clipNow = -1;
    m_frameTracked = true;
    m_screen = backendPixelSize();
    Command c{Command::Clear, clear};
    m_commands.push_back(c);
}

void Renderer::endFrame() {
    flush();
    while (!m_targets.empty()) endRenderTarget();
    m_cacheUsedLast = false;
    m_cachedDrawsLast = 0;
    if (m_cacheOn && m_frameTracked && frameCacheAllowed()) m_cacheUsedLast = useFrameCache();
    submitRecorded();
    m_lastDrawCalls = m_drawCalls;
    m_lastQuads = m_quads;
    m_lastFilled = m_filled;
    backendPresent();
    ++m_frame;
    evictIdleTextures();
    trimFreedMemory();
}

PixelVertex Renderer::toPixel(const Vertex& v) const {
    Vec2 p = m_view.apply(v.position);
    return PixelVertex{p.x, p.y, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y};
}

void Renderer::startBatch(Texture* texture, BlendMode blend) {
    if (m_vertices.size() > m_batchVertex && (texture != m_batchTexture || blend != m_batchBlend))
        flush();
    m_batchTexture = texture;
    m_batchBlend = blend;
}

BlendMode Renderer::effectiveBlend(Texture* texture, BlendMode blend, const Vertex* v,
                                   size_t n) const {
    if (blend != BlendMode::Normal || !texture || !texture->isOpaque()) return blend;
    for (size_t i = 0; i < n; ++i)
        if (v[i].color.a != 255) return blend;
    return BlendMode::Opaque;
}

bool Renderer::coversScreen(Texture* texture, BlendMode blend, const Vertex quad[4]) const {
    if (!drawingToScreen() || !m_scissors.empty()) return false;
    if (blend != BlendMode::Opaque && !(blend == BlendMode::Normal && !texture)) return false;
    for (int i = 0; i < 4; ++i)
        if (quad[i].color.a != 255) return false;
    // An upright rectangle (bl, br, tl, tr) holding the whole surface.
    Vec2 bl = m_view.apply(quad[0].position), br = m_view.apply(quad[1].position);
    Vec2 tl = m_view.apply(quad[2].position), tr = m_view.apply(quad[3].position);
    constexpr float e = 1e-3f;
    if (std::fabs(bl.y - br.y) > e || std::fabs(tl.y - tr.y) > e || std::fabs(bl.x - tl.x) > e ||
        std::fabs(br.x - tr.x) > e)
        return false;
    float x0 = std::min(bl.x, br.x), x1 = std::max(bl.x, br.x);
    float y0 = std::min(bl.y, tl.y), y1 = std::max(bl.y, tl.y);
    return x0 <= 0 && y0 <= 0 && x1 >= m_screen.width && y1 >= m_screen.height;
}

bool Renderer::offCanvas(const Vertex* v, size_t n) const {
    // Only the screen is checked: its size is known without asking a target.
    if (!drawingToScreen()) return false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = m_view.apply(v[i].position);
        if (i == 0 || p.x < x0) x0 = p.x;
        if (i == 0 || p.x > x1) x1 = p.x;
        if (i == 0 || p.y < y0) y0 = p.y;
        if (i == 0 || p.y > y1) y1 = p.y;
    }
    return x1 <= 0 || y1 <= 0 || x0 >= m_screen.width || y0 >= m_screen.height;
}

void Renderer::drawQuad(Texture* texture, BlendMode blend, const Vertex quad[4]) {
    // Wholly off the screen: nothing of it would show (backends may still work at it).
    if (offCanvas(quad, 4)) {
        ++m_quads;
        return;
    }
    blend = effectiveBlend(texture, blend, quad, 4);
    if (coversScreen(texture, blend, quad)) dropRecorded();
    if (m_vertices.size() + 4 > m_batchVertex + kMaxBatchVertices) flush();
    startBatch(texture, blend);
    const size_t firstVertex = m_vertices.size(), firstIndex = m_indices.size();
    int base = int(m_vertices.size() - m_batchVertex);
    for (int i = 0; i < 4; ++i) m_vertices.push_back(toPixel(quad[i]));
    // bl, br, tl / tl, br, tr
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i : order) m_indices.push_back(base + i);
    ++m_quads;
    if (drawingToScreen()) recordItem(texture, blend, firstVertex, firstIndex);
}

void Renderer::drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices,
                             size_t count, const uint16_t* indices, size_t indexCount) {
    if (!vertices || count == 0 || !indices || indexCount < 3) return;
    if (count > kMaxBatchVertices) return;
    blend = effectiveBlend(texture, blend, vertices, count);
    if (m_vertices.size() + count > m_batchVertex + kMaxBatchVertices) flush();
    startBatch(texture, blend);
    int base = int(m_vertices.size() - m_batchVertex);
    size_t first = m_vertices.size();
    m_vertices.resize(first + count);
    PixelVertex* out = m_vertices.data() + first;
    for (size_t i = 0; i < count; ++i) out[i] = toPixel(vertices[i]);
    size_t whole = indexCount - indexCount % 3;
    size_t at = m_indices.size();
    m_indices.resize(at + whole);
    int* dst = m_indices.data() + at;
    // Copied straight while checking that every corner is there (the usual case).
    // A corner past the end makes last - corner negative (both are at most 65535).
    const int last = int(count) - 1;
    int missing = 0;
    for (size_t i = 0; i < whole; ++i) {
        int corner = indices[i];
        dst[i] = base + corner;
        missing |= last - corner;
    }
    if (missing < 0) {
        size_t kept = 0;
        for (size_t i = 0; i < whole; i += 3) {
            // A triangle naming a missing corner is dropped rather than read out of bounds.
            if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
            dst[kept++] = base + indices[i];
            dst[kept++] = base + indices[i + 1];
            dst[kept++] = base + indices[i + 2];
        }
        m_indices.resize(at + kept);
    }
    // Recorded either way: the frame cache must see every draw on the screen.
    if (drawingToScreen()) recordItem(texture, blend, first, at);
}

void Renderer::flush() {
    if (m_vertices.size() == m_batchVertex) return;
    Command c{Command::Draw, Color4B()};
    c.texture = m_batchTexture;
    c.blend = m_batchBlend;
    c.vertexStart = m_batchVertex;
    c.vertexCount = m_vertices.size() - m_batchVertex;
    c.indexStart = m_batchIndex;
    c.indexCount = m_indices.size() - m_batchIndex;
    if (drawingToScreen()) {
        if (c.indexCount > 0) m_commands.push_back(c);
        m_batchVertex = m_vertices.size();
        m_batchIndex = m_indices.size();
        return;
    }
    // A render target draws at once; its geometry is not kept.
    if (c.indexCount > 0) submitDraw(c);
    m_vertices.resize(m_batchVertex);
    m_indices.resize(m_batchIndex);
}

// A recorded draw's geometry handed to the backend (a texture without its backend
// copy is skipped).
void Renderer::submitDraw(const Command& c) {
    Batch batch{c.texture,
                handleFor(c.texture),
                c.blend,
                m_vertices.data() + c.vertexStart,
                int(c.vertexCount),
                m_indices.data() + c.indexStart,
                int(c.indexCount)};
    if (!batch.texture || batch.handle) submitBatch(batch);
}

void Renderer::submitBatch(const Batch& batch) {
    backendSubmit(batch);
    ++m_drawCalls;
    if (m_countFill) countFill(batch);
}

void Renderer::countFill(const Batch& batch) {
    float x0 = 0, y0 = 0, x1 = m_canvas.width, y1 = m_canvas.height;
    if (m_submitClipped) {
        x0 = std::max(x0, float(m_submitClip[0]));
        y0 = std::max(y0, float(m_submitClip[1]));
        x1 = std::min(x1, float(m_submitClip[0] + m_submitClip[2]));
        y1 = std::min(y1, float(m_submitClip[1] + m_submitClip[3]));
    }
    if (x1 <= x0 || y1 <= y0) return;
    for (int i = 0; i + 2 < batch.indexCount; i += 3)
        m_filled += clippedTriangleArea(batch.vertices[batch.indices[i]],
                                        batch.vertices[batch.indices[i + 1]],
                                        batch.vertices[batch.indices[i + 2]], x0, y0, x1, y1);
}

void Renderer::submitRecorded() {
    if (m_commands.empty()) {
        m_vertices.clear();
        m_indices.clear();
        m_batchVertex = m_batchIndex = 0;
        return;
    }
    m_canvas = backendPixelSize();
    m_submitClipped = false;
    backendSetClip(nullptr);
    // Commands may be added while submitting (a texture dying mid-frame): index, not iterate.
    for (size_t i = 0; i < m_commands.size(); ++i) {
        const Command c = m_commands[i];
        switch (c.kind) {
            case Command::Clear:
                backendClear(c.colour);
                if (m_countFill) m_filled += double(m_canvas.width) * m_canvas.height;
                break;
            case Command::Clip:
                m_submitClipped = c.clipped;
                m_submitClip = c.clip;
                backendSetClip(c.clipped ? c.clip.data() : nullptr);
                break;
            case Command::Draw:
                submitDraw(c);
                break;
        }
    }
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_items.clear();
    m_batchVertex = m_batchIndex = 0;
    m_batchTexture = nullptr;
    // Drawing may go on in this frame: it starts from the clip in force.
    if (!m_scissors.empty()) applyClip();
}

void Renderer::submitPending() {
    flush();
    if (!drawingToScreen()) return;
    // What follows in this frame is drawn as it comes, past the frame cache.
    if (!m_commands.empty()) m_frameTracked = false;
    submitRecorded();
}

void* Renderer::handleFor(Texture* texture, bool renderTarget) {
    if (!texture) return nullptr;
    auto it = m_handles.find(texture);
    if (it != m_handles.end()) {
        Handle& h = it->second;
        h.lastUsed = m_frame;
        // A picture that could not be made stays undrawn until it changes.
        if (!h.handle && h.version == texture->version() && !renderTarget) return nullptr;
        bool sizeChanged = h.width != texture->pixelsWide() || h.height != texture->pixelsHigh();
        // New pixels of another kind (a picture redrawn from RGBA) need a new copy.
        bool formatChanged = !h.renderTarget && h.handle && h.version != texture->version() &&
                             h.channels != texture->m_channels;
        if (!h.handle || (renderTarget && !h.renderTarget) || sizeChanged || formatChanged) {
            if (h.handle) backendDestroyTexture(h.handle);
            m_textureBytes -= size_t(h.width) * size_t(h.height) * 4;
            m_handles.erase(it);
        } else {
            // A render target's pixels live in the backend; its CPU copy is refreshed
            // only on read-back, so it is never uploaded over what was drawn.
            if (h.version != texture->version() && !h.renderTarget) {
                backendUpdateTexture(h.handle, *texture);
                texture->uploaded();
            }
            h.version = texture->version();
            return h.handle;
        }
    }
    // A new screen's pictures take the place of the last one's (not drawn for a few
    // frames) at once, not only once those have been idle for long: two screens'
    // pictures are never held together just because one came after the other.
    const size_t bytes = size_t(texture->pixelsWide()) * size_t(texture->pixelsHigh()) * 4;
    makeRoom(bytes, kMinIdleToMakeRoom);
    // A big picture is decoded first and the decoder's buffers given back before the
    // backend's copy is made, so the two never add up.
    const bool big = bytes >= kBigPicture;
    if (big && !renderTarget) {
        int channels = 4;
        texture->backendPixels(channels);
        m_bigFrees = true;
        trimFreedMemory();
    }
    void* handle = backendCreateTexture(*texture, renderTarget);
    // Decoding and copying a picture leaves megabytes of buffers behind.
    m_bigFrees = true;
    Handle made{handle,
                texture->version(),
                texture->pixelsWide(),
                texture->pixelsHigh(),
                texture->m_channels,
                renderTarget,
                m_frame};
    m_handles[texture] = made;
    texture->addUser(this);
    if (!handle) return nullptr;
    m_textureBytes += size_t(made.width) * size_t(made.height) * 4;
    if (!renderTarget) texture->uploaded();
    // Its decoded pixels went with the upload: their pages go back now, before the
    // next picture of the frame is decoded.
    if (big) trimFreedMemory();
    return handle;
}

void Renderer::evictIdleTextures() {
    makeRoom(0, uint64_t(m_idleFrames));
}

void Renderer::makeRoom(size_t incoming, uint64_t minIdle) {
    if (m_budget == 0 || m_textureBytes + incoming <= m_budget) return;
    // The longest idle go first, until the copies fit again.
    std::vector<std::pair<uint64_t, Texture*>> idle;
    for (auto& [texture, h] : m_handles)
        if (h.handle && !h.renderTarget && m_frame - h.lastUsed > minIdle &&
            (!texture->m_encoded.empty() || texture->m_pixels))
            idle.emplace_back(h.lastUsed, texture);
    std::sort(idle.begin(), idle.end());
    for (auto& [used, texture] : idle) {
        if (m_textureBytes + incoming <= m_budget) break;
        auto it = m_handles.find(texture);
        backendDestroyTexture(it->second.handle);
        m_textureBytes -= size_t(it->second.width) * size_t(it->second.height) * 4;
        m_handles.erase(it);
        texture->removeUser(this);
        m_bigFrees = true;
    }
}

void Renderer::trimFreedMemory() {
    if (!m_bigFrees) return;
    m_bigFrees = false;
#ifdef __GLIBC__
    // The allocator keeps freed blocks for later; pictures and the buffers that decode
    // and copy them are megabytes, so the pages they held go back to the system now.
    malloc_trim(0);
#endif
}

void Renderer::forgetTexture(Texture* texture) {
    // A dying texture may still sit in the pending batch or in the screen's frame.
    if (m_batchTexture == texture) flush();
    bool recorded = false;
    for (const Command& c : m_commands)
        if (c.kind == Command::Draw && c.texture == texture) recorded = true;
    if (recorded) {
        if (drawingToScreen()) {
            m_frameTracked = false;
            submitRecorded();
        } else {
            for (Command& c : m_commands)
                if (c.kind == Command::Draw && c.texture == texture) c.indexCount = 0;
        }
    }
    if (m_batchTexture == texture) m_batchTexture = nullptr;
    for (const CachedItem& c : m_cacheItems)
        if (c.texture == texture) m_cacheValid = false;
    auto it = m_handles.find(texture);
    if (it == m_handles.end()) return;
    if (it->second.handle) {
        backendDestroyTexture(it->second.handle);
        m_textureBytes -= size_t(it->second.width) * size_t(it->second.height) * 4;
    }
    m_handles.erase(it);
}

void Renderer::releaseBackendTextures() {
    dropRecorded();
    for (auto& [texture, handle] : m_handles) {
        if (handle.handle) backendDestroyTexture(handle.handle);
        texture->removeUser(this);
    }
    m_handles.clear();
    m_textureBytes = 0;
}

void Renderer::pushScissor(const Rect& worldRect) {
    flush();
    Rect r = m_view.applyRect(worldRect);
    int x0 = int(std::lround(r.minX())), y0 = int(std::lround(r.minY()));
    int x1 = int(std::lround(r.maxX())), y1 = int(std::lround(r.maxY()));
    if (!m_scissors.empty()) {
        const auto& top = m_scissors.back();
        x0 = std::max(x0, top[0]);
        y0 = std::max(y0, top[1]);
        x1 = std::min(x1, top[0] + top[2]);
        y1 = std::min(y1, top[1] + top[3]);
    }
    m_scissors.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void Renderer::popScissor() {
    if (m_scissors.empty()) return;
    flush();
    m_scissors.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (drawingToScreen()) {
        Command c{Command::Clip, Color4B()};
        c.clipped = !m_scissors.empty();
        if (c.clipped) c.clip = m_scissors.back();
        m_commands.push_back(c);
        m_frameClips.push_back(ClipState{c.clipped, c.clip});
        m_clipNow = c.clipped ? int(m_frameClips.size() - 1) : -1;
        return;
    }
    m_submitClipped = !m_scissors.empty();
    if (m_submitClipped) m_submitClip = m_scissors.back();
    backendSetClip(m_submitClipped ? m_scissors.back().data() : nullptr);
}

bool Renderer::beginRenderTarget(Texture* target, const AffineTransform& worldToTargetPixels,
                                 Color4B clear) {
    if (!target) return false;
    flush();
    void* handle = handleFor(target, true);
    if (!handle || !backendSetTarget(handle)) return false;
    m_targets.push_back(TargetState{target, m_view, m_scissors});
    m_view = worldToTargetPixels;
    m_scissors.clear();
    m_canvas = target->contentSize();
    m_submitClipped = false;
    backendSetClip(nullptr);
    backendClear(clear);
    if (m_countFill) m_filled += double(m_canvas.width) * m_canvas.height;
    return true;
}

void Renderer::endRenderTarget(bool readBack) {
    if (m_targets.empty()) return;
    flush();
    TargetState state = std::move(m_targets.back());
    m_targets.pop_back();
    if (readBack) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (backendReadPixels(rgba, w, h) && w == state.target->pixelsWide() &&
            h == state.target->pixelsHigh()) {
            state.target->updatePixels(w, h, rgba.data());
            m_handles[state.target].version = state.target->version();
        }
    }
    void* outer = m_targets.empty() ? nullptr : handleFor(m_targets.back().target, true);
    backendSetTarget(outer);
    m_canvas = m_targets.empty() ? backendPixelSize() : m_targets.back().target->contentSize();
    m_view = state.view;
    m_scissors = std::move(state.scissors);
    applyClip();
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    submitPending();
    return backendReadPixels(rgba, width, height);
}

// --- the frame cache ---

void Renderer::setFrameCache(bool on, int stableFrames, double minScreens, int idleFrames) {
    m_cacheOn = on;
    m_cacheStableFrames = std::max(1, stableFrames);
    m_cacheWait = m_cacheStableFrames;
    m_cacheMinScreens = minScreens;
    m_cacheIdleFrames = std::max(0, idleFrames);
    if (!on) {
        dropFrameCache();
        m_lastAges.clear();
    }
}

void Renderer::recordItem(Texture* texture, BlendMode blend, size_t vertexStart,
                          size_t indexStart) {
    Item item{};
    item.texture = texture;
    item.version = texture ? texture->version() : 0;
    item.filter = texture ? uint8_t(texture->filter()) : 0;
    item.blend = blend;
    item.clip = m_clipNow;
    item.vertexStart = vertexStart;
    item.vertexCount = m_vertices.size() - vertexStart;
    item.indexStart = indexStart;
    item.indexCount = m_indices.size() - indexStart;
    item.batchBase = m_batchVertex;
    finishItem(item);
    m_items.push_back(item);
}

void Renderer::finishItem(Item& item) const {
    const ClipState none{false, {}};
    const ClipState& clip = item.clip >= 0 ? m_frameClips[size_t(item.clip)] : none;
    // The pixels it may touch: its corners' box, a pixel wider, inside the screen and clip.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    bool finite = true;
    for (size_t i = 0; i < item.vertexCount; ++i) {
        const PixelVertex& v = m_vertices[item.vertexStart + i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) finite = false;
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    const int w = int(m_screen.width), h = int(m_screen.height);
    std::array<int, 4> box{0, 0, w, h};
    if (finite) {
        auto at = [](float f, int lo, int hi) { return int(std::clamp(f, float(lo), float(hi))); };
        box = {at(std::floor(x0) - 1, 0, w), at(std::floor(y0) - 1, 0, h),
               at(std::ceil(x1) + 1, 0, w), at(std::ceil(y1) + 1, 0, h)};
    }
    if (clip.clipped) {
        box[0] = std::max(box[0], clip.rect[0]);
        box[1] = std::max(box[1], clip.rect[1]);
        box[2] = std::min(box[2], clip.rect[0] + clip.rect[2]);
        box[3] = std::min(box[3], clip.rect[1] + clip.rect[3]);
    }
    if (item.indexCount == 0) box = {0, 0, 0, 0};
    item.box = box;

    uint64_t hash = 0xcbf29ce484222325ULL;
    hash = hashBytes(hash, &item.texture, sizeof item.texture);
    hash = hashBytes(hash, &item.version, sizeof item.version);
    hash = hashBytes(hash, &item.filter, sizeof item.filter);
    hash = hashBytes(hash, &item.blend, sizeof item.blend);
    hash = hashBytes(hash, &clip.clipped, sizeof clip.clipped);
    if (clip.clipped) hash = hashBytes(hash, clip.rect.data(), sizeof clip.rect);
    hash = hashBytes(hash, m_vertices.data() + item.vertexStart,
                     item.vertexCount * sizeof(PixelVertex));
    // Indices as counted from the item's own first corner.
    const int shift = int(item.batchBase) - int(item.vertexStart);
    for (size_t i = 0; i < item.indexCount; ++i) {
        int local = m_indices[item.indexStart + i] + shift;
        hash = hashBytes(hash, &local, sizeof local);
    }
    // 0 marks a draw that is never cached (corners that are not numbers).
    item.hash = finite ? (hash | 1) : 0;
}

bool Renderer::sameAsCached(const Item& item, const CachedItem& c) const {
    if (item.hash != c.hash || item.texture != c.texture || item.version != c.version ||
        item.filter != c.filter || item.blend != c.blend || item.vertexCount != c.vertexCount ||
        item.indexCount != c.indexCount)
        return false;
    const ClipState none{false, {}};
    const ClipState& clip = item.clip >= 0 ? m_frameClips[size_t(item.clip)] : none;
    if (clip.clipped != c.clip.clipped || (clip.clipped && clip.rect != c.clip.rect)) return false;
    if (std::memcmp(m_vertices.data() + item.vertexStart, m_cacheVertices.data() + c.vertexStart,
                    item.vertexCount * sizeof(PixelVertex)) != 0)
        return false;
    const int shift = int(item.batchBase) - int(item.vertexStart);
    for (size_t i = 0; i < item.indexCount; ++i)
        if (m_indices[item.indexStart + i] + shift != m_cacheIndices[c.indexStart + i])
            return false;
    return true;
}

double Renderer::itemArea(const Item& item) const {
    float x0 = 0, y0 = 0, x1 = m_screen.width, y1 = m_screen.height;
    if (item.clip >= 0) {
        const ClipState& c = m_frameClips[size_t(item.clip)];
        x0 = std::max(x0, float(c.rect[0]));
        y0 = std::max(y0, float(c.rect[1]));
        x1 = std::min(x1, float(c.rect[0] + c.rect[2]));
        y1 = std::min(y1, float(c.rect[1] + c.rect[3]));
    }
    if (x1 <= x0 || y1 <= y0) return 0;
    const PixelVertex* v = m_vertices.data() + item.batchBase;
    const int* ix = m_indices.data() + item.indexStart;
    double area = 0;
    for (size_t i = 0; i + 2 < item.indexCount; i += 3)
        area += clippedTriangleArea(v[ix[i]], v[ix[i + 1]], v[ix[i + 2]], x0, y0, x1, y1);
    return area;
}

bool Renderer::itemsMeet(const Item& a, const Item& b) const {
    if (!boxesMeet(a.box, b.box)) return false;
    // Boxes meet: look at the triangles, a pixel apart at least to be kept apart.
    const size_t pairs = (a.indexCount / 3) * (b.indexCount / 3);
    if (pairs > 4096) return true;
    const PixelVertex* va = m_vertices.data() + a.batchBase;
    const PixelVertex* vb = m_vertices.data() + b.batchBase;
    const int* ia = m_indices.data() + a.indexStart;
    const int* ib = m_indices.data() + b.indexStart;
    for (size_t i = 0; i + 2 < a.indexCount; i += 3) {
        const PixelVertex* ta[3] = {&va[ia[i]], &va[ia[i + 1]], &va[ia[i + 2]]};
        for (size_t k = 0; k + 2 < b.indexCount; k += 3) {
            const PixelVertex* tb[3] = {&vb[ib[k]], &vb[ib[k + 1]], &vb[ib[k + 2]]};
            if (trianglesMeet(ta, tb)) return true;
        }
    }
    return false;
}

bool Renderer::useFrameCache() {
    if (m_targetsLost.exchange(false)) m_cacheValid = false;
    const size_t n = m_items.size();
    // The cached frame is put together from the recorded draws alone: a draw on the
    // screen that was not recorded would vanish from it, so such a frame is drawn as
    // it comes.
    size_t recorded = 0;
    for (const Item& item : m_items) recorded += item.indexCount;
    if (recorded != m_indices.size()) return false;
    const bool hasClear = !m_commands.empty() && m_commands.front().kind == Command::Clear;
    const Color4B clear = hasClear ? m_commands.front().colour : Color4B(0, 0, 0, 0);
    // A picture changed after it was drawn in this frame shows its new pixels: such a
    // draw is not the one recorded, so it is never cached.
    for (Item& item : m_items)
        if (item.texture && (item.texture->version() != item.version ||
                             uint8_t(item.texture->filter()) != item.filter))
            item.hash = 0;

    // How long each draw has been there unchanged (draws are told apart by their hash,
    // equal ones in order).
    m_ages.assign(n, 0);
    std::vector<uint8_t> taken(m_lastAges.size(), 0);
    std::vector<std::pair<uint64_t, int>> ages;
    ages.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const uint64_t h = m_items[i].hash;
        if (h == 0) continue;
        auto at = std::lower_bound(m_lastAges.begin(), m_lastAges.end(), std::make_pair(h, -1));
        for (; at != m_lastAges.end() && at->first == h; ++at) {
            size_t k = size_t(at - m_lastAges.begin());
            if (taken[k]) continue;
            taken[k] = 1;
            m_ages[i] = at->second + 1;
            break;
        }
        ages.emplace_back(h, m_ages[i]);
    }
    std::sort(ages.begin(), ages.end());
    m_lastAges.swap(ages);

    auto isTarget = [this](Texture* t) {
        if (!t) return false;
        auto it = m_handles.find(t);
        return it != m_handles.end() && it->second.renderTarget;
    };
    // Draws that are not cached, by index: what a cached draw must not touch.
    std::vector<size_t> blockers;
    auto blocked = [this, &blockers](size_t i) {
        if (blockers.size() >= kMaxBlockers) return true;
        for (size_t b : blockers)
            if (itemsMeet(m_items[b], m_items[i])) return true;
        return false;
    };

    // The picture made earlier serves when its draws all come again, each untouched by
    // the changing draws before it.
    std::vector<uint8_t> cached(n, 0);
    bool valid = false;
    if (m_cacheValid && m_cacheTarget && !m_cacheItems.empty() && m_cacheSize == m_screen &&
        m_cacheHasClear == hasClear && (!hasClear || m_cacheClear == clear)) {
        size_t j = 0;
        for (size_t i = 0; i < n; ++i) {
            const Item& item = m_items[i];
            if (j < m_cacheItems.size() && !boxEmpty(item.box) &&
                sameAsCached(item, m_cacheItems[j]) && !blocked(i)) {
                cached[i] = 1;
                ++j;
            } else if (!boxEmpty(item.box)) {
                blockers.push_back(i);
            }
        }
        valid = j == m_cacheItems.size();
    }

    // The draws that could make a picture now: steady ones no changing draw before touches.
    std::vector<uint8_t> steady(n, 0);
    double area = 0;
    blockers.clear();
    for (size_t i = 0; i < n; ++i) {
        const Item& item = m_items[i];
        if (boxEmpty(item.box)) continue;
        if (item.hash != 0 && m_ages[i] >= m_cacheStableFrames && !isTarget(item.texture) &&
            !blocked(i)) {
            steady[i] = 1;
            area += itemArea(item);
        } else {
            blockers.push_back(i);
        }
    }

    const double screen = double(m_screen.width) * double(m_screen.height);
    const std::vector<uint8_t>* use = nullptr;
    // A picture that still serves is only made again when much more has come to rest.
    // Pictures are made no sooner than m_cacheWait frames apart: a draw that comes and
    // goes at the edge of a moving one would otherwise have one made every frame. A
    // picture that served fewer frames than it took to come to rest doubles the wait
    // (a screen whose still parts keep being disturbed stops paying for pictures it
    // cannot use); one that served longer brings it back.
    const bool mayBuild = m_frame >= m_cacheRebuiltAt + uint64_t(m_cacheWait);
    if (valid && (area <= m_cacheArea + 0.25 * screen || !mayBuild)) {
        use = &cached;
        ++m_cacheServed;
    } else if (mayBuild && screen > 0 && area >= m_cacheMinScreens * screen &&
               rebuildFrameCache(steady, hasClear, clear)) {
        const bool served = m_cacheRebuiltAt == 0 || m_cacheServed >= m_cacheStableFrames;
        m_cacheWait =
            served ? m_cacheStableFrames : std::min(m_cacheWait * 2, 16 * m_cacheStableFrames);
        m_cacheArea = area;
        m_cacheRebuiltAt = m_frame;
        m_cacheServed = 0;
        use = &steady;
    }
    if (!use) {
        if (m_cacheTarget && ++m_cacheIdle > m_cacheIdleFrames) dropFrameCache();
        return false;
    }
    m_cacheIdle = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!(*use)[i]) continue;
        ++m_cachedDrawsLast;
        // Pictures the cache stands in for are still in use.
        if (Texture* t = m_items[i].texture) {
            auto it = m_handles.find(t);
            if (it != m_handles.end()) it->second.lastUsed = m_frame;
        }
    }
    replaceCommandsWithCache(*use);
    return true;
}

namespace {
// Appends the chosen items to a command list, joining neighbours that share texture,
// blend and clip into one batch as drawing them would have.
template <class Item, class ClipState, class Command>
void batchItems(const std::vector<Item>& items, const std::vector<uint8_t>& chosen, bool want,
                const std::vector<ClipState>& clips, const std::vector<PixelVertex>& vertices,
                const std::vector<int>& indices, std::vector<Command>& commands,
                std::vector<PixelVertex>& outVertices, std::vector<int>& outIndices,
                size_t maxVertices) {
    ClipState current{false, {}};
    long open = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (bool(chosen[i]) != want) continue;
        const Item& item = items[i];
        if (item.indexCount == 0) continue;
        const ClipState clip = item.clip >= 0 ? clips[size_t(item.clip)] : ClipState{false, {}};
        if (clip.clipped != current.clipped || (clip.clipped && clip.rect != current.rect)) {
            Command c{Command::Clip, Color4B()};
            c.clipped = clip.clipped;
            c.clip = clip.rect;
            commands.push_back(c);
            current = clip;
            open = -1;
        }
        if (open < 0 || commands[size_t(open)].texture != item.texture ||
            commands[size_t(open)].blend != item.blend ||
            commands[size_t(open)].vertexCount + item.vertexCount > maxVertices) {
            Command c{Command::Draw, Color4B()};
            c.texture = item.texture;
            c.blend = item.blend;
            c.vertexStart = outVertices.size();
            c.indexStart = outIndices.size();
            commands.push_back(c);
            open = long(commands.size() - 1);
        }
        Command& c = commands[size_t(open)];
        const int shift = int(c.vertexCount) + int(item.batchBase) - int(item.vertexStart);
        outVertices.insert(outVertices.end(), vertices.begin() + long(item.vertexStart),
                           vertices.begin() + long(item.vertexStart + item.vertexCount));
        for (size_t k = 0; k < item.indexCount; ++k)
            outIndices.push_back(indices[item.indexStart + k] + shift);
        c.vertexCount += item.vertexCount;
        c.indexCount += item.indexCount;
    }
}
}  // namespace

bool Renderer::rebuildFrameCache(const std::vector<uint8_t>& chosen, bool hasClear, Color4B clear) {
    const int w = int(m_screen.width), h = int(m_screen.height);
    if (w <= 0 || h <= 0) return false;
    if (m_cacheTarget && (m_cacheTarget->pixelsWide() != w || m_cacheTarget->pixelsHigh() != h))
        dropFrameCache();
    if (!m_cacheTarget) {
        // A picture that lives in the backend only: no pixels of its own in this process.
        Texture* target = new (std::nothrow) Texture();
        if (!target) return false;
        target->m_width = w;
        target->m_height = h;
        target->setFilter(TextureFilter::Nearest);
        m_cacheTarget = target;
    }
    m_cacheValid = false;
    void* handle = handleFor(m_cacheTarget, true);
    if (!handle || !backendSetTarget(handle)) {
        dropFrameCache();
        return false;
    }

    std::vector<Command> commands;
    std::vector<PixelVertex> vertices;
    std::vector<int> indices;
    batchItems(m_items, chosen, true, m_frameClips, m_vertices, m_indices, commands, vertices,
               indices, kMaxBatchVertices);
    m_canvas = m_screen;
    m_submitClipped = false;
    backendSetClip(nullptr);
    backendClear(clear);
    if (m_countFill) m_filled += double(w) * h;
    for (const Command& c : commands) {
        if (c.kind == Command::Clip) {
            m_submitClipped = c.clipped;
            m_submitClip = c.clip;
            backendSetClip(c.clipped ? c.clip.data() : nullptr);
            continue;
        }
        Batch batch{c.texture,
                    handleFor(c.texture),
                    c.blend,
                    vertices.data() + c.vertexStart,
                    int(c.vertexCount),
                    indices.data() + c.indexStart,
                    int(c.indexCount)};
        if (!batch.texture || batch.handle) submitBatch(batch);
    }
    backendSetTarget(nullptr);
    m_submitClipped = false;
    backendSetClip(nullptr);
    // Stretching pictures past the edges takes big buffers of the backend's.
    m_bigFrees = true;

    // What the picture holds, to know it again.
    m_cacheItems.clear();
    m_cacheVertices.clear();
    m_cacheIndices.clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!chosen[i]) continue;
        const Item& item = m_items[i];
        CachedItem c{};
        c.texture = item.texture;
        c.version = item.version;
        c.filter = item.filter;
        c.blend = item.blend;
        c.clip = item.clip >= 0 ? m_frameClips[size_t(item.clip)] : ClipState{false, {}};
        c.vertexStart = m_cacheVertices.size();
        c.vertexCount = item.vertexCount;
        c.indexStart = m_cacheIndices.size();
        c.indexCount = item.indexCount;
        c.hash = item.hash;
        m_cacheVertices.insert(m_cacheVertices.end(), m_vertices.begin() + long(item.vertexStart),
                               m_vertices.begin() + long(item.vertexStart + item.vertexCount));
        const int shift = int(item.batchBase) - int(item.vertexStart);
        for (size_t k = 0; k < item.indexCount; ++k)
            m_cacheIndices.push_back(m_indices[item.indexStart + k] + shift);
        m_cacheItems.push_back(c);
    }
    m_cacheValid = true;
    m_cacheHasClear = hasClear;
    m_cacheClear = clear;
    m_cacheSize = m_screen;
    return true;
}

void Renderer::replaceCommandsWithCache(const std::vector<uint8_t>& cached) {
    std::vector<Command> commands;
    std::vector<PixelVertex> vertices;
    std::vector<int> indices;
    // One opaque copy of the picture, pixel for pixel.
    const float w = m_screen.width, h = m_screen.height;
    vertices = {{0, h, 255, 255, 255, 255, 0, 1},
                {w, h, 255, 255, 255, 255, 1, 1},
                {0, 0, 255, 255, 255, 255, 0, 0},
                {w, 0, 255, 255, 255, 255, 1, 0}};
    indices = {0, 1, 2, 2, 1, 3};
    Command blit{Command::Draw, Color4B()};
    blit.texture = m_cacheTarget;
    blit.blend = BlendMode::Opaque;
    blit.vertexCount = 4;
    blit.indexCount = 6;
    commands.push_back(blit);
    batchItems(m_items, cached, false, m_frameClips, m_vertices, m_indices, commands, vertices,
               indices, kMaxBatchVertices);
    m_commands.swap(commands);
    m_vertices.swap(vertices);
    m_indices.swap(indices);
    m_items.clear();
    m_batchVertex = m_batchIndex = 0;
    m_batchTexture = nullptr;
}

void Renderer::dropFrameCache() {
    m_cacheValid = false;
    m_cacheItems.clear();
    m_cacheVertices.clear();
    m_cacheIndices.clear();
    m_cacheIdle = 0;
    m_cacheArea = 0;
    if (Texture* target = std::exchange(m_cacheTarget, nullptr)) {
        target->release();
        m_bigFrees = true;
    }
}

AffineTransform showAllViewTransform(Size designSize, Size pixelSize) {
    if (designSize.width <= 0 || designSize.height <= 0) return AffineTransform::identity();
    float scale =
        std::min(pixelSize.width / designSize.width, pixelSize.height / designSize.height);
    float offsetX = (pixelSize.width - designSize.width * scale) / 2;
    float offsetY = (pixelSize.height - designSize.height * scale) / 2;
    // x_px = offsetX + x * scale; y_px = pixelHeight - offsetY - y * scale
    return AffineTransform{scale, 0, 0, -scale, offsetX, pixelSize.height - offsetY};
}

}  // namespace engine
