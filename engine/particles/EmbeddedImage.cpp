/*
 * Turns the inline picture text of an effect into a texture in three steps: base64 to bytes,
 * inflation if the bytes are gzip or zlib, then image decoding by Texture. The first two steps
 * report failure as nullopt, which the last function logs and turns into a null texture. No state
 * is kept between calls.
 */
#include "engine/particles/EmbeddedImage.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

// Only stb_image's inflater is used here; everything stays private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z')
            v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            v = ch - '0' + 52;
        else if (ch == '+')
            v = 62;
        else if (ch == '/')
            v = 63;
        else if (ch == '=' || ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t')
            continue;
        else
            return std::nullopt;
        // Each character adds six bits at the low end; bits already written out drift off the top
        // of acc harmlessly. For "TW" (19, 22) acc is 1238 with 12 bits held, so 1238 >> 4 gives
        // the byte 77 and four bits wait for the next character.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    // Fewer than eight leftover bits are padding and are dropped.
    return out;
}

std::optional<std::vector<uint8_t>> inflateIfCompressed(const std::vector<uint8_t>& bytes,
                                                        size_t maxBytes) {
    const char* deflate = nullptr;
    size_t deflateSize = 0;
    bool zlib = false;
    if (bytes.size() >= 18 && bytes[0] == 0x1f && bytes[1] == 0x8b && bytes[2] == 8) {
        // gzip: fixed 10-byte header, optional extra / name / comment / crc fields.
        uint8_t flags = bytes[3];
        size_t at = 10;
        // The optional fields must be skipped in the order gzip stores them: extra, name, comment,
        // header checksum. The extra field starts with its own length, two bytes, low byte first.
        if (flags & 4) {
            if (at + 2 > bytes.size()) return std::nullopt;
            at += 2 + (size_t(bytes[at]) | size_t(bytes[at + 1]) << 8);
        }
        for (int bit : {8, 16}) {
            if (!(flags & bit)) continue;
            while (at < bytes.size() && bytes[at] != 0) ++at;
            // Steps over the terminating zero. If none was found, this goes past the end and the
            // size check below rejects the data.
            ++at;
        }
        if (flags & 2) at += 2;
        // The last 8 bytes are the gzip trailer (checksum and length), which is not deflate data.
        // This check also keeps the subtraction below from wrapping.
        if (at + 8 > bytes.size()) return std::nullopt;
        deflate = reinterpret_cast<const char*>(bytes.data() + at);
        deflateSize = bytes.size() - at - 8;
    } else if (bytes.size() >= 2 && (bytes[0] & 0x0f) == 8 &&
               ((unsigned(bytes[0]) << 8) | bytes[1]) % 31 == 0) {
        // A zlib header names method 8 and is a multiple of 31 as a big-endian number: 0x78 0x9c
        // is 30876, or 31 * 996. A plain PNG starts with 0x89, whose low nibble is 9, so it is
        // returned unchanged.
        zlib = true;
        deflate = reinterpret_cast<const char*>(bytes.data());
        deflateSize = bytes.size();
    } else {
        return bytes;
    }
    // stb_image takes the length as an int.
    if (deflateSize > size_t(INT32_MAX)) return std::nullopt;
    int outLen = 0;
    char* out = zlib ? stbi_zlib_decode_malloc(deflate, int(deflateSize), &outLen)
                     : stbi_zlib_decode_noheader_malloc(deflate, int(deflateSize), &outLen);
    if (!out) return std::nullopt;
    std::optional<std::vector<uint8_t>> result;
    if (outLen >= 0 && size_t(outLen) <= maxBytes)
        result.emplace(reinterpret_cast<uint8_t*>(out), reinterpret_cast<uint8_t*>(out) + outLen);
    // The result holds its own copy, so stb's buffer is released on both outcomes.
    free(out);
    return result;
}

Texture* textureFromEmbeddedImage(const std::string& base64, const std::string& what) {
    auto raw = decodeBase64(base64);
    // Empty text decodes successfully to no bytes, so it needs its own test.
    if (!raw || raw->empty()) {
        log("Particles: %s: the inline picture is not base64", what.c_str());
        return nullptr;
    }
    auto bytes = inflateIfCompressed(*raw);
    if (!bytes) {
        log("Particles: %s: the inline picture does not inflate", what.c_str());
        return nullptr;
    }
    return Texture::createWithImageData(*bytes, what);
}

}  // namespace engine
