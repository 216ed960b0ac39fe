/*
 * Keeps a key-value table in memory and mirrors it to one browser entry as a JSON document. init
 * must succeed before the other calls do anything: it loads and decodes the entry, or moves an
 * unreadable one aside and starts empty. Each change is encoded and saved through store first, and
 * only a successful save reaches m_items; reads use m_items alone.
 */
#include "web/core/WebStorage.h"

#include <json/json.h>

#include <ctime>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"

namespace web {

namespace {
constexpr const char* kFormat = "woofdales-store";
constexpr int kVersion = 1;
}  // namespace

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string WebStorage::entryName(const std::string& databasePath, const std::string& tableName) {
    return "woofdales:" + databasePath + "#" + tableName;
}

std::string WebStorage::encode(const std::map<std::string, std::string>& items) {
    Json::Value root(Json::objectValue);
    root["format"] = kFormat;
    root["version"] = kVersion;
    Json::Value& table = root["items"] = Json::Value(Json::objectValue);
    for (const auto& [key, value] : items) table[key] = value;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, root);
}

std::optional<std::map<std::string, std::string>> WebStorage::decode(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = false;
    // Strict settings make doubtful text fail as a whole: with rejectDupKeys, two items of the
    // same name are an error rather than the last one winning.
    builder["strictRoot"] = true;
    builder["rejectDupKeys"] = true;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
    if (!root.isObject() || !root["format"].isString() || root["format"].asString() != kFormat)
        return std::nullopt;
    // A later version of the game may add fields, never change what items mean.
    if (!root["version"].isInt() || root["version"].asInt() < 1) return std::nullopt;
    // A missing member reads as a JSON null, so the type check below also catches a document
    // without items.
    const Json::Value& table = root["items"];
    if (!table.isObject()) return std::nullopt;
    std::map<std::string, std::string> items;
    for (auto it = table.begin(); it != table.end(); ++it) {
        // One value that is not a string rejects the whole table, so init moves the entry aside
        // rather than loading part of it.
        if (!it->isString()) return std::nullopt;
        items[it.name()] = it->asString();
    }
    return items;
}

bool WebStorage::init(const std::string& databasePath, const std::string& tableName) {
    destroy();
    if (databasePath.empty() || tableName.empty()) {
        engine::log("storage: no database path or table name given");
        return false;
    }
    m_entry = entryName(databasePath, tableName);
    std::optional<std::string> text = m_browser.loadEntry(m_entry);
    if (text) {
        if (auto items = decode(*text)) {
            m_items = std::move(*items);
            m_open = true;
            return true;
        }
        // destroy() above has already closed the table, so returning here leaves it closed and the
        // damaged entry cannot be overwritten by a later setItem.
        if (!moveAside(*text)) return false;
    }
    m_items.clear();
    m_open = true;
    // Written at once, so the next start finds a table rather than nothing.
    if (!store(m_items, "init")) engine::log("storage: \"%s\" starts unsaved", m_entry.c_str());
    return true;
}

void WebStorage::destroy() {
    m_open = false;
    m_items.clear();
}

bool WebStorage::moveAside(const std::string& text) {
    const std::string base = m_entry + ".damaged-" + localStamp();
    std::string target = base;
    // Two moves within the same second would share a stamp, so a taken name gets -2, then -3,
    // until one is free.
    for (int n = 2; m_browser.hasEntry(target); ++n) target = base + "-" + std::to_string(n);
    if (!m_browser.saveEntry(target, text)) {
        engine::log("storage: \"%s\" is damaged and could not be moved aside; left as it is",
                    m_entry.c_str());
        return false;
    }
    // Removed only after the copy is saved; the other order could lose the text if the browser
    // refused the save.
    m_browser.removeEntry(m_entry);
    m_lastMovedAside = target;
    engine::log("storage: \"%s\" was damaged; moved aside to \"%s\", starting a fresh store",
                m_entry.c_str(), target.c_str());
    return true;
}

bool WebStorage::store(const std::map<std::string, std::string>& items, const char* what) {
    if (m_browser.saveEntry(m_entry, encode(items))) return true;
    engine::log("storage: %s not kept in \"%s\": the browser refused to store it", what,
                m_entry.c_str());
    return false;
}

bool WebStorage::setItem(const std::string& key, const std::string& value) {
    if (!m_open) return false;
    // The change is made on a copy that replaces m_items only once saved, so a refusal leaves the
    // old value readable. Each call therefore copies and writes the whole table.
    auto next = m_items;
    next[key] = value;
    if (!store(next, "setItem")) return false;
    m_items = std::move(next);
    return true;
}

std::optional<std::string> WebStorage::getItem(const std::string& key) const {
    if (!m_open) return std::nullopt;
    auto it = m_items.find(key);
    if (it == m_items.end()) return std::nullopt;
    return it->second;
}

bool WebStorage::removeItem(const std::string& key) {
    if (!m_open) return false;
    // Removing an absent key counts as success and skips the write.
    if (!m_items.count(key)) return true;
    auto next = m_items;
    next.erase(key);
    if (!store(next, "removeItem")) return false;
    m_items = std::move(next);
    return true;
}

bool WebStorage::clear() {
    if (!m_open) return false;
    // The empty table is saved first; if that is refused, the items in memory stay.
    if (!store({}, "clear")) return false;
    m_items.clear();
    return true;
}

}  // namespace web
