#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {
// Enough for thousands of sprites in one call, small enough to keep index values sane.
constexpr size_t kMaxBatchVertices = 65536;
}  // namespace

Renderer::~Renderer() {
    // Backends normally did this already; this only unhooks the textures.
    for (auto& [texture, handle] : m_handles) texture->removeUser(this);
    m_handles.clear();
}

void Renderer::beginFrame(Color4B clear) {
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = nullptr;
    m_drawCalls = 0;
    m_quads = 0;
    m_scissors.clear();
    backendSetClip(nullptr);
    backendClear(clear);
}

void Renderer::endFrame() {
    flush();
    while (!m_targets.empty()) endRenderTarget();
    m_lastDrawCalls = m_drawCalls;
    m_lastQuads = m_quads;
    backendPresent();
}

PixelVertex Renderer::toPixel(const Vertex& v) const {
    Vec2 p = m_view.apply(v.position);
    return PixelVertex{p.x, p.y, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y};
}

void Renderer::startBatch(Texture* texture, BlendMode blend) {
    if (!m_vertices.empty() && (texture != m_batchTexture || blend != m_batchBlend)) flush();
    m_batchTexture = texture;
    m_batchBlend = blend;
}

void Renderer::drawQuad(Texture* texture, BlendMode blend, const Vertex quad[4]) {
    if (m_vertices.size() + 4 > kMaxBatchVertices) flush();
    startBatch(texture, blend);
    int base = int(m_vertices.size());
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
    if (m_vertices.size() + count > kMaxBatchVertices) flush();
    startBatch(texture, blend);
    int base = int(m_vertices.size());
    for (size_t i = 0; i < count; ++i) m_vertices.push_back(toPixel(vertices[i]));
    size_t whole = indexCount - indexCount % 3;
    for (size_t i = 0; i < whole; i += 3) {
        // A triangle naming a missing corner is dropped rather than read out of bounds.
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
        for (size_t k = 0; k < 3; ++k) m_indices.push_back(base + indices[i + k]);
    }
}

void Renderer::flush() {
    if (m_vertices.empty()) return;
    if (!m_indices.empty()) {
        Batch batch{m_batchTexture,       handleFor(m_batchTexture), m_batchBlend,
                    m_vertices.data(),    int(m_vertices.size()),    m_indices.data(),
                    int(m_indices.size())};
        if (!m_batchTexture || batch.handle) {
            backendSubmit(batch);
            ++m_drawCalls;
        }
    }
    m_vertices.clear();
    m_indices.clear();
}

void* Renderer::handleFor(Texture* texture, bool renderTarget) {
    if (!texture) return nullptr;
    auto it = m_handles.find(texture);
    if (it != m_handles.end()) {
        Handle& h = it->second;
        bool sizeChanged = h.width != texture->pixelsWide() || h.height != texture->pixelsHigh();
        if ((renderTarget && !h.renderTarget) || sizeChanged) {
            backendDestroyTexture(h.handle);
            m_handles.erase(it);
        } else {
            // A render target's pixels live in the backend; its CPU copy is refreshed
            // only on read-back, so it is never uploaded over what was drawn.
            if (h.version != texture->version() && !h.renderTarget)
                backendUpdateTexture(h.handle, *texture);
            h.version = texture->version();
            return h.handle;
        }
    }
    void* handle = backendCreateTexture(*texture, renderTarget);
    if (!handle) return nullptr;
    m_handles[texture] = Handle{handle, texture->version(), texture->pixelsWide(),
                                texture->pixelsHigh(), renderTarget};
    texture->addUser(this);
    return handle;
}

void Renderer::forgetTexture(Texture* texture) {
    // A dying texture may still sit in the pending batch.
    if (m_batchTexture == texture) {
        flush();
        m_batchTexture = nullptr;
    }
    auto it = m_handles.find(texture);
    if (it == m_handles.end()) return;
    backendDestroyTexture(it->second.handle);
    m_handles.erase(it);
}

void Renderer::releaseBackendTextures() {
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = nullptr;
    for (auto& [texture, handle] : m_handles) {
        backendDestroyTexture(handle.handle);
        texture->removeUser(this);
    }
    m_handles.clear();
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
    if (m_scissors.empty())
        backendSetClip(nullptr);
    else
        backendSetClip(m_scissors.back().data());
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
    backendSetClip(nullptr);
    backendClear(clear);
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
    m_view = state.view;
    m_scissors = std::move(state.scissors);
    applyClip();
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    flush();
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
