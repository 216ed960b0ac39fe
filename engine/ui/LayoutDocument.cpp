/*
 * Turns JSON text into a tree of widget descriptions with bounded numbers. parseLayoutDocument
 * parses the text, reads the document fields and starts readWidget at the root, which calls itself
 * for children. Optional fields of the wrong type fall back to defaults, but a widget that is not
 * an object, a children value that is not a list, or too deep nesting rejects the whole document.
 * Failures are logged under the name given in what and returned as nullopt.
 */
#include "engine/ui/LayoutDocument.h"

#include <json/reader.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Keys every widget understands; everything else stays in props.
const char* const kCommonKeys[] = {"kind",  "name",     "tag",     "position", "anchor",  "size",
                                   "scale", "rotation", "visible", "z",        "opacity", "color",
                                   "flipX", "flipY",    "layout",  "children"};

float finiteOr(const Json::Value& v, float fallback) {
    if (!v.isNumeric()) return fallback;
    double d = v.asDouble();
    // Infinite, NaN and very large values are replaced by the fallback rather than clamped.
    if (!std::isfinite(d) || std::fabs(d) > 1e7) return fallback;
    return float(d);
}

int intOr(const Json::Value& v, int fallback) {
    if (v.isInt()) return v.asInt();
    if (v.isNumeric()) {
        double d = v.asDouble();
        // The range is checked before the cast, since converting an out-of-range double to int is
        // undefined. Fractions are cut towards zero, so 2.9 becomes 2.
        if (std::isfinite(d) && d >= -2147483648.0 && d <= 2147483647.0) return int(d);
    }
    return fallback;
}

// The result tells whether the value had the form of a pair. On false both outputs keep their old
// values; on true a number that finiteOr refuses still leaves its own output as it was.
bool readPair(const Json::Value& v, float& a, float& b) {
    if (v.isArray() && v.size() == 2 && v[0].isNumeric() && v[1].isNumeric()) {
        a = finiteOr(v[0], a);
        b = finiteOr(v[1], b);
        return true;
    }
    if (v.isObject()) {
        // {"x":..,"y":..} or {"width":..,"height":..}
        const Json::Value& x = v.isMember("x") ? v["x"] : v["width"];
        const Json::Value& y = v.isMember("y") ? v["y"] : v["height"];
        if (x.isNumeric() && y.isNumeric()) {
            a = finiteOr(x, a);
            b = finiteOr(y, b);
            return true;
        }
    }
    return false;
}

void readLayoutRule(const Json::Value& v, LayoutRule& rule) {
    if (!v.isObject()) return;
    // The mere presence of a layout object enables the rule, even when it is empty.
    rule.enabled = true;
    auto edge = [&](const char* key, bool& pin, float& margin) {
        if (v[key].isNumeric()) {
            // The pin is set by any number; one that finiteOr refuses gives a margin of 0.
            pin = true;
            margin = finiteOr(v[key], 0);
        }
    };
    edge("left", rule.pinLeft, rule.left);
    edge("right", rule.pinRight, rule.right);
    edge("top", rule.pinTop, rule.top);
    edge("bottom", rule.pinBottom, rule.bottom);
    auto percent = [&](const char* key, bool& use, float& value) {
        if (v[key].isNumeric()) {
            use = true;
            value = finiteOr(v[key], 0);
        }
    };
    percent("percentX", rule.usePercentX, rule.percentX);
    percent("percentY", rule.usePercentY, rule.percentY);
    percent("percentWidth", rule.usePercentWidth, rule.percentWidth);
    percent("percentHeight", rule.usePercentHeight, rule.percentHeight);
    // Negative fractions become 0 and large ones are capped, limiting the size a rule can ask for.
    rule.percentWidth = std::clamp(rule.percentWidth, 0.0f, kMaxLayoutPercentSize);
    rule.percentHeight = std::clamp(rule.percentHeight, 0.0f, kMaxLayoutPercentSize);
    rule.stretchWidth = v["stretchWidth"].isBool() && v["stretchWidth"].asBool();
    rule.stretchHeight = v["stretchHeight"].isBool() && v["stretchHeight"].asBool();
}

// The root has depth 0, so kMaxLayoutDepth itself is still accepted. On failure out may be partly
// filled and has to be thrown away.
bool readWidget(const Json::Value& v, WidgetDesc& out, int depth) {
    if (!v.isObject() || depth > kMaxLayoutDepth) return false;
    // Looking up a missing key in a const JSON object yields null, so absent fields simply fail
    // the type tests here and below.
    if (v["kind"].isString()) out.kind = v["kind"].asString();
    if (v["name"].isString()) out.name = v["name"].asString();
    out.tag = intOr(v["tag"], -1);
    readPair(v["position"], out.position.x, out.position.y);
    // The flag separates an anchor that was given from one that was left out, which the value
    // alone cannot show.
    out.hasAnchor = readPair(v["anchor"], out.anchor.x, out.anchor.y);
    out.hasSize = readPair(v["size"], out.size.width, out.size.height);
    if (out.hasSize) {
        out.size.width = std::clamp(out.size.width, 0.0f, kMaxLayoutExtent);
        out.size.height = std::clamp(out.size.height, 0.0f, kMaxLayoutExtent);
    }
    const Json::Value& scale = v["scale"];
    // One number scales both axes; a pair sets them separately.
    if (scale.isNumeric()) {
        out.scaleX = out.scaleY = finiteOr(scale, 1);
    } else {
        readPair(scale, out.scaleX, out.scaleY);
    }
    // Negative scales are allowed down to the same limit.
    out.scaleX = std::clamp(out.scaleX, -kMaxLayoutScale, kMaxLayoutScale);
    out.scaleY = std::clamp(out.scaleY, -kMaxLayoutScale, kMaxLayoutScale);
    out.rotation = finiteOr(v["rotation"], 0);
    if (v["visible"].isBool()) out.visible = v["visible"].asBool();
    out.z = intOr(v["z"], 0);
    // Clamping must come before the cast: 300 becomes 255, while a bare cast to uint8_t would wrap
    // it to 44.
    out.opacity = uint8_t(std::clamp(intOr(v["opacity"], 255), 0, 255));
    if (v["color"].isString()) {
        // Alpha from a nine-character colour is dropped; opacity has its own key. Text that cannot
        // be parsed leaves the default colour.
        if (auto c = parseColorText(v["color"].asString())) out.color = Color3B(c->r, c->g, c->b);
    }
    out.flipX = v["flipX"].isBool() && v["flipX"].asBool();
    out.flipY = v["flipY"].isBool() && v["flipY"].asBool();
    readLayoutRule(v["layout"], out.layout);

    // Keys outside the common list are copied unchanged, so settings specific to one kind of
    // widget survive without this parser knowing them.
    out.props = Json::Value(Json::objectValue);
    for (const auto& key : v.getMemberNames()) {
        bool common = false;
        for (const char* k : kCommonKeys) common = common || key == k;
        if (!common) out.props[key] = v[key];
    }

    const Json::Value& children = v["children"];
    if (children.isArray()) {
        out.children.reserve(children.size());
        for (const auto& c : children) {
            WidgetDesc child;
            // One bad child fails its parent, and so on up to the root; no partial tree is
            // returned.
            if (!readWidget(c, child, depth + 1)) return false;
            out.children.push_back(std::move(child));
        }
    } else if (!children.isNull()) {
        return false;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color4B> parseColorText(const std::string& text) {
    // Accepts "#RRGGBB" and "#RRGGBBAA" only. "#FF8000" gives 255, 128, 0 and keeps the preset
    // alpha of 255.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, b = 0; i + 1 < text.size(); i += 2, ++b) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[b] = uint8_t(hi * 16 + lo);
    }
    return Color4B(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<LayoutDocument> parseLayoutDocument(const std::string& text,
                                                  const std::string& what) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Each widget level nests two JSON values, the object and its children array. Three per level
    // plus 16 leaves room for the deepest tree readWidget accepts, while much deeper input stops
    // the parser early.
    builder["stackLimit"] = kMaxLayoutDepth * 3 + 16;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value json;
    std::string errors;
    bool ok = false;
    // The reader throws when the stack limit is passed, so that case is turned into an ordinary
    // parse failure.
    try {
        ok = reader->parse(text.data(), text.data() + text.size(), &json, &errors);
    } catch (const std::exception& e) {
        errors = e.what();
    }
    if (!ok) {
        // The parser's message can be long, so at most 200 characters reach the log.
        log("layout: %s is not JSON: %s", what.c_str(), errors.substr(0, 200).c_str());
        return std::nullopt;
    }
    // The object test must come first, because looking up a key in an array or a plain value
    // throws.
    if (!json.isObject() || !json["root"].isObject()) {
        log("layout: %s has no root widget", what.c_str());
        return std::nullopt;
    }
    LayoutDocument doc;
    float w = doc.designSize.width, h = doc.designSize.height;
    // The default design size stays unless both numbers are positive. Working on copies keeps a
    // half-valid pair out of the document.
    if (readPair(json["designSize"], w, h) && w > 0 && h > 0) doc.designSize = Size(w, h);
    if (json["plists"].isArray()) {
        // Entries that are not strings are skipped without failing the document.
        for (const auto& p : json["plists"])
            if (p.isString()) doc.plists.push_back(p.asString());
    }
    try {
        if (!readWidget(json["root"], doc.root, 0)) {
            log("layout: %s has a malformed widget", what.c_str());
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        log("layout: %s: %s", what.c_str(), e.what());
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
