#pragma once
// The host's local-storage service in a browser: one key-value table kept as one
// entry of the page's persistent storage (localStorage), which outlives a reload
// and a closed tab.
//
// The entry is a small JSON document {"format": "woofdales-store", "version": 1,
// "items": {key: value, ...}}. Every write stores the whole document before it
// returns (the browser writes one entry at a time, whole), so a closed tab leaves
// either the old or the new table, never half of one. Reads come from the copy
// loaded at init, which always equals what is stored.
//
// Damage (the desktop's rule): an entry that is not such a document is moved
// aside to "<entry>.damaged-YYYYMMDD-HHMMSS", never deleted; one log line says so
// and a fresh table is started. When the browser refuses a write (storage full,
// or turned off), the change is not kept, so what the game reads back is what a
// reload would find.
#include <map>
#include <optional>
#include <string>

#include "web/core/Browser.h"

namespace web {

class WebStorage {
  public:
    explicit WebStorage(Browser& browser) : m_browser(browser) {}

    // Opens the table; false (with a log line) when the names are unusable or a
    // damaged entry could not be moved aside (then it is left as it is, and gets
    // answer nothing while sets are refused). An open table is closed first.
    bool init(const std::string& databasePath, const std::string& tableName);
    void destroy();
    bool isOpen() const { return m_open; }

    bool setItem(const std::string& key, const std::string& value);
    std::optional<std::string> getItem(const std::string& key) const;
    bool removeItem(const std::string& key);
    bool clear();

    // The storage entry a table lives in.
    static std::string entryName(const std::string& databasePath, const std::string& tableName);
    const std::string& entry() const { return m_entry; }
    // Where the last damaged entry was moved, "" when none was.
    const std::string& lastMovedAside() const { return m_lastMovedAside; }

    // The document for a table (for tests and tools).
    static std::string encode(const std::map<std::string, std::string>& items);
    // nullopt when the text is not a table document.
    static std::optional<std::map<std::string, std::string>> decode(const std::string& text);

  private:
    bool store(const std::map<std::string, std::string>& items, const char* what);
    bool moveAside(const std::string& text);

    Browser& m_browser;
    bool m_open = false;
    std::string m_entry;
    std::string m_lastMovedAside;
    std::map<std::string, std::string> m_items;
};

// "YYYYMMDD-HHMMSS" of the local time now.
std::string localStamp();

}  // namespace web
