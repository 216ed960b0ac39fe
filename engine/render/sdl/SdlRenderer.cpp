#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// Batches are handed to SDL without copying, so our pixel vertex must be SDL's vertex.
static_assert(sizeof(PixelVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(PixelVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(PixelVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(PixelVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
SDL_BlendMode toSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL's software renderer draws a quad that lines up with the pixel grid as a
// blit, and gets the picture's orientation wrong when the texture coordinates are
// turned a quarter (sheet frames stored rotated). Such quads are nudged by a
// thousandth of a pixel so they take the triangle path, which maps them correctly.
const PixelVertex* nudgeTurnedQuads(const PixelVertex* v, int count, const int* indices,
                                    int indexCount, std::vector<PixelVertex>& scratch) {
    bool copied = false;
    for (int i = 0; i + 5 < indexCount; i += 6) {
        int a = indices[i];
        // Quads arrive as a, a+1, a+2 / a+2, a+1, a+3 (bl, br, tl, tr).
        if (a < 0 || a + 3 >= count || indices[i + 1] != a + 1 || indices[i + 2] != a + 2 ||
            indices[i + 3] != a + 2 || indices[i + 4] != a + 1 || indices[i + 5] != a + 3)
            continue;
        // Upright or mirrored pictures change u along the bottom edge; turned ones change v.
        if (std::fabs(v[a + 1].u - v[a].u) > 1e-7f || std::fabs(v[a + 1].v - v[a].v) <= 1e-7f)
            continue;
        if (!copied) {
            scratch.assign(v, v + count);
            copied = true;
        }
        scratch[size_t(a) + 3].x += 1.0f / 1024.0f;
    }
    return copied ? scratch.data() : v;
}

// A vertex while a triangle is cut: doubles, so far-away corners keep their precision.
struct CutVertex {
    double x, y, u, v, r, g, b, a;
};

CutVertex toCut(const PixelVertex& p) {
    return {p.x, p.y, p.u, p.v, double(p.r), double(p.g), double(p.b), double(p.a)};
}

PixelVertex fromCut(const CutVertex& c) {
    auto channel = [](double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); };
    return {float(c.x),   float(c.y),   channel(c.r), channel(c.g),
            channel(c.b), channel(c.a), float(c.u),   float(c.v)};
}

// Keeps the part of a convex polygon where side(vertex) >= 0 (side is linear).
template <class Side>
void cutPolygon(std::vector<CutVertex>& polygon, Side side) {
    std::vector<CutVertex> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const CutVertex& p = polygon[i];
        const CutVertex& q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) kept.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            const double t = sp / (sp - sq);
            auto mix = [t](double a, double b) { return a + (b - a) * t; };
            kept.push_back({mix(p.x, q.x), mix(p.y, q.y), mix(p.u, q.u), mix(p.v, q.v),
                            mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)});
        }
    }
    polygon.swap(kept);
}

// SDL's software renderer copes badly with shapes much larger than its surface:
// its blit path scales a grid-aligned quad that reaches past the screen into a
// temporary surface of the quad's whole size (gigabytes for a picture blown up by
// tens of thousands), and its triangle path overflows on such coordinates. Every
// triangle whose box is more than twice the screen's longer side is therefore cut
// to the screen here, its texture coordinates and colours carried along (a triangle
// maps them affinely, so the cut pieces draw exactly what the whole would have).
// Pictures only a few screens wide (the space flight's scrolling sky) are left whole
// on purpose: cut into pieces whose edges are the picture's edges, SDL's triangle
// path read past the end of the texture's buffer and crashed (seen at 1080x2400).
// Answers whether anything was cut; the cut geometry is in `vertices` and `indices`.
bool cutOversizedTriangles(const PixelVertex* v, int count, const int* indices, int indexCount,
                           Size screen, std::vector<PixelVertex>& vertices,
                           std::vector<int>& indices2) {
    const double limitW = 2.0 * std::max({screen.width, screen.height, 64.0f});
    const double limitH = limitW;
    auto oversized = [&](int i) {
        double minX = v[indices[i]].x, maxX = minX, minY = v[indices[i]].y, maxY = minY;
        for (int k = 1; k < 3; ++k) {
            const PixelVertex& p = v[indices[i + k]];
            minX = std::min(minX, double(p.x));
            maxX = std::max(maxX, double(p.x));
            minY = std::min(minY, double(p.y));
            maxY = std::max(maxY, double(p.y));
        }
        return !(maxX - minX <= limitW && maxY - minY <= limitH);
    };
    bool any = false;
    for (int i = 0; i + 2 < indexCount && !any; i += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k)
            inside = inside && indices[i + k] >= 0 && indices[i + k] < count;
        any = inside && oversized(i);
    }
    if (!any) return false;

    vertices.assign(v, v + count);
    indices2.clear();
    const double right = screen.width + 1.0, top = screen.height + 1.0;
    std::vector<CutVertex> polygon;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k)
            inside = inside && indices[i + k] >= 0 && indices[i + k] < count;
        if (!inside) continue;
        if (!oversized(i)) {
            indices2.insert(indices2.end(), indices + i, indices + i + 3);
            continue;
        }
        polygon = {toCut(v[indices[i]]), toCut(v[indices[i + 1]]), toCut(v[indices[i + 2]])};
        cutPolygon(polygon, [](const CutVertex& p) { return p.x + 1.0; });
        cutPolygon(polygon, [right](const CutVertex& p) { return right - p.x; });
        cutPolygon(polygon, [](const CutVertex& p) { return p.y + 1.0; });
        cutPolygon(polygon, [top](const CutVertex& p) { return top - p.y; });
        if (polygon.size() < 3) continue;
        // Each piece gets vertices of its own: SDL blits pairs of triangles that share
        // two vertices and line up with the grid, rounding the few texels they show
        // to whole ones; pieces that share none take the triangle path.
        for (size_t k = 1; k + 1 < polygon.size(); ++k)
            for (const CutVertex* c : {&polygon[0], &polygon[k], &polygon[k + 1]}) {
                indices2.push_back(int(vertices.size()));
                vertices.push_back(fromCut(*c));
            }
    }
    return true;
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    destroySdl();
}

namespace {
// SDL says so when a lost device took the render targets' pixels with it.
int watchTargets(void* renderer, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlRenderer*>(renderer)->targetsReset();
    return 0;
}
}  // namespace

void SdlRenderer::targetsReset() {
    renderTargetsLost();
}

void SdlRenderer::adopt(SDL_Renderer* sdl) {
    m_sdl = sdl;
    if (sdl) SDL_AddEventWatch(&watchTargets, this);
    SDL_RendererInfo info;
    m_software =
        sdl && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::destroySdl() {
    if (!m_sdl) return;
    SDL_DelEventWatch(&watchTargets, this);
    releaseBackendTextures();
    SDL_DestroyRenderer(m_sdl);
    m_sdl = nullptr;
}

void SdlRenderer::backendClear(Color4B c) {
    if (!m_sdl) return;
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_sdl);
}

void SdlRenderer::backendSubmit(const Batch& batch) {
    if (!m_sdl) return;
    SDL_Texture* texture = static_cast<SDL_Texture*>(batch.handle);
    if (texture) {
        SDL_SetTextureBlendMode(texture, toSdl(batch.blend));
        SDL_SetTextureScaleMode(texture, batch.texture->filter() == TextureFilter::Nearest
                                             ? SDL_ScaleModeNearest
                                             : SDL_ScaleModeLinear);
    } else {
        SDL_SetRenderDrawBlendMode(m_sdl, toSdl(batch.blend));
    }
    const PixelVertex* vertices = batch.vertices;
    int vertexCount = batch.vertexCount;
    const int* indices = batch.indices;
    int indexCount = batch.indexCount;
    if (m_software && texture)
        vertices = nudgeTurnedQuads(vertices, vertexCount, indices, indexCount, m_nudged);
    if (m_software && indices &&
        cutOversizedTriangles(vertices, vertexCount, indices, indexCount, backendPixelSize(),
                              m_cutVertices, m_cutIndices)) {
        vertices = m_cutVertices.data();
        vertexCount = int(m_cutVertices.size());
        indices = m_cutIndices.data();
        indexCount = int(m_cutIndices.size());
        if (indexCount == 0) return;
    }
    SDL_RenderGeometry(m_sdl, texture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                       indices, indexCount);
}

void SdlRenderer::submitDirect(Texture* texture, BlendMode blend, const PixelVertex* vertices,
                               int vertexCount, const int* indices, int indexCount) {
    // Whatever the screen has waiting goes first, so the order on screen holds.
    submitPending();
    Batch batch{texture, handleFor(texture), blend, vertices, vertexCount, indices, indexCount};
    backendSubmit(batch);
}

void SdlRenderer::backendPresent() {
    if (m_sdl) SDL_RenderPresent(m_sdl);
}

Size SdlRenderer::backendPixelSize() const {
    int w = 0, h = 0;
    if (m_sdl) SDL_GetRendererOutputSize(m_sdl, &w, &h);
    return Size(float(w), float(h));
}

void SdlRenderer::backendSetClip(const int* xywh) {
    if (!m_sdl) return;
    if (!xywh) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        return;
    }
    // An empty clip must hide everything; SDL treats a zero-sized rect as "no clip".
    SDL_Rect r{xywh[0], xywh[1], xywh[2], xywh[3]};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_sdl, &r);
}

namespace {
// SDL's software renderer mishandles three-byte textures (it crashes stretching them
// past the screen's edge), so opaque pictures reach SDL as RGBA; only their stay in
// memory before the copy is made is three bytes a pixel.
bool uploadPixels(SDL_Texture* t, const uint8_t* pixels, int channels, int width, int height) {
    if (channels == 4) return SDL_UpdateTexture(t, nullptr, pixels, width * 4) == 0;
    // Widened a band of rows at a time, so no second full-size copy is ever held.
    const int band = std::max(1, std::min(height, (256 << 10) / std::max(1, width * 4)));
    std::vector<uint8_t> rgba(size_t(width) * size_t(band) * 4);
    for (int y0 = 0; y0 < height; y0 += band) {
        const int rows = std::min(band, height - y0);
        const uint8_t* from = pixels + size_t(y0) * size_t(width) * 3;
        const size_t count = size_t(width) * size_t(rows);
        for (size_t i = 0; i < count; ++i) {
            std::memcpy(&rgba[i * 4], &from[i * 3], 3);
            rgba[i * 4 + 3] = 255;
        }
        SDL_Rect rect{0, y0, width, rows};
        if (SDL_UpdateTexture(t, &rect, rgba.data(), width * 4) != 0) return false;
    }
    return true;
}
}  // namespace

void* SdlRenderer::backendCreateTexture(const Texture& texture, bool renderTarget) {
    if (!m_sdl) return nullptr;
    int channels = 4;
    const uint8_t* pixels = texture.backendPixels(channels);
    if (!renderTarget && !pixels) return nullptr;  // the picture logged why
    SDL_Texture* t =
        SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGBA32,
                          renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                          texture.pixelsWide(), texture.pixelsHigh());
    if (!t) {
        log("Renderer: cannot make a %dx%d texture (%s)", texture.pixelsWide(),
            texture.pixelsHigh(), SDL_GetError());
        return nullptr;
    }
    if (pixels) uploadPixels(t, pixels, channels, texture.pixelsWide(), texture.pixelsHigh());
    return t;
}

void SdlRenderer::backendUpdateTexture(void* handle, const Texture& texture) {
    int channels = 4;
    const uint8_t* pixels = texture.backendPixels(channels);
    if (pixels)
        uploadPixels(static_cast<SDL_Texture*>(handle), pixels, channels, texture.pixelsWide(),
                     texture.pixelsHigh());
}

void SdlRenderer::backendDestroyTexture(void* handle) {
    if (handle && m_sdl) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

bool SdlRenderer::backendSetTarget(void* handle) {
    if (!m_sdl) return false;
    return SDL_SetRenderTarget(m_sdl, static_cast<SDL_Texture*>(handle)) == 0;
}

bool SdlRenderer::backendReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!m_sdl) return false;
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(m_sdl))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(m_sdl, &w, &h);
    if (w <= 0 || h <= 0) return false;
    rgba.resize(size_t(w) * h * 4);
    if (SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0)
        return false;
    width = w;
    height = h;
    return true;
}

}  // namespace engine
