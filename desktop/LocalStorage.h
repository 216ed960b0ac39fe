#pragma once
// The host's local-storage service: one key-value table in a SQLite database file
// at the path the game names. Keys and values are text and are always bound as
// statement parameters; the table name, which cannot be bound, must be a plain
// identifier.
//
// Durability: the database runs in WAL mode with synchronous=FULL, so every write
// has reached the disk (the log is fsynced at each commit) before setItem,
// removeItem or clear returns, and a crash at any moment leaves either the old or
// the new value. WAL was chosen over a rollback journal because each commit costs
// one sync instead of several, and the game writes on every change.
//
// Damage: a file that cannot be opened, is not a database or fails the full
// integrity check at open (or reports corruption later) is moved aside, with its
// -wal, -shm and -journal companions, to "<file>.damaged-YYYYMMDD-HHMMSS", never
// deleted; one log line says so and a fresh database is started in its place,
// holding every value that could still be read from the damaged file.
//
// Trouble writing: a store that could not be opened is tried again at every
// write; lastError() says why the last write failed ("" when it reached the disk).
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace desktop {

class LocalStorage {
  public:
    LocalStorage() = default;
    ~LocalStorage();
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    // Opens (creating folder, file and table as needed). False, with a log line,
    // when the table name is not a plain identifier or no database can be had.
    // An open store is closed first.
    bool init(const std::string& databasePath, const std::string& tableName);
    // Closes the database. Harmless when closed.
    void destroy();
    bool isOpen() const { return m_db != nullptr; }

    // Each answers false (with a log line) when closed or when the database refuses.
    bool setItem(const std::string& key, const std::string& value);
    // nullopt when the key is missing or the store is closed.
    std::optional<std::string> getItem(const std::string& key);
    bool removeItem(const std::string& key);
    bool clear();

    // ^[A-Za-z_][A-Za-z0-9_]{0,63}$, and not one of SQLite's own "sqlite_" names.
    static bool isValidTableName(const std::string& name);

    const std::string& databasePath() const { return m_path; }
    const std::string& tableName() const { return m_table; }
    // Where the last damaged file was moved, "" when none was.
    const std::string& lastMovedAside() const { return m_lastMovedAside; }
    // Why the last setItem, removeItem or clear failed; "" when it succeeded.
    const std::string& lastError() const { return m_lastError; }

  private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult openDatabase();
    bool openOrRecover();
    bool reopenIfClosed();
    void salvageFrom(const std::string& damaged);
    // Logs a line about opening, unless it is the same as the last one.
    void openNote(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void closeDatabase();
    bool moveAside();
    // Runs a prepared write; on corruption moves the file aside, reopens and runs it once more.
    bool runWrite(sqlite3_stmt* LocalStorage::*statement, const std::string* key,
                  const std::string* value, const char* what);
    bool recoverFromDamage(int code);

    std::string m_path;
    std::string m_table;
    std::string m_lastMovedAside;
    std::string m_lastError;
    std::string m_loggedError;
    std::string m_lastOpenNote;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_remove = nullptr;
    sqlite3_stmt* m_clear = nullptr;
};

}  // namespace desktop
