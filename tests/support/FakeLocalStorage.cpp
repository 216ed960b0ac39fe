/*
 * Answers the host's storage calls from a map in memory. Each call is a lambda registered under a
 * name and a JNI-style signature, and string arguments are read through textArg. Opening and
 * closing touch only the open flag and the recorded names, so the values stay for the next run.
 * The lambdas hold `this`, which is why the destructor unregisters them.
 */
#include "FakeLocalStorage.h"

#include "game/host/HostRegistry.h"

namespace {
// Null when the argument is missing or not a string. The pointer looks into `args`, so it must not
// be kept after the call.
const std::string* textArg(const std::vector<HostValue>& args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
}  // namespace

FakeLocalStorage::~FakeLocalStorage() {
    uninstall();
}

// Gives "" both for a missing key and for a stored empty text; has() tells them apart.
std::string FakeLocalStorage::value(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? "" : it->second;
}

void FakeLocalStorage::install() {
    HostRegistry& host = HostRegistry::instance();
    m_installed = true;
    host.add("init", "(Ljava/lang/String;Ljava/lang/String;)Z", [this](const auto& args) {
        const std::string* path = textArg(args, 0);
        const std::string* table = textArg(args, 1);
        m_dbPath = path ? *path : "";
        m_tableName = table ? *table : "";
        m_open = true;
        return HostValue(true);
    });
    host.add("destory", "()V", [this](const auto&) {
        m_open = false;
        return HostValue();
    });
    host.add("setItem", "(Ljava/lang/String;Ljava/lang/String;)V", [this](const auto& args) {
        const std::string* key = textArg(args, 0);
        const std::string* text = textArg(args, 1);
        // A refused write still returns normally and is not counted; only getStorageError shows
        // the refusal.
        if (key && text && !m_refusing) {
            m_values[*key] = *text;
            ++m_setCount;
        }
        return HostValue();
    });
    host.add("getItem", "(Ljava/lang/String;)Ljava/lang/String;", [this](const auto& args) {
        // Counted before the lookup, so misses count as reads too.
        ++m_getCount;
        const std::string* key = textArg(args, 0);
        if (!key) return HostValue();
        auto it = m_values.find(*key);
        return it == m_values.end() ? HostValue() : HostValue(it->second);
    });
    host.add("removeItem", "(Ljava/lang/String;)V", [this](const auto& args) {
        if (const std::string* key = textArg(args, 0); key && !m_refusing) m_values.erase(*key);
        return HostValue();
    });
    host.add("clear", "()V", [this](const auto&) {
        if (!m_refusing) m_values.clear();
        return HostValue();
    });
    host.add("getStorageError", "()Ljava/lang/String;",
             [this](const auto&) { return HostValue(std::string(m_refusing ? "refused" : "")); });
}

void FakeLocalStorage::uninstall() {
    // A fake that is not installed must leave alone methods registered by others under the same
    // names.
    if (!m_installed) return;
    m_installed = false;
    HostRegistry& host = HostRegistry::instance();
    // Names and signatures must match those in install() exactly, the spelling "destory" included.
    host.remove("init", "(Ljava/lang/String;Ljava/lang/String;)Z");
    host.remove("destory", "()V");
    host.remove("setItem", "(Ljava/lang/String;Ljava/lang/String;)V");
    host.remove("getItem", "(Ljava/lang/String;)Ljava/lang/String;");
    host.remove("removeItem", "(Ljava/lang/String;)V");
    host.remove("clear", "()V");
    host.remove("getStorageError", "()Ljava/lang/String;");
}
