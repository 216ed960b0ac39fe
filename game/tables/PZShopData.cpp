/*
 * Builds the shop's catalogs from JSON tables, joins each counted item with the number the player
 * owns, and handles purchases and count changes. A purchase checks the index, the price and the
 * room for more, takes the payment, and then goes through the matching alert method, which changes
 * the count, saves it and posts a notice. alertShopItemCount reaches the same alert methods from a
 * bare type number. Food, hospital, wash and toys are flat lists, while bedroom, bathe and fashion
 * are lists of groups. Gold packs have no count and pay straight into the game data.
 */
#include "game/tables/PZShopData.h"

#include "game/frame/PZNotifications.h"
#include "game/state/PZGameData.h"
#include "game/state/PZItemData.h"
#include "game/state/PZSaturate.h"
#include "game/tables/PZTableFile.h"

using PZTableFile::Flag;
using PZTableFile::Int;
using PZTableFile::Number;
using PZTableFile::Text;

namespace {

// The game data must exist before the shop is built, since loading any counted item comes through
// here. The item data itself may be null, and the callers check for that.
PZItemData* itemData() {
    return PZGameData::getInstance()->getItemData();
}

// Without item data the type is 0. A CoinType of 0 matches neither currency in buyItemUsedCoin, so
// such an item cannot be bought.
int typeNumber(const std::string& text) {
    PZItemData* items = itemData();
    return items ? items->getItemTypeInt(text) : 0;
}

int loadCount(const std::string& typeText, int defaultCount) {
    PZItemData* items = itemData();
    if (!items) return defaultCount;
    // A row without a type text has nowhere to keep its count.
    int count = items->getItemValue(typeText, defaultCount);
    // A negative stored count becomes 0, so Count starts within the range that changeCountAndPost
    // keeps.
    return count < 0 ? 0 : count;
}

// The columns every catalog item shares.
template <class T>
void readPriced(const Json::Value& row, T& item, int defaultCount) {
    item.ID = Int(row, "ID");
    item.IconImage = Text(row, "IconImage");
    // The count is loaded by this text but saved later by the number in item.Type, so both must
    // stand for the same item.
    std::string typeText = Text(row, "Type");
    item.Type = typeNumber(typeText);
    item.CoinType = typeNumber(Text(row, "CoinType"));
    item.CoinValue = Int(row, "CoinValue");
    item.Level_limit = Int(row, "Level_limit");
    item.Count = loadCount(typeText, defaultCount);
}

// Whether the item can be bought at all: a price that a damaged table made
// negative is never paid (it would give money), and an owned count already at
// the largest one cannot take more, so nothing is charged for it.
template <class T>
bool canBuy(const T& item) {
    // Passing this also means the count change after the payment cannot be refused, because the
    // buy methods add a positive number to a count below the maximum.
    return item.CoinValue >= 0 && item.Count < PZSaturate::kMax;
}

template <class T>
bool inside(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// Works in 64 bits so that a count near the int limit cannot overflow before it is judged. A count
// of 2 with delta -3 gives -1 and is refused with nothing changed, while delta -2 leaves 0.
template <class T>
bool changeCountAndPost(T& item, int delta, const PZNotice<int>& notice, int payload) {
    // Below nothing is refused; past the largest count the count stays there, and a
    // count already there takes nothing more (refused, so a buyer keeps the money).
    int64_t next = static_cast<int64_t>(item.Count) + delta;
    if (next < 0) return false;
    if (delta > 0 && item.Count >= PZSaturate::kMax) return false;
    item.Count = PZSaturate::Clamp(next);
    if (PZItemData* items = itemData()) items->saveItemValue(item.Type, item.Count);
    // Posted last, so a listener that reads the item back sees the new count. The payload points
    // at a parameter of this call, so listeners must not keep the pointer after post returns.
    PZNotificationCenter::getInstance()->post(notice, &payload);
    return true;
}

// Reads a group file and its item file; rows naming no group are dropped.
template <class Group, class Item, class ReadItem>
void readGrouped(const char* groupFile, const char* itemFile, std::vector<Group>& groups,
                 ReadItem readItem) {
    Json::Value groupRows;
    // Without groups there is nowhere to put items, so the item file is not even read.
    if (!PZTableFile::Read(groupFile, groupRows) || groupRows.size() == 0) return;
    groups.resize(groupRows.size());
    for (Json::ArrayIndex i = 0; i < groupRows.size(); ++i) {
        groups[i].ID = Int(groupRows[i], "ID");
        groups[i].IconImage = Text(groupRows[i], "IconImage");
    }
    Json::Value rows;
    // If only the item file fails, the groups stay, with empty item lists.
    if (!PZTableFile::Read(itemFile, rows)) return;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        int groupId = Int(rows[i], "Group");
        for (Group& group : groups) {
            if (group.ID != groupId) continue;
            Item item;
            readItem(rows[i], item);
            group.Items.push_back(std::move(item));
            // Only the first group with a matching ID takes the row, so duplicate group IDs never
            // store an item twice.
            break;
        }
    }
}

// The group is checked first because the second test indexes the list with it.
template <class Group>
bool insideGroup(const std::vector<Group>& groups, int group, int index) {
    return inside(groups, group) && inside(groups[static_cast<size_t>(group)].Items, index);
}

}  // namespace

PZShopData::PZShopData() {
    initGoldFromFile();
    initFoodFromFile();
    initHospitalFromFile();
    initBedroomFromFile();
    initBatheFromFile();
    initWashFromFile();
    initFashionFromFile();
    initToyFromFile();
}

// Packs do not go through readPriced: they have no owned count, and their price is in gems alone.
void PZShopData::initGoldFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Shop_Gold.json", rows)) return;
    m_GoldList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        GoldItem& item = m_GoldList[i];
        item.ID = Int(rows[i], "ID");
        item.IconImage = Text(rows[i], "IconImage");
        item.NeedStone = Int(rows[i], "NeedStone");
        item.GoldValue = Int(rows[i], "GoldValue");
        item.IsBestValue = Flag(rows[i], "IsBestValue");
        item.Info = Text(rows[i], "Info");
    }
}

void PZShopData::initFoodFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Shop_Food.json", rows)) return;
    m_FoodList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        FoodItem& item = m_FoodList[i];
        // The first food is given three times to a new player.
        int isStarter = typeNumber(Text(rows[i], "Type")) == 101;
        // The starter amount goes in as a default count, so it is not added on top of a count
        // already stored.
        readPriced(rows[i], item, isStarter ? 3 : 0);
        item.IsFood = Flag(rows[i], "IsFood");
        item.EffectValue = Int(rows[i], "EffectValue");
    }
}

void PZShopData::initHospitalFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Shop_Hospital.json", rows)) return;
    m_HospitalList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        // Every hospital item has a default count of 1, not just a starter type.
        readPriced(rows[i], m_HospitalList[i], 1);
        m_HospitalList[i].EffectValue = Int(rows[i], "EffectValue");
    }
}

void PZShopData::initBedroomFromFile() {
    readGrouped<BedroomGroupItem, BedroomItem>(
        "Conf/Shop_BedroomGroup.json", "Conf/Shop_Bedroom.json", m_BedroomList,
        [](const Json::Value& row, BedroomItem& item) {
            // Must run before the free furniture rule below, which tests the price and count
            // filled in here. A count raised by that rule is not saved until the next count
            // change.
            readPriced(row, item, 0);
            item.SceneImage = Text(row, "SceneImage");
            item.EffectValue = static_cast<float>(Number(row, "EffectValue"));
            item.UseTimes = Int(row, "UseTimes");
            // Free furniture is always there, even after it was used up.
            if (item.CoinValue == 0 && item.Count < 1) item.Count = 1;
        });
}

void PZShopData::initBatheFromFile() {
    readGrouped<BatheGroupItem, BatheItem>("Conf/Shop_BatheGroup.json", "Conf/Shop_Bathe.json",
                                           m_BatheList,
                                           [](const Json::Value& row, BatheItem& item) {
                                               // Here an item priced 0 still starts at count 0 by
                                               // default, unlike free furniture.
                                               readPriced(row, item, 0);
                                               item.SceneImage = Text(row, "SceneImage");
                                               item.EffectValue = Int(row, "EffectValue");
                                           });
}

void PZShopData::initWashFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Shop_Wash.json", rows)) return;
    m_WashList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        readPriced(rows[i], m_WashList[i], 0);
        m_WashList[i].SceneImage = Text(rows[i], "SceneImage");
        m_WashList[i].EffectValue = Int(rows[i], "EffectValue");
    }
}

void PZShopData::initFashionFromFile() {
    readGrouped<FashionGroupItem, FashionItem>(
        "Conf/Shop_FashionGroup.json", "Conf/Shop_Fashion.json", m_FashionList,
        [](const Json::Value& row, FashionItem& item) {
            readPriced(row, item, 0);
            item.SpineSkinFileName1 = Text(row, "SpineSkinFileName1");
            item.SpineSkinFileName2 = Text(row, "SpineSkinFileName2");
        });
}

void PZShopData::initToyFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Shop_Toy.json", rows)) return;
    m_ToyList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        bool isStarter = typeNumber(Text(rows[i], "Type")) == 701;
        // Type 701 is the one toy with a default count of 1.
        readPriced(rows[i], m_ToyList[i], isStarter ? 1 : 0);
        m_ToyList[i].EffectValue = Int(rows[i], "EffectValue");
    }
}

// Type 1 pays in gems and type 2 in gold; any other number is refused without a charge. Once
// negative amounts are turned away, negating the rest cannot overflow.
bool PZShopData::buyItemUsedCoin(int coinType, int amount) {
    if (amount < 0) return false;  // a payment never gives money
    PZGameData* game = PZGameData::getInstance();
    if (coinType == 1) return game->alterStone(-amount);
    if (coinType == 2) return game->alterGold(-amount);
    return false;
}

// The order matters: every check comes before the payment, and the food is added only after the
// payment succeeded, so a refused purchase neither charges nor gives anything. The other counted
// items follow the same steps.
bool PZShopData::buyFoodItem(int index) {
    if (!inside(m_FoodList, index)) return false;
    const FoodItem& item = m_FoodList[static_cast<size_t>(index)];
    if (!canBuy(item)) return false;
    if (!buyItemUsedCoin(item.CoinType, item.CoinValue)) return false;
    alertFoodItemAt(index, 1);
    return true;
}

bool PZShopData::buyHosptialItem(int index) {
    if (!inside(m_HospitalList, index)) return false;
    const HospitalItem& item = m_HospitalList[static_cast<size_t>(index)];
    if (!canBuy(item)) return false;
    if (!buyItemUsedCoin(item.CoinType, item.CoinValue)) return false;
    // The price covers a pack of three. If fewer than three fit below the maximum, the count stops
    // there.
    alertHosptialItemAt(index, 3);
    return true;
}

bool PZShopData::buyBedroomItem(int group, int index) {
    if (!insideGroup(m_BedroomList, group, index)) return false;
    const BedroomItem& item =
        m_BedroomList[static_cast<size_t>(group)].Items[static_cast<size_t>(index)];
    if (!canBuy(item)) return false;
    if (!buyItemUsedCoin(item.CoinType, item.CoinValue)) return false;
    alertBedroomItemAt(group, index, 3);
    return true;
}

bool PZShopData::buyBatheItem(int group, int index) {
    if (!insideGroup(m_BatheList, group, index)) return false;
    const BatheItem& item =
        m_BatheList[static_cast<size_t>(group)].Items[static_cast<size_t>(index)];
    if (!canBuy(item)) return false;
    if (!buyItemUsedCoin(item.CoinType, item.CoinValue)) return false;
    alertBatheItemAt(group, index, 3);
    return true;
}

bool PZShopData::buyWashItem(int index) {
    if (!inside(m_WashList, index)) return false;
    const WashItem& item = m_WashList[static_cast<size_t>(index)];
    if (!canBuy(item)) return false;
    if (!buyItemUsedCoin(item.CoinType, item.CoinValue)) return false;
    alertWashItemAt(index, 3);
    return true;
}

bool PZShopData::buyFashionItem(int group, int index) {
    if (!insideGroup(m_FashionList, group, index)) return false;
    const FashionItem& item =
        m_FashionList[static_cast<size_t>(group)].Items[static_cast<size_t>(index)];
    if (!canBuy(item)) return false;
    if (!buyItemUsedCoin(item.CoinType, item.CoinValue)) return false;
    // Fashion is added one at a time, where bedroom and bathe purchases add three.
    alertFashionItemAt(group, index, 1);
    return true;
}

bool PZShopData::buyToyItem(int index) {
    if (!inside(m_ToyList, index)) return false;
    const ToyItem& item = m_ToyList[static_cast<size_t>(index)];
    if (!canBuy(item)) return false;
    if (!buyItemUsedCoin(item.CoinType, item.CoinValue)) return false;
    alertToyItemAt(index, 3);
    return true;
}

bool PZShopData::buyGold(int index) {
    if (!inside(m_GoldList, index)) return false;
    const GoldItem& pack = m_GoldList[static_cast<size_t>(index)];
    PZGameData* game = PZGameData::getInstance();
    // A damaged pack (a negative price or amount) is not sold; gold already at the
    // largest amount cannot take a pack, and the gems stay.
    if (pack.NeedStone < 0 || pack.GoldValue < 0 || game->getGold() >= PZSaturate::kMax)
        return false;
    if (game->getStone() < pack.NeedStone) return false;
    // The gems go first and the gold follows only if they were taken, so a refused payment gives
    // nothing.
    if (!game->alterStone(-pack.NeedStone)) return false;
    // The bonus fifth saturates: a large pack never wraps round to nothing.
    game->alterGold(PZSaturate::WithFifth(pack.GoldValue));
    return true;
}

// The notice carries the plain list index, as it does for the other flat lists.
bool PZShopData::alertFoodItemAt(int index, int delta) {
    if (!inside(m_FoodList, index)) return false;
    return changeCountAndPost(m_FoodList[static_cast<size_t>(index)], delta, Notify::FoodChange,
                              index);
}

bool PZShopData::alertHosptialItemAt(int index, int delta) {
    if (!inside(m_HospitalList, index)) return false;
    return changeCountAndPost(m_HospitalList[static_cast<size_t>(index)], delta,
                              Notify::HospitalChange, index);
}

// Group and index are packed into one int: group 2, index 5 gives 2 * 256 + 5 = 517, which splits
// again with / 256 and % 256. This holds only for indexes up to 255, since index 256 in group 0
// would equal index 0 in group 1.
bool PZShopData::alertBedroomItemAt(int group, int index, int delta) {
    if (!insideGroup(m_BedroomList, group, index)) return false;
    return changeCountAndPost(
        m_BedroomList[static_cast<size_t>(group)].Items[static_cast<size_t>(index)], delta,
        Notify::BedroomChange, group * 256 + index);
}

bool PZShopData::alertBatheItemAt(int group, int index, int delta) {
    if (!insideGroup(m_BatheList, group, index)) return false;
    return changeCountAndPost(
        m_BatheList[static_cast<size_t>(group)].Items[static_cast<size_t>(index)], delta,
        Notify::BatheChange, group * 256 + index);
}

bool PZShopData::alertWashItemAt(int index, int delta) {
    if (!inside(m_WashList, index)) return false;
    return changeCountAndPost(m_WashList[static_cast<size_t>(index)], delta, Notify::WashChange,
                              index);
}

// Packed as in alertBedroomItemAt. The same payload can come from different catalogs, so only the
// notice tells them apart.
bool PZShopData::alertFashionItemAt(int group, int index, int delta) {
    if (!insideGroup(m_FashionList, group, index)) return false;
    return changeCountAndPost(
        m_FashionList[static_cast<size_t>(group)].Items[static_cast<size_t>(index)], delta,
        Notify::FashionChange, group * 256 + index);
}

bool PZShopData::alertToyItemAt(int index, int delta) {
    if (!inside(m_ToyList, index)) return false;
    return changeCountAndPost(m_ToyList[static_cast<size_t>(index)], delta, Notify::ToyChange,
                              index);
}

namespace {
// Gives the position of the first item with that type, which is what the alert methods expect, or
// -1 when there is none.
template <class T>
int findInList(const std::vector<T>& list, int type) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Type == type) return static_cast<int>(i);
    }
    return -1;
}

// group and index are written only on a match; otherwise the caller's values stay as they were.
template <class Group>
bool findInGroups(const std::vector<Group>& groups, int type, int& group, int& index) {
    for (size_t g = 0; g < groups.size(); ++g) {
        int found = findInList(groups[g].Items, type);
        if (found >= 0) {
            group = static_cast<int>(g);
            index = found;
            return true;
        }
    }
    return false;
}
}  // namespace

// False covers both a type found in no catalog and a change the alert method refuses, such as
// taking more than is owned.
bool PZShopData::alertShopItemCount(int type, int delta) {
    int group = -1;
    int index = -1;
    // Integer division drops the last two digits to find the catalog: 305 / 100 * 100 is 300, the
    // bathe items, and 701 gives 700, the toys. Types 0 to 99 give 0 and, like any other unlisted
    // hundred, change nothing.
    switch (type / 100 * 100) {
        case 100:
            index = findInList(m_FoodList, type);
            return index >= 0 && alertFoodItemAt(index, delta);
        case 200:
            index = findInList(m_HospitalList, type);
            return index >= 0 && alertHosptialItemAt(index, delta);
        case 300:
            // The left side of && runs first, so group and index are filled before the alert call
            // uses them, and a type not found skips that call.
            return findInGroups(m_BatheList, type, group, index) &&
                   alertBatheItemAt(group, index, delta);
        case 400:
            index = findInList(m_WashList, type);
            return index >= 0 && alertWashItemAt(index, delta);
        case 500:
            return findInGroups(m_BedroomList, type, group, index) &&
                   alertBedroomItemAt(group, index, delta);
        case 600:
            return findInGroups(m_FashionList, type, group, index) &&
                   alertFashionItemAt(group, index, delta);
        case 700:
            index = findInList(m_ToyList, type);
            return index >= 0 && alertToyItemAt(index, delta);
        default:
            return false;
    }
}
