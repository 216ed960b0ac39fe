#pragma once
// The game's only door to its host application. The host fills the registry
// with its methods, each under a name and a type signature (the phone hosts
// speak JNI-style signatures such as "(Ljava/lang/String;)V"). The game looks a
// method up at each call; a method that is not there makes a request do
// nothing and a query answer false or the empty string.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A value crossing the bridge. Null stands for a host's null string.
using HostValue = std::variant<std::monostate, bool, int, float, std::string>;

class HostRegistry {
  public:
    using Method = std::function<HostValue(const std::vector<HostValue>& args)>;

    static HostRegistry& instance();

    void add(const std::string& name, const std::string& signature, Method method);
    void remove(const std::string& name, const std::string& signature);
    void clear();
    // nullptr when the host has no such method.
    const Method* find(const std::string& name, const std::string& signature) const;

    // Request with no answer. False when the method is missing.
    bool callVoid(const std::string& name, const std::string& signature,
                  const std::vector<HostValue>& args = {}) const;
    // Query answering a flag; false when missing or when the host answered no flag.
    bool callBool(const std::string& name, const std::string& signature,
                  const std::vector<HostValue>& args = {}) const;
    // Query answering text; "" when missing or when the host answered null.
    std::string callString(const std::string& name, const std::string& signature,
                           const std::vector<HostValue>& args = {}) const;

  private:
    std::map<std::pair<std::string, std::string>, Method> m_methods;
};
