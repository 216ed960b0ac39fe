#pragma once
// Named sprite frames from property-list sheets (NAME.plist beside NAME.png).
// Both common key sets are read: frame/offset/rotated/sourceSize and
// textureRect/spriteOffset/textureRotated/spriteSourceSize; metadata's
// textureFileName names the picture, relative to the sheet.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();

    // Loads every frame of a sheet (once per sheet). Returns the number of frames added;
    // a missing or malformed sheet or texture logs one line and adds none.
    int addSpriteFramesWithFile(const std::string& plistPath);
    // Same, with the texture given (or named) by the caller.
    int addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    int addSpriteFramesWithData(const std::string& plistText, Texture* texture,
                                const std::string& what = "sheet");
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when unknown (without a log line: callers often probe).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return getSpriteFrameByName(name); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t size() const { return m_frames.size(); }

  private:
    int load(const std::string& plistPath, const std::string& texturePath);
    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    // Sheet full path -> names of the frames it brought.
    std::unordered_map<std::string, std::vector<std::string>> m_sheets;
};

}  // namespace engine
