/*
 * Keeps string values by key in one SQLite table and rebuilds the store when its file turns out to
 * be damaged. Opening checks the file, chooses the journal, makes the table and prepares the
 * statements that later calls reuse. Reads and writes follow one pattern: reopen if closed, run
 * the statement, and on a damage code move the file aside, open a fresh one, copy back the
 * readable rows and try once more. A non-empty path marks the store as initialised, so init() must
 * come first, and destroy() stops any reopening.
 */
#include "desktop/LocalStorage.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>

#include "engine/base/Log.h"

namespace desktop {
namespace fs = std::filesystem;

namespace {

bool isDamageCode(int code) {
    // Extended result codes keep the primary code in their low byte: 267, a special form of
    // SQLITE_CORRUPT, gives 11 after the mask.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// One pragma that answers a single text row; the row's text goes to *answer.
int pragma(sqlite3* db, const char* sql, std::string* answer) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        if (answer) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *answer = text ? reinterpret_cast<const char*>(text) : "";
        }
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    // The column's text belongs to the statement, so it has to be copied before this call.
    sqlite3_finalize(statement);
    return rc;
}

// The caller must keep the string alive and unchanged while the statement may read it. The length
// is passed in bytes, so a zero byte inside the text does not cut it short.
void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC: the string outlives the step that reads it.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

void LocalStorage::openNote(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A store tried again at every write says what stands in its way once.
    if (m_lastOpenNote == text) return;
    // Only the latest note is remembered, so two different notes that alternate are both logged
    // each time. A successful open clears it, and the same trouble can then be reported again.
    m_lastOpenNote = text;
    engine::log("%s", text);
}

LocalStorage::~LocalStorage() {
    destroy();
}

bool LocalStorage::isValidTableName(const std::string& name) {
    // At most 64 characters, none of them a quote, so a name cannot end the quoted identifier it
    // is placed in when the SQL text is built.
    static const std::regex pattern("^[A-Za-z_][A-Za-z0-9_]{0,63}$");
    if (!std::regex_match(name, pattern)) return false;
    // SQLite keeps names starting with "sqlite_" for itself.
    if (name.size() >= 7) {
        std::string prefix = name.substr(0, 7);
        for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (prefix == "sqlite_") return false;
    }
    return true;
}

bool LocalStorage::init(const std::string& databasePath, const std::string& tableName) {
    // The old store is closed before the checks, so a refused init leaves no store open and no
    // path to reopen.
    destroy();
    if (!isValidTableName(tableName)) {
        engine::log("storage: refused table name \"%s\" (letters, digits and _ only)",
                    tableName.c_str());
        return false;
    }
    if (databasePath.empty()) {
        engine::log("storage: no database path given");
        return false;
    }
    // Path and table are kept even if opening fails; later reads and writes use them to try again.
    m_path = databasePath;
    m_table = tableName;
    return openOrRecover();
}

bool LocalStorage::openOrRecover() {
    OpenResult result = openDatabase();
    if (result == OpenResult::Damaged) {
        // The handle is closed before the file is renamed. Recovery is tried once: if the fresh
        // file does not open either, the result falls through to the failure below. Salvage needs
        // the fresh store's prepared insert, so it runs only after Ok.
        closeDatabase();
        if (!moveAside()) return false;
        result = openDatabase();
        if (result == OpenResult::Ok) salvageFrom(m_lastMovedAside);
    }
    if (result != OpenResult::Ok) {
        closeDatabase();
        m_lastError = "the database cannot be opened";
        return false;
    }
    m_lastOpenNote.clear();
    return true;
}

bool LocalStorage::reopenIfClosed() {
    if (m_db) return true;
    if (m_path.empty()) return false;  // never initialised
    return openOrRecover();
}

void LocalStorage::salvageFrom(const std::string& damaged) {
    // Every row the damaged file still gives up, read straight from the table
    // (not through its key index, which may be what broke), goes into the fresh
    // store: the player's dog survives whatever part of the file is intact.
    sqlite3* old = nullptr;
    if (sqlite3_open_v2(damaged.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(old);
        return;
    }
    const std::string select = "SELECT key, value FROM \"" + m_table + "\" NOT INDEXED";
    sqlite3_stmt* rows = nullptr;
    int saved = 0;
    if (sqlite3_prepare_v2(old, select.c_str(), -1, &rows, nullptr) == SQLITE_OK) {
        // One transaction for all rows, so the copy costs one durable commit and not one for each
        // row.
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        // Stops at the first result that is not a row, so when a damaged page is met, the rows
        // copied before it are kept.
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Keys are text in this store, so a row whose key has another type is passed over.
            if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) continue;
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                            size_t(sqlite3_column_bytes(rows, 0)));
            std::string value;
            if (sqlite3_column_type(rows, 1) != SQLITE_NULL)
                value.assign(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)),
                             size_t(sqlite3_column_bytes(rows, 1)));
            sqlite3_reset(m_set);
            sqlite3_clear_bindings(m_set);
            bindText(m_set, 1, key);
            bindText(m_set, 2, value);
            if (sqlite3_step(m_set) == SQLITE_DONE) ++saved;
            // The bindings still point at key and value, which end with this pass. That holds
            // because the statement's next use clears them before binding anew.
            sqlite3_reset(m_set);
        }
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(rows);
    sqlite3_close(old);
    engine::log("storage: %d value(s) read back from the damaged file into the fresh store", saved);
}

void LocalStorage::destroy() {
    closeDatabase();
    // Closed on purpose: nothing is reopened until the next init.
    m_path.clear();
}

LocalStorage::OpenResult LocalStorage::openDatabase() {
    std::error_code ec;
    fs::path parent = fs::path(m_path).parent_path();
    // A bare file name has no parent folder, so there is nothing to create.
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            openNote("storage: cannot make the folder \"%s\": %s", parent.c_str(),
                     ec.message().c_str());
            return OpenResult::Failed;
        }
    }
    // Has to be asked before opening, because SQLITE_OPEN_CREATE would make the file and hide the
    // answer. It later separates an existing file that will not open from one that could not be
    // created.
    const bool existed = fs::exists(m_path, ec);
    int rc =
        sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        openNote("storage: cannot open \"%s\": %s", m_path.c_str(),
                 m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        closeDatabase();
        return existed ? OpenResult::Damaged : OpenResult::Failed;
    }
    // From here on results may carry detail in their upper bits, so comparisons with a primary
    // code go through the 0xff mask.
    sqlite3_extended_result_codes(m_db, 1);
    // Short: a database another program holds locked must not stall the game's
    // frame; a write it refuses is tried again later by the game.
    sqlite3_busy_timeout(m_db, 250);

    // The whole check, not the quick one: the quick check passes a file whose key
    // index has lost an entry, and that value would then read as missing. The file
    // is a few pages, so this costs nothing a player notices.
    std::string check;
    rc = pragma(m_db, "PRAGMA integrity_check(1)", &check);
    // The check reports problems in two ways: as an error code, or as a successful query whose
    // text is not "ok". Both can mean damage, but a plain lock such as SQLITE_BUSY is only a
    // failure, so a healthy file in use elsewhere is not moved aside.
    if (rc != SQLITE_OK || check != "ok") {
        if (isDamageCode(rc) || (rc == SQLITE_OK && check != "ok") ||
            (existed && (rc & 0xff) == SQLITE_CANTOPEN)) {
            openNote("storage: \"%s\" failed its check: %s", m_path.c_str(),
                     rc == SQLITE_OK ? check.c_str() : sqlite3_errstr(rc));
            return OpenResult::Damaged;
        }
        openNote("storage: cannot read \"%s\": %s", m_path.c_str(), sqlite3_errstr(rc));
        return OpenResult::Failed;
    }

    std::string mode;
    // SQLite answers with the mode now in force, so a refusal shows as another word and not as an
    // error. That is only noted, since the store works with either journal.
    rc = pragma(m_db, "PRAGMA journal_mode=WAL", &mode);
    if (isDamageCode(rc)) return OpenResult::Damaged;
    if (rc != SQLITE_OK || mode != "wal")
        openNote("storage: write-ahead log unavailable for \"%s\", using the rollback journal",
                 m_path.c_str());
    // In write-ahead mode, FULL syncs the log at each commit, so a write that has returned success
    // should survive a power loss.
    rc = pragma(m_db, "PRAGMA synchronous=FULL", nullptr);
    if (rc != SQLITE_OK) {
        openNote("storage: cannot make writes durable: %s", sqlite3_errstr(rc));
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }

    // The table name passed isValidTableName, so quoting it is all it needs.
    const std::string table = "\"" + m_table + "\"";
    const std::string create =
        "CREATE TABLE IF NOT EXISTS " + table + " (key TEXT PRIMARY KEY NOT NULL, value TEXT)";
    char* error = nullptr;
    rc = sqlite3_exec(m_db, create.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        openNote("storage: cannot make the table %s: %s", m_table.c_str(),
                 error ? error : sqlite3_errstr(rc));
        // SQLite allocated the message, so it is freed here, after the note has used it.
        sqlite3_free(error);
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }

    // Pairs each member with its SQL, so the loop below can fill the members through their
    // addresses.
    struct Prepared {
        sqlite3_stmt** statement;
        std::string sql;
    };
    const Prepared statements[] = {
        {&m_set, "INSERT OR REPLACE INTO " + table + " (key, value) VALUES (?1, ?2)"},
        {&m_get, "SELECT value FROM " + table + " WHERE key = ?1"},
        {&m_remove, "DELETE FROM " + table + " WHERE key = ?1"},
        {&m_clear, "DELETE FROM " + table},
    };
    for (const Prepared& p : statements) {
        // IF NOT EXISTS does not compare columns, so an existing table of another shape is found
        // out only here. Statements prepared before a failure stay in their members until
        // closeDatabase() finalizes them.
        rc = sqlite3_prepare_v3(m_db, p.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, p.statement,
                                nullptr);
        if (rc != SQLITE_OK) {
            openNote("storage: the table %s in \"%s\" is not a key-value table: %s",
                     m_table.c_str(), m_path.c_str(), sqlite3_errmsg(m_db));
            return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
    }
    return OpenResult::Ok;
}

void LocalStorage::closeDatabase() {
    // Statements go first, because sqlite3_close refuses a connection that still has some.
    // Finalizing null does nothing, so this also works after a half-finished open and when called
    // twice.
    for (sqlite3_stmt** statement : {&m_set, &m_get, &m_remove, &m_clear}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_db) {
        // Closing checkpoints the write-ahead log back into the file.
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

bool LocalStorage::moveAside() {
    std::error_code ec;
    const std::string base = m_path + ".damaged-" + timestamp();
    std::string target = base;
    // The timestamp counts whole seconds, so a second damaged file within the same second gets
    // "-2", then "-3". A leftover "-wal" also blocks a name, as SQLite would take it for the moved
    // file's log.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(m_path, target, ec);
    std::error_code stillThere;
    // A failed rename matters only while the file is still there; if it is gone, the path is free
    // for a fresh store.
    if (ec && fs::exists(m_path, stillThere)) {
        engine::log("storage: \"%s\" is damaged and could not be moved aside (%s); left as it is",
                    m_path.c_str(), ec.message().c_str());
        return false;
    }
    // The companions travel with it, so the log's last writes stay beside their file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // Left behind, an old log would lie exactly where the fresh database, which has the same
        // path, looks for its own.
        const std::string companion = m_path + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target + suffix, ec);
    }
    m_lastMovedAside = target;
    engine::log("storage: \"%s\" was damaged; moved aside to \"%s\", starting a fresh store",
                m_path.c_str(), target.c_str());
    return true;
}

bool LocalStorage::recoverFromDamage(int code) {
    engine::log("storage: \"%s\" reported damage: %s", m_path.c_str(), sqlite3_errstr(code));
    // This finalizes the prepared statements, so callers must fetch them again afterwards. True
    // means that a new store is open and ready for a retry, even if few or no rows were salvaged.
    closeDatabase();
    if (!moveAside()) return false;
    if (openDatabase() == OpenResult::Ok) {
        salvageFrom(m_lastMovedAside);
        return true;
    }
    // Leaves m_db null, so the next read or write tries to open again through reopenIfClosed().
    closeDatabase();
    return false;
}

bool LocalStorage::runWrite(sqlite3_stmt* LocalStorage::*statement, const std::string* key,
                            const std::string* value, const char* what) {
    // A store that could not be opened (a folder that cannot be written, a data
    // folder that is a file) is tried again at every write.
    if (!reopenIfClosed()) {
        m_lastError = std::string(what) + ": the database cannot be opened";
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The statement arrives as a pointer to a member and is read again on each attempt,
        // because recovery replaces it; a plain statement pointer would dangle on the second pass.
        sqlite3_stmt* s = this->*statement;
        if (!m_db || !s) {
            m_lastError = std::string(what) + ": the database is closed";
            return false;
        }
        sqlite3_reset(s);
        // Resetting alone keeps old bindings, which may point at strings from an earlier call that
        // no longer exist.
        sqlite3_clear_bindings(s);
        if (key) bindText(s, 1, *key);
        if (value) bindText(s, 2, *value);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        // These statements return no rows, so SQLITE_DONE is their success code.
        if (rc == SQLITE_DONE) {
            m_lastError.clear();
            return true;
        }
        // The order of the tests matters: recovery runs only on the first attempt and only for
        // damage, so a call moves at most one file aside. Other errors, such as a lock, are
        // reported without a retry.
        if (attempt == 0 && isDamageCode(rc) && recoverFromDamage(rc)) continue;
        m_lastError = std::string(what) + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        // One line per trouble, not one per write while it lasts.
        if (m_lastError != m_loggedError)
            engine::log("storage: %s failed in \"%s\": %s", what, m_path.c_str(),
                        m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        m_loggedError = m_lastError;
        return false;
    }
    return false;
}

bool LocalStorage::setItem(const std::string& key, const std::string& value) {
    return runWrite(&LocalStorage::m_set, &key, &value, "setItem");
}

bool LocalStorage::removeItem(const std::string& key) {
    // Removing a key that is not there also succeeds, since a DELETE that matches nothing still
    // ends with SQLITE_DONE.
    return runWrite(&LocalStorage::m_remove, &key, nullptr, "removeItem");
}

bool LocalStorage::clear() {
    return runWrite(&LocalStorage::m_clear, nullptr, nullptr, "clear");
}

std::optional<std::string> LocalStorage::getItem(const std::string& key) {
    // nullopt stands for a closed store, a missing key, a null value and a failed read alike;
    // callers cannot tell them apart from the result.
    if (!reopenIfClosed()) return std::nullopt;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_db || !m_get) return std::nullopt;
        sqlite3_reset(m_get);
        bindText(m_get, 1, key);
        int rc = sqlite3_step(m_get);
        if (rc == SQLITE_ROW) {
            std::optional<std::string> value;
            if (sqlite3_column_type(m_get, 0) != SQLITE_NULL) {
                const void* text = sqlite3_column_blob(m_get, 0);
                int bytes = sqlite3_column_bytes(m_get, 0);
                // An empty value can come back as a null pointer with 0 bytes. It is turned into
                // an empty string, so that it stays distinct from a missing key.
                value.emplace(text ? static_cast<const char*>(text) : "",
                              static_cast<size_t>(bytes));
            }
            // The value has been copied by now; the reset ends the read and makes SQLite's own
            // buffer invalid.
            sqlite3_reset(m_get);
            return value;
        }
        sqlite3_reset(m_get);
        if (rc == SQLITE_DONE) return std::nullopt;
        // The second attempt reads the fresh store, so it finds the key only if salvage could copy
        // that row.
        if (attempt == 0 && isDamageCode(rc) && recoverFromDamage(rc)) continue;
        engine::log("storage: getItem failed in \"%s\": %s", m_path.c_str(),
                    m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace desktop
