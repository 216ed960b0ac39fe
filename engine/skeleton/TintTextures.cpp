/*
 * Makes recoloured copies of a picture's pixels on first request and keeps them, so later draws
 * reuse them. Both public makers share one routine and differ only in the per-pixel step and the
 * field they fill. The table is static, so its pictures stay held until swept, outdated or purged.
 */
#include "engine/skeleton/TintTextures.h"

#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::tint_textures {

namespace {

struct Entry {
    // Owning the source keeps its address from being reused by another texture while that address
    // is the key.
    RefPtr<Texture> source;
    uint32_t version = 0;
    RefPtr<Texture> inverted, screen;
};

std::unordered_map<Texture*, Entry>& cache() {
    static std::unordered_map<Texture*, Entry> entries;
    return entries;
}

template <class Make>
Texture* derived(Texture* source, RefPtr<Texture> Entry::*slot, Make make) {
    if (!source || !source->pixels()) return nullptr;
    auto& entries = cache();
    auto it = entries.find(source);
    if (it == entries.end()) {
        // Pictures only this cache still holds have no drawer left.
        for (auto e = entries.begin(); e != entries.end();)
            e = e->second.source->referenceCount() <= 1 ? entries.erase(e) : std::next(e);
        it = entries.emplace(source, Entry{RefPtr<Texture>(source), source->version(), {}, {}})
                 .first;
    }
    Entry& entry = it->second;
    // New source pixels outdate both copies, so both go, whichever one was asked for.
    if (entry.version != source->version()) {
        entry.inverted = nullptr;
        entry.screen = nullptr;
        entry.version = source->version();
    }
    RefPtr<Texture>& out = entry.*slot;
    if (!out) {
        std::vector<uint8_t> px(source->pixels(), source->pixels() + source->pixelBytes());
        for (size_t i = 0; i + 3 < px.size(); i += 4) make(&px[i]);
        out = Texture::createWithPixels(source->pixelsWide(), source->pixelsHigh(), px.data());
        if (out) out->setFilter(source->filter());
    }
    // The cache owns the result. After a failed creation this is null and the next call tries
    // again.
    return out.get();
}

}  // namespace

Texture* inverted(Texture* source) {
    return derived(source, &Entry::inverted, [](uint8_t* p) {
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(255 - p[c]);
    });
}

Texture* screen(Texture* source) {
    return derived(source, &Entry::screen, [](uint8_t* p) {
        unsigned a = p[3];
        // Adding 127 rounds the division: 200 at alpha 128 gives 25727 / 255 = 100, stored as 155.
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(255 - (unsigned(p[c]) * a + 127) / 255);
        p[3] = 255;
    });
}

void purge() {
    cache().clear();
}

}  // namespace engine::tint_textures
