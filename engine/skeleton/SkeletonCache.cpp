#include "engine/skeleton/SkeletonCache.h"

#include "engine/skeleton/SkeletonJson.h"

namespace engine {

SkeletonCache& SkeletonCache::instance() {
    static SkeletonCache cache;
    return cache;
}

std::shared_ptr<const SkeletonData> SkeletonCache::get(const std::string& jsonPath,
                                                       const std::string& atlasPath, float scale) {
    std::string key = jsonPath + '\n' + atlasPath + '\n' + std::to_string(scale);
    if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
    std::shared_ptr<const SkeletonData> data = SkeletonJson::loadFile(jsonPath, atlasPath, scale);
    // Failures are not cached, so a file that appears later can still be read.
    if (data) m_entries[key] = data;
    return data;
}

void SkeletonCache::purge() {
    m_entries.clear();
}

}  // namespace engine
