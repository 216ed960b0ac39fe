#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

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
}  // namespace

Renderer::~Renderer() {
    // Backends normally did this already; this only unhooks the textures.
    for (auto& [texture, handle] : m_handles) texture->removeUser(this);
    m_handles.clear();
}

void Renderer::dropRecorded() {
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_batchVertex = m_batchIndex = 0;
    m_batchTexture = nullptr;
}

void Renderer::beginFrame(Color4B clear) {
    dropRecorded();
    m_drawCalls = 0;
    m_quads = 0;
    m_filled = 0;
    m_scissors.clear();
    m_screen = backendPixelSize();
    Command c{Command::Clear, clear};
    m_commands.push_back(c);
}

void Renderer::endFrame() {
    flush();
    while (!m_targets.empty()) endRenderTarget();
    submitRecorded();
    m_lastDrawCalls = m_drawCalls;
    m_lastQuads = m_quads;
    m_lastFilled = m_filled;
    backendPresent();
    ++m_frame;
    evictIdleTextures();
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
    int base = int(m_vertices.size() - m_batchVertex);
    for (int i = 0; i < 4; ++i) m_vertices.push_back(toPixel(quad[i]));
    // bl, br, tl / tl, br, tr
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i : order) m_indices.push_back(base + i);
    ++m_quads;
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
    if (c.indexCount > 0) {
        Batch batch{c.texture,
                    handleFor(c.texture),
                    c.blend,
                    m_vertices.data() + c.vertexStart,
                    int(c.vertexCount),
                    m_indices.data() + c.indexStart,
                    int(c.indexCount)};
        if (!batch.texture || batch.handle) submitBatch(batch);
    }
    m_vertices.resize(m_batchVertex);
    m_indices.resize(m_batchIndex);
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
            case Command::Draw: {
                Batch batch{c.texture,
                            handleFor(c.texture),
                            c.blend,
                            m_vertices.data() + c.vertexStart,
                            int(c.vertexCount),
                            m_indices.data() + c.indexStart,
                            int(c.indexCount)};
                if (!batch.texture || batch.handle) submitBatch(batch);
                break;
            }
        }
    }
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_batchVertex = m_batchIndex = 0;
    m_batchTexture = nullptr;
    // Drawing may go on in this frame: it starts from the clip in force.
    if (!m_scissors.empty()) applyClip();
}

void Renderer::submitPending() {
    flush();
    if (drawingToScreen()) submitRecorded();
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
    void* handle = backendCreateTexture(*texture, renderTarget);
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
    return handle;
}

void Renderer::evictIdleTextures() {
    if (m_budget == 0 || m_textureBytes <= m_budget) return;
    // The longest idle go first, until the copies fit again.
    std::vector<std::pair<uint64_t, Texture*>> idle;
    for (auto& [texture, h] : m_handles)
        if (h.handle && !h.renderTarget && m_frame - h.lastUsed > uint64_t(m_idleFrames) &&
            (!texture->m_encoded.empty() || texture->m_pixels))
            idle.emplace_back(h.lastUsed, texture);
    std::sort(idle.begin(), idle.end());
    bool freed = false;
    for (auto& [used, texture] : idle) {
        if (m_textureBytes <= m_budget) break;
        auto it = m_handles.find(texture);
        backendDestroyTexture(it->second.handle);
        m_textureBytes -= size_t(it->second.width) * size_t(it->second.height) * 4;
        m_handles.erase(it);
        texture->removeUser(this);
        freed = true;
    }
#ifdef __GLIBC__
    // The allocator keeps freed blocks for later; pictures are megabytes, so the
    // pages they held go back to the system now.
    if (freed) malloc_trim(0);
#else
    (void)freed;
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
            submitRecorded();
        } else {
            for (Command& c : m_commands)
                if (c.kind == Command::Draw && c.texture == texture) c.indexCount = 0;
        }
    }
    if (m_batchTexture == texture) m_batchTexture = nullptr;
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
