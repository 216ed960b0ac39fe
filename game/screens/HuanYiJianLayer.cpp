/*
 * Runs the room where the dog is dressed: a row of group tiles, a shelf with the pieces of the
 * chosen group, and taps that buy, put on or take off a piece. Tiles carry catalogue indexes as
 * tags, and a tap passes that index through handleItem, which picks the action from the piece's
 * current state. What is worn is not kept here but read from the file names saved in the game
 * data, so wear and takeOff save first and refresh the badges afterwards. Only the chosen group
 * has tiles, so changes to other groups are ignored until their shelf is built.
 */
#include "game/screens/HuanYiJianLayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/screens/CommonUILayer.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZShopData.h"

using PZGameAccess::Data;
using PZGameAccess::Shop;

namespace {

// The argument is a position in the shop's fashion list, not the group's ID, which says what kind
// of clothing it holds. Null means there is nothing to work on, and callers return early.
const FashionGroupItem* groupAt(int group) {
    PZShopData* data = Shop();
    return data ? PZGameAccess::At(data->getFashionList(), group) : nullptr;
}

const FashionItem* itemAt(int group, int item) {
    const FashionGroupItem* g = groupAt(group);
    return g ? PZGameAccess::At(g->Items, item) : nullptr;
}

// Decides which groups get a tile. A new kind also needs a case in IsWorn, wear and takeOff, or
// its pieces could be bought but not worn.
bool isKnownKind(int kind) {
    return kind == HuanYiJianLayer::kKindHat || kind == HuanYiJianLayer::kKindClothes ||
           kind == HuanYiJianLayer::kKindShoes;
}

// What an item costs in ("CoinType"): gold can be had from the gold exchange, gems not.
constexpr int kCoinGem = 1;
constexpr int kCoinGold = 2;

// "You need more gems.": the plain tip the hub shows (its message number rides as the
// tag of the object posted).
constexpr int kMessageNeedGems = 2;

// The tile backdrops of a group: normal and chosen.
const char* const kTileNormal = "ui_tubiao_wupindiban.png";
const char* const kTileChosen = "ui_tubiao_wupindiban_2.png";

constexpr int kHopTag = 0x4859;  // the tile's hop, apart from its other actions

const char* const kSparkleFrame = "hyj_shanguang.png";
const char* const kSparkleEffect = "Effect/effect_huanyijian_shanguang.plist";

// Where a new piece shines on the dog (dog space: feet at the origin, y up).
std::vector<engine::Vec2> sparklePointsFor(int kind) {
    // Shoes have no case of their own and take the default points near the feet.
    switch (kind) {
        case HuanYiJianLayer::kKindHat:
            return {{-70, 380}, {76, 360}, {0, 420}};
        case HuanYiJianLayer::kKindClothes:
            return {{-74, 130}, {70, 96}, {10, 168}};
        default:
            return {{-60, 24}, {62, 30}, {-20, 60}};
    }
}

}  // namespace

// Compares the piece with the file names saved in the game data. An empty file name is ruled out
// first because takeOff saves an empty name for "nothing on", and the two would otherwise match.
bool HuanYiJianLayer::IsWorn(int kind, const FashionItem& item) {
    PZGameData* game = Data();
    if (!game || item.SpineSkinFileName1.empty()) return false;
    switch (kind) {
        case kKindHat:
            return game->getMaoZiFileName() == item.SpineSkinFileName1;
        case kKindClothes:
            return game->getYiFuFileName() == item.SpineSkinFileName1;
        case kKindShoes:
            // A pair of shoes is two files, and both have to match; sharing just one with the worn
            // pair is not enough.
            return game->getXieZi1FileName() == item.SpineSkinFileName1 &&
                   game->getXieZi2FileName() == item.SpineSkinFileName2;
        default:
            return false;
    }
}

// The price in gold of opening a piece before its level. Gold prices are used as they are; a gem
// price of 35 becomes 350, and one of 300000000 would be 3000000000 and is held at 2147483647.
int HuanYiJianLayer::UnlockPriceOf(const FashionItem& item) {
    if (item.CoinType != kCoinGem) return item.CoinValue;
    // Ten gold a gem, saturating: a huge gem price stays huge rather than wrapping.
    const int64_t gold = static_cast<int64_t>(item.CoinValue) * 10;
    return static_cast<int>(std::min<int64_t>(gold, std::numeric_limits<int>::max()));
}

void HuanYiJianLayer::onCreate() {
    // No group is chosen yet, so the first initGroupItems finds no earlier tile to reset.
    m_SelectedGroup = -1;
    m_DressCredited = false;

    // If the form cannot be loaded, nothing is bound or observed and the room stays empty.
    if (!loadFormFile("CCB/UI_HuanYiJian.csb", true)) return;
    DogSpine* dog = DogSpine::getInstance();
    dog->initDogSpine(find("@Panel_Dog"));
    // The item tile in the form serves as a template. It is taken out before the list is emptied,
    // and initGroupItems clones it for each piece.
    m_ItemModel = find("@Image_Item");
    if (m_ItemModel) m_ItemModel->removeFromParentAndCleanup(false);
    m_ListView = find<engine::ListView>("@ListView");
    if (m_ListView) m_ListView->removeAllItems();
    m_AllType = find("@Panel_AllType");

    onTap("@Panel_Dog", [](engine::Widget* panel) {
        DogSpine::getInstance()->onClickDog(panel->getTouchEndPosition(), true, true);
    });
    // The tag is the group's place in the catalogue, set by initGroupList; item tiles likewise
    // carry the index set by initGroupItems.
    onTap(
        "@Panel_Type", [this](engine::Widget* tile) { onGroupClick(tile->getTag()); },
        kPressSquash);
    onTap("@Image_Item", [this](engine::Widget* tile) { onItemClick(tile->getTag()); });

    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    // A purchase or unlock reported by the shop arrives here as a packed code, so the badge can be
    // updated without rebuilding the shelf.
    center->observe(this, Notify::FashionChange,
                    [this](int* code) { onNotifyFashionChange(code); });
    center->observe(this, Notify::LevelChange, [this] { onNotifyLevelChange(); });

    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setUIType(CommonUILayer::Plain);
    setBackKeyEnbale(true);
    // Comes after the widgets have been looked up, because it also fills the first shelf and needs
    // the template and the list.
    initGroupList();

    // On the first visit to the game the dog greets the player after a short delay, but only if it
    // is still in its default animation, so a reaction to an early tap is not cut short.
    if (Data()->getIsFistInGame()) {
        delayExecute(this, kHelloDelay, [] {
            DogSpine* d = DogSpine::getInstance();
            if (d->getAniName() == d->getDefaultAniName()) d->runDogAni("dazhaohu");
        });
    }
}

// Lets go of the template and the group tiles, so that no lookup after this reaches widgets of a
// closed form.
void HuanYiJianLayer::onDestroy() {
    m_ItemModel = nullptr;
    m_GroupTiles.clear();
}

void HuanYiJianLayer::onUIEvent(engine::Ref*, const std::string&, UITouchType) {
    // Any touch event in the room counts as activity and restarts the idle check that the hub
    // advances every second.
    DogSpine::getInstance()->resetCheckNoOP();
}

// ---- groups and items ----

void HuanYiJianLayer::initGroupList() {
    m_GroupTiles.clear();
    PZShopData* data = Shop();
    engine::Widget* model = find("@Panel_Type");
    if (!m_AllType || !model || !data) return;
    // The model is detached below and cloned after that. This reference keeps it alive through the
    // loop, even if its parent was the only owner.
    engine::RefPtr<engine::Widget> keep(model);
    const auto& groups = data->getFashionList();
    // Only the kinds the dog can wear get a tile; the rest of the catalogue is not shown.
    std::vector<int> shown;
    for (int g = 0; g < static_cast<int>(groups.size()); ++g)
        if (isKnownKind(groups[g].ID)) shown.push_back(g);
    // The helper works out the left offset and the spacing from the number of tiles, so the kinds
    // have to be filtered before this.
    int offset = 0, step = 0;
    PZEngineHelper::CallWidgetStartOffsetX(m_AllType, model, static_cast<int>(shown.size()), offset,
                                           step);
    model->removeFromParentAndCleanup(false);
    for (size_t k = 0; k < shown.size(); ++k) {
        engine::Widget* tile = model->clone();
        if (!tile) continue;
        m_AllType->addChild(tile);
        // The tag is the catalogue index, not the place in the row: if groups 0, 2 and 5 are
        // shown, the third tile has tag 5. Every later lookup uses that index.
        tile->setTag(shown[k]);
        // Spacing goes by the place in the row. With an offset of 40 and a step of 150 the tiles
        // stand at 40, 190 and 340.
        PZEngineHelper::SetWidgetRelativeLeft(
            tile, static_cast<float>(offset) + static_cast<float>(step * int(k)));
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(tile, "Image"),
                                        groups[size_t(shown[k])].IconImage, true);
        PZEngineHelper::UpdateLayoutBgImage(tile, kTileNormal);
        m_GroupTiles.push_back(tile);
    }
    // Opens the first group that has a tile, which need not be group 0 of the catalogue.
    if (!shown.empty()) initGroupItems(shown.front());
}

// Searches by tag because the row can skip catalogue groups, so an index into the row would find
// the wrong tile. Returns null for a group without a tile, including the initial -1.
engine::Widget* HuanYiJianLayer::groupTile(int group) const {
    for (engine::Widget* tile : m_GroupTiles)
        if (tile->getTag() == group) return tile;
    return nullptr;
}

// Finds a piece's tile by its tag, so a clone that failed does not shift the ones after it. Null
// means the piece is not on the shelf.
engine::Widget* HuanYiJianLayer::itemTile(int item) const {
    if (!m_ListView) return nullptr;
    for (engine::Widget* tile : m_ListView->getItems())
        if (tile->getTag() == item) return tile;
    return nullptr;
}

// Scrolls the shelf to a piece and returns its tile. The position is a share of the last index:
// piece 3 of 7 gives 100 * 3 / 6 = 50 percent.
engine::Widget* HuanYiJianLayer::showItem(int item) {
    engine::Widget* tile = itemTile(item);
    if (!tile || !m_ListView) return tile;
    size_t count = m_ListView->getItems().size();
    // A single piece needs no scrolling and would make the divisor zero.
    if (count > 1)
        m_ListView->jumpToPercentHorizontal(100.0f * static_cast<float>(item) /
                                            static_cast<float>(count - 1));
    return tile;
}

void HuanYiJianLayer::initGroupItems(int group) {
    // The old tile is reset before the new one is marked, so choosing the same group again still
    // leaves it marked.
    PZEngineHelper::UpdateLayoutBgImage(groupTile(m_SelectedGroup), kTileNormal);
    PZEngineHelper::UpdateLayoutBgImage(groupTile(group), kTileChosen);
    // Set before the loop because updateItemBadge ignores any group other than the chosen one.
    m_SelectedGroup = group;
    if (!m_ListView || !m_ItemModel) return;
    m_ListView->removeAllItems();
    const FashionGroupItem* g = groupAt(group);
    if (!g) return;
    for (int j = 0; j < static_cast<int>(g->Items.size()); ++j) {
        const FashionItem& item = g->Items[j];
        engine::Widget* tile = m_ItemModel->clone();
        if (!tile) continue;
        m_ListView->pushBackCustomItem(tile);
        // The tag has to be in place before updateItemBadge runs at the end of this pass, since
        // that is how it finds the tile.
        tile->setTag(j);
        PZEngineHelper::UpdateImageView(tile, item.IconImage, false);
        // Price and level are both written on every tile; updateItemBadge then decides which of
        // the two panels is visible.
        PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Coin", std::to_string(item.CoinValue));
        PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Level", std::to_string(item.Level_limit));
        // The price tag shows what the item costs in: gold or gems.
        if (engine::Node* coin = engine::seekWidgetByName(tile, "Panel_Coin"))
            PZEngineHelper::UpdateImageView(
                engine::seekWidgetByName(coin, "Image_TagIcon"),
                item.CoinType == kCoinGem ? "Icon_Gem.png" : "Icon_Coin.png", true);
        updateItemBadge(group, j);
    }
    // The new tiles get their places first, so the jump to the left works on the finished layout.
    m_ListView->doLayout();
    m_ListView->jumpToLeft();
}

// Shows at most one of three signs. For a piece with level limit 8 that is not owned, a player at
// level 5 sees the lock and one at level 8 the price; an owned piece shows neither, only the worn
// mark while it is on the dog.
void HuanYiJianLayer::updateItemBadge(int group, int item) {
    const FashionGroupItem* g = groupAt(group);
    const FashionItem* entry = itemAt(group, item);
    engine::Widget* tile = group == m_SelectedGroup ? itemTile(item) : nullptr;
    if (!g || !entry || !tile) return;
    const int level = Data()->getLevel();
    const bool owned = entry->Count > 0;
    PZEngineHelper::SetVisibleBelow(tile, "Panel_Coin", !owned && level >= entry->Level_limit);
    PZEngineHelper::SetVisibleBelow(tile, "Panel_Lock", !owned && level < entry->Level_limit);
    PZEngineHelper::SetVisibleBelow(tile, "Image_Worn", owned && IsWorn(g->ID, *entry));
}

// Putting on a piece also changes the tile of the one it replaces, so the whole shelf is refreshed
// instead of a single tile.
void HuanYiJianLayer::updateAllBadges() {
    if (const FashionGroupItem* g = groupAt(m_SelectedGroup))
        for (int j = 0; j < static_cast<int>(g->Items.size()); ++j)
            updateItemBadge(m_SelectedGroup, j);
}

void HuanYiJianLayer::onNotifyFashionChange(int* code) {
    // The code packs group * 256 + item: 515 means group 2, item 3. This holds only while a group
    // has no more than 256 pieces. Groups off the shelf are skipped because their badges are
    // worked out when the shelf is built.
    if (!code || *code / 256 != m_SelectedGroup) return;
    updateItemBadge(m_SelectedGroup, *code % 256);
}

void HuanYiJianLayer::onNotifyLevelChange() {
    // The level goes up one at a time: the pieces waiting for this one lose their locks.
    const FashionGroupItem* g = groupAt(m_SelectedGroup);
    if (!g) return;
    const int level = Data()->getLevel();
    for (int j = 0; j < static_cast<int>(g->Items.size()); ++j)
        if (g->Items[j].Level_limit == level) updateItemBadge(m_SelectedGroup, j);
}

// ---- touches ----

void HuanYiJianLayer::onGroupClick(int group) {
    PZSounds::Play("Base_Button");
    if (group != m_SelectedGroup) {
        initGroupItems(group);
        return;
    }
    // The chosen group again: the shelf is not rebuilt; it slides back to its first piece.
    if (m_ListView) m_ListView->scrollToLeft(0.3f, true);
}

void HuanYiJianLayer::onItemClick(int item) {
    PZSounds::Play("Base_Button");
    // The work is kept apart from the sound, so buyItem can repeat the step after a purchase
    // without a second click.
    handleItem(item);
}

void HuanYiJianLayer::handleItem(int item) {
    const int group = m_SelectedGroup;
    const FashionGroupItem* g = groupAt(group);
    const FashionItem* entry = itemAt(group, item);
    if (!g || !entry) return;
    // Ownership is tested first, so the worn test is reached only for pieces the player has. The
    // three outcomes are buy, take off and put on.
    if (entry->Count <= 0) {
        buyItem(group, item);
    } else if (IsWorn(g->ID, *entry)) {
        takeOff(group, item);
    } else {
        wear(group, item);
    }
}

void HuanYiJianLayer::buyItem(int group, int item) {
    const FashionItem* entry = itemAt(group, item);
    PZShopData* data = Shop();
    if (!entry || !data) return;
    // The level comes before the price: a piece still locked is not sold at its normal price but
    // offered for early unlocking at UnlockPriceOf.
    if (Data()->getLevel() < entry->Level_limit) {
        GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
        // If the offer could not be shown, it is not filled in and the tap ends here.
        if (!PZGameManager::ShowOnTop(offer)) return;
        // Unlocked early, the piece is the player's and goes on the dog at once, as a
        // bought one does (while the room is still open on its group).
        offer->initDialog(
            UnlockPriceOf(*entry), [room = engine::WeakRef<HuanYiJianLayer>(this), group, item] {
                // The offer may be answered much later, so the shop is fetched again and the piece
                // is named by its indexes instead of the entry pointer from the tap. The player
                // gets the piece even if the room has been closed meanwhile.
                PZShopData* shop = Shop();
                if (!shop || !shop->alertFashionItemAt(group, item, 1)) return;
                PZSounds::Play("Base_UnlockItem");
                if (HuanYiJianLayer* self = room.get(); self && self->m_SelectedGroup == group)
                    self->wear(group, item);
            });
        return;
    }
    if (data->buyFashionItem(group, item)) {
        // Bought: the same tap again, which now finds it owned and puts it on.
        handleItem(item);
        return;
    }
    // A failed purchase is treated as a lack of coins: for gold the exchange opens, for any other
    // coin the gem notice is given.
    if (entry->CoinType == kCoinGold) {
        PZGameManager::ShowOnTop(GetGoldDialog::create());
    } else {
        tellShortOfGems(item);
    }
}

// Not enough gems (the gold exchange cannot help): the price tag shakes its head, a soft
// "uh-uh" sounds, and the hub shows "You need more gems.".
void HuanYiJianLayer::tellShortOfGems(int item) {
    PZSounds::Play("Base_Denied");
    // If the piece has no tile on the shelf there is no tag to shake, and Shake accepts null.
    engine::Widget* tile = itemTile(item);
    Shake(tile ? engine::seekWidgetByName(tile, "Panel_Coin") : nullptr);
    // The node is just an envelope for the number and is not added to the scene; the hub's
    // onNotifyShowNormalTip reads the tag and opens the tip for it.
    engine::Node* tip = engine::Node::create();
    tip->setTag(kMessageNeedGems);
    PZNotificationCenter::postEngine(Notify::DialogTip, tip);
}

// Changes the dog on screen and the saved file names together. The saved names are what IsWorn
// compares and what the hub uses to dress the dog again, so updating only one side would make them
// disagree.
void HuanYiJianLayer::wear(int group, int item) {
    const FashionGroupItem* g = groupAt(group);
    const FashionItem* entry = itemAt(group, item);
    if (!g || !entry) return;
    DogSpine* dog = DogSpine::getInstance();
    PZGameData* game = Data();
    switch (g->ID) {
        case kKindHat:
            dog->changeMaoZi(entry->SpineSkinFileName1);
            game->setMaoZiFileName(entry->SpineSkinFileName1);
            break;
        case kKindClothes:
            dog->changeYiFu(entry->SpineSkinFileName1);
            game->setYiFuFileName(entry->SpineSkinFileName1);
            break;
        case kKindShoes:
            dog->changeXieZi(entry->SpineSkinFileName1, entry->SpineSkinFileName2);
            game->setXieZi1FileName(entry->SpineSkinFileName1);
            game->setXieZi2FileName(entry->SpineSkinFileName2);
            break;
        default:
            // An unknown kind leaves before the animation, the sparkles and the task credit.
            return;
    }
    dog->runDogAni("xiao01");
    celebrate(g->ID);
    // The tick moves to the new piece.
    updateAllBadges();
    Hop(itemTile(item));
    // The task is credited once per visit to the room, however many pieces are tried on; onCreate
    // resets the flag.
    if (!m_DressCredited) {
        m_DressCredited = true;
        if (PZConfData* conf = game->getConfData()) conf->setTaskProcess("DressUp", 1);
    }
}

// The reverse of wear: the dog and the saved names are both set to empty, which stands for
// "nothing on". The piece stays owned, and no task is credited.
void HuanYiJianLayer::takeOff(int group, int item) {
    const FashionGroupItem* g = groupAt(group);
    if (!g) return;
    DogSpine* dog = DogSpine::getInstance();
    PZGameData* game = Data();
    switch (g->ID) {
        case kKindHat:
            dog->changeMaoZi("");
            game->setMaoZiFileName("");
            break;
        case kKindClothes:
            dog->changeYiFu("");
            game->setYiFuFileName("");
            break;
        case kKindShoes:
            dog->changeXieZi("", "");
            game->setXieZi1FileName("");
            game->setXieZi2FileName("");
            break;
        default:
            return;
    }
    PZSounds::Play("Fashion_TakeOff");
    // A little shake of the head, as the piece comes off.
    dog->runDogAni("yaotou_buchi");
    // Comes after the names are cleared, because the worn mark is worked out from them.
    updateAllBadges();
    Hop(itemTile(item));
}

// ---- the dog's delight ----

void HuanYiJianLayer::celebrate(int kind) {
    PZSounds::Play("Fashion_PutOn");
    engine::Node* dogNode = DogSpine::getInstance()->getDogNode();
    // If the dog is not placed in a scene there is no position to work from, so only the sound is
    // heard.
    if (!dogNode || !dogNode->getParent()) return;
    // A shower of sparkles round the whole dog, and three stars where the piece went on.
    engine::Vec2 middle = convertToNodeSpace(dogNode->convertToWorldSpace(engine::Vec2(0, 200)));
    if (engine::Node* shower = PZEngineHelper::RunEffectAt(kSparkleEffect, this, middle))
        shower->setLocalZOrder(10);
    // The stars start 0.12 s apart: at 0, 0.12 and 0.24 s.
    float delay = 0.0f;
    for (const engine::Vec2& point : sparklePointsFor(kind)) {
        sparkleAt(point, delay);
        delay += 0.12f;
    }
}

// The star belongs to the layer, so it stays where it appeared even if the dog moves. Its order of
// 11 draws it above the shower at 10.
void HuanYiJianLayer::sparkleAt(const engine::Vec2& dogPoint, float delay) {
    engine::Node* dogNode = DogSpine::getInstance()->getDogNode();
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kSparkleFrame);
    if (!dogNode || !star) return;
    star->setPosition(convertToNodeSpace(dogNode->convertToWorldSpace(dogPoint)));
    // At scale zero the star stays invisible while it waits for its turn.
    star->setScale(0.0f);
    addChild(star, 11);
    // Growing takes 0.25 s and turning 0.6 s side by side, so that stage lasts 0.6 s, followed by
    // a 0.3 s fade. The third star therefore removes itself after 0.24 + 0.6 + 0.3 = 1.14 s.
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 0.8f)),
                              engine::RotateBy::create(0.6f, 90.0f)),
        engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}

void HuanYiJianLayer::Shake(engine::Node* node) {
    if (!node) return;
    // A second tap during a shake starts over from upright instead of running two shakes against
    // each other.
    node->stopAllActions();
    node->setRotation(0);
    // Turns to absolute angles, so it ends exactly upright after 0.3 s.
    node->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.05f, -8), engine::RotateTo::create(0.1f, 8),
        engine::RotateTo::create(0.1f, -6), engine::RotateTo::create(0.05f, 0)));
}

void HuanYiJianLayer::Hop(engine::Node* node) {
    if (!node) return;
    // A little jump in place; one at a time, so the tile always lands where it started.
    if (node->getActionByTag(kHopTag)) return;
    // The jump has no sideways or upward distance, only a height of 14, so it comes down on the
    // same spot after 0.3 s.
    engine::Action* hop = engine::JumpBy::create(0.3f, engine::Vec2(0, 0), 14.0f, 1);
    // The tag is what the test above looks for; without it, quick taps would stack several jumps.
    hop->setTag(kHopTag);
    node->runAction(hop);
}
