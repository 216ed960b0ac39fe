/*
 * Reads XML property lists into a tree of PlistValue, and parses the brace notation for points,
 * sizes and rectangles. parsePropertyList() finds the first element and readValue() descends from
 * it; one bad element anywhere fails the whole document. The accessors on PlistValue then convert
 * between types on request, mostly returning the caller's fallback when a conversion makes no
 * sense.
 */
#include "engine/render/PropertyList.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Deeper documents are not sheets or particle files; refusing them keeps the stack safe.
constexpr int kMaxDepth = 64;

// The whole text must be one finite number, apart from surrounding white space: " 12 " passes,
// "12px" and "inf" do not. On failure out is left as it was.
bool parseNumber(const std::string& text, double& out) {
    const char* s = text.c_str();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (end == s) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Calls itself for nested containers. On failure out may be partly filled, so callers throw it
// away.
bool readValue(const pugi::xml_node& node, PlistValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    const char* name = node.name();
    if (!std::strcmp(name, "dict")) {
        out.type = PlistValue::Type::Dict;
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (!std::strcmp(child.name(), "key")) {
                key = child.child_value();
                haveKey = true;
                continue;
            }
            // Keys and values must alternate: a value without a key before it is refused here, and
            // a final key without a value is refused after the loop.
            if (!haveKey) return false;
            PlistValue value;
            if (!readValue(child, value, depth + 1)) return false;
            // Repeated keys are all kept, in document order; find() returns the first.
            out.dict.emplace_back(std::move(key), std::move(value));
            haveKey = false;
        }
        return !haveKey;
    }
    if (!std::strcmp(name, "array")) {
        out.type = PlistValue::Type::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue value;
            if (!readValue(child, value, depth + 1)) return false;
            out.array.push_back(std::move(value));
        }
        return true;
    }
    if (!std::strcmp(name, "string") || !std::strcmp(name, "date") || !std::strcmp(name, "data")) {
        out.type = PlistValue::Type::String;
        out.string = node.child_value();
        return true;
    }
    if (!std::strcmp(name, "integer") || !std::strcmp(name, "real")) {
        out.type = name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real;
        // The text is kept beside the number so that asString() can give it back as written.
        out.string = node.child_value();
        return parseNumber(out.string, out.number);
    }
    if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
        out.type = PlistValue::Type::Bool;
        out.boolean = name[0] == 't';
        return true;
    }
    // An unknown element is an error, not something to skip.
    return false;
}

// Splits "{a,b}" into its two numbers.
bool parsePair(const std::string& text, size_t& pos, float& a, float& b) {
    auto skip = [&] {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    };
    // Reads one number at pos and moves pos past it and the blanks around it, which leaves the
    // caller looking at the next delimiter.
    auto number = [&](float& out) {
        skip();
        const char* start = text.c_str() + pos;
        char* end = nullptr;
        double v = std::strtod(start, &end);
        if (end == start || !std::isfinite(v)) return false;
        out = float(v);
        pos += size_t(end - start);
        skip();
        return true;
    };
    skip();
    if (pos >= text.size() || text[pos] != '{') return false;
    ++pos;
    if (!number(a)) return false;
    if (pos >= text.size() || text[pos] != ',') return false;
    ++pos;
    if (!number(b)) return false;
    if (pos >= text.size() || text[pos] != '}') return false;
    ++pos;
    // Takes the blanks after the brace, so that parsePlistRect() finds its comma or closing brace
    // directly at pos.
    skip();
    return true;
}

}  // namespace

// A linear search; the pointer refers into this value's own dict and is good only while that is
// unchanged.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

std::string PlistValue::asString() const {
    switch (type) {
        case Type::String:
        case Type::Integer:
        case Type::Real:
            return string;
        case Type::Bool:
            return boolean ? "true" : "false";
        default:
            return "";
    }
}

double PlistValue::asDouble(double fallback) const {
    switch (type) {
        case Type::Integer:
        case Type::Real:
            return number;
        case Type::Bool:
            return boolean ? 1 : 0;
        case Type::String: {
            double v;
            return parseNumber(string, v) ? v : fallback;
        }
        default:
            return fallback;
    }
}

int PlistValue::asInt(int fallback) const {
    double v = asDouble(double(fallback));
    // Limits are checked before the cast because converting an out-of-range double to int is
    // undefined. Values in range lose their fraction: 2.9 gives 2 and -2.9 gives -2.
    if (v >= 2147483647.0) return 2147483647;
    // Spelled as a subtraction because 2147483648 on its own does not fit in an int.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return int(v);
}

bool PlistValue::asBool(bool fallback) const {
    switch (type) {
        case Type::Bool:
            return boolean;
        case Type::Integer:
        case Type::Real:
            return number != 0;
        case Type::String:
            // Any other text counts as false; the fallback is not used for strings.
            return string == "true" || string == "YES" || string == "1";
        default:
            return fallback;
    }
}

std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    // The fallback covers a missing key only. A key that holds a container gives an empty string.
    return v ? v->asString() : fallback;
}
double PlistValue::doubleFor(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    // Here the fallback serves both a missing key and a value that cannot be read as a number.
    return v ? v->asDouble(fallback) : fallback;
}
int PlistValue::intFor(const std::string& key, int fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asInt(fallback) : fallback;
}
bool PlistValue::boolFor(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asBool(fallback) : fallback;
}

std::optional<PlistValue> parsePropertyList(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_node root = doc.child("plist");
    pugi::xml_node first;
    // Works with or without an enclosing plist element. Comments and declarations are passed over,
    // and siblings after the first element are not read.
    for (pugi::xml_node n = root ? root.first_child() : doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) {
            first = n;
            break;
        }
    if (!first) return std::nullopt;
    PlistValue value;
    if (!readValue(first, value, 0)) return std::nullopt;
    return value;
}

bool parsePlistVec2(const std::string& text, Vec2& out) {
    size_t pos = 0;
    float a, b;
    // Requiring pos to reach the end rejects trailing text such as "{3,4}x". Out is written only
    // on success.
    if (!parsePair(text, pos, a, b) || pos != text.size()) return false;
    out = Vec2(a, b);
    return true;
}

bool parsePlistSize(const std::string& text, Size& out) {
    Vec2 v;
    if (!parsePlistVec2(text, v)) return false;
    out = Size(v.x, v.y);
    return true;
}

// Expects two pairs inside outer braces, position then size: "{{2,4},{32,16}}" gives x 2, y 4,
// width 32, height 16. Out keeps its value unless the entire text fits.
bool parsePlistRect(const std::string& text, Rect& out) {
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size() || text[pos] != '{') return false;
    ++pos;
    float x, y, w, h;
    if (!parsePair(text, pos, x, y)) return false;
    if (pos >= text.size() || text[pos] != ',') return false;
    ++pos;
    if (!parsePair(text, pos, w, h)) return false;
    if (pos >= text.size() || text[pos] != '}') return false;
    ++pos;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos != text.size()) return false;
    out = Rect(x, y, w, h);
    return true;
}

}  // namespace engine
