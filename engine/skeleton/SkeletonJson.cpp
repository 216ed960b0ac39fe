#include "engine/skeleton/SkeletonJson.h"

#include <json/json.h>

#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"

namespace engine {

namespace {

const Json::Value* member(const Json::Value& v, const char* key) {
    if (!v.isObject()) return nullptr;
    return v.find(key, key + std::strlen(key));
}

float number(const Json::Value& v, const char* key, float fallback) {
    const Json::Value* m = member(v, key);
    if (!m || !m->isNumeric()) return fallback;
    float f = m->asFloat();
    return std::isfinite(f) ? f : fallback;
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

// "RRGGBBAA" or "RRGGBB"; white on anything else.
Color4F parseColor(const std::string& s, bool* ok = nullptr) {
    if (ok) *ok = false;
    if (s.size() != 8 && s.size() != 6) return Color4F();
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = hexDigit(s[i * 2]), lo = hexDigit(s[i * 2 + 1]);
        if (hi < 0 || lo < 0) return Color4F();
        c[i] = float(hi * 16 + lo) / 255.f;
    }
    if (ok) *ok = true;
    return Color4F(c[0], c[1], c[2], c[3]);
}

class Parser {
  public:
    Parser(std::shared_ptr<Atlas> atlas, float scale, std::string what)
        : m_atlas(std::move(atlas)), m_scale(scale), m_what(std::move(what)) {}

    std::shared_ptr<SkeletonData> run(const Json::Value& root);

  private:
    bool fail(const std::string& why) {
        log("skeleton %s: %s", m_what.c_str(), why.c_str());
        return false;
    }
    void skip(const std::string& part) { m_skipped.insert(part); }

    bool readBones(const Json::Value& bones);
    bool readSlots(const Json::Value& slots);
    void readSkins(const Json::Value& skins);
    void readSkin(const std::string& name, const Json::Value& slotMap);
    void readEvents(const Json::Value& events);
    void readAnimation(const std::string& name, const Json::Value& a);
    void readBoneTimelines(SkeletonClip& anim, const Json::Value& bones);
    void readSlotTimelines(SkeletonClip& anim, const Json::Value& slots);
    void readDrawOrder(SkeletonClip& anim, const Json::Value& keys);
    void readEventKeys(SkeletonClip& anim, const Json::Value& keys);
    KeyCurve readCurve(const Json::Value& key, const Json::Value* next, int component, float value,
                       float nextValue) const;
    void resolveRegion(RegionAttachment& attachment);

    std::shared_ptr<Atlas> m_atlas;
    float m_scale;
    std::string m_what;
    std::shared_ptr<SkeletonData> m_data;
    bool m_absoluteCurves = false;  // newer exports give bezier handles in time and value
    std::set<std::string> m_skipped;
    // Names already read, for lookups in constant time: a skeleton of thousands of
    // bones, slots and keys loads in time in proportion to its size.
    std::unordered_map<std::string, int> m_bones, m_slots, m_events;
    std::unordered_set<std::string> m_skins, m_animations;
    int find(const std::unordered_map<std::string, int>& names, const std::string& name) const {
        auto it = names.find(name);
        return it == names.end() ? -1 : it->second;
    }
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
    m_absoluteCurves = major >= 4;

    const Json::Value* bones = member(root, "bones");
    if (!bones || !bones->isArray() || bones->empty()) {
        fail("no bones");
        return nullptr;
    }
    if (!readBones(*bones)) return nullptr;
    if (const Json::Value* slots = member(root, "slots")) {
        if (!readSlots(*slots)) return nullptr;
    }
    if (const Json::Value* skins = member(root, "skins")) readSkins(*skins);
    if (const Json::Value* events = member(root, "events")) readEvents(*events);
    for (const char* part : {"ik", "transform", "path", "physics"})
        if (const Json::Value* c = member(root, part); c && !c->empty())
            skip(part + std::string(" constraints"));
    if (const Json::Value* animations = member(root, "animations");
        animations && animations->isObject()) {
        for (auto it = animations->begin(); it != animations->end(); ++it)
            readAnimation(it.name(), *it);
    }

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
        if (find(m_bones, bone.name) >= 0) return fail("bone \"" + bone.name + "\" appears twice");
        bone.index = int(m_data->bones.size());
        std::string parent = text(b, "parent");
        if (!parent.empty()) {
            bone.parent = find(m_bones, parent);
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
        std::string mode = text(b, "transform", text(b, "inherit", "normal"));
        if (mode == "onlyTranslation")
            bone.inherit = BoneInherit::OnlyTranslation;
        else if (mode == "noRotationOrReflection")
            bone.inherit = BoneInherit::NoRotationOrReflection;
        else if (mode == "noScale")
            bone.inherit = BoneInherit::NoScale;
        else if (mode == "noScaleOrReflection")
            bone.inherit = BoneInherit::NoScaleOrReflection;
        // The oldest exports give two switches instead.
        bool inheritRotation = boolean(b, "inheritRotation", true);
        bool inheritScale = boolean(b, "inheritScale", true);
        if (!inheritRotation && !inheritScale)
            bone.inherit = BoneInherit::OnlyTranslation;
        else if (!inheritRotation)
            bone.inherit = BoneInherit::NoRotationOrReflection;
        else if (!inheritScale)
            bone.inherit = BoneInherit::NoScale;
        m_bones.emplace(bone.name, bone.index);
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
        if (find(m_slots, slot.name) >= 0) return fail("slot \"" + slot.name + "\" appears twice");
        slot.index = int(m_data->slots.size());
        std::string bone = text(s, "bone");
        slot.bone = find(m_bones, bone);
        if (slot.bone < 0)
            return fail("slot \"" + slot.name + "\" names an unknown bone \"" + bone + "\"");
        slot.color = parseColor(text(s, "color", "ffffffff"));
        slot.attachment = text(s, "attachment");
        std::string blend = text(s, "blend", "normal");
        if (blend == "additive")
            slot.blend = SlotBlend::Additive;
        else if (blend == "multiply")
            slot.blend = SlotBlend::Multiply;
        else if (blend == "screen")
            slot.blend = SlotBlend::Screen;
        if (member(s, "dark")) skip("two-colour tint");
        m_slots.emplace(slot.name, slot.index);
        m_data->slots.push_back(std::move(slot));
    }
    return true;
}

void Parser::readSkins(const Json::Value& skins) {
    if (skins.isArray()) {
        for (const Json::Value& skin : skins) {
            const Json::Value* attachments = member(skin, "attachments");
            readSkin(text(skin, "name", "default"), attachments ? *attachments : Json::Value());
            for (const char* part : {"bones", "ik", "transform", "path"})
                if (member(skin, part)) skip("skin " + std::string(part));
        }
    } else if (skins.isObject()) {
        for (auto it = skins.begin(); it != skins.end(); ++it) readSkin(it.name(), *it);
    }
    // The default skin goes first so it is the fallback.
    auto& list = m_data->skins;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].name == "default") std::swap(list[0], list[i]);
}

void Parser::readSkin(const std::string& name, const Json::Value& slotMap) {
    Skin skin;
    skin.name = name;
    skin.attachments.resize(m_data->slots.size());
    if (slotMap.isObject()) {
        for (auto s = slotMap.begin(); s != slotMap.end(); ++s) {
            int slot = find(m_slots, s.name());
            if (slot < 0 || !s->isObject()) {
                skip("attachments of unknown slots");
                continue;
            }
            for (auto a = s->begin(); a != s->end(); ++a) {
                const Json::Value& v = *a;
                std::string type = text(v, "type", "region");
                if (type != "region") {
                    skip(type + " attachments");
                    continue;
                }
                auto att = std::make_shared<RegionAttachment>();
                att->name = a.name();
                att->path = text(v, "path", text(v, "name", a.name()));
                att->x = number(v, "x", 0) * m_scale;
                att->y = number(v, "y", 0) * m_scale;
                att->rotation = number(v, "rotation", 0);
                att->scaleX = number(v, "scaleX", 1);
                att->scaleY = number(v, "scaleY", 1);
                att->width = number(v, "width", 0) * m_scale;
                att->height = number(v, "height", 0) * m_scale;
                att->color = parseColor(text(v, "color", "ffffffff"));
                resolveRegion(*att);
                skin.attachments[size_t(slot)][a.name()] = std::move(att);
            }
        }
    }
    if (!m_skins.insert(name).second) return;  // the first of a name wins
    m_data->skins.push_back(std::move(skin));
}

void Parser::resolveRegion(RegionAttachment& att) {
    const AtlasRegion* region = m_atlas ? m_atlas->findRegion(att.path) : nullptr;
    if (!region) {
        if (m_atlas) {
            if (m_missingRegions++ == 0) m_firstMissingRegion = att.path;
        }
        att.updateGeometry();
        return;
    }
    const AtlasPage& page = m_atlas->pages()[size_t(region->page)];
    TextureRegion& r = att.region;
    r.texture = page.texture;
    float pw = float(page.width > 0 ? page.width : 1),
          ph = float(page.height > 0 ? page.height : 1);
    bool rotated = region->degrees == 90;
    float onPageW = float(rotated ? region->height : region->width);
    float onPageH = float(rotated ? region->width : region->height);
    r.u = float(region->x) / pw;
    r.v = float(region->y) / ph;
    r.u2 = (float(region->x) + onPageW) / pw;
    r.v2 = (float(region->y) + onPageH) / ph;
    r.rotated = rotated;
    r.offsetX = float(region->offsetX);
    r.offsetY = float(region->offsetY);
    r.width = float(region->width);
    r.height = float(region->height);
    r.originalWidth = float(region->originalWidth);
    r.originalHeight = float(region->originalHeight);
    // Hand-written skeletons may leave the size out: the picture's own size then.
    if (att.width <= 0) att.width = r.originalWidth * m_scale;
    if (att.height <= 0) att.height = r.originalHeight * m_scale;
    att.updateGeometry();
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
        m_events.emplace(e.name, int(m_data->events.size()));
        m_data->events.push_back(std::move(e));
    }
}

KeyCurve Parser::readCurve(const Json::Value& key, const Json::Value* next, int component,
                           float value, float nextValue) const {
    const Json::Value* c = member(key, "curve");
    if (!c) return KeyCurve::linear();
    if (c->isString()) return c->asString() == "stepped" ? KeyCurve::stepped() : KeyCurve::linear();
    if (c->isNumeric()) {
        // One handle pair spread over four keys: "curve", "c2", "c3", "c4".
        return KeyCurve::bezier(c->asFloat(), number(key, "c2", 0), number(key, "c3", 1),
                                number(key, "c4", 1));
    }
    if (!c->isArray()) return KeyCurve::linear();
    Json::ArrayIndex base = m_absoluteCurves ? Json::ArrayIndex(component * 4) : 0;
    if (c->size() < base + 4) base = 0;
    if (c->size() < 4) return KeyCurve::linear();
    float h[4];
    for (Json::ArrayIndex i = 0; i < 4; ++i) {
        const Json::Value& n = (*c)[base + i];
        if (!n.isNumeric()) return KeyCurve::linear();
        h[i] = n.asFloat();
    }
    if (!m_absoluteCurves) return KeyCurve::bezier(h[0], h[1], h[2], h[3]);
    // Handles given in seconds and in the keyed value: bring them into the unit square.
    float t0 = number(key, "time", 0);
    float t1 = next ? number(*next, "time", 0) : t0;
    float span = t1 - t0, change = nextValue - value;
    if (!(span > 0)) return KeyCurve::linear();
    if (change == 0) return KeyCurve::bezier((h[0] - t0) / span, 0, (h[2] - t0) / span, 1);
    return KeyCurve::bezier((h[0] - t0) / span, (h[1] - value) / change, (h[2] - t0) / span,
                            (h[3] - value) / change);
}

void Parser::readAnimation(const std::string& name, const Json::Value& a) {
    if (!a.isObject()) return;
    SkeletonClip anim;
    anim.name = name;
    anim.shortestRotation = !m_absoluteCurves;
    if (const Json::Value* bones = member(a, "bones")) readBoneTimelines(anim, *bones);
    if (const Json::Value* slots = member(a, "slots")) readSlotTimelines(anim, *slots);
    if (const Json::Value* order = member(a, "drawOrder"))
        readDrawOrder(anim, *order);
    else if (const Json::Value* order2 = member(a, "draworder"))
        readDrawOrder(anim, *order2);
    if (const Json::Value* events = member(a, "events")) readEventKeys(anim, *events);
    for (const char* part : {"ik", "transform", "path", "deform", "ffd", "attachments", "physics"})
        if (const Json::Value* p = member(a, part); p && !p->empty())
            skip(std::string(part) + " timelines");
    anim.finish(m_data->bones.size(), m_data->slots.size());
    if (!m_animations.insert(name).second) return;
    m_data->animations.push_back(std::move(anim));
}

void Parser::readBoneTimelines(SkeletonClip& anim, const Json::Value& bones) {
    if (!bones.isObject()) return;
    for (auto b = bones.begin(); b != bones.end(); ++b) {
        int bone = find(m_bones, b.name());
        if (bone < 0 || !b->isObject()) {
            skip("timelines of unknown bones");
            continue;
        }
        for (auto t = b->begin(); t != b->end(); ++t) {
            std::string kind = t.name();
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
            if (!t->isArray()) continue;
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
            for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
                const Json::Value& k = keys[i];
                const Json::Value* n = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
                BoneKey key;
                key.time = number(k, "time", 0);
                float x = readX(k), y = readY(k);
                float nx = n ? readX(*n) : x, ny = n ? readY(*n) : y;
                key.curveX = readCurve(k, n, 0, x, nx);
                // The older forms share one curve between x and y.
                key.curveY = (m_absoluteCurves && !split) ? readCurve(k, n, 1, y, ny) : key.curveX;
                key.x = scaled ? x * m_scale : x;
                key.y = scaled ? y * m_scale : y;
                timeline.keys.push_back(key);
            }
            if (!timeline.keys.empty()) anim.bones.push_back(std::move(timeline));
        }
    }
}

void Parser::readSlotTimelines(SkeletonClip& anim, const Json::Value& slots) {
    if (!slots.isObject()) return;
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        int slot = find(m_slots, s.name());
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
            const char* field = "color";
            if (kind == "color" || kind == "rgba") {
            } else if (kind == "rgb") {
                timeline.affectsAlpha = false;
            } else if (kind == "alpha") {
                timeline.affectsRgb = false;
            } else if (kind == "twoColor" || kind == "rgba2" || kind == "rgb2") {
                field = "light";
                timeline.affectsAlpha = kind != "rgb2";
                skip("two-colour tint");
            } else {
                skip("slot " + kind + " timelines");
                continue;
            }
            auto colorOf = [&](const Json::Value& k) {
                if (kind == "alpha") return Color4F(1, 1, 1, number(k, "value", 1));
                return parseColor(text(k, field, "ffffffff"));
            };
            for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
                const Json::Value& k = keys[i];
                const Json::Value* n = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
                ColorKey key;
                key.time = number(k, "time", 0);
                key.color = colorOf(k);
                // One easing for all channels: that of the first channel (or alpha alone).
                float v = kind == "alpha" ? key.color.a : key.color.r;
                float nv = n ? (kind == "alpha" ? colorOf(*n).a : colorOf(*n).r) : v;
                key.curve = readCurve(k, n, 0, v, nv);
                timeline.keys.push_back(key);
            }
            if (!timeline.keys.empty()) anim.colors.push_back(std::move(timeline));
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
                int slot = find(m_slots, text(o, "slot"));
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
        int event = find(m_events, text(k, "name"));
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
