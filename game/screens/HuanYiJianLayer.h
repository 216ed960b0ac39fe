#pragma once
// The dressing room: a row of group tiles (hats, clothes, shoes) over a shelf of the
// chosen group's pieces, each with its price, or its lock and level. A tap on a piece buys
// it and puts it on at once, offers an early unlock for gems when the player's level is
// too low, or puts an owned piece on the dog, who giggles in a shower of sparkles; a tap
// on what the dog already wears takes it off again. What is worn is saved in the pet
// state and stays on the dog everywhere. "DressUp" counts once a visit.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/frame/PZUILayer.h"

namespace engine {
class ListView;
class Node;
class Widget;
}  // namespace engine

struct FashionGroupItem;
struct FashionItem;

class HuanYiJianLayer : public PZUILayer {
  public:
    // Group kinds of the fashion catalogue (a group's ID is its kind).
    static constexpr int kKindHat = 1;
    static constexpr int kKindClothes = 2;
    static constexpr int kKindShoes = 3;
    // How long after the room opens the first room of the day waves hello.
    static constexpr float kHelloDelay = 2.0f;

    PZ_CREATE_FUNC(HuanYiJianLayer)

    void onCreate() override;
    void onDestroy() override;
    // Any touch in the room keeps the dog from getting bored.
    void onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) override;

    void initGroupList();
    void initGroupItems(int group);
    // code = group position x 256 + item position.
    void onNotifyFashionChange(int* code);
    void onNotifyLevelChange();

    // Taps on a group tile and on a piece of the shelf (its catalogue position).
    void onGroupClick(int group);
    void onItemClick(int item);

    // Whether the dog wears that piece now, by the names saved in the pet state.
    static bool IsWorn(int kind, const FashionItem& item);
    // The gold price the unlock offer is given: gem prices count ten gold a gem, so the
    // offer asks the item's own gem price (the offer asks one gem per ten gold).
    static int UnlockPriceOf(const FashionItem& item);

    // For the tests and the screenshots.
    engine::ListView* getListView() const { return m_ListView; }
    int getSelectedGroup() const { return m_SelectedGroup; }
    bool isDressCredited() const { return m_DressCredited; }
    engine::Widget* groupTile(int group) const;
    engine::Widget* itemTile(int item) const;
    // The shelf's tile of a piece brought into view, for a finger to reach.
    engine::Widget* showItem(int item);

  private:
    // What a tap on a piece does, after its sound; a purchase runs it again.
    void handleItem(int item);
    void updateItemBadge(int group, int item);
    void updateAllBadges();
    void wear(int group, int item);
    void takeOff(int group, int item);
    void buyItem(int group, int item);
    void tellShortOfGems(int item);
    void celebrate(int kind);
    void sparkleAt(const engine::Vec2& dogPoint, float delay);
    static void Shake(engine::Node* node);
    static void Hop(engine::Node* node);

    engine::ListView* m_ListView = nullptr;
    engine::Widget* m_AllType = nullptr;
    engine::RefPtr<engine::Widget> m_ItemModel;  // the item template, out of the tree
    std::vector<engine::Widget*> m_GroupTiles;   // held by "@Panel_AllType"
    int m_SelectedGroup = -1;
    bool m_DressCredited = false;
};
