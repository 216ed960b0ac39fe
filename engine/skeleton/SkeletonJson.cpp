#include "engine/skeleton/SkeletonJson.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"

namespace engine {

namespace {

// Vertex lists longer than this cannot be indexed by the renderer's 16-bit triangles.
constexpr size_t kMaxMeshVertices = 65535;

const Json::Value* member(const Json::Value& v, const char* key) {
    if (!v.isObject()) return nullptr;
    return v.find(key, key + std::strlen(key));
}

float finiteOr(const Json::Value& v, float fallback) {
    if (!v.isNumeric()) return fallback;
    float f = v.asFloat();
    return std::isfinite(f) ? f : fallback;
}

float number(const Json::Value& v, const char* key, float fallback) {
    const Json::Value* m = member(v, key);
    return m ? finiteOr(*m, fallback) : fallback;
}

int integer(const Json::Value& v, const char* key, int fallback) {
    const Json::Value* m = member(v, key);
    if (!m || !m->isNumeric()) return fallback;
    double d = m->asDouble();
    if (!(d > -2e9 && d < 2e9)) return fallback;
    return int(d);
}

std::string text(const Json::Value& v, const char* key, const std::string& fallback = "") {
    const Json::Value* m = member(v, key);
    return (m && m->isString()) ? m->asString() : fallback;
}

bool boolean(const Json::Value& v, const char* key, bool fallback) {
    const Json::Value* m = member(v, key);
    return (m && m->isBool()) ? m->asBool() : fallback;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBBAA" or "RRGGBB"; `fallback` on anything else.
Color4F parseColor(const std::string& s, Color4F fallback = Color4F()) {
    if (s.size() != 8 && s.size() != 6) return fallback;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = hexDigit(s[i * 2]), lo = hexDigit(s[i * 2 + 1]);
        if (hi < 0 || lo < 0) return fallback;
        c[i] = float(hi * 16 + lo) / 255.f;
    }
    return Color4F(c[0], c[1], c[2], c[3]);
}

std::vector<float> numbers(const Json::Value* list) {
    std::vector<float> out;
    if (!list || !list->isArray()) return out;
    out.reserve(list->size());
    for (const Json::Value& n : *list) out.push_back(finiteOr(n, 0));
    return out;
}

BoneInherit inheritOf(const std::string& mode, BoneInherit fallback) {
    if (mode == "normal") return BoneInherit::Normal;
    if (mode == "onlyTranslation") return BoneInherit::OnlyTranslation;
    if (mode == "noRotationOrReflection") return BoneInherit::NoRotationOrReflection;
    if (mode == "noScale") return BoneInherit::NoScale;
    if (mode == "noScaleOrReflection") return BoneInherit::NoScaleOrReflection;
    return fallback;
}

class Parser {
  public:
    Parser(std::shared_ptr<Atlas> atlas, float scale, std::string what)
        : m_atlas(std::move(atlas)), m_scale(scale), m_what(std::move(what)) {}

    std::shared_ptr<SkeletonData> run(const Json::Value& root);

  private:
    struct LinkedMesh {
        std::shared_ptr<MeshAttachment> mesh;
        std::string skin, parent;
        int slot;
        bool followsDeform;
    };

    bool fail(const std::string& why) {
        log("skeleton %s: %s", m_what.c_str(), why.c_str());
        return false;
    }
    void skip(const std::string& part) { m_skipped.insert(part); }

    bool readBones(const Json::Value& bones);
    bool readSlots(const Json::Value& slots);
    void readConstraints(const Json::Value& root);
    void readIk(const Json::Value& c);
    void readTransform(const Json::Value& c);
    void readPath(const Json::Value& c);
    bool readConstraintBase(const Json::Value& c, ConstraintData& d, const char* kind);
    void readSkins(const Json::Value& skins);
    void readSkin(const std::string& name, const Json::Value& slotMap, const Json::Value* extra);
    std::shared_ptr<Attachment> readAttachment(const std::string& name, const Json::Value& v,
                                               int slot, const std::string& skin);
    bool readVertices(const Json::Value& v, VertexAttachment& a, size_t pointCount);
    void readSequence(const Json::Value& v, Attachment& a);
    void resolveLinkedMeshes();
    void readEvents(const Json::Value& events);
    void readAnimation(const std::string& name, const Json::Value& a);
    void readBoneTimelines(SkeletonClip& anim, const Json::Value& bones);
    void readSlotTimelines(SkeletonClip& anim, const Json::Value& slots);
    void readIkTimelines(SkeletonClip& anim, const Json::Value& ik);
    void readTransformTimelines(SkeletonClip& anim, const Json::Value& transforms);
    void readPathTimelines(SkeletonClip& anim, const Json::Value& paths);
    void readDeformTimelines(SkeletonClip& anim, const Json::Value& skins, bool newer);
    void readDrawOrder(SkeletonClip& anim, const Json::Value& keys);
    void readEventKeys(SkeletonClip& anim, const Json::Value& keys);
    // Curves of `count` values easing from this key to the next: `value`/`next` are the
    // values at both keys (the newer files give bezier handles in those units).
    void readCurves(const Json::Value& key, const Json::Value* nextKey, int count,
                    const float* value, const float* next, KeyCurve* out) const;
    KeyCurve readCurve(const Json::Value& key, const Json::Value* next, int component, float value,
                       float nextValue) const;
    bool fillRegion(const std::string& path, TextureRegion& region);

    std::shared_ptr<Atlas> m_atlas;
    float m_scale;
    std::string m_what;
    std::shared_ptr<SkeletonData> m_data;
    bool m_newer = false;  // 4.x: handles in time and value, "attachments" timelines
    std::set<std::string> m_skipped;
    std::vector<LinkedMesh> m_linked;
    int m_missingRegions = 0;
    std::string m_firstMissingRegion;
};

std::shared_ptr<SkeletonData> Parser::run(const Json::Value& root) {
    if (!root.isObject()) {
        fail("the document is not an object");
        return nullptr;
    }
    m_data = std::make_shared<SkeletonData>();
    m_data->atlas = m_atlas;
    m_data->scale = m_scale;
    if (const Json::Value* header = member(root, "skeleton"); header && header->isObject()) {
        m_data->version = text(*header, "spine");
        m_data->hash = text(*header, "hash");
        m_data->x = number(*header, "x", 0) * m_scale;
        m_data->y = number(*header, "y", 0) * m_scale;
        m_data->width = number(*header, "width", 0) * m_scale;
        m_data->height = number(*header, "height", 0) * m_scale;
    }
    int major = std::atoi(m_data->version.c_str());
    m_newer = major >= 4;

    const Json::Value* bones = member(root, "bones");
    if (!bones || !bones->isArray() || bones->empty()) {
        fail("no bones");
        return nullptr;
    }
    if (!readBones(*bones)) return nullptr;
    if (const Json::Value* slots = member(root, "slots")) {
        if (!readSlots(*slots)) return nullptr;
    }
    readConstraints(root);
    if (const Json::Value* skins = member(root, "skins")) readSkins(*skins);
    resolveLinkedMeshes();
    if (const Json::Value* events = member(root, "events")) readEvents(*events);
    if (const Json::Value* animations = member(root, "animations");
        animations && animations->isObject()) {
        for (auto it = animations->begin(); it != animations->end(); ++it)
            readAnimation(it.name(), *it);
    }
    m_data->reindex();

    if (!m_skipped.empty()) {
        std::string list;
        for (const std::string& s : m_skipped) list += (list.empty() ? "" : ", ") + s;
        log("skeleton %s: skipped what this runtime does not draw: %s", m_what.c_str(),
            list.c_str());
    }
    if (m_missingRegions > 0)
        log("skeleton %s: %d attachment(s) have no picture in the atlas (first: \"%s\")",
            m_what.c_str(), m_missingRegions, m_firstMissingRegion.c_str());
    return m_data;
}

bool Parser::readBones(const Json::Value& bones) {
    for (const Json::Value& b : bones) {
        BoneData bone;
        bone.name = text(b, "name");
        if (bone.name.empty()) return fail("a bone has no name");
        if (m_data->findBone(bone.name) >= 0)
            return fail("bone \"" + bone.name + "\" appears twice");
        bone.index = int(m_data->bones.size());
        std::string parent = text(b, "parent");
        if (!parent.empty()) {
            bone.parent = m_data->findBone(parent);
            if (bone.parent < 0)
                return fail("bone \"" + bone.name + "\" names an unknown parent \"" + parent +
                            "\"");
        }
        bone.length = number(b, "length", 0) * m_scale;
        bone.x = number(b, "x", 0) * m_scale;
        bone.y = number(b, "y", 0) * m_scale;
        bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        bone.shearX = number(b, "shearX", 0);
        bone.shearY = number(b, "shearY", 0);
        // "transform" until 4.1, "inherit" from 4.2.
        bone.inherit =
            inheritOf(text(b, "inherit", text(b, "transform", "normal")), BoneInherit::Normal);
        // The oldest exports give two switches instead.
        bool inheritRotation = boolean(b, "inheritRotation", true);
        bool inheritScale = boolean(b, "inheritScale", true);
        if (!inheritRotation && !inheritScale)
            bone.inherit = BoneInherit::OnlyTranslation;
        else if (!inheritRotation)
            bone.inherit = BoneInherit::NoRotationOrReflection;
        else if (!inheritScale)
            bone.inherit = BoneInherit::NoScale;
        bone.skinRequired = boolean(b, "skin", false);
        if (bone.parent >= 0) m_data->bones[size_t(bone.parent)].children.push_back(bone.index);
        m_data->bones.push_back(std::move(bone));
    }
    return true;
}

bool Parser::readSlots(const Json::Value& slots) {
    if (!slots.isArray()) return fail("\"slots\" is not a list");
    for (const Json::Value& s : slots) {
        SlotData slot;
        slot.name = text(s, "name");
        if (slot.name.empty()) return fail("a slot has no name");
        if (m_data->findSlot(slot.name) >= 0)
            return fail("slot \"" + slot.name + "\" appears twice");
        slot.index = int(m_data->slots.size());
        std::string bone = text(s, "bone");
        slot.bone = m_data->findBone(bone);
        if (slot.bone < 0)
            return fail("slot \"" + slot.name + "\" names an unknown bone \"" + bone + "\"");
        slot.color = parseColor(text(s, "color", "ffffffff"));
        std::string dark = text(s, "dark");
        if (!dark.empty()) {
            slot.dark = parseColor(dark, Color4F(0, 0, 0, 1));
            slot.dark.a = 1;
            slot.hasDark = true;
        }
        slot.attachment = text(s, "attachment");
        std::string blend = text(s, "blend", "normal");
        if (blend == "additive")
            slot.blend = SlotBlend::Additive;
        else if (blend == "multiply")
            slot.blend = SlotBlend::Multiply;
        else if (blend == "screen")
            slot.blend = SlotBlend::Screen;
        m_data->slots.push_back(std::move(slot));
    }
    return true;
}

// --- constraints ---

bool Parser::readConstraintBase(const Json::Value& c, ConstraintData& d, const char* kind) {
    d.name = text(c, "name");
    d.order = integer(c, "order", 0);
    d.skinRequired = boolean(c, "skin", false);
    if (const Json::Value* bones = member(c, "bones"); bones && bones->isArray()) {
        for (const Json::Value& b : *bones) {
            int index = b.isString() ? m_data->findBone(b.asString()) : -1;
            if (index < 0) {
                skip(std::string(kind) + " constraints naming unknown bones");
                return false;
            }
            d.bones.push_back(index);
        }
    }
    if (d.name.empty() || d.bones.empty()) {
        skip(std::string(kind) + " constraints without a name or bones");
        return false;
    }
    return true;
}

void Parser::readIk(const Json::Value& c) {
    IkConstraintData d;
    if (!readConstraintBase(c, d, "ik")) return;
    d.target = m_data->findBone(text(c, "target"));
    if (d.target < 0 || std::find(d.bones.begin(), d.bones.end(), d.target) != d.bones.end()) {
        skip("ik constraints with a missing target");
        return;
    }
    if (d.bones.size() > 2) {
        skip("ik constraints of more than two bones (the first two are used)");
        d.bones.resize(2);
    }
    if (d.bones.size() == 2 && m_data->bones[size_t(d.bones[1])].parent != d.bones[0]) {
        skip("two-bone ik constraints whose second bone is not the first one's child");
        d.bones.resize(1);
    }
    d.mix = number(c, "mix", 1);
    d.softness = number(c, "softness", 0) * m_scale;
    d.bendDirection = boolean(c, "bendPositive", true) ? 1 : -1;
    d.compress = boolean(c, "compress", false);
    d.stretch = boolean(c, "stretch", false);
    d.uniform = boolean(c, "uniform", false);
    if (m_data->findIk(d.name) >= 0) return;
    m_data->ik.push_back(std::move(d));
}

void Parser::readTransform(const Json::Value& c) {
    TransformConstraintData d;
    if (!readConstraintBase(c, d, "transform")) return;
    d.target = m_data->findBone(text(c, "target", text(c, "source")));
    if (d.target < 0 || std::find(d.bones.begin(), d.bones.end(), d.target) != d.bones.end()) {
        skip("transform constraints with a missing target");
        return;
    }
    if (member(c, "properties")) skip("transform constraint property maps");
    d.local = boolean(c, "local", false);
    d.relative = boolean(c, "relative", false);
    d.offsetRotation = number(c, "rotation", 0);
    d.offsetX = number(c, "x", 0) * m_scale;
    d.offsetY = number(c, "y", 0) * m_scale;
    d.offsetScaleX = number(c, "scaleX", 0);
    d.offsetScaleY = number(c, "scaleY", 0);
    d.offsetShearY = number(c, "shearY", 0);
    // 3.x: one mix per kind; 4.x: x and y apart.
    float rotate = number(c, "rotateMix", 1), translate = number(c, "translateMix", 1);
    float scale = number(c, "scaleMix", 1), shear = number(c, "shearMix", 1);
    d.mixRotate = number(c, "mixRotate", rotate);
    d.mixX = number(c, "mixX", translate);
    d.mixY = number(c, "mixY", member(c, "mixX") ? d.mixX : translate);
    d.mixScaleX = number(c, "mixScaleX", scale);
    d.mixScaleY = number(c, "mixScaleY", member(c, "mixScaleX") ? d.mixScaleX : scale);
    d.mixShearY = number(c, "mixShearY", shear);
    if (m_data->findTransform(d.name) >= 0) return;
    m_data->transforms.push_back(std::move(d));
}

void Parser::readPath(const Json::Value& c) {
    PathConstraintData d;
    if (!readConstraintBase(c, d, "path")) return;
    d.targetSlot = m_data->findSlot(text(c, "target"));
    if (d.targetSlot < 0) {
        skip("path constraints with a missing target slot");
        return;
    }
    std::string position = text(c, "positionMode", "percent");
    d.positionMode = position == "fixed" ? PathPositionMode::Fixed : PathPositionMode::Percent;
    std::string spacing = text(c, "spacingMode", "length");
    d.spacingMode = spacing == "fixed"          ? PathSpacingMode::Fixed
                    : spacing == "percent"      ? PathSpacingMode::Percent
                    : spacing == "proportional" ? PathSpacingMode::Proportional
                                                : PathSpacingMode::Length;
    std::string rotate = text(c, "rotateMode", "tangent");
    d.rotateMode = rotate == "chain"        ? PathRotateMode::Chain
                   : rotate == "chainScale" ? PathRotateMode::ChainScale
                                            : PathRotateMode::Tangent;
    d.offsetRotation = number(c, "rotation", 0);
    d.position = number(c, "position", 0);
    if (d.positionMode == PathPositionMode::Fixed) d.position *= m_scale;
    d.spacing = number(c, "spacing", 0);
    if (d.spacingMode == PathSpacingMode::Length || d.spacingMode == PathSpacingMode::Fixed)
        d.spacing *= m_scale;
    float rotateMix = number(c, "rotateMix", 1), translate = number(c, "translateMix", 1);
    d.mixRotate = number(c, "mixRotate", rotateMix);
    d.mixX = number(c, "mixX", translate);
    d.mixY = number(c, "mixY", member(c, "mixX") ? d.mixX : translate);
    if (m_data->findPath(d.name) >= 0) return;
    m_data->paths.push_back(std::move(d));
}

void Parser::readConstraints(const Json::Value& root) {
    auto each = [&](const char* key, auto read) {
        const Json::Value* list = member(root, key);
        if (!list || !list->isArray()) return;
        for (const Json::Value& c : *list) (this->*read)(c);
    };
    each("ik", &Parser::readIk);
    each("transform", &Parser::readTransform);
    each("path", &Parser::readPath);
    if (const Json::Value* p = member(root, "physics"); p && !p->empty())
        skip("physics constraints");
    // One list of every kind, each saying what it is.
    if (const Json::Value* all = member(root, "constraints"); all && all->isArray()) {
        for (const Json::Value& c : *all) {
            std::string type = text(c, "type");
            if (type == "ik")
                readIk(c);
            else if (type == "transform")
                readTransform(c);
            else if (type == "path")
                readPath(c);
            else
                skip((type.empty() ? std::string("untyped") : type) + " constraints");
        }
    }
}

// --- skins and attachments ---

void Parser::readSkins(const Json::Value& skins) {
    if (skins.isArray()) {
        for (const Json::Value& skin : skins) {
            const Json::Value* attachments = member(skin, "attachments");
            readSkin(text(skin, "name", "default"), attachments ? *attachments : Json::Value(),
                     &skin);
        }
    } else if (skins.isObject()) {
        for (auto it = skins.begin(); it != skins.end(); ++it) readSkin(it.name(), *it, nullptr);
    }
    // The default skin goes first so it is the fallback.
    auto& list = m_data->skins;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].name == "default") std::swap(list[0], list[i]);
    m_data->reindex();
}

void Parser::readSkin(const std::string& name, const Json::Value& slotMap,
                      const Json::Value* extra) {
    if (m_data->findSkin(name)) return;  // the first of a name wins
    Skin skin;
    skin.name = name;
    skin.attachments.resize(m_data->slots.size());
    if (slotMap.isObject()) {
        for (auto s = slotMap.begin(); s != slotMap.end(); ++s) {
            int slot = m_data->findSlot(s.name());
            if (slot < 0 || !s->isObject()) {
                skip("attachments of unknown slots");
                continue;
            }
            for (auto a = s->begin(); a != s->end(); ++a) {
                auto attachment = readAttachment(a.name(), *a, slot, name);
                if (attachment) skin.attachments[size_t(slot)][a.name()] = std::move(attachment);
            }
        }
    }
    if (extra) {
        auto names = [&](const char* key, auto find, std::vector<int>& into) {
            const Json::Value* list = member(*extra, key);
            if (!list || !list->isArray()) return;
            for (const Json::Value& n : *list) {
                int index = n.isString() ? (m_data.get()->*find)(n.asString()) : -1;
                if (index >= 0)
                    into.push_back(index);
                else
                    skip(std::string("unknown ") + key + " of skins");
            }
        };
        names("bones", &SkeletonData::findBone, skin.bones);
        names("ik", &SkeletonData::findIk, skin.ik);
        names("transform", &SkeletonData::findTransform, skin.transforms);
        names("path", &SkeletonData::findPath, skin.paths);
        if (const Json::Value* p = member(*extra, "physics"); p && !p->empty())
            skip("physics constraints");
    }
    m_data->skins.push_back(std::move(skin));
}

bool Parser::fillRegion(const std::string& path, TextureRegion& region) {
    const AtlasRegion* found = m_atlas ? m_atlas->findRegion(path) : nullptr;
    if (!found) {
        if (m_atlas && m_missingRegions++ == 0) m_firstMissingRegion = path;
        return false;
    }
    return m_atlas->textureRegion(*found, region);
}

void Parser::readSequence(const Json::Value& v, Attachment& a) {
    const Json::Value* s = member(v, "sequence");
    if (!s || !s->isObject()) return;
    auto seq = std::make_shared<AttachmentSequence>();
    int count = std::clamp(integer(*s, "count", 0), 0, 4096);
    seq->start = integer(*s, "start", 1);
    seq->digits = std::clamp(integer(*s, "digits", 0), 0, 12);
    seq->setupIndex = std::clamp(integer(*s, "setup", 0), 0, std::max(0, count - 1));
    for (int i = 0; i < count; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%0*d", seq->digits, seq->start + i);
        TextureRegion r;
        fillRegion(a.path + number, r);
        seq->regions.push_back(std::move(r));
    }
    if (!seq->regions.empty()) {
        a.region = seq->regions[size_t(seq->setupIndex)];
        a.sequence = std::move(seq);
    }
}

// A whole number from lo to hi stored as a float (a count or an index in a list of
// numbers); anything else, however large, is refused before it is converted.
bool wholeIn(float value, int lo, int hi, int& out) {
    if (!(value >= float(lo) && value <= float(hi)) || value != std::floor(value)) return false;
    out = int(value);
    return true;
}

bool Parser::readVertices(const Json::Value& v, VertexAttachment& a, size_t pointCount) {
    std::vector<float> values = numbers(member(v, "vertices"));
    if (values.size() == pointCount * 2) {
        for (float& f : values) f *= m_scale;
        a.vertices = std::move(values);
        a.vertexCount = int(pointCount);
        return true;
    }
    // Weighted: per point, its bone count, then bone index, x, y, weight for each.
    const int boneCount = int(m_data->bones.size());
    size_t points = 0;
    for (size_t i = 0; i < values.size();) {
        int n = 0;
        if (!wholeIn(values[i++], 0, boneCount, n) || i + size_t(n) * 4 > values.size())
            return false;
        a.bones.push_back(n);
        for (int k = 0; k < n; ++k, i += 4) {
            int bone = 0;
            if (!wholeIn(values[i], 0, boneCount - 1, bone)) return false;
            a.bones.push_back(bone);
            a.vertices.push_back(values[i + 1] * m_scale);
            a.vertices.push_back(values[i + 2] * m_scale);
            a.vertices.push_back(values[i + 3]);
        }
        ++points;
    }
    if (points != pointCount || points == 0) return false;
    a.vertexCount = int(points);
    a.prepareWeights();
    return true;
}

std::shared_ptr<Attachment> Parser::readAttachment(const std::string& name, const Json::Value& v,
                                                   int slot, const std::string& skin) {
    std::string type = text(v, "type", "region");
    std::string path = text(v, "path", text(v, "name", name));
    Color4F color = parseColor(text(v, "color", "ffffffff"));
    if (type == "region") {
        auto att = std::make_shared<RegionAttachment>();
        att->name = name;
        att->path = path;
        att->color = color;
        att->x = number(v, "x", 0) * m_scale;
        att->y = number(v, "y", 0) * m_scale;
        att->rotation = number(v, "rotation", 0);
        att->scaleX = number(v, "scaleX", 1);
        att->scaleY = number(v, "scaleY", 1);
        att->width = number(v, "width", 0) * m_scale;
        att->height = number(v, "height", 0) * m_scale;
        if (member(v, "sequence"))
            readSequence(v, *att);
        else
            fillRegion(path, att->region);
        // Hand-written skeletons may leave the size out: the picture's own size then.
        const TextureRegion& r = att->region;
        float pageScale = 1;
        if (r.texture && m_atlas)
            for (const AtlasPage& page : m_atlas->pages())
                if (page.texture == r.texture) pageScale = page.scale;
        if (att->width <= 0) att->width = r.originalWidth / pageScale * m_scale;
        if (att->height <= 0) att->height = r.originalHeight / pageScale * m_scale;
        att->updateGeometry();
        return att;
    }
    if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh" || type == "linkedmesh") {
        auto mesh = std::make_shared<MeshAttachment>();
        mesh->name = name;
        mesh->path = path;
        mesh->color = color;
        mesh->width = number(v, "width", 0) * m_scale;
        mesh->height = number(v, "height", 0) * m_scale;
        if (member(v, "sequence"))
            readSequence(v, *mesh);
        else
            fillRegion(path, mesh->region);
        if (type == "linkedmesh") {
            std::string parent = text(v, "parent");
            if (parent.empty()) {
                skip("linked meshes without a parent");
                return nullptr;
            }
            // "deform" until 3.8, "timelines" from 4.0.
            bool follows = boolean(v, "timelines", boolean(v, "deform", true));
            m_linked.push_back({mesh, text(v, "skin"), parent, slot, follows});
            return mesh;
        }
        mesh->regionUVs = numbers(member(v, "uvs"));
        size_t points = mesh->regionUVs.size() / 2;
        if (points == 0 || points > kMaxMeshVertices || mesh->regionUVs.size() % 2 != 0 ||
            !readVertices(v, *mesh, points)) {
            skip("malformed meshes");
            return nullptr;
        }
        if (const Json::Value* tris = member(v, "triangles"); tris && tris->isArray()) {
            size_t whole = tris->size() - tris->size() % 3;
            for (Json::ArrayIndex i = 0; i < whole; i += 3) {
                int t[3];
                for (int k = 0; k < 3; ++k) {
                    const Json::Value& n = (*tris)[i + Json::ArrayIndex(k)];
                    t[k] = n.isNumeric() ? int(finiteOr(n, -1)) : -1;
                }
                bool valid = true;
                for (int k : t) valid = valid && k >= 0 && size_t(k) < points;
                if (valid)
                    for (int k : t) mesh->triangles.push_back(uint16_t(k));
            }
        }
        mesh->hullLength = std::clamp(integer(v, "hull", 0), 0, int(points));
        for (float e : numbers(member(v, "edges"))) mesh->edges.push_back(int(e));
        mesh->updateUVs();
        return mesh;
    }
    auto readPoints = [&](VertexAttachment& a) {
        int count = integer(v, "vertexCount", 0);
        if (count <= 0 || size_t(count) > kMaxMeshVertices || !readVertices(v, a, size_t(count))) {
            skip("malformed " + type + " attachments");
            return false;
        }
        return true;
    };
    if (type == "boundingbox") {
        auto box = std::make_shared<BoundingBoxAttachment>();
        box->name = name;
        box->color = color;
        if (!readPoints(*box)) return nullptr;
        return box;
    }
    if (type == "clipping") {
        auto clip = std::make_shared<ClippingAttachment>();
        clip->name = name;
        clip->color = color;
        if (!readPoints(*clip)) return nullptr;
        std::string end = text(v, "end");
        clip->endSlot = end.empty() ? -1 : m_data->findSlot(end);
        return clip;
    }
    if (type == "path") {
        auto p = std::make_shared<PathAttachment>();
        p->name = name;
        p->color = color;
        if (!readPoints(*p)) return nullptr;
        p->closed = boolean(v, "closed", false);
        p->constantSpeed = boolean(v, "constantSpeed", true);
        p->lengths = numbers(member(v, "lengths"));
        for (float& l : p->lengths) l *= m_scale;
        return p;
    }
    if (type == "point") {
        auto p = std::make_shared<PointAttachment>();
        p->name = name;
        p->color = color;
        p->x = number(v, "x", 0) * m_scale;
        p->y = number(v, "y", 0) * m_scale;
        p->rotation = number(v, "rotation", 0);
        return p;
    }
    (void)skin;
    skip(type + " attachments");
    return nullptr;
}

void Parser::resolveLinkedMeshes() {
    // A linked mesh may follow another linked mesh: go round until nothing changes.
    std::vector<LinkedMesh> pending = std::move(m_linked);
    bool progress = true;
    while (!pending.empty() && progress) {
        progress = false;
        for (size_t i = 0; i < pending.size();) {
            LinkedMesh& link = pending[i];
            const Skin* skin =
                link.skin.empty() ? m_data->defaultSkin() : m_data->findSkin(link.skin);
            const Attachment* found = skin ? skin->find(link.slot, link.parent) : nullptr;
            const auto* parent = found && found->type == AttachmentType::Mesh
                                     ? static_cast<const MeshAttachment*>(found)
                                     : nullptr;
            if (!parent || parent->regionUVs.empty()) {
                ++i;
                continue;
            }
            MeshAttachment& mesh = *link.mesh;
            mesh.bones = parent->bones;
            mesh.vertices = parent->vertices;
            mesh.vertexCount = parent->vertexCount;
            mesh.influences = parent->influences;
            mesh.influenceCounts = parent->influenceCounts;
            mesh.highestBone = parent->highestBone;
            mesh.regionUVs = parent->regionUVs;
            mesh.triangles = parent->triangles;
            mesh.hullLength = parent->hullLength;
            mesh.edges = parent->edges;
            if (mesh.width <= 0) mesh.width = parent->width;
            if (mesh.height <= 0) mesh.height = parent->height;
            mesh.parentMesh = parent;
            mesh.timelineAttachment = link.followsDeform ? parent->timelineAttachment : &mesh;
            mesh.updateUVs();
            pending.erase(pending.begin() + long(i));
            progress = true;
        }
    }
    if (!pending.empty()) {
        skip("linked meshes whose parent mesh is missing");
        // They stay in their skins without triangles, so they draw nothing.
    }
}

void Parser::readEvents(const Json::Value& events) {
    if (!events.isObject()) return;
    for (auto it = events.begin(); it != events.end(); ++it) {
        SkeletonEventData e;
        e.name = it.name();
        e.intValue = integer(*it, "int", 0);
        e.floatValue = number(*it, "float", 0);
        e.stringValue = text(*it, "string");
        if (member(*it, "audio")) skip("event audio");
        m_data->events.push_back(std::move(e));
    }
}

// --- curves ---

KeyCurve Parser::readCurve(const Json::Value& key, const Json::Value* next, int component,
                           float value, float nextValue) const {
    KeyCurve out;
    float values[6] = {}, nexts[6] = {};
    KeyCurve curves[6];
    if (component < 0 || component >= 6) return out;
    values[component] = value;
    nexts[component] = nextValue;
    readCurves(key, next, component + 1, values, nexts, curves);
    return curves[component];
}

void Parser::readCurves(const Json::Value& key, const Json::Value* nextKey, int count,
                        const float* value, const float* next, KeyCurve* out) const {
    for (int i = 0; i < count; ++i) out[i] = KeyCurve::linear();
    const Json::Value* c = member(key, "curve");
    if (!c) return;
    if (c->isString()) {
        if (c->asString() == "stepped")
            for (int i = 0; i < count; ++i) out[i] = KeyCurve::stepped();
        return;
    }
    if (c->isNumeric()) {
        // 3.8: one handle pair spread over four keys: "curve", "c2", "c3", "c4".
        KeyCurve k = KeyCurve::bezier(finiteOr(*c, 0), number(key, "c2", 0), number(key, "c3", 1),
                                      number(key, "c4", 1));
        for (int i = 0; i < count; ++i) out[i] = k;
        return;
    }
    if (!c->isArray() || c->size() < 4) return;
    auto handle = [&](Json::ArrayIndex i, float* h) {
        for (Json::ArrayIndex k = 0; k < 4; ++k) {
            const Json::Value& n = (*c)[i + k];
            if (!n.isNumeric()) return false;
            h[k] = finiteOr(n, 0);
        }
        return true;
    };
    float h[4];
    if (!m_newer) {
        // Before 3.8: four numbers in the unit square, shared by every value.
        if (!handle(0, h)) return;
        KeyCurve k = KeyCurve::bezier(h[0], h[1], h[2], h[3]);
        for (int i = 0; i < count; ++i) out[i] = k;
        return;
    }
    // 4.x: four numbers per value, in seconds and in the keyed value's units.
    float t0 = number(key, "time", 0);
    float t1 = nextKey ? number(*nextKey, "time", 0) : t0;
    float span = t1 - t0;
    if (!(span > 0)) return;
    for (int i = 0; i < count; ++i) {
        Json::ArrayIndex base = Json::ArrayIndex(i) * 4;
        if (c->size() < base + 4) base = 0;
        if (!handle(base, h)) continue;
        float change = next[i] - value[i];
        if (change == 0)
            out[i] = KeyCurve::bezier((h[0] - t0) / span, 0, (h[2] - t0) / span, 1);
        else
            out[i] = KeyCurve::bezier((h[0] - t0) / span, (h[1] - value[i]) / change,
                                      (h[2] - t0) / span, (h[3] - value[i]) / change);
    }
}

// --- animations ---

void Parser::readAnimation(const std::string& name, const Json::Value& a) {
    if (!a.isObject()) return;
    if (m_data->findAnimation(name)) return;
    SkeletonClip anim;
    anim.name = name;
    anim.shortestRotation = !m_newer;
    for (auto part = a.begin(); part != a.end(); ++part) {
        std::string key = part.name();
        const Json::Value& v = *part;
        if (key == "bones")
            readBoneTimelines(anim, v);
        else if (key == "slots")
            readSlotTimelines(anim, v);
        else if (key == "ik")
            readIkTimelines(anim, v);
        else if (key == "transform")
            readTransformTimelines(anim, v);
        else if (key == "path")
            readPathTimelines(anim, v);
        else if (key == "deform" || key == "ffd")
            readDeformTimelines(anim, v, false);
        else if (key == "attachments")
            readDeformTimelines(anim, v, true);
        else if (key == "drawOrder" || key == "draworder")
            readDrawOrder(anim, v);
        else if (key == "events")
            readEventKeys(anim, v);
        else if (!v.empty())
            skip(key + " timelines");
    }
    anim.finish(m_data->bones.size(), m_data->slots.size(), m_data->ik.size(),
                m_data->transforms.size(), m_data->paths.size());
    m_data->animations.push_back(std::move(anim));
}

void Parser::readBoneTimelines(SkeletonClip& anim, const Json::Value& bones) {
    if (!bones.isObject()) return;
    for (auto b = bones.begin(); b != bones.end(); ++b) {
        int bone = m_data->findBone(b.name());
        if (bone < 0 || !b->isObject()) {
            skip("timelines of unknown bones");
            continue;
        }
        for (auto t = b->begin(); t != b->end(); ++t) {
            std::string kind = t.name();
            if (!t->isArray()) continue;
            if (kind == "inherit") {
                InheritTimeline timeline;
                timeline.bone = bone;
                for (const Json::Value& k : *t)
                    timeline.keys.push_back(
                        {number(k, "time", 0),
                         inheritOf(text(k, "inherit", "normal"), BoneInherit::Normal)});
                if (!timeline.keys.empty()) anim.inherits.push_back(std::move(timeline));
                continue;
            }
            BoneTimeline timeline;
            timeline.bone = bone;
            bool split = false;
            if (kind == "rotate") {
                timeline.property = BoneProperty::Rotate;
            } else if (kind == "translate" || kind == "translatex" || kind == "translatey") {
                timeline.property = BoneProperty::Translate;
            } else if (kind == "scale" || kind == "scalex" || kind == "scaley") {
                timeline.property = BoneProperty::Scale;
            } else if (kind == "shear" || kind == "shearx" || kind == "sheary") {
                timeline.property = BoneProperty::Shear;
            } else {
                skip("bone " + kind + " timelines");
                continue;
            }
            if (kind.size() > 1 && (kind.back() == 'x' || kind.back() == 'y') && kind != "rotate") {
                split = true;
                timeline.affectsX = kind.back() == 'x';
                timeline.affectsY = kind.back() == 'y';
            }
            float neutral = timeline.property == BoneProperty::Scale ? 1.f : 0.f;
            bool scaled = timeline.property == BoneProperty::Translate;
            const Json::Value& keys = *t;
            auto readX = [&](const Json::Value& k) {
                if (timeline.property == BoneProperty::Rotate)
                    return number(k, "value", number(k, "angle", 0));
                return split ? number(k, "value", neutral) : number(k, "x", neutral);
            };
            auto readY = [&](const Json::Value& k) {
                return split ? number(k, "value", neutral) : number(k, "y", neutral);
            };
            bool two = timeline.property != BoneProperty::Rotate && !split;
            for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
                const Json::Value& k = keys[i];
                const Json::Value* n = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
                BoneKey key;
                key.time = number(k, "time", 0);
                float v[2] = {readX(k), readY(k)};
                float nv[2] = {n ? readX(*n) : v[0], n ? readY(*n) : v[1]};
                KeyCurve curves[2];
                readCurves(k, n, two ? 2 : 1, split && timeline.affectsY ? v + 1 : v,
                           split && timeline.affectsY ? nv + 1 : nv, curves);
                key.curveX = curves[0];
                // Older forms share one curve between x and y.
                key.curveY = two ? curves[1] : curves[0];
                key.x = scaled ? v[0] * m_scale : v[0];
                key.y = scaled ? v[1] * m_scale : v[1];
                timeline.keys.push_back(key);
            }
            if (!timeline.keys.empty()) anim.bones.push_back(std::move(timeline));
        }
    }
}

void Parser::readSlotTimelines(SkeletonClip& anim, const Json::Value& slots) {
    if (!slots.isObject()) return;
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        int slot = m_data->findSlot(s.name());
        if (slot < 0 || !s->isObject()) {
            skip("timelines of unknown slots");
            continue;
        }
        for (auto t = s->begin(); t != s->end(); ++t) {
            std::string kind = t.name();
            if (!t->isArray()) continue;
            const Json::Value& keys = *t;
            if (kind == "attachment") {
                AttachmentTimeline timeline;
                timeline.slot = slot;
                for (const Json::Value& k : keys)
                    timeline.keys.push_back({number(k, "time", 0), text(k, "name")});
                if (!timeline.keys.empty()) anim.attachments.push_back(std::move(timeline));
                continue;
            }
            ColorTimeline timeline;
            timeline.slot = slot;
            // Which of the seven channels (r, g, b, a, dark r, g, b) the keys carry.
            std::vector<int> channels;
            if (kind == "color" || kind == "rgba") {
                channels = {0, 1, 2, 3};
            } else if (kind == "rgb") {
                channels = {0, 1, 2};
                timeline.affectsAlpha = false;
            } else if (kind == "alpha") {
                channels = {3};
                timeline.affectsRgb = false;
            } else if (kind == "twoColor" || kind == "rgba2") {
                channels = {0, 1, 2, 3, 4, 5, 6};
                timeline.affectsDark = true;
            } else if (kind == "rgb2") {
                channels = {0, 1, 2, 4, 5, 6};
                timeline.affectsAlpha = false;
                timeline.affectsDark = true;
            } else {
                skip("slot " + kind + " timelines");
                continue;
            }
            const bool twoColour = timeline.affectsDark;
            auto valuesOf = [&](const Json::Value& k, float* out) {
                Color4F light =
                    kind == "alpha"
                        ? Color4F(1, 1, 1, number(k, "value", 1))
                        : parseColor(text(k, twoColour ? "light" : "color", "ffffffff"));
                Color4F dark = parseColor(text(k, "dark", "000000"), Color4F(0, 0, 0, 1));
                float all[7] = {light.r, light.g, light.b, light.a, dark.r, dark.g, dark.b};
                for (size_t c = 0; c < channels.size(); ++c) out[c] = all[channels[c]];
                return std::make_pair(light, dark);
            };
            for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
                const Json::Value& k = keys[i];
                const Json::Value* n = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
                ColorKey key;
                key.time = number(k, "time", 0);
                float v[7] = {}, nv[7] = {};
                auto [light, dark] = valuesOf(k, v);
                if (n)
                    valuesOf(*n, nv);
                else
                    std::copy(v, v + 7, nv);
                key.color = light;
                key.dark = dark;
                KeyCurve curves[7];
                // Color keys may ease each channel apart (4.x) or all alike (3.x).
                readCurves(k, n, int(channels.size()), v, nv, curves);
                for (size_t c = 0; c < channels.size(); ++c) key.curves[channels[c]] = curves[c];
                timeline.keys.push_back(key);
            }
            if (!timeline.keys.empty()) anim.colors.push_back(std::move(timeline));
        }
    }
}

void Parser::readIkTimelines(SkeletonClip& anim, const Json::Value& ik) {
    if (!ik.isObject()) return;
    for (auto it = ik.begin(); it != ik.end(); ++it) {
        int index = m_data->findIk(it.name());
        if (index < 0 || !it->isArray()) {
            skip("timelines of unknown ik constraints");
            continue;
        }
        ConstraintTimeline timeline;
        timeline.property = ConstraintProperty::Ik;
        timeline.constraint = index;
        timeline.count = 2;
        const Json::Value& keys = *it;
        auto valuesOf = [&](const Json::Value& k, float* v) {
            v[0] = number(k, "mix", 1);
            v[1] = number(k, "softness", 0) * m_scale;
        };
        for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
            const Json::Value& k = keys[i];
            const Json::Value* n = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
            ConstraintKey key;
            key.time = number(k, "time", 0);
            float nv[2];
            valuesOf(k, key.values);
            if (n)
                valuesOf(*n, nv);
            else
                std::copy(key.values, key.values + 2, nv);
            // Handles of the softness curve are in unscaled units.
            float raw[2] = {key.values[0], key.values[1] / m_scale};
            float rawNext[2] = {nv[0], nv[1] / m_scale};
            readCurves(k, n, 2, raw, rawNext, key.curves);
            key.bendDirection = boolean(k, "bendPositive", true) ? 1 : -1;
            key.compress = boolean(k, "compress", false);
            key.stretch = boolean(k, "stretch", false);
            timeline.keys.push_back(key);
        }
        if (!timeline.keys.empty()) anim.constraints.push_back(std::move(timeline));
    }
}

void Parser::readTransformTimelines(SkeletonClip& anim, const Json::Value& transforms) {
    if (!transforms.isObject()) return;
    for (auto it = transforms.begin(); it != transforms.end(); ++it) {
        int index = m_data->findTransform(it.name());
        if (index < 0 || !it->isArray()) {
            skip("timelines of unknown transform constraints");
            continue;
        }
        ConstraintTimeline timeline;
        timeline.property = ConstraintProperty::Transform;
        timeline.constraint = index;
        timeline.count = 6;
        const Json::Value& keys = *it;
        auto valuesOf = [&](const Json::Value& k, float* v) {
            float rotate = number(k, "rotateMix", 1), translate = number(k, "translateMix", 1);
            float scale = number(k, "scaleMix", 1), shear = number(k, "shearMix", 1);
            v[0] = number(k, "mixRotate", rotate);
            v[1] = number(k, "mixX", translate);
            v[2] = number(k, "mixY", member(k, "mixX") ? v[1] : translate);
            v[3] = number(k, "mixScaleX", scale);
            v[4] = number(k, "mixScaleY", member(k, "mixScaleX") ? v[3] : scale);
            v[5] = number(k, "mixShearY", shear);
        };
        for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
            const Json::Value& k = keys[i];
            const Json::Value* n = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
            ConstraintKey key;
            key.time = number(k, "time", 0);
            float nv[6];
            valuesOf(k, key.values);
            if (n)
                valuesOf(*n, nv);
            else
                std::copy(key.values, key.values + 6, nv);
            readCurves(k, n, 6, key.values, nv, key.curves);
            timeline.keys.push_back(key);
        }
        if (!timeline.keys.empty()) anim.constraints.push_back(std::move(timeline));
    }
}

void Parser::readPathTimelines(SkeletonClip& anim, const Json::Value& paths) {
    if (!paths.isObject()) return;
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        int index = m_data->findPath(it.name());
        if (index < 0 || !it->isObject()) {
            skip("timelines of unknown path constraints");
            continue;
        }
        const PathConstraintData& d = m_data->paths[size_t(index)];
        for (auto t = it->begin(); t != it->end(); ++t) {
            std::string kind = t.name();
            if (!t->isArray()) continue;
            ConstraintTimeline timeline;
            timeline.constraint = index;
            float unit = 1;
            if (kind == "position") {
                timeline.property = ConstraintProperty::PathPosition;
                if (d.positionMode == PathPositionMode::Fixed) unit = m_scale;
            } else if (kind == "spacing") {
                timeline.property = ConstraintProperty::PathSpacing;
                if (d.spacingMode == PathSpacingMode::Length ||
                    d.spacingMode == PathSpacingMode::Fixed)
                    unit = m_scale;
            } else if (kind == "mix") {
                timeline.property = ConstraintProperty::PathMix;
                timeline.count = 3;
            } else {
                skip("path " + kind + " timelines");
                continue;
            }
            auto valuesOf = [&](const Json::Value& k, float* v) {
                if (timeline.property == ConstraintProperty::PathMix) {
                    float rotate = number(k, "rotateMix", 1),
                          translate = number(k, "translateMix", 1);
                    v[0] = number(k, "mixRotate", rotate);
                    v[1] = number(k, "mixX", translate);
                    v[2] = number(k, "mixY", member(k, "mixX") ? v[1] : translate);
                } else {
                    v[0] = number(k, "value", number(k, kind.c_str(), 0));
                }
            };
            const Json::Value& keys = *t;
            for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
                const Json::Value& k = keys[i];
                const Json::Value* n = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
                ConstraintKey key;
                key.time = number(k, "time", 0);
                float nv[3];
                valuesOf(k, key.values);
                if (n)
                    valuesOf(*n, nv);
                else
                    std::copy(key.values, key.values + 3, nv);
                readCurves(k, n, timeline.count, key.values, nv, key.curves);
                for (int c = 0; c < timeline.count; ++c) key.values[c] *= unit;
                timeline.keys.push_back(key);
            }
            if (!timeline.keys.empty()) anim.constraints.push_back(std::move(timeline));
        }
    }
}

void Parser::readDeformTimelines(SkeletonClip& anim, const Json::Value& skins, bool newer) {
    if (!skins.isObject()) return;
    for (auto sk = skins.begin(); sk != skins.end(); ++sk) {
        const Skin* skin = m_data->findSkin(sk.name());
        if (!skin || !sk->isObject()) {
            skip("deform keys of unknown skins");
            continue;
        }
        for (auto s = sk->begin(); s != sk->end(); ++s) {
            int slot = m_data->findSlot(s.name());
            if (slot < 0 || !s->isObject()) {
                skip("deform keys of unknown slots");
                continue;
            }
            for (auto a = s->begin(); a != s->end(); ++a) {
                const Attachment* found = skin->find(slot, a.name());
                const Json::Value* deform = &*a;
                const Json::Value* sequence = nullptr;
                if (newer) {
                    // 4.x: per attachment, "deform" and "sequence" key lists.
                    deform = member(*a, "deform");
                    sequence = member(*a, "sequence");
                }
                if (!found) {
                    skip("deform keys of unknown attachments");
                    continue;
                }
                if (sequence && sequence->isArray()) {
                    SequenceTimeline timeline;
                    timeline.slot = slot;
                    timeline.attachment = found;
                    static const char* kModes[] = {"hold",           "once",        "loop",
                                                   "pingpong",       "onceReverse", "loopReverse",
                                                   "pingpongReverse"};
                    for (const Json::Value& k : *sequence) {
                        SequenceKey key;
                        key.time = number(k, "time", 0);
                        std::string mode = text(k, "mode", "hold");
                        for (int m = 0; m < 7; ++m)
                            if (mode == kModes[m]) key.mode = SequenceMode(m);
                        key.index = integer(k, "index", 0);
                        key.delay = number(k, "delay", 0);
                        timeline.keys.push_back(key);
                    }
                    if (!timeline.keys.empty()) anim.sequences.push_back(std::move(timeline));
                }
                if (!deform || !deform->isArray() || deform->empty()) continue;
                const VertexAttachment* vertices = nullptr;
                switch (found->type) {
                    case AttachmentType::Mesh:
                    case AttachmentType::BoundingBox:
                    case AttachmentType::Path:
                    case AttachmentType::Clipping:
                        vertices = static_cast<const VertexAttachment*>(found);
                        break;
                    default:
                        break;
                }
                if (!vertices) {
                    skip("deform keys of region attachments");
                    continue;
                }
                DeformTimeline timeline;
                timeline.slot = slot;
                timeline.attachment = vertices;
                size_t len = vertices->deformLength();
                const Json::Value& keys = *deform;
                for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
                    const Json::Value& k = keys[i];
                    const Json::Value* n = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
                    DeformKey key;
                    key.time = number(k, "time", 0);
                    if (const Json::Value* v = member(k, "vertices"); v && v->isArray()) {
                        key.offsets.assign(len, 0.f);
                        int offset = integer(k, "offset", 0);
                        for (Json::ArrayIndex j = 0; j < v->size(); ++j) {
                            long at = long(offset) + long(j);
                            if (at >= 0 && size_t(at) < len)
                                key.offsets[size_t(at)] = finiteOr((*v)[j], 0) * m_scale;
                        }
                    }
                    // The eased value goes from 0 to 1 between the two keys' shapes.
                    key.curve = readCurve(k, n, 0, 0, 1);
                    timeline.keys.push_back(std::move(key));
                }
                if (!timeline.keys.empty()) anim.deforms.push_back(std::move(timeline));
            }
        }
    }
}

void Parser::readDrawOrder(SkeletonClip& anim, const Json::Value& keys) {
    if (!keys.isArray()) return;
    int count = int(m_data->slots.size());
    for (const Json::Value& k : keys) {
        DrawOrderKey key;
        key.time = number(k, "time", 0);
        const Json::Value* offsets = member(k, "offsets");
        bool ok = true;
        if (offsets && offsets->isArray() && !offsets->empty()) {
            // Listed slots move by their offset; the rest keep their order in the gaps.
            std::vector<int> order(size_t(count), -1), rest;
            int original = 0;
            for (const Json::Value& o : *offsets) {
                int slot = m_data->findSlot(text(o, "slot"));
                if (slot < original) {
                    ok = false;
                    break;
                }
                while (original < slot) rest.push_back(original++);
                int target = original + integer(o, "offset", 0);
                if (target < 0 || target >= count || order[size_t(target)] != -1) {
                    ok = false;
                    break;
                }
                order[size_t(target)] = original++;
            }
            while (ok && original < count) rest.push_back(original++);
            for (int i = count - 1; ok && i >= 0; --i) {
                if (order[size_t(i)] != -1) continue;
                if (rest.empty()) {
                    ok = false;
                    break;
                }
                order[size_t(i)] = rest.back();
                rest.pop_back();
            }
            if (ok) key.order = std::move(order);
        }
        if (!ok) skip("malformed draw-order keys");
        anim.drawOrder.push_back(std::move(key));
    }
}

void Parser::readEventKeys(SkeletonClip& anim, const Json::Value& keys) {
    if (!keys.isArray()) return;
    for (const Json::Value& k : keys) {
        int event = m_data->findEvent(text(k, "name"));
        if (event < 0) {
            skip("keys of undeclared events");
            continue;
        }
        const SkeletonEventData& e = m_data->events[size_t(event)];
        EventKey key;
        key.time = number(k, "time", 0);
        key.event = event;
        key.intValue = integer(k, "int", e.intValue);
        key.floatValue = number(k, "float", e.floatValue);
        key.stringValue = text(k, "string", e.stringValue);
        anim.events.push_back(std::move(key));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::parse(const std::string& json,
                                                  std::shared_ptr<Atlas> atlas, float scale,
                                                  const std::string& what) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors)) {
            std::string firstLine = errors.substr(0, errors.find('\n'));
            log("skeleton %s: not valid JSON (%s)", what.c_str(), firstLine.c_str());
            return nullptr;
        }
        if (!std::isfinite(scale) || scale <= 0) scale = 1;
        Parser parser(std::move(atlas), scale, what);
        return parser.run(root);
    } catch (const std::exception& e) {
        log("skeleton %s: cannot be read (%s)", what.c_str(), e.what());
        return nullptr;
    }
}

std::shared_ptr<SkeletonData> SkeletonJson::loadFile(const std::string& jsonPath,
                                                     const std::string& atlasPath, float scale) {
    auto json = FileUtils::instance().readText(jsonPath);
    if (!json) {
        log("skeleton: cannot read \"%s\"", jsonPath.c_str());
        return nullptr;
    }
    std::shared_ptr<Atlas> atlas;
    if (!atlasPath.empty()) {
        atlas = Atlas::loadFile(atlasPath);
        if (!atlas) log("skeleton %s: drawn without pictures", jsonPath.c_str());
    }
    return parse(*json, std::move(atlas), scale, jsonPath);
}

}  // namespace engine
