// Design tables from arbitrary bytes: reading never crashes, and every column
// of every row reads as a number, a flag or a text without throwing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/tables/PZTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value rows;
    if (!PZTableFile::Parse(text, rows)) return 0;
    static const char* const kColumns[] = {"ID",    "Type",    "Level",     "Probability", "Info",
                                           "Group", "Visible", "MaxReward", "missing"};
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        for (const char* column : kColumns) {
            PZTableFile::Int(rows[i], column);
            PZTableFile::Number(rows[i], column);
            PZTableFile::Flag(rows[i], column);
            PZTableFile::Text(rows[i], column);
        }
    }
    return 0;
}
