/*
 * Runs the bedroom, where one list of item groups opens a shelf of items to buy or wear, and a
 * lamp sends the dog to sleep and refills its strength. Shop taps go from a group tile to its
 * shelf, then to choosing an owned item or buying another. A choice is saved in the game data and
 * sets that group's slot in m_Rates. A one-second tick adds up these rates while the room is dark
 * and a sleep animation plays. Light, dog animation and potion change together, and the tutorial
 * walks through the same lamp path.
 */
#include "game/screens/WoShiLayer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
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
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"

using PZGameAccess::Data;
using PZGameAccess::Shop;
using PZGameAccess::TutorialRunning;

namespace {

// The room passes m_SelectedGroup here as it stands, and that is -1 while no group is chosen, so
// callers test the result for null before using it.
const BedroomGroupItem* groupAt(int group) {
    PZShopData* data = Shop();
    return data ? PZGameAccess::At(data->getBedroomList(), group) : nullptr;
}

// Group and item are positions in the catalogue, not IDs. The tiles carry the same positions as
// tags, so a tag can be looked up directly.
const BedroomItem* itemAt(int group, int item) {
    const BedroomGroupItem* g = groupAt(group);
    return g ? PZGameAccess::At(g->Items, item) : nullptr;
}

// "You need more gems.": the plain tip the hub shows (its message number rides as
// the tag of the object posted).
constexpr int kMessageNeedGems = 2;
void tellNeedMoreGems() {
    engine::Node* tip = engine::Node::create();
    tip->setTag(kMessageNeedGems);
    PZNotificationCenter::postEngine(Notify::DialogTip, tip);
}

// Clears whatever the guide shows before the backdrop goes up, so a hand or text from the step
// before does not linger. Without a guide layer nothing happens.
void hideGuideShowBackdrop() {
    if (GuideLayer* guide = GuideLayer::m_Instance) {
        guide->setAllUnVisible();
        guide->showBalckBackGround();
    }
}

// Both clips count as sleep. updateStrengt gains strength only under these names, so a new
// sleeping clip has to be added here too.
bool isSleeping(const std::string& animation) {
    return animation == "shuijiao" || animation == "shuijiao_shuomenghua";
}

// What an item costs in ("CoinType"): gold can be had from the gold exchange, gems not.
constexpr int kCoinGem = 1;
// When a purchase fails, this type alone opens the gold exchange; any other type is answered with
// the gem tip.
constexpr int kCoinGold = 2;

// Moonlight on the dog, its blanket and the lamp while the room is dark.
const engine::Color3B kMoonlit(176, 170, 232);
const engine::Color3B kDaylight(255, 255, 255);

// The tile backdrops of a group: normal and chosen.
const char* const kTileNormal = "ui_tubiao_wupindiban.png";
const char* const kTileChosen = "ui_tubiao_wupindiban_2.png";

}  // namespace

// Strength per second given by one item: an effect of 30 over 60 uses is a rate of 0.5, or one
// point every two seconds.
float WoShiLayer::ItemRate(float effectValue, int useTimes) {
    if (useTimes == 0) return 0.0f;  // a malformed row gives no bonus rather than infinity
    return effectValue / static_cast<float>(useTimes);
}

void WoShiLayer::onCreate() {
    m_SleepCredited = false;
    m_Remainder = 0.0f;
    m_SelectedGroup = -1;

    // Without the form nothing below is set up: no taps, no observers and no sleep tick.
    if (!loadFormFile("CCB/UI_WoShi.csb", true)) return;
    PZEngineHelper::SetNodeVisible(find("@Panel_List"), false);
    PZEngineHelper::SetNodeVisible(find("@Image_TiLiYaoShui"), false);
    setLightOff(false);
    m_GroupList = find<engine::ListView>("@ListView_1");
    m_ItemList = find<engine::ListView>("@ListView_2");
    m_ItemModel = find("@Image_Item");
    // The template tile is detached before the list is emptied. initGroupItems clones it for each
    // item of a shelf.
    if (m_ItemModel) m_ItemModel->removeFromParentAndCleanup(false);
    if (m_ItemList) m_ItemList->removeAllItems();

    onTap("@Image_BG", [this](engine::Widget*) { actionToHideItem(0.3f); });
    onTap(
        "@Button_Dir",
        [this](engine::Widget* button) {
            PZSounds::Play("Base_Button");
            if (button->isFlippedX())
                actionToHideItem(0.3f);
            else
                actionToShowItem(0.3f);
        },
        kPressSquash);
    // One handler serves all the clones of a tile, and the tag says which one was tapped. Tags are
    // set in initGroupList and initGroupItems.
    onTap("@Panel_Item", [this](engine::Widget* tile) { onGroupClick(tile->getTag()); });
    onTap("@Image_Item", [this](engine::Widget* tile) { onItemClick(tile->getTag()); });
    onTap(
        "@Image_TaiDeng", [this](engine::Widget*) { onLampClick(); }, kPressPulse);
    onTap("@Panel_Dog", [this](engine::Widget* panel) { onDogClick(panel); });
    onTap(
        "@Image_TiLiYaoShui", [this](engine::Widget*) { onPotionClick(); }, kPressSquash);

    // The panel slides out to the right until only its arrow shows.
    m_Panel = PZSlidePanel(
        find("@Panel_Items"), find("@Button_Dir"), 0,
        m_GroupList ? PZGameManager::m_RealDesignSize.width - m_GroupList->getPosition().x : 0);
    // Fills m_Rates and puts the saved bed, cap and pacifier back in use. It has to run before
    // showGuide1, which replaces the rates.
    initGroupList();
    // Zero seconds, so the room opens with the shop already in place. m_Panel must be built by
    // now.
    actionToShowItem(0);

    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setUIType(CommonUILayer::Strength);
    DogSpine* dog = DogSpine::getInstance();
    dog->initDogSpine(find("@Panel_Dog"));
    // The everyday hat comes off in the bedroom, where the sleeping cap takes its place; onDestroy
    // puts it back on from the game data.
    dog->changeMaoZi("");

    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::BedroomChange,
                    [this](int* code) { onNotifyBedroomChange(code); });
    center->observe(this, Notify::LevelChange, [this] { onNotifyLevelChange(); });

    // The tick runs for as long as the room is open, and updateStrengt itself decides whether the
    // dog is asleep and gains anything.
    schedule([this](float dt) { updateStrengt(dt); }, 1.0f, "WoShi.strength");

    // The sleeping dog keeps sleeping, and now and then talks in its sleep.
    // (The callback outlives the room until the next screen takes the dog.)
    dog->m_AniEndCallback = [room = engine::WeakRef<WoShiLayer>(this)](const std::string& name) {
        // Other animations are left alone when they end. Adding another sleeping clip keeps the
        // name one that isSleeping accepts, so strength goes on rising between clips.
        if (!room || !isSleeping(name)) return;
        DogSpine::getInstance()->appendAniName(
            PZStdHelp::random(100) <= 80 ? "shuijiao" : "shuijiao_shuomenghua");
    };
    // The greeting waits two seconds and plays only if the dog is still in its default animation,
    // so it does not interrupt a nap or a reaction started meanwhile.
    if (Data()->getIsFistInGame()) {
        delayExecute(this, 2.0f, [] {
            DogSpine* d = DogSpine::getInstance();
            if (d->getAniName() == d->getDefaultAniName()) d->runDogAni("dazhaohu");
        });
    }
    startStars();
    // Comes last because the tutorial changes the rates, points at the lamp and may change the
    // dog's animation, all of which are set up above.
    if (TutorialRunning()) showGuide1();
}

void WoShiLayer::onUIEvent(engine::Ref*, const std::string&, UITouchType) {
    DogSpine::getInstance()->resetCheckNoOP();
}

void WoShiLayer::onDestroy() {
    m_ItemModel = nullptr;
    // The dog leaves in its everyday hat, without cap or pacifier, and lit. (When the
    // whole game is shutting down the dog and the pet state may be gone already.)
    DogSpine* dog = DogSpine::existingInstance();
    PZGameData* game = PZGameData::existingInstance();
    // The clean-up below needs the dog, while a missing pet state only skips the hat.
    if (!dog) return;
    if (game) dog->changeMaoZi(game->getMaoZiFileName());
    dog->changeShuiMao("");
    dog->changeNaiZui("");
    if (engine::Node* node = dog->getDogNode())
        if (engine::Node* container = node->getParent()) container->setColor(kDaylight);
}

// ---- groups and items ----

void WoShiLayer::initGroupList() {
    m_GroupHandlers.clear();
    PZShopData* data = Shop();
    const int groups = data ? static_cast<int>(data->getBedroomList().size()) : 0;
    // One slot per group position plus a last one for the base rate. A group with no item in use
    // stays at 0, so the plain sum of the slots is the sleep rate.
    m_Rates.assign(groups + 1, 0.0f);
    // Set before the early return below, so the dog can recover strength even when the group list
    // cannot be built.
    m_Rates.back() = kBaseRate;

    engine::Widget* model = find("@Panel_Item");
    if (!m_GroupList || !model || !data) return;
    // Holds the model while it is out of the form, since the clones below are made from it. The
    // reference ends with this function.
    engine::RefPtr<engine::Widget> keep(model);
    model->removeFromParentAndCleanup(false);
    m_GroupList->removeAllItems();
    PZGameData* game = Data();
    for (int i = 0; i < groups; ++i) {
        const BedroomGroupItem& group = data->getBedroomList()[i];
        std::function<void(const std::string&)> handler;
        std::string saved;
        // The ID only picks the behaviour. Tags, handlers and rates are all keyed by the position
        // i.
        switch (group.ID) {
            case kKindBed:
                handler = [this](const std::string& s) { onBedClick(s); };
                saved = game->getWoShiBedFileName();
                break;
            case kKindSleepCap:
                handler = [this](const std::string& s) { onMaoZiClick(s); };
                saved = game->getShuiMaoFileName();
                break;
            case kKindPacifier:
                handler = [this](const std::string& s) { onNaiZuiClick(s); };
                saved = game->getNaiZuiFileName();
                break;
            default:
                // Skipping leaves a gap in the tags: if group 1 is hidden, the tiles carry 0 and
                // 2. That is why groupTile searches by tag and not by place in the list.
                continue;  // a group the room has no use for is not shown
        }
        engine::Widget* tile = model->clone();
        if (!tile) continue;
        m_GroupList->pushBackCustomItem(tile);
        tile->setTag(i);
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(tile, "Image"), group.IconImage,
                                        true);
        PZEngineHelper::UpdateLayoutBgImage(tile, kTileNormal);
        m_GroupHandlers[i] = handler;

        // The choice saved last time, when it is still in the catalogue.
        if (saved.empty()) continue;
        // The saved name is matched against SceneImage. If no item matches, the look is not
        // restored and the group's rate stays 0.
        for (const BedroomItem& item : group.Items) {
            if (item.SceneImage != saved) continue;
            if (group.ID == kKindBed) {
                onBedClick(saved);
            } else {
                handler(saved);
            }
            // The handler restores the look only; the rate is not saved and has to be worked out
            // again from the catalogue row.
            m_Rates[i] = ItemRate(item.EffectValue, item.UseTimes);
            break;
        }
    }
    m_GroupList->doLayout();
    m_GroupList->jumpToTop();
}

// Gives null for -1, the value of m_SelectedGroup when no group is chosen, because tile tags start
// at 0.
engine::Widget* WoShiLayer::groupTile(int group) const {
    if (!m_GroupList) return nullptr;
    for (engine::Widget* tile : m_GroupList->getItems())
        if (tile->getTag() == group) return tile;
    return nullptr;
}

engine::Widget* WoShiLayer::itemTile(int item) const {
    if (!m_ItemList) return nullptr;
    for (engine::Widget* tile : m_ItemList->getItems())
        if (tile->getTag() == item) return tile;
    return nullptr;
}

void WoShiLayer::initGroupItems(int group) {
    // The old tile is reset first, while m_SelectedGroup still names it. In the reverse order,
    // choosing the same group again would leave its tile unmarked.
    PZEngineHelper::UpdateLayoutBgImage(groupTile(m_SelectedGroup), kTileNormal);
    PZEngineHelper::UpdateLayoutBgImage(groupTile(group), kTileChosen);
    m_SelectedGroup = group;
    if (!m_ItemList || !m_ItemModel) return;
    // The shelf is shared by all groups, so it is emptied and rebuilt from the catalogue on each
    // change of group.
    m_ItemList->removeAllItems();
    const BedroomGroupItem* g = groupAt(group);
    if (!g) return;
    for (int j = 0; j < static_cast<int>(g->Items.size()); ++j) {
        const BedroomItem& item = g->Items[j];
        engine::Widget* tile = m_ItemModel->clone();
        if (!tile) continue;
        m_ItemList->pushBackCustomItem(tile);
        tile->setTag(j);
        PZEngineHelper::UpdateImageView(tile, item.IconImage, false);
        PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Coin", std::to_string(item.CoinValue));
        PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Level", std::to_string(item.Level_limit));
        // The price tag shows what the item costs in: gold or gems.
        if (engine::Node* coin = engine::seekWidgetByName(tile, "Panel_Coin"))
            PZEngineHelper::UpdateImageView(
                engine::seekWidgetByName(coin, "Image_TagIcon"),
                item.CoinType == kCoinGem ? "Icon_Gem.png" : "Icon_Coin.png", true);
        // Has to follow pushBackCustomItem and setTag, since updateItemBadge finds the tile in the
        // list by its tag.
        updateItemBadge(group, j);
    }
    m_ItemList->doLayout();
    m_ItemList->jumpToLeft();
}

// The saved file name is the only record of the choice. Whatever changes an item must save the
// name before the badges are refreshed.
bool WoShiLayer::isChosen(int kind, const std::string& sceneImage) const {
    PZGameData* game = Data();
    switch (kind) {
        case kKindBed:
            return game->getWoShiBedFileName() == sceneImage;
        case kKindSleepCap:
            return game->getShuiMaoFileName() == sceneImage;
        case kKindPacifier:
            return game->getNaiZuiFileName() == sceneImage;
        default:
            return false;
    }
}

// An unowned item shows either its price or its lock, and an owned one neither. With a limit of 7,
// an unowned item shows the lock at level 5 and the price from level 7. The tick needs both
// ownership and the saved choice.
void WoShiLayer::updateItemBadge(int group, int item) {
    const BedroomGroupItem* g = groupAt(group);
    const BedroomItem* entry = itemAt(group, item);
    engine::Widget* tile = itemTile(item);
    if (!g || !entry || !tile) return;
    int level = Data()->getLevel();
    bool owned = entry->Count > 0;
    PZEngineHelper::SetVisibleBelow(tile, "Panel_Coin", !owned && level >= entry->Level_limit);
    PZEngineHelper::SetVisibleBelow(tile, "Panel_Lock", !owned && level < entry->Level_limit);
    PZEngineHelper::SetVisibleBelow(tile, "Image_Chosen",
                                    owned && isChosen(g->ID, entry->SceneImage));
}

void WoShiLayer::onNotifyBedroomChange(int* code) {
    // The code packs group and item as group * 256 + item: 258 is group 1, item 2. Changes in
    // other groups need no work, as their badges are set when their shelf is built.
    if (!code || *code / 256 != m_SelectedGroup) return;
    updateItemBadge(m_SelectedGroup, *code % 256);
}

void WoShiLayer::onNotifyLevelChange() {
    const BedroomGroupItem* g = groupAt(m_SelectedGroup);
    if (!g) return;
    int level = Data()->getLevel();
    // Reaching a limit is what turns a lock into a price, so only the items with exactly this
    // limit are refreshed.
    for (int j = 0; j < static_cast<int>(g->Items.size()); ++j)
        if (g->Items[j].Level_limit == level) updateItemBadge(m_SelectedGroup, j);
}

void WoShiLayer::onBedClick(const std::string& sceneImage) {
    // The %d is filled in below with the number of the piece: a scene image "a" gives
    // ui_achuang_01.png to ui_achuang_03.png.
    const std::string base = "ui_" + sceneImage + "chuang_0%d.png";
    // The order matters: the first widget takes picture 01, the second 02 and the third 03.
    const char* pieces[] = {"@Image_CT", "@Image_BZ", "@Image_CD"};
    for (int k = 0; k < 3; ++k) {
        char frame[128];
        std::snprintf(frame, sizeof frame, base.c_str(), k + 1);
        PZEngineHelper::UpdateImageView(find(pieces[k]), frame, true);
    }
    Data()->setWoShiBedFileName(sceneImage);
}

// Used both for a tap on the shelf and for restoring the saved cap in initGroupList, where it
// writes the same name back.
void WoShiLayer::onMaoZiClick(const std::string& sceneImage) {
    DogSpine::getInstance()->changeShuiMao(sceneImage);
    Data()->setShuiMaoFileName(sceneImage);
}

void WoShiLayer::onNaiZuiClick(const std::string& sceneImage) {
    DogSpine::getInstance()->changeNaiZui(sceneImage);
    Data()->setNaiZuiFileName(sceneImage);
}

void WoShiLayer::chooseItem(int group, int item) {
    const BedroomItem* entry = itemAt(group, item);
    auto handler = m_GroupHandlers.find(group);
    // Groups skipped by initGroupList have no handler, so nothing in them can be chosen.
    if (!entry || handler == m_GroupHandlers.end()) return;
    // The handler saves the new name, and the badges refreshed below compare against it, so it
    // must run first.
    handler->second(entry->SceneImage);
    if (group >= 0 && group < static_cast<int>(m_Rates.size()))
        m_Rates[group] = ItemRate(entry->EffectValue, entry->UseTimes);
    // The tick moves to the new choice.
    if (const BedroomGroupItem* g = groupAt(group))
        for (int j = 0; j < static_cast<int>(g->Items.size()); ++j) updateItemBadge(group, j);
    if (engine::Widget* tile = itemTile(item)) {
        // A quick second tap would otherwise start the pop from a half-grown tile and run two
        // scalings at once.
        tile->stopAllActions();
        tile->setScale(1.0f);
        tile->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.08f, 1.12f),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f))));
    }
}

// Stops whatever the node is running and straightens it first, so repeated shakes start from 0
// degrees. The swing takes 0.3 seconds and ends upright.
void WoShiLayer::shake(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setRotation(0);
    node->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.05f, -8), engine::RotateTo::create(0.1f, 8),
        engine::RotateTo::create(0.1f, -6), engine::RotateTo::create(0.05f, 0)));
}

void WoShiLayer::buyItem(int group, int item) {
    const BedroomItem* entry = itemAt(group, item);
    PZShopData* data = Shop();
    if (!entry || !data) return;
    PZGameData* game = Data();
    // The level is tested before any purchase, so a locked item can only be had through the unlock
    // offer, whatever the player's gold or gems.
    if (game->getLevel() < entry->Level_limit) {
        GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
        if (!PZGameManager::ShowOnTop(offer)) return;
        // The offer asks one gem per ten gold; a gem-priced item is offered for
        // its own gem price (ten gold a gem), never for a tenth of it.
        int price = entry->CoinType == kCoinGem ? entry->CoinValue * 10 : entry->CoinValue;
        // For a gem item costing 5 the dialog is given 50, which it turns back into 5 gems. The
        // callback keeps the two positions and fetches the shop again, so it holds no pointer into
        // the catalogue while the dialog is open.
        offer->initDialog(
            price,
            [group, item] {
                if (PZShopData* s = Shop()) s->alertBedroomItemAt(group, item, 1);
            },
            entry->IconImage);
        // The purchase ends here whatever becomes of the offer; the item is handed out later by
        // the callback.
        return;
    }
    if (data->buyBedroomItem(group, item)) return;  // the badge follows the count
    if (entry->CoinType == kCoinGold) {
        PZGameManager::ShowOnTop(GetGoldDialog::create());
    } else {
        // Not enough gems: the price tag shakes its head and the hub says why.
        tellNeedMoreGems();
        engine::Widget* tile = itemTile(item);
        shake(tile ? engine::seekWidgetByName(tile, "Panel_Coin") : nullptr);
    }
}

// ---- slide-in panel ----

bool WoShiLayer::isPanelShown() const {
    return m_Panel.isShown();
}

// In at once or over `seconds`; the group chosen before is let go.
void WoShiLayer::actionToShowItem(float seconds) {
    // A call during a slide is dropped whole, so the chosen group is kept as well.
    if (m_Panel.isMoving()) return;
    PZEngineHelper::UpdateLayoutBgImage(groupTile(m_SelectedGroup), kTileNormal);
    // With no group chosen, the next tap on any group differs from it, and onGroupClick builds the
    // shelf afresh.
    m_SelectedGroup = -1;
    m_Panel.show(seconds);
}

// Out to the right edge, where only the arrow shows; the item shelf goes with it.
void WoShiLayer::actionToHideItem(float seconds) {
    engine::Widget* list = find("@Panel_List");
    m_Panel.hide(seconds, [list] { PZEngineHelper::SetNodeVisible(list, false); });
}

// ---- light and sleep ----

bool WoShiLayer::isLightOff() const {
    // The visibility of the black panel is the only record of the light; there is no separate
    // flag. In a form without that panel the light counts as on and the dog gains no strength.
    engine::Widget* black = find("@Panel_Black");
    return black && black->isVisible();
}

// Sets everything that depends on the light in one go. It does not touch the dog's animation, the
// potion or a pending lightOnLater, which are the callers' business.
void WoShiLayer::setLightOff(bool off) {
    PZEngineHelper::SetNodeVisible(find("@Panel_Black"), off);
    PZEngineHelper::UpdateImageView(find("@Image_TaiDeng"),
                                    off ? "woshi_taideng_guan.png" : "woshi_taideng_kai.png", true);
    PZEngineHelper::SetNodeVisible(find("Image_LampGlow"), !off);
    for (const char* name : {"@Panel_Dog", "@Image_BZ", "@Image_TaiDeng"})
        if (engine::Widget* w = find(name)) w->setColor(off ? kMoonlit : kDaylight);
}

void WoShiLayer::lightOnLater() {
    engine::Widget* black = find("@Panel_Black");
    if (!black) return;
    // The delay runs as an action on the black panel, so at most one is pending, and a tap on the
    // lamp or the dog cancels it by stopping that panel's actions.
    black->stopAllActions();
    black->runAction(engine::Sequence::create(engine::DelayTime::create(kLightOnDelay),
                                              engine::CallFunc::create([this] {
                                                  setLightOff(false);
                                                  // In the tutorial the nap ends here: the light
                                                  // coming back on by itself leads to the next step.
                                                  if (TutorialRunning()) showGuide2();
                                              })));
}

void WoShiLayer::startStars() {
    float wait = 0.0f;
    for (int n = 1; n <= 8; ++n) {
        engine::Widget* star = find(PZStdHelp::makeString("Image_Star%d", n));
        if (!star) continue;
        float scale = star->getScale();
        // Each star's cycle lasts 2.5 seconds whatever its wait, because the wait added at the
        // start is taken off the end. The stars therefore keep their offsets instead of drifting
        // together.
        star->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.4f + wait), engine::ScaleTo::create(0.5f, scale * 0.6f),
            engine::ScaleTo::create(0.5f, scale), engine::DelayTime::create(1.1f - wait))));
        // The waits run 0, 0.35, 0.7, 1.05 and then start again. The reset past 0.9 keeps the
        // closing delay of 1.1 - wait above zero.
        wait = wait > 0.9f ? 0.0f : wait + 0.35f;
    }
}

float WoShiLayer::getRatePerSecond() const {
    float sum = 0.0f;
    for (float rate : m_Rates) sum += rate;
    return sum;
}

void WoShiLayer::onLampClick() {
    PZSounds::Play("Base_Button");
    engine::Widget* black = find("@Panel_Black");
    if (!black) return;
    // Cancels a light-on still pending from lightOnLater, which would otherwise undo this tap a
    // moment later.
    black->stopAllActions();
    setLightOff(!black->isVisible());
    DogSpine* dog = DogSpine::getInstance();
    PZGameData* game = Data();
    engine::Widget* potion = find("@Image_TiLiYaoShui");
    // The panel has already been switched, so this asks for the new state: the tap has just turned
    // the light on.
    if (!isLightOff()) {
        PZEngineHelper::SetNodeVisible(potion, false);
        dog->runDogDefaultAni();
        return;
    }
    if (game->getStrengthPercent() >= kRestedPercent) {
        // Not tired: the dog switches the light straight back on.
        dog->runDogAni("kaideng");
        lightOnLater();
        return;
    }
    if (!TutorialRunning()) {
        if (potion) {
            potion->setVisible(true);
            engine::Size size = potion->getContentSize();
            PZEngineHelper::RunEffectAt("Effect/effect_yaoji01.plist", potion,
                                        engine::Vec2(size.width / 2, size.height / 2));
        }
    }
    // From here on updateStrengt finds both the dark and a sleeping animation, and begins to add
    // strength.
    dog->runDogAni("shuijiao");
    // The sleeping dog gets the whole room: the shop slides away.
    if (isPanelShown()) actionToHideItem(0.3f);
    if (TutorialRunning()) hideGuideShowBackdrop();
}

void WoShiLayer::onPotionClick() {
    PZSounds::Play("Base_Button");
    PZGameData* game = Data();
    engine::Widget* potion = find("@Image_TiLiYaoShui");
    // Checked before paying, so a full bar never costs a gem.
    if (game->getStrengthValue() >= game->getMaxStrength()) return;
    // The gem is taken in this same call, so a false result means there was nothing to pay with
    // and the potion must have no effect.
    if (!game->alterStone(-1)) {
        tellNeedMoreGems();
        shake(potion);
        return;
    }
    // Offers the whole maximum, enough to fill the bar from any level; the tip shows the amount
    // returned as gained.
    int gained = game->alterStrengthValue(game->getMaxStrength());
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->showTips(gained);
    // Zero seconds adds no strength, and the remainder is already below one, so the dog is not
    // woken here. It wakes at the tick that next makes a whole point and finds the bar full.
    updateStrengt(0.0f);
    // The burst goes over the room, in its own colours even in the moonlight.
    if (engine::Widget* dogPanel = find("@Panel_Dog")) {
        engine::Size size = dogPanel->getContentSize();
        engine::Vec2 at = convertToNodeSpace(
            dogPanel->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        if (engine::Node* burst =
                PZEngineHelper::RunEffectAt("Effect/effect_yaoshui.plist", this, at))
            burst->setLocalZOrder(10);
    }
    DogSpine* dog = DogSpine::getInstance();
    // A sleeping dog keeps its clip, so the nap ends through updateStrengt with the light coming
    // back on.
    if (!isSleeping(dog->getAniName())) dog->reCheckDogDefaultAniName();
}

void WoShiLayer::updateStrengt(float seconds) {
    // Whole milliseconds of play, as a clock would give them, so a second is
    // exactly a second whatever the frames added up to.
    const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    DogSpine* dog = DogSpine::getInstance();
    // Darkness alone is not enough: a rested dog on its way to the lamp is in the dark too, but
    // plays another animation and gains nothing.
    if (!isLightOff() || !isSleeping(dog->getAniName())) return;
    // Strength is a whole number, so fractions wait in m_Remainder. At a total rate of 0.4, ticks
    // bring it to 0.4, 0.8 and 1.2; the third gives one point and leaves 0.2.
    for (float rate : m_Rates) m_Remainder += (static_cast<float>(ms) / 1000.0f) * rate;
    const int n = static_cast<int>(m_Remainder);
    if (n > 0) {
        int gained = Data()->alterStrengthValue(n);
        m_Remainder -= static_cast<float>(n);
        if (gained < 1) {
            // Full: the dog wakes and switches the light on.
            dog->reCheckDogDefaultAniName();
            PZEngineHelper::SetNodeVisible(find("@Image_TiLiYaoShui"), false);
            dog->runDogAni("kaideng");
            lightOnLater();
        }
    }
    // The task is credited once per visit, at the first tick with the dog asleep; onCreate clears
    // the flag.
    if (!m_SleepCredited) {
        m_SleepCredited = true;
        if (PZConfData* conf = Data()->getConfData()) conf->setTaskProcess("Sleep", 1);
    }
}

// ---- touches ----

void WoShiLayer::onGroupClick(int group) {
    PZSounds::Play("Base_Button");
    // Tapping the open group again keeps the shelf and its scroll position as they are.
    if (group != m_SelectedGroup) initGroupItems(group);
    PZEngineHelper::SetNodeVisible(find("@Panel_List"), true);
}

void WoShiLayer::onItemClick(int item) {
    PZSounds::Play("Base_Button");
    const BedroomItem* entry = itemAt(m_SelectedGroup, item);
    if (!entry) return;
    // Owned items are put on at once; the rest go through the level check and payment. Buying does
    // not choose the item, so that takes a second tap.
    if (entry->Count > 0)
        chooseItem(m_SelectedGroup, item);
    else
        buyItem(m_SelectedGroup, item);
}

void WoShiLayer::onDogClick(engine::Widget* panel) {
    DogSpine* dog = DogSpine::getInstance();
    if (!isLightOff()) {
        // With the light on, the touch point is handed to the dog, which reacts by itself. The
        // code below is only for a dog in the dark.
        dog->onClickDog(panel->getTouchEndPosition(), true, false);
        return;
    }
    // Woken in the dark: a rested dog switches the lamp on, and it bonks its head.
    if (Data()->getStrengthPercent() > 49) onLampClick();
    // Must come after onLampClick, which starts the default animation when it turns the light on.
    dog->runDogAni("daziji");
    if (engine::Widget* black = find("@Panel_Black")) black->stopAllActions();
    // Needed for the dog that is not rested, where onLampClick was not called and the room is
    // still dark.
    setLightOff(false);
}

// ---- tutorial ----

// The step's line from the guide table, read first over the backdrop; a tap on
// "next" moves on to `then` (at once when the table has no line).
void WoShiLayer::showGuideLine(int step, std::function<void()> then) {
    hideGuideShowBackdrop();
    GuideLayer* guide = GuideLayer::m_Instance;
    std::vector<std::string> texts;
    PZGameData* game = Data();
    if (PZDataData* data = game ? game->getDataData() : nullptr)
        data->getGuideStrings("WoShi", step, texts);
    // Only the first line of a visit is shown. Without a guide, without text or after that first
    // line, the step goes on at once, so the tutorial cannot stall here.
    if (!guide || texts.empty() || m_GuideLineShown) {
        then();
        return;
    }
    m_GuideLineShown = true;
    // The guide may outlive the room, so the callback checks the weak reference before running
    // `then`, which captures the room.
    guide->showTipInfo(texts, [room = engine::WeakRef<WoShiLayer>(this), then] {
        if (!room) return;
        hideGuideShowBackdrop();
        then();
    });
}

void WoShiLayer::showGuide1() {
    // Fast sleep, so the tutorial's nap takes seconds.
    m_Rates.assign(1, kTutorialRate);
    // The line says the puppy is sleepy: its bar shows it, and it will lie down.
    PZGameData* game = Data();
    if (game->getStrengthPercent() >= kRestedPercent) {
        // Brings strength down to a fifth of the maximum: with 80 of 100 the change is 20 - 80 =
        // -60. The lamp sends the dog to sleep only below kRestedPercent.
        game->alterStrengthValue(game->getMaxStrength() / 5 - game->getStrengthValue());
        DogSpine* dog = DogSpine::getInstance();
        dog->reCheckDogDefaultAniName();
        dog->runDogDefaultAni();
    }
    showGuideLine(1, [this] {
        engine::Widget* lamp = find("@Image_TaiDeng");
        GuideLayer* guide = GuideLayer::m_Instance;
        if (!lamp || !guide) return;
        engine::Size size = lamp->getContentSize();
        guide->showHandClickAction(
            lamp->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    });
}

void WoShiLayer::showGuide2() {
    PZGameData* game = Data();
    // Lowers or raises mood to a fifth of the maximum, so 70 of 100 changes by -50. It comes
    // before reCheckDogDefaultAniName, so the default animation is picked from the new mood.
    game->alterMoodValue(game->getMaxMood() / 5 - game->getMoodValue());
    game->setGuideStep(TutorialStep_Toy);
    DogSpine* dog = DogSpine::getInstance();
    dog->reCheckDogDefaultAniName();
    dog->runDogDefaultAni();
    hideGuideShowBackdrop();
    // The dog has a second in its new animation before the guide shows the need for a toy. The
    // flag is raised together with that hint, not earlier.
    delayExecute(this, 1.0f, [] {
        Data()->setIsNeedGuideToy(true);
        if (GuideLayer* guide = GuideLayer::m_Instance)
            guide->showDogNeed(GuideLayer::NeedToy, true);
    });
}
