#pragma once
// Reads skeleton JSON in the widely used export layout, in the forms of the 3.4 to 4.x
// exporters: header, bones, slots, IK / transform / path constraints, skins (the older
// object form and the newer list with skin bones and constraints) of region, mesh,
// linked mesh, bounding box, path, point and clipping attachments, events and
// animations with every timeline those use. Whatever it cannot use is skipped with one
// log line per skeleton that names it.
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
