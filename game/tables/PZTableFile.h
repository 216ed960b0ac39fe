#pragma once
// Reading of the design tables: a JSON document whose root is an array of row
// objects, columns looked up by name. A missing or malformed file, or a root
// that is not an array, gives an empty table (whatever the JSON reader throws
// counts as malformed); a missing column or one of the wrong kind reads as 0,
// false or the empty text.
#include <json/json.h>

#include <string>

namespace PZTableFile {

// Parses the file (resolved through the engine's search paths) into rows.
// False, with rows set to an empty array, when there is no usable table.
bool Read(const std::string& path, Json::Value& rows);
// The same for text already in memory.
bool Parse(const std::string& text, Json::Value& rows);

// Signed 32-bit; fractions truncate toward zero, values past the range saturate.
int Int(const Json::Value& row, const char* column);
double Number(const Json::Value& row, const char* column);
std::string Text(const Json::Value& row, const char* column);
// An int column read as a flag: non-zero is true.
bool Flag(const Json::Value& row, const char* column);

}  // namespace PZTableFile
