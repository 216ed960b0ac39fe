#pragma once
// An in-memory stand-in for the host's local-storage service. install() puts
// the six storage methods into the host registry; the values outlive the
// store's Release(), like a database file on the device, so a test can "restart"
// the game against what an earlier run wrote.
#include <map>
#include <string>

class FakeLocalStorage {
  public:
    FakeLocalStorage() = default;
    ~FakeLocalStorage();
    FakeLocalStorage(const FakeLocalStorage&) = delete;
    FakeLocalStorage& operator=(const FakeLocalStorage&) = delete;

    // Registers the methods (replacing any registered before).
    void install();
    // Removes the methods from the registry.
    void uninstall();

    std::map<std::string, std::string>& values() { return m_values; }
    bool has(const std::string& key) const { return m_values.count(key) != 0; }
    std::string value(const std::string& key) const;

    // While refusing, writes change nothing and "getStorageError" names a reason,
    // as a host does whose database cannot be written.
    void setRefusing(bool refusing) { m_refusing = refusing; }

    int setCount() const { return m_setCount; }
    int getCount() const { return m_getCount; }
    void resetCounts() { m_setCount = m_getCount = 0; }
    bool isOpen() const { return m_open; }
    const std::string& dbPath() const { return m_dbPath; }
    const std::string& tableName() const { return m_tableName; }

  private:
    std::map<std::string, std::string> m_values;
    int m_setCount = 0;
    int m_getCount = 0;
    bool m_open = false;
    bool m_installed = false;
    bool m_refusing = false;
    std::string m_dbPath;
    std::string m_tableName;
};
