#pragma once
// Skeleton data read once per (json, atlas, scale) and shared by every node made from
// it. Purging forgets the cache; nodes still alive keep the data they use.
#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonCache {
  public:
    static SkeletonCache& instance();

    // The cached data, reading the files on first use; null when they cannot be read.
    std::shared_ptr<const SkeletonData> get(const std::string& jsonPath,
                                            const std::string& atlasPath, float scale);
    void purge();
    size_t size() const { return m_entries.size(); }

  private:
    std::map<std::string, std::shared_ptr<const SkeletonData>> m_entries;
};

}  // namespace engine
