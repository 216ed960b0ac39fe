/*
 * Builds textures from raw RGBA or from encoded PNG and JPEG bytes, and controls when decoded
 * pixels exist. An encoded picture has just its header read at creation; pixels() or
 * backendPixels() triggers decode() later, and uploaded() may drop the result because the encoded
 * bytes can produce it again. m_channels describes the layout of m_pixels, so code that stores new
 * pixels sets both. These fields are mutable because the const readers fill them on demand.
 */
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

// What can be learned without decoding; the defaults describe an unusable picture, which the size
// check refuses.
struct ImageHeader {
    int width = 0, height = 0;
    bool opaque = false;
};

// The casts keep the shifts unsigned, since a high first byte would not fit a signed int. Bytes 00
// 00 01 2C give 300.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A PNG's size from its IHDR, and whether it can hold transparency (an alpha
// channel, or a tRNS chunk before the pixel data).
bool readPngHeader(const std::vector<uint8_t>& b, ImageHeader& out) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk: length 4, type 4, data 13,
    // checksum 4. The fixed offsets read below depend on this.
    if (b.size() < 33 || std::memcmp(b.data(), kSignature, 8) != 0) return false;
    if (std::memcmp(&b[12], "IHDR", 4) != 0 || bigEndian32(&b[8]) != 13) return false;
    // The cap keeps a huge unsigned value from turning negative as an int; the result is still far
    // above kMaxSide and gets refused.
    out.width = int(std::min<uint32_t>(bigEndian32(&b[16]), 1u << 30));
    out.height = int(std::min<uint32_t>(bigEndian32(&b[20]), 1u << 30));
    const uint8_t colourType = b[25];
    // Types 4 and 6 carry an alpha channel. Palette pictures (3) are counted as transparent
    // without looking for a tRNS chunk.
    bool alpha = colourType == 4 || colourType == 6 || colourType == 3;
    for (size_t at = 8; !alpha && at + 8 <= b.size();) {
        uint32_t length = bigEndian32(&b[at]);
        const uint8_t* type = &b[at + 4];
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "tRNS", 4) == 0) alpha = true;
        if (length > b.size()) break;
        // A chunk is its data plus 12 bytes of length, type and checksum: from IHDR at 8 with 13
        // bytes of data, the next one starts at 33.
        at += size_t(length) + 12;
    }
    out.opaque = !alpha;
    return true;
}

// A JPEG's size from its frame header (any SOF marker).
bool readJpegHeader(const std::vector<uint8_t>& b, ImageHeader& out) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return false;
        uint8_t marker = b[at + 1];
        // Repeated 0xFF bytes are padding before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone with no length field; reading one would misplace the rest of
        // the walk.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The stored length includes its own two bytes, hence the minimum of 2; the two marker
        // bytes are added when skipping.
        size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
        if (length < 2) return false;
        // C4, C8 and CC lie within the SOF range but are not frame headers.
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            // After the marker, the length and one precision byte, height comes before width.
            out.height = int(size_t(b[at + 5]) << 8 | b[at + 6]);
            out.width = int(size_t(b[at + 7]) << 8 | b[at + 8]);
            out.opaque = true;
            return true;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // pixel data before any frame
        at += length + 2;
    }
    return false;
}

}  // namespace

Texture* Texture::createWithPixels(int width, int height, const uint8_t* rgba) {
    return createAutoreleased<Texture>(width, height, rgba);
}

Texture* Texture::createWithImageData(const std::vector<uint8_t>& bytes, const std::string& what) {
    if (bytes.empty()) {
        log("Texture: %s is empty", what.c_str());
        return nullptr;
    }
    ImageHeader header;
    // Only headers are examined, so a picture damaged further on is accepted here and fails later
    // in decode().
    if (!readPngHeader(bytes, header) && !readJpegHeader(bytes, header)) {
        log("Texture: cannot decode %s (not a PNG or JPEG picture)", what.c_str());
        return nullptr;
    }
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxSide ||
        header.height > kMaxSide) {
        log("Texture: %s is %dx%d, too large to use", what.c_str(), header.width, header.height);
        return nullptr;
    }
    Texture* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    // The fields are set directly because init() would allocate pixels and discard the encoded
    // bytes.
    texture->m_width = header.width;
    texture->m_height = header.height;
    texture->m_opaque = header.opaque;
    texture->m_channels = header.opaque ? 3 : 4;
    texture->m_encoded = bytes;
    texture->m_what = what;
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    // A renderer's removeTexture() calls back into removeUser(), so work on a copy.
    std::vector<Renderer*> users;
    users.swap(m_users);
    for (Renderer* renderer : users) renderer->forgetTexture(this);
}

// Fields change only after the allocation succeeds, so a failure leaves the old picture whole. A
// null `rgba` gives transparent black. The largest accepted size needs 16384 * 16384 * 4 bytes, or
// 1 GiB.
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
    m_channels = 4;
    m_opaque = false;
    // The old file bytes must go: they would let uploaded() drop the new pixels and decode() bring
    // back the former picture.
    m_encoded.clear();
    m_encoded.shrink_to_fit();
    return true;
}

bool Texture::decode(bool rgba) const {
    if (m_encoded.empty()) return false;
    // SDL reads m_encoded in place without copying it; the 1 passed to IMG_Load_RW closes the
    // stream, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(m_encoded.data(), int(m_encoded.size()));
    SurfacePtr surface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!surface) {
        log("Texture: cannot decode %s (%s)", m_what.c_str(), IMG_GetError());
        return false;
    }
    // The header's size has already been given out and the copying below relies on it, so a
    // decoder that disagrees is refused.
    if (surface->w != m_width || surface->h != m_height) {
        log("Texture: %s decodes to %dx%d, not %dx%d", m_what.c_str(), surface->w, surface->h,
            m_width, m_height);
        return false;
    }
    // Three channels are kept only for an opaque picture whose caller did not ask for RGBA.
    const int channels = rgba || !m_opaque ? 4 : 3;
    const Uint32 format = channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    if (surface->format->format != format) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
        if (!surface) {
            log("Texture: cannot convert %s (%s)", m_what.c_str(), SDL_GetError());
            return false;
        }
    }
    // One copy into the texture's own store (no zero-filling first); rows may be padded.
    const size_t rowBytes = size_t(m_width) * size_t(channels);
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[rowBytes * size_t(m_height)]);
    if (!pixels) return false;
    SDL_LockSurface(surface.get());
    const uint8_t* source = static_cast<const uint8_t*>(surface->pixels);
    // Equal strides allow a single copy. Otherwise rows go one by one: five RGB pixels take 15
    // bytes, but a surface row may take 16.
    if (size_t(surface->pitch) == rowBytes) {
        std::memcpy(pixels.get(), source, rowBytes * size_t(m_height));
    } else {
        for (int y = 0; y < m_height; ++y)
            std::memcpy(pixels.get() + size_t(y) * rowBytes,
                        source + size_t(y) * size_t(surface->pitch), rowBytes);
    }
    SDL_UnlockSurface(surface.get());
    m_pixels = std::move(pixels);
    m_channels = channels;
    return true;
}

const uint8_t* Texture::pixels() const {
    // Set before decoding, so a later uploaded() keeps the pixels and the returned pointer
    // survives the upload.
    m_cpuReads = true;
    if (m_pixels && m_channels == 4) return m_pixels.get();
    if (m_pixels && m_channels == 3) {
        // The CPU reads RGBA: widen the opaque picture once.
        const size_t count = size_t(m_width) * size_t(m_height);
        std::unique_ptr<uint8_t[]> rgba(new (std::nothrow) uint8_t[count * 4]);
        if (!rgba) return nullptr;
        for (size_t i = 0; i < count; ++i) {
            std::memcpy(&rgba[i * 4], &m_pixels[i * 3], 3);
            rgba[i * 4 + 3] = 255;
        }
        // This frees the three-byte buffer, so a pointer obtained earlier from backendPixels() is
        // no longer valid.
        m_pixels = std::move(rgba);
        m_channels = 4;
        return m_pixels.get();
    }
    return decode(true) ? m_pixels.get() : nullptr;
}

// `channels` is written only on success. Pixels already widened for the CPU are handed out as four
// channels, even for an opaque picture.
const uint8_t* Texture::backendPixels(int& channels) const {
    if (!m_pixels && !decode(false)) return nullptr;
    channels = m_channels;
    return m_pixels.get();
}

void Texture::uploaded() const {
    // Only what can be decoded again from the file is let go.
    if (!m_cpuReads && !m_encoded.empty()) m_pixels.reset();
}

// Capacity is counted rather than size, as that is what the vector really holds. Backend copies
// are not included.
size_t Texture::residentBytes() const {
    size_t decoded = m_pixels ? size_t(m_width) * size_t(m_height) * size_t(m_channels) : 0;
    return decoded + m_encoded.capacity();
}

// Points outside are answered before pixels() is called, so they neither decode the picture nor
// mark it as read by the CPU.
Color4B Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
    const uint8_t* rgba = pixels();
    if (!rgba) return Color4B(0, 0, 0, 0);
    // In a picture 100 wide, (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
    const uint8_t* p = &rgba[(size_t(y) * m_width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Texture::updatePixels(int width, int height, const uint8_t* rgba) {
    // A failed update (bad size, no memory) keeps the old picture.
    uint32_t version = m_version;
    if (!init(width, height, rgba)) return;
    // The version moves only after a successful replacement, so a failed one does not announce a
    // change.
    m_version = version + 1;
}

// The version stays as it is: the SDL backend reads the filter at each submit, so no new upload is
// needed.
void Texture::setFilter(TextureFilter filter) {
    m_filter = filter;
}

void Texture::addUser(Renderer* renderer) {
    // Listing a renderer once means the destructor tells it once.
    if (std::find(m_users.begin(), m_users.end(), renderer) == m_users.end())
        m_users.push_back(renderer);
}

void Texture::removeUser(Renderer* renderer) {
    m_users.erase(std::remove(m_users.begin(), m_users.end(), renderer), m_users.end());
}

}  // namespace engine
