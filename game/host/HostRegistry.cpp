/*
 * Keeps the host's callables in a map keyed by the exact pair of name and signature. The three
 * call functions share find and differ only in how they read the variant that comes back. Nothing
 * here locks, so no thread may change the map while another looks a method up.
 */
#include "game/host/HostRegistry.h"

HostRegistry& HostRegistry::instance() {
    static HostRegistry registry;
    return registry;
}

void HostRegistry::add(const std::string& name, const std::string& signature, Method method) {
    m_methods[{name, signature}] = std::move(method);
}

void HostRegistry::remove(const std::string& name, const std::string& signature) {
    m_methods.erase({name, signature});
}

void HostRegistry::clear() {
    m_methods.clear();
}

// The pointer aims into the map: it survives the adding of other entries, but not the removal of
// this one.
const HostRegistry::Method* HostRegistry::find(const std::string& name,
                                               const std::string& signature) const {
    auto it = m_methods.find({name, signature});
    return it == m_methods.end() ? nullptr : &it->second;
}

bool HostRegistry::callVoid(const std::string& name, const std::string& signature,
                            const std::vector<HostValue>& args) const {
    const Method* method = find(name, signature);
    if (!method || !*method) return false;
    (*method)(args);
    return true;
}

bool HostRegistry::callBool(const std::string& name, const std::string& signature,
                            const std::vector<HostValue>& args) const {
    const Method* method = find(name, signature);
    if (!method || !*method) return false;
    HostValue answer = (*method)(args);
    // get_if tests the type held, so a host answering the int 1 gets false here, not true.
    const bool* flag = std::get_if<bool>(&answer);
    return flag && *flag;
}

std::string HostRegistry::callString(const std::string& name, const std::string& signature,
                                     const std::vector<HostValue>& args) const {
    const Method* method = find(name, signature);
    if (!method || !*method) return "";
    HostValue answer = (*method)(args);
    const std::string* text = std::get_if<std::string>(&answer);
    return text ? *text : "";
}
