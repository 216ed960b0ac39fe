/*
 * Turns property-list sheets into named sprite frames and keeps them in one map shared by the
 * whole program. Loading resolves the sheet to a full path, parses it, gets its picture through
 * the texture cache, then builds one frame over that texture for each usable entry. A second map
 * records which names a sheet brought; it answers whether the sheet is loaded and tells removal
 * what to erase. Names are shared between sheets, so a later frame replaces an earlier one of the
 * same name.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// A dot counts only after the last slash: "ui/menu.plist" gives "ui/menu", while "ui.v2/menu"
// comes back whole.
std::string withoutExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// One frame's dictionary, in either key set. False when it has no usable rectangle.
bool readFrame(const PlistValue& d, Texture* texture, SpriteFrame*& out) {
    Rect rect;
    Vec2 offset;
    Size source;
    bool rotated = false;
    if (const PlistValue* v = d.find("frame")) {
        // The rectangle alone is mandatory in this key set; an absent offset or source size leaves
        // the default in place.
        if (!parsePlistRect(v->asString(), rect)) return false;
        if (const PlistValue* o = d.find("offset")) parsePlistVec2(o->asString(), offset);
        rotated = d.boolFor("rotated");
        if (const PlistValue* s = d.find("sourceSize")) parsePlistSize(s->asString(), source);
    } else if (const PlistValue* t = d.find("textureRect")) {
        if (!parsePlistRect(t->asString(), rect)) return false;
        if (const PlistValue* o = d.find("spriteOffset")) parsePlistVec2(o->asString(), offset);
        rotated = d.boolFor("textureRotated");
        if (const PlistValue* s = d.find("spriteSourceSize")) parsePlistSize(s->asString(), source);
    } else if (d.find("x") && d.find("width")) {
        // The oldest sheets: plain numbers.
        rect = Rect(float(d.doubleFor("x")), float(d.doubleFor("y")), float(d.doubleFor("width")),
                    float(d.doubleFor("height")));
        offset = Vec2(float(d.doubleFor("offsetX")), float(d.doubleFor("offsetY")));
        // The rectangle's own size is the default, so a sheet without original sizes describes
        // untrimmed pictures.
        source = Size(float(d.doubleFor("originalWidth", rect.size.width)),
                      float(d.doubleFor("originalHeight", rect.size.height)));
    } else {
        return false;
    }
    if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0)
        return false;
    // The rectangle holds the upright size, so a rotated frame swaps its sides for the bounds
    // check: 30x50 at x = 100 covers 50 texture pixels across and needs a texture at least 150
    // wide.
    float usedW = rotated ? rect.size.height : rect.size.width;
    float usedH = rotated ? rect.size.width : rect.size.height;
    // Half a pixel of slack lets fractional rectangles touch the edge. The texture's size is known
    // without decoding, so this check costs no pixel memory.
    if (rect.origin.x + usedW > texture->pixelsWide() + 0.5f ||
        rect.origin.y + usedH > texture->pixelsHigh() + 0.5f)
        return false;
    // An absent or unusable original size falls back to the trimmed one.
    if (source.width <= 0 || source.height <= 0) source = rect.size;
    out = SpriteFrame::create(texture, rect, rotated, offset, source);
    return out != nullptr;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    return load(plistPath, "");
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath,
                                              const std::string& texturePath) {
    return load(plistPath, texturePath);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    std::string full = FileUtils::instance().fullPathFor(plistPath);
    // If the file cannot be resolved, the path as given is looked up, which matches only when it
    // is the full path the sheet was filed under.
    return m_sheets.count(full.empty() ? plistPath : full) > 0;
}

int SpriteFrameCache::load(const std::string& plistPath, const std::string& texturePath) {
    FileUtils& files = FileUtils::instance();
    std::string full = files.fullPathFor(plistPath);
    if (full.empty()) {
        log("SpriteFrameCache: sheet not found: %s", plistPath.c_str());
        return 0;
    }
    // Zero here means loaded already, not failed; isSpriteFramesWithFileLoaded() tells the two
    // apart.
    if (m_sheets.count(full)) return 0;
    auto text = files.readText(full);
    auto root = text ? parsePropertyList(*text) : std::nullopt;
    if (!root || !root->isDict() || !root->find("frames") || !root->find("frames")->isDict()) {
        log("SpriteFrameCache: malformed sheet: %s", plistPath.c_str());
        return 0;
    }
    // A picture named by the caller wins, and the metadata is then not consulted.
    std::string picture = texturePath;
    if (picture.empty()) {
        if (const PlistValue* meta = root->find("metadata")) {
            std::string named = meta->stringFor("textureFileName");
            if (named.empty()) named = meta->stringFor("realTextureFileName");
            if (!named.empty()) picture = FileUtils::directoryOf(plistPath) + named;
        }
    }
    // This fallback serves a sheet that names no picture as well as a named picture that does not
    // exist: "ui/menu.plist" then tries "ui/menu.png".
    if (picture.empty() || !files.isFileExist(picture))
        picture = withoutExtension(plistPath) + ".png";
    Texture* texture = TextureCache::instance().addImage(picture);
    if (!texture) return 0;  // the texture cache logged the reason

    int added = 0, skipped = 0;
    // The sheet is registered only after the steps that can fail as a whole, so a failed load can
    // be tried again. From here it counts as loaded even if all its frames are skipped.
    std::vector<std::string>& names = m_sheets[full];
    for (const auto& [name, value] : root->find("frames")->dict) {
        SpriteFrame* frame = nullptr;
        if (!value.isDict() || !readFrame(value, texture, frame)) {
            ++skipped;
            continue;
        }
        m_frames[name] = frame;
        names.push_back(name);
        ++added;
        // Some sheets list aliases that share the same picture.
        if (const PlistValue* aliases = value.find("aliases"); aliases && aliases->isArray())
            for (const PlistValue& alias : aliases->array)
                if (!alias.asString().empty()) {
                    // An alias points to the same frame object, not a clone, so a change to the
                    // frame shows under both names. It is recorded for removal with the sheet but
                    // does not raise the returned count.
                    m_frames[alias.asString()] = frame;
                    names.push_back(alias.asString());
                }
    }
    if (skipped)
        log("SpriteFrameCache: %s: skipped %d malformed frames", plistPath.c_str(), skipped);
    return added;
}

// Works on text already in memory and records nothing in m_sheets, so a second call with the same
// text builds the frames again and replaces those of the same name.
int SpriteFrameCache::addSpriteFramesWithData(const std::string& plistText, Texture* texture,
                                              const std::string& what) {
    auto root = parsePropertyList(plistText);
    if (!texture || !root || !root->isDict() || !root->find("frames") ||
        !root->find("frames")->isDict()) {
        log("SpriteFrameCache: malformed sheet: %s", what.c_str());
        return 0;
    }
    int added = 0;
    for (const auto& [name, value] : root->find("frames")->dict) {
        SpriteFrame* frame = nullptr;
        if (!value.isDict() || !readFrame(value, texture, frame)) continue;
        m_frames[name] = frame;
        ++added;
    }
    return added;
}

// A null frame is ignored and leaves an existing entry under that name alone.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name] = frame;
}

// The pointer is borrowed from the cache; a caller that needs the frame beyond its removal must
// hold its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    std::string full = FileUtils::instance().fullPathFor(plistPath);
    auto it = m_sheets.find(full.empty() ? plistPath : full);
    if (it == m_sheets.end()) return;
    // Names already removed one by one do no harm, as erasing an unknown key does nothing. The
    // sheet's entry goes last because this loop reads its list.
    for (const std::string& name : it->second) m_frames.erase(name);
    m_sheets.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 means this map entry is the sole holder. Frames hold their textures, so run
        // this before TextureCache::removeUnusedTextures() to let those textures go too.
        if (it->second->referenceCount() == 1)
            it = m_frames.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps are emptied together so that the sheets can be loaded afresh.
    m_frames.clear();
    m_sheets.clear();
}

}  // namespace engine
