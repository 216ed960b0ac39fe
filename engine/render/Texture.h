#pragma once
// A picture held in memory as straight-alpha RGBA bytes. Each renderer that draws it
// makes its own backend copy on first use and keeps it until the texture or the
// renderer goes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Renderer;

enum class TextureFilter { Nearest, Linear };

class Texture : public Ref {
  public:
    // Takes a copy of width * height * 4 bytes (RGBA, rows top to bottom).
    static Texture* createWithPixels(int width, int height, const uint8_t* rgba);
    // Decodes PNG or JPEG bytes; nullptr (and a log line naming `what`) when they are not an image.
    static Texture* createWithImageData(const std::vector<uint8_t>& bytes,
                                        const std::string& what = "image");

    ~Texture() override;

    bool init(int width, int height, const uint8_t* rgba);

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    Size contentSize() const { return Size(float(m_width), float(m_height)); }
    // width * height * 4 bytes, RGBA, rows top to bottom.
    const uint8_t* pixels() const { return m_pixels.get(); }
    size_t pixelBytes() const { return size_t(m_width) * size_t(m_height) * 4; }
    // The colour at (x, y), y counted from the top row; transparent black outside.
    Color4B pixelAt(int x, int y) const;

    // Replaces the pixels (and maybe the size); every backend copy is refreshed on next draw.
    void updatePixels(int width, int height, const uint8_t* rgba);
    uint32_t version() const { return m_version; }

    void setFilter(TextureFilter filter);
    TextureFilter filter() const { return m_filter; }
    void setAntiAliasTexParameters() { setFilter(TextureFilter::Linear); }
    void setAliasTexParameters() { setFilter(TextureFilter::Nearest); }

    // Clamp-to-edge is what both SDL backends do; repeating textures are not offered.
    void setClampToEdge(bool clamp) { m_clampToEdge = clamp; }
    bool clampToEdge() const { return m_clampToEdge; }

    // The file this texture came from, when it came from the texture cache.
    const std::string& path() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

  private:
    friend class Renderer;
    // Renderers holding a backend copy of this texture; told when it dies.
    void addUser(Renderer* renderer);
    void removeUser(Renderer* renderer);

    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<uint8_t[]> m_pixels;
    uint32_t m_version = 1;
    TextureFilter m_filter = TextureFilter::Linear;
    bool m_clampToEdge = true;
    std::string m_path;
    std::vector<Renderer*> m_users;
};

}  // namespace engine
