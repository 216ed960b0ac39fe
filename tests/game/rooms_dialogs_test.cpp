// The three shop dialogs on their own: the food grid's rows and spacing, the gold
// exchange's rows, best-value badge and rewards, and the unlock offer's gem price and
// its no.
#include <map>

#include "engine/ui/ListView.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetFoodDialog.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "rooms_test_support.h"

namespace {

// Fixture for dialogs opened straight over the hub, with no room in between. The ShopRules tests
// below use plain TEST because they only call static functions and need no booted game.
class ShopDialogsTest : public RoomsTest {
  protected:
    void SetUp() override {
        bootToHub();
        game()->stopTimer();
        // A guide still pending is ended here, so the tests start from the same state whether or
        // not the booted game asks for one.
        if (game()->getIsNeedGuide()) game()->setNeedGuideEnd();
    }
    template <class T>
    T* show() {
        // Uses EXPECT because a gtest ASSERT cannot return from a non-void function. A failed show
        // therefore still hands back the pointer, and callers check it for null themselves.
        T* dialog = T::create();
        EXPECT_TRUE(PZGameManager::ShowOnTop(dialog));
        driver->advance(0.5);
        return dialog;
    }
    template <class T>
    T* topDialog() {
        // Looks only at direct children of the overlay node and returns the first match, or null
        // when no dialog of that type is open.
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(node)) return dialog;
        return nullptr;
    }
    static void collect(engine::Node* node, const std::string& name,
                        std::vector<engine::Node*>& out) {
        // Depth first, parent before its children, so matches land in tree order. The start node
        // itself is not tested, and results are appended to whatever the vector already holds.
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == name) out.push_back(child);
            collect(child, name, out);
        }
    }
};

// 95 gold is nine full tens and a rest of 5, so 10 gems. Adding 9 before dividing would overflow
// an int at 2147483647.
TEST(ShopRules, UnlockingCostsOneGemPerTenGoldRoundedUp) {
    // The largest price a table can hold does not overflow on its way to gems.
    const std::pair<int, int> cases[] = {
        {95, 10}, {100, 10}, {101, 11}, {150, 15}, {1, 1}, {0, 0}, {2147483647, 214748365}};
    for (auto [gold, gems] : cases) EXPECT_EQ(GetUnLockItemDialog::GemPriceFor(gold), gems) << gold;
}

TEST(ShopRules, AGoldPackRewardsItsGoldAndAFifthAsBonus) {
    std::vector<ItemTipStu> entries = GetGoldDialog::RewardEntries("icon_goldpack_3.png", 500);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Count, 500);
    EXPECT_FALSE(entries[0].IsBonus);
    EXPECT_EQ(entries[1].Count, 100);
    EXPECT_TRUE(entries[1].IsBonus);
    EXPECT_EQ(entries[1].Icon, "icon_goldpack_3.png");
}

TEST(ShopRules, GoldRowsSpreadOverTheirContainer) {
    // Four rows of 132 leave 72 of the 600 free, shared by three gaps: a step of 156. The last row
    // starts at 468 and ends exactly at 600.
    EXPECT_EQ(GetGoldDialog::RowStep(600, 132, 4), 132 + (600 - 4 * 132) / 3);
    // With one row or none there is no gap to share, so the step is the bare row height and
    // nothing is divided by zero.
    EXPECT_EQ(GetGoldDialog::RowStep(600, 132, 1), 132);
    EXPECT_EQ(GetGoldDialog::RowStep(600, 132, 0), 132);
}

TEST_F(ShopDialogsTest, TheFoodGridHoldsFourEvenlySpacedCellsARow) {
    auto* dialog = show<GetFoodDialog>();
    ASSERT_NE(dialog, nullptr);
    size_t foods = shop()->getFoodList().size();
    ASSERT_EQ(dialog->getCells().size(), foods);
    // Rounds up, so a partly filled last row counts: 9 foods need 3 rows.
    EXPECT_EQ(dialog->getListView()->getItemCount(), (foods + 3) / 4);
    // Cells are grouped by parent, which is their row. The lefts keep the order of getCells(), and
    // the checks below rely on that order running from left to right.
    std::map<engine::Node*, std::vector<float>> rows;
    for (auto& [index, cell] : dialog->getCells()) {
        EXPECT_EQ(cell->getTag(), index);
        rows[cell->getParent()].push_back(PZEngineHelper::GetWidgetRelativeLeft(cell));
    }
    for (auto& [row, lefts] : rows) {
        ASSERT_LE(lefts.size(), 4u);
        EXPECT_FLOAT_EQ(lefts[0], 0);
        // The first gap is the yardstick, so the comparison matters from the third cell on; a row
        // with a single cell skips the loop.
        for (size_t i = 1; i < lefts.size(); ++i)
            EXPECT_FLOAT_EQ(lefts[i] - lefts[i - 1], lefts[1] - lefts[0]);
        // The last of four ends at the row's right edge (within the rounding).
        if (lefts.size() == 4) {
            EXPECT_NEAR(lefts[3] + PZEngineHelper::GetWidgetWidth(dialog->getCells().at(0)),
                        PZEngineHelper::GetWidgetWidth(row), 3);
        }
        EXPECT_EQ(row->getChildByName("Image_Bar")->getTag(), 65536);
    }
}

TEST_F(ShopDialogsTest, LockedFoodsShowTheirLevelAndFreeOnesTheirPrice) {
    auto* dialog = show<GetFoodDialog>();
    ASSERT_NE(dialog, nullptr);
    int level = game()->getLevel();
    for (auto& [index, cell] : dialog->getCells()) {
        const FoodItem& food = shop()->getFoodList()[index];
        SCOPED_TRACE(index);
        // A level equal to the limit already counts as unlocked, so exactly one of the two panels
        // shows.
        EXPECT_EQ(cell->getChildByName("Panel_Lock")->isVisible(), level < food.Level_limit);
        EXPECT_EQ(cell->getChildByName("Panel_Coin")->isVisible(), level >= food.Level_limit);
        // Both labels are read whichever panel is visible, so each cell must have its level and
        // its price filled in.
        EXPECT_EQ(PZEngineHelper::GetTextString(engine::seekWidgetByName(cell, "AtlasLabel_Level")),
                  std::to_string(food.Level_limit));
        EXPECT_EQ(PZEngineHelper::GetTextString(engine::seekWidgetByName(cell, "AtlasLabel_Coin")),
                  std::to_string(food.CoinValue));
        EXPECT_EQ(cell->getChildByName("Panel_Count")->isVisible(), food.Count > 0);
    }
}

TEST_F(ShopDialogsTest, TheGoldExchangeShowsEveryPackAndPaysWithGems) {
    auto* dialog = show<GetGoldDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<engine::Node*> buttons, badges;
    collect(dialog, "@Button_Get", buttons);
    collect(dialog, "Image_Best", badges);
    const auto& packs = shop()->getGoldList();
    ASSERT_EQ(buttons.size(), packs.size()) << "the template row is gone";
    ASSERT_EQ(badges.size(), packs.size());
    for (size_t i = 0; i < packs.size(); ++i) {
        // Pairing buttons[i] with packs[i] needs the rows to stand in the tree in catalogue order;
        // the tag confirms it.
        EXPECT_EQ(buttons[i]->getTag(), int(i));
        EXPECT_EQ(badges[i]->isVisible(), packs[i].IsBestValue) << i;
        EXPECT_EQ(PZEngineHelper::GetTextString(engine::seekWidgetByName(buttons[i], "Text")),
                  std::to_string(packs[i].NeedStone));
    }

    // Too few gems: nothing happens and the exchange stays.
    setStone(packs[0].NeedStone - 1);
    // Starting from zero makes the later balance equal the reward alone.
    setGold(0);
    driver->tapAt(centre(buttons[0]));
    driver->advance(0.5);
    EXPECT_EQ(game()->getGold(), 0);
    EXPECT_EQ(topDialog<ItemTipDialog>(), nullptr);
    EXPECT_NE(topDialog<GetGoldDialog>(), nullptr);

    setStone(packs[0].NeedStone);
    driver->tapAt(centre(buttons[0]));
    driver->advance(0.5);
    // The bonus is an integer fifth, rounded down: a 500 pack pays 600.
    EXPECT_EQ(game()->getGold(), packs[0].GoldValue + packs[0].GoldValue / 5);
    EXPECT_EQ(game()->getStone(), 0);
    EXPECT_NE(topDialog<ItemTipDialog>(), nullptr) << "the reward dialog shows the gold";
}

TEST_F(ShopDialogsTest, AnsweringNoToTheUnlockOfferChangesNothing) {
    setStone(50);
    auto* offer = show<GetUnLockItemDialog>();
    ASSERT_NE(offer, nullptr);
    bool ran = false;
    // The price and the action are set after the dialog is on screen. The 50 gems would cover the
    // 15 asked, so the unchanged balance comes from the answer and not from a shortage.
    offer->initDialog(150, [&ran] { ran = true; });
    EXPECT_EQ(offer->getStonePrice(), 15);
    EXPECT_EQ(PZEngineHelper::GetTextString(engine::seekWidgetByName(offer, "@AtlasLabel_Stone")),
              "15");
    ASSERT_TRUE(driver->tap("@Button_No"));
    // Gives the dialog time to leave the overlay node before the check that it is gone.
    driver->advance(0.6);
    EXPECT_FALSE(ran);
    EXPECT_EQ(game()->getStone(), 50);
    EXPECT_EQ(topDialog<GetUnLockItemDialog>(), nullptr);
}

}  // namespace
