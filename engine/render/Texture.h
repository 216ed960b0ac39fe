#pragma once
// A picture: its size, and its pixels where they are needed. A picture from an image
// file keeps the file's bytes and is decoded when something first needs its pixels;
// each renderer that draws it makes its own backend copy, after which the decoded
// pixels are let go unless the CPU reads them (pixels(), pixelAt()), so a drawn
// picture is held once. Pictures without an alpha channel (JPEG, RGB PNG) stay
// three bytes a pixel and draw without blending.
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
    // PNG or JPEG bytes, kept and decoded on first use; nullptr (and a log line
    // naming `what`) when they are not a picture of a usable size.
    static Texture* createWithImageData(const std::vector<uint8_t>& bytes,
                                        const std::string& what = "image");

    ~Texture() override;

    bool init(int width, int height, const uint8_t* rgba);

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    Size contentSize() const { return Size(float(m_width), float(m_height)); }
    // width * height * 4 bytes, RGBA, rows top to bottom (decoded on demand and kept
    // from then on, since the CPU reads them); null when the file cannot be decoded.
    const uint8_t* pixels() const;
    size_t pixelBytes() const { return size_t(m_width) * size_t(m_height) * 4; }
    // The colour at (x, y), y counted from the top row; transparent black outside.
    Color4B pixelAt(int x, int y) const;
    // True when every pixel is fully opaque (the picture has no alpha channel).
    bool isOpaque() const { return m_opaque; }
    // Bytes held in this process for the picture (decoded pixels and file bytes).
    size_t residentBytes() const;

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

    // For backends: the pixels in their stored form, `channels` (4 = RGBA, 3 = RGB)
    // bytes a pixel, rows top to bottom, decoded when needed; null when they cannot
    // be had. Valid until the texture changes or uploaded() is called.
    const uint8_t* backendPixels(int& channels) const;
    // Told by a renderer once its copy is made: decoded pixels that can be decoded
    // again and that the CPU does not read are let go.
    void uploaded() const;

  private:
    friend class Renderer;
    // Renderers holding a backend copy of this texture; told when it dies.
    void addUser(Renderer* renderer);
    void removeUser(Renderer* renderer);
    bool decode(bool rgba) const;

    int m_width = 0;
    int m_height = 0;
    // Decoded pixels (m_channels bytes each), or null while only the file's bytes are held.
    mutable std::unique_ptr<uint8_t[]> m_pixels;
    mutable int m_channels = 4;
    // The encoded file, when the picture came from one.
    std::vector<uint8_t> m_encoded;
    std::string m_what;
    mutable bool m_cpuReads = false;
    bool m_opaque = false;
    uint32_t m_version = 1;
    TextureFilter m_filter = TextureFilter::Linear;
    bool m_clampToEdge = true;
    std::string m_path;
    std::vector<Renderer*> m_users;
};

}  // namespace engine
