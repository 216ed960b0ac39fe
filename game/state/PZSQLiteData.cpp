/*
 * Turns typed gets and sets into string calls on the host's storage service, and holds on to
 * writes the service refuses. Sets encode to text and go through setRaw; gets start from getRaw,
 * which looks at held-back writes before asking the host. The first refusal puts the object into a
 * troubled state, where new writes only queue in m_unsaved and a scheduler timer calls
 * retryUnsaved until the queue is empty.
 */
#include "game/state/PZSQLiteData.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/frame/PZNotifications.h"
#include "game/host/HostRegistry.h"

namespace {
// JNI notation: argument types in parentheses, then the result, so this one takes two strings and
// returns a boolean.
const char* const kInitSig = "(Ljava/lang/String;Ljava/lang/String;)Z";
const char* const kVoidSig = "()V";
const char* const kSetSig = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* const kGetSig = "(Ljava/lang/String;)Ljava/lang/String;";
const char* const kRemoveSig = "(Ljava/lang/String;)V";
const char* const kErrorSig = "()Ljava/lang/String;";
const char* const kRetryKey = "pzsqlitedata_retry";

// Null when there is no Director, so callers test it; without a scheduler refused writes are still
// kept, but no timer retries them.
engine::Scheduler* scheduler() {
    engine::Director* director = engine::Director::getInstance();
    return director ? director->getScheduler() : nullptr;
}
}  // namespace

std::string PZSQLiteData::m_DBName;
std::string PZSQLiteData::m_TableName;
PZSQLiteData* PZSQLiteData::m_Instance = nullptr;

void PZSQLiteData::Init(const std::string& dbName, const std::string& tableName) {
    m_DBName = dbName;
    m_TableName = tableName;
}

PZSQLiteData* PZSQLiteData::getInstance() {
    if (!m_Instance) m_Instance = new PZSQLiteData();
    return m_Instance;
}

PZSQLiteData* PZSQLiteData::Instance() {
    return m_Instance;
}

// A later getInstance opens the table again with the names last given to Init; pointers handed out
// before this call dangle.
void PZSQLiteData::Release() {
    delete m_Instance;
    m_Instance = nullptr;
}

PZSQLiteData::PZSQLiteData() {
    // A failed open is not acted on: later gets then answer their defaults.
    HostRegistry::instance().callBool("init", kInitSig, {m_DBName, m_TableName});
}

PZSQLiteData::~PZSQLiteData() {
    // A last try for whatever the host refused during the run.
    if (m_troubled) retryUnsaved();
    // The timer's lambda captures this, so it must not outlive the object.
    if (engine::Scheduler* s = scheduler()) s->unschedule(kRetryKey, this);
    // Closing comes last because the retry above still writes to the table.
    HostRegistry::instance().callVoid("destory", kVoidSig);
}

std::string PZSQLiteData::getRaw(const std::string& key) {
    // What could not be written yet is still this run's value.
    auto kept = m_unsaved.find(key);
    // A kept-back removal reads as empty, which the typed gets turn into their default.
    if (kept != m_unsaved.end()) return kept->second.value_or("");
    // With a clear pending, whatever the host still holds counts as deleted.
    if (m_unsavedClear) return "";
    return HostRegistry::instance().callString("getItem", kGetSig, {key});
}

// The write calls return nothing, so success is judged by asking for the storage error right after
// each one.
bool PZSQLiteData::hostWriteLanded() const {
    // A host without the query says nothing went wrong.
    return HostRegistry::instance().callString("getStorageError", kErrorSig).empty();
}

bool PZSQLiteData::write(const std::string& key, const std::optional<std::string>& value) {
    if (value)
        HostRegistry::instance().callVoid("setItem", kSetSig, {key, *value});
    else
        HostRegistry::instance().callVoid("removeItem", kRemoveSig, {key});
    return hostWriteLanded();
}

void PZSQLiteData::keepBack(const std::string& key, std::optional<std::string> value) {
    m_unsaved[key] = std::move(value);
    startTrouble();
}

// Can run again after a recovery: the timer is scheduled anew, but m_warned stays set, so
// SaveTrouble is posted at most once per instance.
void PZSQLiteData::startTrouble() {
    if (m_troubled) return;
    m_troubled = true;
    if (engine::Scheduler* s = scheduler()) {
        s->schedule([this](float) { retryUnsaved(); }, this, kRetrySeconds,
                    engine::Scheduler::kRepeatForever, kRetrySeconds, false, kRetryKey);
    }
    if (!m_warned) {
        m_warned = true;
        PZNotificationCenter::getInstance()->post(Notify::SaveTrouble);
    }
}

// Replays the kept-back work and stops at the first refusal, leaving the rest for the next try.
bool PZSQLiteData::retryUnsaved() {
    if (!m_troubled) return true;
    // The clear goes first: the queued writes were made after it, and a later clear would wipe
    // them out.
    if (m_unsavedClear) {
        HostRegistry::instance().callVoid("clear", kVoidSig);
        if (!hostWriteLanded()) return false;
        m_unsavedClear = false;
    }
    while (!m_unsaved.empty()) {
        auto first = m_unsaved.begin();
        if (!write(first->first, first->second)) return false;
        // Erased only once it has landed: with a, b and c queued and b refused, b and c stay.
        m_unsaved.erase(first);
    }
    m_troubled = false;
    if (engine::Scheduler* s = scheduler()) s->unschedule(kRetryKey, this);
    PZNotificationCenter::getInstance()->post(Notify::SaveRecovered);
    return true;
}

void PZSQLiteData::setRaw(const std::string& key, const std::string& value) {
    // While the host refuses writes, new ones wait with the others for the next try
    // (each try costs the host a moment; the game writes every second).
    if (m_troubled) {
        m_unsaved[key] = value;
        return;
    }
    if (!write(key, value)) keepBack(key, value);
}

// Decides by length, so only the exact texts false and 0 are false; true, 10 and False all read as
// true.
bool PZSQLiteData::decodeBool(const std::string& text, bool defaultValue) {
    if (text.empty()) return defaultValue;
    if (text.size() == 5) return text != "false";
    if (text.size() == 1) return text != "0";
    return true;
}

int64_t PZSQLiteData::decodeInteger(const std::string& text) {
    // Leading white space, an optional sign, then digits up to the first
    // non-digit; no digits read as 0. Values past the 64-bit range saturate.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t magnitude = 0;
    // The negative side reaches one further: 9223372036854775808 against 9223372036854775807.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        uint64_t digit = uint64_t(text[i] - '0');
        // Tests before multiplying, so nothing overflows. From 922337203685477580 a positive
        // number can still take the digit 7, but 8 saturates, and further digits leave it at the
        // limit.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    // The minimum is returned directly, as its magnitude does not fit a positive int64_t that
    // could be negated.
    if (negative)
        return magnitude == limit ? std::numeric_limits<int64_t>::min()
                                  : -static_cast<int64_t>(magnitude);
    return static_cast<int64_t>(magnitude);
}

bool PZSQLiteData::get(const std::string& key, bool defaultValue) {
    return decodeBool(getRaw(key), defaultValue);
}

int PZSQLiteData::get(const std::string& key, int defaultValue) {
    std::string text = getRaw(key);
    // Only empty text means missing; abc has no digits and gives 0, not the default.
    if (text.empty()) return defaultValue;
    // Numbers past the 32-bit range saturate rather than wrap.
    int64_t value = decodeInteger(text);
    // A stored 3000000000 reads back here as 2147483647.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int64_t PZSQLiteData::get(const std::string& key, int64_t defaultValue) {
    std::string text = getRaw(key);
    if (text.empty()) return defaultValue;
    return decodeInteger(text);
}

float PZSQLiteData::get(const std::string& key, float defaultValue) {
    std::string text = getRaw(key);
    if (text.empty()) return defaultValue;
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// An empty stored string counts as missing, so the default comes back for both.
std::string PZSQLiteData::get(const std::string& key, const std::string& defaultValue) {
    std::string text = getRaw(key);
    return text.empty() ? defaultValue : text;
}

void PZSQLiteData::set(const std::string& key, bool value) {
    setRaw(key, value ? "true" : "false");
}

void PZSQLiteData::set(const std::string& key, int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d", value);
    setRaw(key, buffer);
}

void PZSQLiteData::set(const std::string& key, int64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%" PRId64, value);
    setRaw(key, buffer);
}

void PZSQLiteData::set(const std::string& key, float value) {
    char buffer[64 + 320];
    // Six decimals are kept, so 0.1234567 is stored as 0.123457; large values print in full
    // without an exponent, hence the roomy buffer.
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
    setRaw(key, buffer);
}

void PZSQLiteData::set(const std::string& key, const std::string& value) {
    setRaw(key, value);
}

void PZSQLiteData::remove(const std::string& key) {
    if (m_troubled) {
        // Queued as a removal rather than just erased from m_unsaved, because the host may still
        // hold an older value.
        m_unsaved[key] = std::nullopt;
        return;
    }
    if (!write(key, std::nullopt)) keepBack(key, std::nullopt);
}

void PZSQLiteData::clear() {
    if (!m_troubled) {
        HostRegistry::instance().callVoid("clear", kVoidSig);
        if (hostWriteLanded()) return;
    }
    // The clear overrides writes queued before it, so they are dropped; later ones queue up behind
    // it.
    m_unsaved.clear();
    m_unsavedClear = true;
    startTrouble();
}
