#pragma once
// Reads skeleton JSON in the widely used export layout: header, bones, slots, skins of
// region attachments (the array form and the older object form), events and
// animations. Parts this runtime does not draw (meshes, constraints, other attachment
// kinds) are skipped with one log line per skeleton.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Atlas;

class SkeletonJson {
  public:
    // `scale` multiplies every length and position. `atlas` may be null (attachments then
    // carry no picture). `what` names the skeleton in log lines. Null on malformed input.
    static std::shared_ptr<SkeletonData> parse(const std::string& json,
                                               std::shared_ptr<Atlas> atlas, float scale = 1,
                                               const std::string& what = "skeleton");
    // Reads both files through FileUtils.
    static std::shared_ptr<SkeletonData> loadFile(const std::string& jsonPath,
                                                  const std::string& atlasPath, float scale = 1);
};

}  // namespace engine
