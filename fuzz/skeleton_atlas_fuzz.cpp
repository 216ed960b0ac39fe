// Text atlases from arbitrary bytes: reading must never crash, and every region found
// must be safe to look up and place.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogQuiet(true);
    std::string text(reinterpret_cast<const char*>(data), size);
    auto atlas = engine::Atlas::parse(text, "fuzz/");
    if (!atlas) return 0;
    for (const engine::AtlasRegion& region : atlas->regions()) {
        // Looks each region up by its own name and index; the results are dropped, since only a
        // crash counts as a failure here.
        atlas->findRegion(region.name, region.index);
        atlas->textureOf(region);
        engine::RegionAttachment attachment;
        // The attachment takes the untrimmed size while its region keeps the packed size and the
        // offsets, so updateGeometry has to place a trimmed picture: 16 packed units at offset 2
        // within an original 20 leave 2 free on either side.
        attachment.width = float(region.originalWidth);
        attachment.height = float(region.originalHeight);
        attachment.region.width = float(region.width);
        attachment.region.height = float(region.height);
        attachment.region.offsetX = float(region.offsetX);
        attachment.region.offsetY = float(region.offsetY);
        attachment.region.originalWidth = float(region.originalWidth);
        attachment.region.originalHeight = float(region.originalHeight);
        attachment.updateGeometry();
    }
    return 0;
}
