#pragma once
// Item types (gems, gold, foods, tools, furniture, clothes, toys) by number and
// name, and the owned count of each, kept in the store under the type name.
#include <map>
#include <string>

class PZItemData {
  public:
    PZItemData();

    int getItemTypeInt(const std::string& name) const;                  // 0 when unknown
    std::string getItemTypeString(int number) const;                    // "" when unknown
    int getItemValue(int number, int defaultValue) const;               // -1 when unknown
    int getItemValue(const std::string& name, int defaultValue) const;  // -1 for ""
    void saveItemValue(int number, int count) const;
    void saveItemValue(const std::string& name, int count) const;

    const std::map<int, std::string>& getTypeNames() const { return m_numberToName; }

  private:
    void initFromFile(const std::string& path);

    std::map<int, std::string> m_numberToName;
    std::map<std::string, int> m_nameToNumber;
};
