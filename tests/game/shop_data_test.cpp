/*
 * Runs the shop catalogues against small hand-written tables and checks starting counts,
 * purchases, gold packs and count changes. The fixture writes the tables first, then each test
 * boots the game on them and works through shop(). Results are read back from the catalogue lists,
 * from the stored text and from a log of posted notifications. Items are addressed by their
 * position in a list, or by group and item position, except in the router test, which uses type
 * numbers.
 */
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "game/tables/PZShopData.h"

namespace {

// Each table row is there for a case that some test needs, so changing a price, a type or the row
// order moves the expected numbers below.
class ShopDataTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        writeTable("Item_Type", kTestItemTypes);
        writeTable("Data_LevelInfo", R"([{"Level": 1, "MaxExperience": 100, "MaxHunger": 100}])");
        // Positions follow the row order: position 0 is the gold-priced Food_B and position 1 the
        // gem-priced Food_A, which starts with three pieces.
        writeTable("Shop_Food", R"([
          {"ID": 1, "Type": "Food_B", "IconImage": "b.png", "IsFood": 0, "CoinType": "Gold", "CoinValue": 50,
           "EffectValue": 10, "Level_limit": 1},
          {"ID": 2, "Type": "Food_A", "IconImage": "a.png", "IsFood": 1, "CoinType": "Gem", "CoinValue": 2,
           "EffectValue": 20, "Level_limit": 3}])");
        writeTable("Shop_Hospital",
                   R"([{"ID": 1, "Type": "Tool_A", "CoinType": "Gold", "CoinValue": 5}])");
        // "Wood" is neither gold nor gems, which makes Toy_B impossible to buy even at a price of
        // 0.
        writeTable("Shop_Toy", R"([{"ID": 1, "Type": "Toy_A", "CoinType": "Gold", "CoinValue": 5},
                                   {"ID": 2, "Type": "Toy_B", "CoinType": "Wood", "CoinValue": 0}])");
        writeTable("Shop_Wash", R"([{"ID": 1, "Type": "Wash_A", "CoinType": "Gold", "CoinValue": 5,
                                     "SceneImage": "w.png"}])");
        writeTable("Shop_BedroomGroup", R"([{"ID": 3, "IconImage": "beds.png"}])");
        // Only group 3 exists, so the row of group 8 has nowhere to go. Bed_Free costs 0 and is
        // therefore owned from the start; Bed_Paid is not.
        writeTable("Shop_Bedroom", R"([
          {"ID": 1, "Group": 3, "Type": "Bed_Free", "CoinType": "Gold", "CoinValue": 0, "EffectValue": 1.5,
           "UseTimes": 2, "SceneImage": "caihong"},
          {"ID": 2, "Group": 3, "Type": "Bed_Paid", "CoinType": "Gold", "CoinValue": 10},
          {"ID": 3, "Group": 8, "Type": "Bed_Paid", "CoinType": "Gold", "CoinValue": 10}])");
        // Two groups, but the single bathe item belongs to the second, so group position 0 is
        // empty and serves as a refused position.
        writeTable("Shop_BatheGroup", R"([{"ID": 1}, {"ID": 2}])");
        writeTable(
            "Shop_Bathe",
            R"([{"ID": 1, "Group": 2, "Type": "Bath_A", "CoinType": "Gold", "CoinValue": 5}])");
        writeTable("Shop_FashionGroup", R"([{"ID": 1}, {"ID": 2}])");
        // Three rows share the type Hat_A. Shirt_A, last in the second group, has a type of its
        // own, so a change by type number can be traced to one position.
        writeTable("Shop_Fashion", R"([
          {"ID": 1, "Group": 1, "Type": "Hat_A", "CoinType": "Gold", "CoinValue": 5, "SpineSkinFileName1": "h.png"},
          {"ID": 2, "Group": 2, "Type": "Hat_A", "CoinType": "Gold", "CoinValue": 5},
          {"ID": 3, "Group": 2, "Type": "Hat_A", "CoinType": "Gold", "CoinValue": 5},
          {"ID": 4, "Group": 2, "Type": "Shirt_A", "CoinType": "Gold", "CoinValue": 5}])");
        writeTable("Shop_Gold", R"([{"ID": 1, "NeedStone": 10, "GoldValue": 99, "IsBestValue": 1},
                                    {"ID": 2, "NeedStone": 1, "GoldValue": 1000}])");
        useOwnTables();
    }
    // Looks the shop up on each call, so it still works after restart() has brought up the game
    // again.
    PZShopData* shop() { return PZGameData::getInstance()->getShopData(); }
};

TEST_F(ShopDataTest, FirstRunCounts) {
    boot();
    EXPECT_EQ(shop()->getFoodList()[0].Count, 0);
    EXPECT_EQ(shop()->getFoodList()[1].Count, 3);  // type 101
    EXPECT_EQ(shop()->getHospitalList()[0].Count, 1);
    EXPECT_EQ(shop()->getToyList()[0].Count, 1);  // type 701
    EXPECT_EQ(shop()->getToyList()[1].Count, 0);
    ASSERT_EQ(shop()->getBedroomList().size(), 1u);
    ASSERT_EQ(shop()->getBedroomList()[0].Items.size(), 2u);   // the group-8 row is dropped
    EXPECT_EQ(shop()->getBedroomList()[0].Items[0].Count, 1);  // free bed
    EXPECT_EQ(shop()->getBedroomList()[0].Items[1].Count, 0);
    EXPECT_FLOAT_EQ(shop()->getBedroomList()[0].Items[0].EffectValue, 1.5f);
    EXPECT_EQ(shop()->getWashList()[0].Count, 0);
    EXPECT_EQ(shop()->getBatheList()[1].Items[0].Count, 0);
    EXPECT_EQ(shop()->getFashionList()[1].Items.size(), 3u);
    // The table's text "Gem" is turned into the number 1.
    EXPECT_EQ(shop()->getFoodList()[1].CoinType, 1);
    EXPECT_TRUE(shop()->getGoldList()[0].IsBestValue);
}

// A used-up free bed is stored as 0, yet the next start gives it back because its price is 0.
// Without that the player could be left with no bed to use.
TEST_F(ShopDataTest, FreeFurnitureComesBackAfterUse) {
    boot();
    EXPECT_TRUE(shop()->alertBedroomItemAt(0, 0, -1));
    EXPECT_EQ(m_storage.value("Bed_Free"), "0");
    restart();
    EXPECT_EQ(shop()->getBedroomList()[0].Items[0].Count, 1);
}

TEST_F(ShopDataTest, BuyingPaysThenAdds) {
    PZGameData* game = boot();
    NotificationLog log({"notify_food_change", "notify_gold_change"});
    game->alterGold(49);
    // The gold change above can post a notification too; clearing the log leaves just what the
    // purchase itself posts.
    log.clear();
    // One coin short of the price of 50: gold, count and log must all stay as they were.
    EXPECT_FALSE(shop()->buyFoodItem(0));
    EXPECT_EQ(game->getGold(), 49);
    EXPECT_EQ(shop()->getFoodList()[0].Count, 0);
    EXPECT_TRUE(log.posted.empty());
    game->alterGold(1);
    log.clear();
    EXPECT_TRUE(shop()->buyFoodItem(0));
    EXPECT_EQ(game->getGold(), 0);
    EXPECT_EQ(shop()->getFoodList()[0].Count, 1);
    EXPECT_EQ(m_storage.value("Food_B"), "1");
    // The order shows that payment comes before the item is added. The last payload is the food's
    // position, 0.
    EXPECT_EQ(log.posted, (std::vector<std::string>{"notify_gold_change", "notify_food_change"}));
    EXPECT_EQ(log.payloads.back(), 0);
    // Gems pay for the gem-priced food.
    EXPECT_FALSE(shop()->buyFoodItem(1));
    game->alterStone(2);
    // The first try failed with no gems. With two gems it succeeds, and the starting count of 3
    // becomes 4.
    EXPECT_TRUE(shop()->buyFoodItem(1));
    EXPECT_EQ(game->getStone(), 0);
    EXPECT_EQ(shop()->getFoodList()[1].Count, 4);
}

TEST_F(ShopDataTest, QuantitiesPerCatalog) {
    PZGameData* game = boot();
    game->alterGold(1000);
    struct Case {
        const char* what;
        bool bought;
        int before, after;
    };
    // The case numbers must match the order of added[] and of the buying chain in the loop, since
    // one index drives all three.
    auto count = [&](int which) {
        switch (which) {
            case 0:
                return shop()->getHospitalList()[0].Count;
            case 1:
                return shop()->getBedroomList()[0].Items[1].Count;
            case 2:
                return shop()->getBatheList()[1].Items[0].Count;
            case 3:
                return shop()->getWashList()[0].Count;
            case 4:
                return shop()->getToyList()[0].Count;
            default:
                return shop()->getFashionList()[0].Items[0].Count;
        }
    };
    // One purchase adds three pieces in these catalogues but a single piece of clothing. Food,
    // tested above, also adds one.
    const int added[] = {3, 3, 3, 3, 3, 1};
    for (int which = 0; which < 6; ++which) {
        // Compares the difference and not the total, because starting counts vary: the hospital
        // item goes from 1 to 4, the paid bed from 0 to 3.
        int before = count(which);
        bool ok = which == 0   ? shop()->buyHosptialItem(0)
                  : which == 1 ? shop()->buyBedroomItem(0, 1)
                  : which == 2 ? shop()->buyBatheItem(1, 0)
                  : which == 3 ? shop()->buyWashItem(0)
                  : which == 4 ? shop()->buyToyItem(0)
                               : shop()->buyFashionItem(0, 0);
        EXPECT_TRUE(ok) << which;
        EXPECT_EQ(count(which) - before, added[which]) << which;
    }
    // A coin type that is neither gems nor gold can never be bought.
    EXPECT_FALSE(shop()->buyToyItem(1));
    // Coin type 0 is refused even for an amount of 0, so a free price does not get round the check
    // on the coin.
    EXPECT_FALSE(shop()->buyItemUsedCoin(0, 0));
    // Positions outside the lists.
    EXPECT_FALSE(shop()->buyFoodItem(-1));
    // One past the end of the two foods. The next lines do the same for a second bedroom group, an
    // empty bathe group, a sixth clothing item and a third gold pack.
    EXPECT_FALSE(shop()->buyFoodItem(2));
    EXPECT_FALSE(shop()->buyBedroomItem(1, 0));
    EXPECT_FALSE(shop()->buyBatheItem(0, 0));
    EXPECT_FALSE(shop()->alertFashionItemAt(0, 5, 1));
    EXPECT_FALSE(shop()->buyGold(2));
}

// A pack pays its gold value plus a fifth, with the fraction cut off: 99 * 1.2 = 118.8 gives 118,
// and 1000 gives 1200.
TEST_F(ShopDataTest, GoldPacksAddAFifth) {
    PZGameData* game = boot();
    game->alterStone(10);
    EXPECT_TRUE(shop()->buyGold(0));
    EXPECT_EQ(game->getStone(), 0);
    EXPECT_EQ(game->getGold(), 118);
    // The first pack used up all ten gems, so even a price of one is refused.
    EXPECT_FALSE(shop()->buyGold(1));
    game->alterStone(1);
    EXPECT_TRUE(shop()->buyGold(1));
    EXPECT_EQ(game->getGold(), 118 + 1200);
}

TEST_F(ShopDataTest, CountsNeverGoBelowZero) {
    boot();
    NotificationLog log({"notify_toy_change"});
    // Toy_B stands at 0, so taking one away is refused and nothing is announced. Toy_A stands at 1
    // and may drop to exactly 0.
    EXPECT_FALSE(shop()->alertToyItemAt(1, -1));
    EXPECT_TRUE(log.posted.empty());
    EXPECT_TRUE(shop()->alertToyItemAt(0, -1));
    EXPECT_EQ(shop()->getToyList()[0].Count, 0);
    EXPECT_EQ(log.payloads, (std::vector<int>{0}));
}

// The hundreds digit of the type number picks the catalogue: 1 food, 2 hospital, 3 bathe, 4 wash,
// 5 bedroom, 6 fashion, 7 toys. For grouped catalogues the payload packs both positions as group *
// 256 + item.
TEST_F(ShopDataTest, CountRouterByHundreds) {
    PZGameData* game = boot();
    NotificationLog log({"notify_fashion_change", "notify_bathe_change", "notify_bedroom_change"});
    EXPECT_TRUE(shop()->alertShopItemCount(650, 2));
    EXPECT_EQ(shop()->getFashionList()[1].Items[2].Count, 2);
    EXPECT_EQ(log.payloads.back(), 256 + 2);  // group 1, item 2
    EXPECT_TRUE(shop()->alertShopItemCount(301, 1));
    // The bathe item is item 0 of group position 1, so 1 * 256 + 0 = 256.
    EXPECT_EQ(log.payloads.back(), 256);
    EXPECT_TRUE(game->alterItemCount(502, 1));
    // Goes through the game's own entry point this time. The paid bed is item 1 of group position
    // 0, so the payload is 0 * 256 + 1 = 1.
    EXPECT_EQ(log.payloads.back(), 1);
    EXPECT_TRUE(shop()->alertShopItemCount(101, 1));
    EXPECT_EQ(shop()->getFoodList()[1].Count, 4);
    EXPECT_TRUE(shop()->alertShopItemCount(201, 1));
    EXPECT_TRUE(shop()->alertShopItemCount(401, 1));
    EXPECT_TRUE(shop()->alertShopItemCount(702, 1));
    // The hundreds digit alone is not enough: 150 falls in the food range but matches no row.
    // Numbers below 100 and the 900 range have no catalogue here, and the gold count must stay
    // untouched.
    EXPECT_FALSE(shop()->alertShopItemCount(150, 1));
    EXPECT_FALSE(shop()->alertShopItemCount(1, 1));
    EXPECT_FALSE(shop()->alertShopItemCount(2, 1));
    EXPECT_FALSE(shop()->alertShopItemCount(900, 1));
    EXPECT_EQ(game->getGold(), 0);
}

}  // namespace
