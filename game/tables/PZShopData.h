/*
 * Describes the rows of eight in-memory catalogs and the one class that owns them. Gold, food,
 * hospital, wash and toy rows lie in flat vectors and are addressed by one index, while bedroom,
 * bathe and fashion rows lie inside groups and need a group and an index. Readers take the lists
 * by const reference; changes enter through the buy and alert calls, which report success as a
 * bool. Gold packs stand apart, as they carry no owned count and so have a buy call but no alert
 * call.
 */
#pragma once
// Every catalog of things the player can own: gold packs, food and drink,
// hospital tools, bedroom, bath and washing items, clothes and toys, each row
// with the player's owned count. Buying pays through the pet state; every
// count change is stored and announced at once.
#include <string>
#include <vector>

struct GoldItem {
    int ID = 0;
    std::string IconImage;
    int NeedStone = 0;
    int GoldValue = 0;
    bool IsBestValue = false;
    std::string Info;
};

struct FoodItem {
    int ID = 0;
    int Type = 0;
    std::string IconImage;
    bool IsFood = false;
    // Uses the codes that buyItemUsedCoin takes, 1 for gems and 2 for gold. The default 0 names
    // neither, so a row left at 0 cannot be paid for.
    int CoinType = 0;
    int CoinValue = 0;
    int EffectValue = 0;
    int Level_limit = 0;
    int Count = 0;
};

struct HospitalItem {
    int ID = 0;
    std::string IconImage;
    int Type = 0;
    int CoinType = 0;
    int CoinValue = 0;
    int EffectValue = 0;
    int Level_limit = 0;
    int Count = 0;
};

struct ToyItem {
    int ID = 0;
    std::string IconImage;
    int Type = 0;
    int CoinType = 0;
    int CoinValue = 0;
    int EffectValue = 0;
    int Level_limit = 0;
    int Count = 0;
};

struct WashItem {
    int ID = 0;
    std::string IconImage;
    std::string SceneImage;
    int Type = 0;
    int CoinType = 0;
    int CoinValue = 0;
    int EffectValue = 0;
    int Level_limit = 0;
    int Count = 0;
};

struct BedroomItem {
    int ID = 0;
    std::string IconImage;
    std::string SceneImage;
    int Type = 0;
    int CoinType = 0;
    int CoinValue = 0;
    // A float here, while the other rows that have this field keep it as an int: assigning it to
    // an int would cut 1.5 down to 1.
    float EffectValue = 0.0f;
    int UseTimes = 0;
    int Level_limit = 0;
    int Count = 0;
};

struct BatheItem {
    int ID = 0;
    std::string IconImage;
    std::string SceneImage;
    int Type = 0;
    int CoinType = 0;
    int CoinValue = 0;
    int EffectValue = 0;
    int Level_limit = 0;
    int Count = 0;
};

struct FashionItem {
    int ID = 0;
    std::string IconImage;
    std::string SpineSkinFileName1;
    std::string SpineSkinFileName2;
    int Type = 0;
    int CoinType = 0;
    int CoinValue = 0;
    int Level_limit = 0;
    int Count = 0;
};

struct BedroomGroupItem {
    int ID = 0;
    std::string IconImage;
    // Held by value, so copying a group copies its rows and their strings; loop over groups by
    // reference, and do not expect a change to a copy to reach the catalog.
    std::vector<BedroomItem> Items;
};

struct BatheGroupItem {
    int ID = 0;
    std::string IconImage;
    std::vector<BatheItem> Items;
};

struct FashionGroupItem {
    int ID = 0;
    std::string IconImage;
    std::vector<FashionItem> Items;
};

class PZShopData {
  public:
    PZShopData();
    virtual ~PZShopData() = default;

    // Each getter hands out the member vector itself, not a copy. References to single rows end
    // when the vector is reassigned or grows. Being virtual, the getters let a subclass supply
    // other lists.
    virtual const std::vector<GoldItem>& getGoldList() const { return m_GoldList; }
    virtual const std::vector<FoodItem>& getFoodList() const { return m_FoodList; }
    virtual const std::vector<HospitalItem>& getHospitalList() const { return m_HospitalList; }
    virtual const std::vector<BedroomGroupItem>& getBedroomList() const { return m_BedroomList; }
    virtual const std::vector<BatheGroupItem>& getBatheList() const { return m_BatheList; }
    virtual const std::vector<WashItem>& getWashList() const { return m_WashList; }
    virtual const std::vector<FashionGroupItem>& getFashionList() const { return m_FashionList; }
    virtual const std::vector<ToyItem>& getToyList() const { return m_ToyList; }

    bool buyFoodItem(int index);
    bool buyHosptialItem(int index);
    bool buyBedroomItem(int group, int index);
    bool buyBatheItem(int group, int index);
    bool buyWashItem(int index);
    bool buyFashionItem(int group, int index);
    bool buyToyItem(int index);
    bool buyGold(int index);
    // Coin type 1 pays in gems, 2 in gold; any other type pays nothing and fails.
    bool buyItemUsedCoin(int coinType, int amount);

    bool alertFoodItemAt(int index, int delta);
    bool alertHosptialItemAt(int index, int delta);
    bool alertBedroomItemAt(int group, int index, int delta);
    bool alertBatheItemAt(int group, int index, int delta);
    bool alertWashItemAt(int index, int delta);
    bool alertFashionItemAt(int group, int index, int delta);
    bool alertToyItemAt(int index, int delta);
    // Routes a count change by the hundreds of the type number.
    bool alertShopItemCount(int type, int delta);

  private:
    void initGoldFromFile();
    void initFoodFromFile();
    void initHospitalFromFile();
    void initBedroomFromFile();
    void initBatheFromFile();
    void initWashFromFile();
    void initFashionFromFile();
    void initToyFromFile();

    std::vector<GoldItem> m_GoldList;
    std::vector<FoodItem> m_FoodList;
    std::vector<HospitalItem> m_HospitalList;
    std::vector<BedroomGroupItem> m_BedroomList;
    std::vector<BatheGroupItem> m_BatheList;
    std::vector<WashItem> m_WashList;
    std::vector<FashionGroupItem> m_FashionList;
    std::vector<ToyItem> m_ToyList;
};
