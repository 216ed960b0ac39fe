/*
 * Turns table text into a JSON array of rows and reads single columns from a row without failing
 * on bad data. Read fetches the text and hands it to Parse; the column readers share one lookup,
 * with Flag built on Int and Int falling back on Number. Callers can therefore loop over the rows
 * and read columns without checking first.
 */
#include "game/tables/PZTableFile.h"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>

#include "engine/base/FileUtils.h"

namespace PZTableFile {

namespace {
// The type check comes first because find may only be called on an object or null value; a bare
// number in the array thus reads as a row without columns.
const Json::Value* column(const Json::Value& row, const char* name) {
    if (!row.isObject()) return nullptr;
    return row.find(name, name + std::char_traits<char>::length(name));
}
}  // namespace

bool Parse(const std::string& text, Json::Value& rows) {
    rows = Json::Value(Json::arrayValue);
    if (text.empty()) return false;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // The reader throws rather than answers for some damage (nesting past its depth
    // limit, memory); that is a malformed file like any other.
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return false;
    } catch (const std::exception&) {
        return false;
    }
    if (!root.isArray()) return false;
    rows = std::move(root);
    return true;
}

bool Read(const std::string& path, Json::Value& rows) {
    return Parse(engine::FileUtils::instance().readTextOrEmpty(path), rows);
}

double Number(const Json::Value& row, const char* name) {
    const Json::Value* value = column(row, name);
    if (!value) return 0.0;
    if (value->isNumeric()) return value->asDouble();
    if (value->isBool()) return value->asBool() ? 1.0 : 0.0;
    return 0.0;
}

int Int(const Json::Value& row, const char* name) {
    const Json::Value* value = column(row, name);
    if (!value) return 0;
    if (value->isInt()) return value->asInt();
    double number = Number(row, name);
    if (std::isnan(number)) return 0;
    // The limits are tested before the cast, since casting a double outside the int range is
    // undefined: 3e9 gives 2147483647.
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

std::string Text(const Json::Value& row, const char* name) {
    const Json::Value* value = column(row, name);
    if (!value || !value->isString()) return "";
    return value->asString();
}

bool Flag(const Json::Value& row, const char* name) {
    // Goes through Int, so 0.5 truncates to 0 and reads as false.
    return Int(row, name) != 0;
}

}  // namespace PZTableFile
