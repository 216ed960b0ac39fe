#pragma once
// The player's progress: a flat map of text keys to text values kept by the
// host's local-storage service. Typed gets and sets encode numbers and flags as
// text; every set is written at once and nothing is cached here.
//
// When the host cannot write (a read-only file or folder, a data folder that is
// a file, a database locked by another program), the values it refused are kept
// here, read back from here, and tried again every few seconds and at shutdown
// until they are written; the first refusal of a run posts Notify::SaveTrouble
// (the screens tell the player), and Notify::SaveRecovered follows once all of
// them are in the store.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class PZSQLiteData {
  public:
    // Names the database file and table; call before the first getInstance().
    static void Init(const std::string& dbName, const std::string& tableName);
    // Opens the table on first use.
    static PZSQLiteData* getInstance();
    // The instance if it exists, never creates one.
    static PZSQLiteData* Instance();
    // Closes the table and forgets the instance.
    static void Release();

    static const std::string& getDBName() { return m_DBName; }
    static const std::string& getTableName() { return m_TableName; }

    bool get(const std::string& key, bool defaultValue);
    int get(const std::string& key, int defaultValue);
    int64_t get(const std::string& key, int64_t defaultValue);
    float get(const std::string& key, float defaultValue);
    std::string get(const std::string& key, const std::string& defaultValue);
    std::string get(const std::string& key, const char* defaultValue) {
        return get(key, std::string(defaultValue));
    }
    // Typed short-hands: callers with a long default use getLong.
    int64_t getLong(const std::string& key, int64_t defaultValue) { return get(key, defaultValue); }

    void set(const std::string& key, bool value);
    void set(const std::string& key, int value);
    void set(const std::string& key, int64_t value);
    void set(const std::string& key, float value);
    void set(const std::string& key, const std::string& value);
    void set(const std::string& key, const char* value) { set(key, std::string(value)); }
    void setLong(const std::string& key, int64_t value) { set(key, value); }

    void remove(const std::string& key);
    void clear();

    // Whether writes are being kept back because the host refused one.
    bool hasUnsavedChanges() const { return m_troubled; }
    // Tries the kept-back writes again now; true when none is left.
    bool retryUnsaved();
    // Seconds between tries while the host refuses writes.
    static constexpr float kRetrySeconds = 3.0f;

    // The decoding rules, shared with the tests.
    static bool decodeBool(const std::string& text, bool defaultValue);
    static int64_t decodeInteger(const std::string& text);

  private:
    PZSQLiteData();
    ~PZSQLiteData();
    std::string getRaw(const std::string& key);
    void setRaw(const std::string& key, const std::string& value);
    // One write to the host (a value, or a removal for nullopt); true when it landed.
    bool write(const std::string& key, const std::optional<std::string>& value);
    bool hostWriteLanded() const;
    void keepBack(const std::string& key, std::optional<std::string> value);
    void startTrouble();

    // Writes the host refused, newest value per key (nullopt: the key was removed).
    std::map<std::string, std::optional<std::string>> m_unsaved;
    bool m_unsavedClear = false;  // a clear the host refused, before the writes above
    bool m_troubled = false;
    bool m_warned = false;  // the store lives for the whole run: the player is told once

    static std::string m_DBName;
    static std::string m_TableName;
    static PZSQLiteData* m_Instance;
};
