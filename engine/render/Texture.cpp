#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture* Texture::createWithPixels(int width, int height, const uint8_t* rgba) {
    return createAutoreleased<Texture>(width, height, rgba);
}

Texture* Texture::createWithImageData(const std::vector<uint8_t>& bytes, const std::string& what) {
    if (bytes.empty()) {
        log("Texture: %s is empty", what.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        log("Texture: cannot decode %s (%s)", what.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        log("Texture: cannot convert %s (%s)", what.c_str(), SDL_GetError());
        return nullptr;
    }
    // Rows may be padded; copy them tightly.
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[size_t(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return createWithPixels(w, h, pixels.data());
}

Texture::~Texture() {
    // A renderer's removeTexture() calls back into removeUser(), so work on a copy.
    std::vector<Renderer*> users;
    users.swap(m_users);
    for (Renderer* renderer : users) renderer->forgetTexture(this);
}

bool Texture::init(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * height * 4, 0);
    if (rgba) std::memcpy(m_pixels.data(), rgba, m_pixels.size());
    return true;
}

Color4B Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Texture::updatePixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * height * 4, 0);
    if (rgba) std::memcpy(m_pixels.data(), rgba, m_pixels.size());
    ++m_version;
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
