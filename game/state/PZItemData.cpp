/*
 * Loads a two-way table of item type numbers and names from JSON, and reads or writes each type's
 * owned count through the store singleton. Calls by number are turned into a name first, since the
 * name is the store key.
 */
#include "game/state/PZItemData.h"

#include "game/state/PZSQLiteData.h"
#include "game/tables/PZTableFile.h"

PZItemData::PZItemData() {
    initFromFile("Conf/Item_Type.json");
}

void PZItemData::initFromFile(const std::string& path) {
    Json::Value rows;
    if (!PZTableFile::Read(path, rows)) return;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        int number = PZTableFile::Int(rows[i], "ID");
        std::string name = PZTableFile::Text(rows[i], "Name");
        // The first row that uses a name or a number keeps it.
        m_nameToNumber.emplace(name, number);
        // Duplicates are dropped per map: rows 1/gem and 2/gem leave gem meaning 1, yet both
        // numbers give gem and share one count.
        m_numberToName.emplace(number, name);
    }
}

int PZItemData::getItemTypeInt(const std::string& name) const {
    auto it = m_nameToNumber.find(name);
    return it == m_nameToNumber.end() ? 0 : it->second;
}

std::string PZItemData::getItemTypeString(int number) const {
    auto it = m_numberToName.find(number);
    return it == m_numberToName.end() ? "" : it->second;
}

int PZItemData::getItemValue(int number, int defaultValue) const {
    return getItemValue(getItemTypeString(number), defaultValue);
}

int PZItemData::getItemValue(const std::string& name, int defaultValue) const {
    // An unknown number arrives here as an empty name, so it gives -1 and not the caller's
    // default.
    if (name.empty()) return -1;
    return PZSQLiteData::getInstance()->get(name, defaultValue);
}

void PZItemData::saveItemValue(int number, int count) const {
    saveItemValue(getItemTypeString(number), count);
}

void PZItemData::saveItemValue(const std::string& name, int count) const {
    // Saves for an unknown number end here.
    if (name.empty()) return;
    PZSQLiteData::getInstance()->set(name, count);
}
