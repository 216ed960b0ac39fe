#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SurfacePtr.h"

namespace engine {
namespace {

// Larger pictures are refused rather than risk a huge allocation from a bad file.
constexpr int kMaxSide = 16384;

}  // namespace

Texture* Texture::createWithPixels(int width, int height, const uint8_t* rgba) {
    return createAutoreleased<Texture>(width, height, rgba);
}

Texture* Texture::createWithImageData(const std::vector<uint8_t>& bytes, const std::string& what) {
    if (bytes.empty()) {
        log("Texture: %s is empty", what.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SurfacePtr rgba(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!rgba) {
        log("Texture: cannot decode %s (%s)", what.c_str(), IMG_GetError());
        return nullptr;
    }
    // PNGs with alpha usually decode as RGBA already; anything else is converted once.
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) {
            log("Texture: cannot convert %s (%s)", what.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    const int w = rgba->w, h = rgba->h;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        log("Texture: %s is %dx%d, too large to use", what.c_str(), w, h);
        return nullptr;
    }
    // One copy into the texture's own store (no zero-filling first); rows may be padded.
    const size_t rowBytes = size_t(w) * 4;
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[rowBytes * size_t(h)]);
    if (!pixels) return nullptr;
    SDL_LockSurface(rgba.get());
    const uint8_t* source = static_cast<const uint8_t*>(rgba->pixels);
    if (size_t(rgba->pitch) == rowBytes) {
        std::memcpy(pixels.get(), source, rowBytes * size_t(h));
    } else {
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.get() + size_t(y) * rowBytes, source + size_t(y) * rgba->pitch,
                        rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    rgba.reset();

    Texture* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    texture->m_width = w;
    texture->m_height = h;
    texture->m_pixels = std::move(pixels);
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    // A renderer's removeTexture() calls back into removeUser(), so work on a copy.
    std::vector<Renderer*> users;
    users.swap(m_users);
    for (Renderer* renderer : users) renderer->forgetTexture(this);
}

bool Texture::init(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[bytes]);
    if (!pixels) return false;
    if (rgba)
        std::memcpy(pixels.get(), rgba, bytes);
    else
        std::memset(pixels.get(), 0, bytes);
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    return true;
}

Color4B Texture::pixelAt(int x, int y) const {
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Texture::updatePixels(int width, int height, const uint8_t* rgba) {
    // A failed update (bad size, no memory) keeps the old picture.
    uint32_t version = m_version;
    if (!init(width, height, rgba)) return;
    m_version = version + 1;
}

void Texture::setFilter(TextureFilter filter) {
    m_filter = filter;
}

void Texture::addUser(Renderer* renderer) {
    if (std::find(m_users.begin(), m_users.end(), renderer) == m_users.end())
        m_users.push_back(renderer);
}

void Texture::removeUser(Renderer* renderer) {
    m_users.erase(std::remove(m_users.begin(), m_users.end(), renderer), m_users.end());
}

}  // namespace engine
