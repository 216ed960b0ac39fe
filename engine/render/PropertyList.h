#pragma once
// Property-list XML (the format of sprite sheets and particle files) read into a
// small value tree. Malformed documents give std::nullopt, never a crash.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct PlistEntry;

class PlistValue {
  public:
    enum class Type { None, String, Integer, Real, Bool, Array, Dict };

    Type type = Type::None;
    std::string string;  // String (also the text of dates and data)
    double number = 0;   // Integer, Real
    bool boolean = false;
    std::vector<PlistValue> array;
    std::vector<PlistEntry> dict;  // in document order

    bool isDict() const { return type == Type::Dict; }
    bool isArray() const { return type == Type::Array; }
    // The member named `key` of a dictionary, or null.
    const PlistValue* find(const std::string& key) const;

    // Lenient conversions: numbers from strings and back, "true"/"1" for booleans.
    std::string asString() const;
    double asDouble(double fallback = 0) const;
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;

    // Shortcuts for members: the fallback when absent.
    std::string stringFor(const std::string& key, const std::string& fallback = "") const;
    double doubleFor(const std::string& key, double fallback = 0) const;
    int intFor(const std::string& key, int fallback = 0) const;
    bool boolFor(const std::string& key, bool fallback = false) const;
};

// One member of a dictionary. (A struct rather than a std::pair: a pair of a type
// still being defined cannot be a member of it with every standard library.)
struct PlistEntry {
    PlistEntry() = default;
    PlistEntry(std::string key, PlistValue value)
        : first(std::move(key)), second(std::move(value)) {}
    std::string first;  // the key
    PlistValue second;  // the value
};

// The root object of a property-list document.
std::optional<PlistValue> parsePropertyList(const std::string& xml);

// "{x,y}" and "{{x,y},{w,h}}" as sheets write points, sizes and rectangles.
// Return false (leaving `out` alone) when the text is not of that shape.
bool parsePlistVec2(const std::string& text, Vec2& out);
bool parsePlistSize(const std::string& text, Size& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace engine
