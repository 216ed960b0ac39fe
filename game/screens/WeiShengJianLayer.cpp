/*
 * Runs the bathroom: an entrance, a bath, a sink and a toilet, shown one at a time on one form.
 * gotoScene is the single way between them: it ends what the old view left running, moves the
 * shared dog into the new panel and calls that view's init, which rebuilds the shared lists and
 * m_Targets. Touch handlers then turn drags into hygiene, spend items through the shop data and
 * redraw entries when its notices come back. Flags such as m_TeethBusy, m_DogOnToilet and
 * m_Flushing keep one action from starting inside another, and showHints reads them to choose the
 * hints.
 */
#include "game/screens/WeiShengJianLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZCustomActions.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZItemTile.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"

namespace {

// startCeSuoUpdate and stopCeSuoUpdate use the same key, so the toilet's tick can be replaced or
// ended by name.
constexpr const char* kCeSuoKey = "WeiShengJian.cesuo";
constexpr int kBreathTag = 0x5753;  // the idle breathing of the entrance and the hints
// A spot takes no new stroke while its fade runs, so this is also the shortest time between two
// strokes on one spot.
constexpr float kSpotFadeSeconds = 0.5f;

using PZGameAccess::Shop;
using PZGameAccess::TutorialRunning;

PZGameData* game() {
    return PZGameAccess::Data();
}

// The index is a position in the wash list, which is also the tag of the entry in the first list.
// The answer is nullptr when there is no shop data, so callers test it before use.
const WashItem* washAt(int index) {
    PZShopData* data = Shop();
    return data ? PZGameAccess::At(data->getWashList(), index) : nullptr;
}

const BatheGroupItem* groupAt(int group) {
    PZShopData* data = Shop();
    return data ? PZGameAccess::At(data->getBatheList(), group) : nullptr;
}

// Takes positions, not ids: the group's place in the bath list, then the item's place in that
// group.
const BatheItem* batheAt(int group, int index) {
    const BatheGroupItem* g = groupAt(group);
    return g ? PZGameAccess::At(g->Items, index) : nullptr;
}

void hideGuideShowBackdrop() {
    if (GuideLayer* guide = GuideLayer::m_Instance) {
        guide->setAllUnVisible();
        guide->showBalckBackGround();
    }
}

// Breathes for ever (scale 1.00 to `grow` and back over about two seconds), as the
// things you can use in a room do.
void breathe(engine::Node* node, float grow = 1.04f) {
    if (!node) return;
    node->stopAllActionsByTag(kBreathTag);
    // The scale at the moment of the call is taken as the resting size. A node at 0.8 with grow
    // 1.1 swings between 0.8 and 0.88.
    float base = node->getScaleX();
    auto* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(1.0f, base * grow)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(1.0f, base))));
    loop->setTag(kBreathTag);
    node->runAction(loop);
}

// A short wiggle that says "over here" (it turns, so it never fights the breathing).
void wiggle(engine::Node* node) {
    if (!node) return;
    constexpr int kWiggleTag = 0x5757;
    node->stopAllActionsByTag(kWiggleTag);
    // Starting from upright means a second tap in mid-wiggle does not begin from a tilt. The last
    // step turns back to 0, after 0.44 seconds in all.
    node->setRotation(0);
    auto* wig = engine::Sequence::create(
        engine::RotateTo::create(0.08f, -7.0f), engine::RotateTo::create(0.16f, 7.0f),
        engine::RotateTo::create(0.12f, -3.0f), engine::RotateTo::create(0.08f, 0.0f));
    wig->setTag(kWiggleTag);
    node->runAction(wig);
}

// Moves up and down for ever by equal and opposite steps, so each round ends where it began. It
// uses the breathing's tag, so a node can breathe or bob but not both.
void bob(engine::Node* node, float height) {
    if (!node) return;
    node->stopAllActionsByTag(kBreathTag);
    auto* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(0.45f, engine::Vec2(0, height))),
        engine::EaseSineIn::create(engine::MoveBy::create(0.45f, engine::Vec2(0, -height)))));
    loop->setTag(kBreathTag);
    node->runAction(loop);
}

// A name from a printf-style pattern with one number ("@Panel_%d").
std::string numbered(const char* format, int n) {
    // snprintf cuts a longer result to 63 characters, so widget names and image paths built here
    // have to stay below that.
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

engine::Vec2 rectCentre(const engine::Rect& r) {
    return engine::Vec2(r.midX(), r.midY());
}

}  // namespace

// ---------------------------------------------------------------- creation

int WeiShengJianLayer::WashIndexOfType(int type) {
    // Searches from the front, so the first entry of a type wins if there are several. Without
    // shop data, or without a match, the answer is -1.
    PZShopData* data = Shop();
    if (!data) return -1;
    const auto& list = data->getWashList();
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].Type == type) return i;
    return -1;
}

int WeiShengJianLayer::BatheGroupOfID(int id) {
    // Turns a table id into the position that groupAt and the entry tags work with; the two
    // numbers need not be equal. The answer is -1 when nothing matches.
    PZShopData* data = Shop();
    if (!data) return -1;
    const auto& list = data->getBatheList();
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].ID == id) return i;
    return -1;
}

// Sets up what all four views share; it chooses no view itself, so gotoScene has to follow. If the
// form cannot be loaded it stops early, and gotoScene then refuses to do anything because there is
// no form node.
void WeiShengJianLayer::onCreate() {
    m_Washed = false;
    m_KnockCount = 0;
    // So far in the past that the first tap on the door always opens a new knocking window.
    m_KnockTime = -1e9;
    if (!loadFormFile("CCB/UI_WeiShengJian.csb", true)) return;

    buildFoamList();

    if (engine::Widget* shower = find("@Image_LinShui")) {
        // The place in the form is the shower's hook: drags are measured from it and stopShower
        // puts it back there.
        m_ShowerHome = shower->getPosition();
        // The highest y at which the shower's top edge still touches the top of the screen. With a
        // screen height of 1000, a shower 200 high and an anchor at half height, that is 1000 -
        // 200 * 0.5 = 900.
        float height = shower->getContentSize().height * shower->getScaleY();
        m_ShowerTopY =
            PZGameManager::m_RealDesignSize.height - height * (1.0f - shower->getAnchorPoint().y);
        if (engine::Node* water = engine::seekWidgetByName(shower, "Particle")) {
            // Drops fall from the head and stay where they fell while the shower moves.
            if (auto* drops = engine::ParticleSystem::create("Effect/water_linyu.plist")) {
                drops->setName("Drops");
                water->addChild(drops);
            }
            water->setVisible(false);
        }
    }

    m_ItemModel = find("@Image_Item");
    m_GroupModel = find("@Panel_ItemGroup");
    for (engine::Widget* model : {m_ItemModel, m_GroupModel}) {
        if (!model) continue;
        // The two entries serve as models for clone() and leave the form. The extra reference must
        // be taken before the removal, since the parent's may be the last one; onDestroy gives it
        // back.
        model->retain();
        model->removeFromParentAndCleanup(false);
    }
    m_List1 = find<engine::ListView>("@ListView_1");
    m_List2 = find<engine::ListView>("@ListView_2");
    if (m_List1) m_List1->removeAllItems();
    if (m_List2) m_List2->removeAllItems();
    m_ImageTouchMove = find<engine::ImageView>("@Image_TouchMove");
    PZEngineHelper::SetNodeVisible(m_ImageTouchMove, false);

    if (auto* door = dynamic_cast<engine::Layout*>(find("@Panel_Door"))) {
        // The panel's own fill would cover the place where the door skeleton is drawn.
        door->setBackGroundColorType(engine::Layout::BackGroundColorType::None);
        m_DoorSpine = PZEngineHelper::CreateSkeleton("Spine/Door/skeleton.json",
                                                     "Spine/Door/skeleton.atlas", 1.0f);
        m_DoorSpine->setPosition(door->getContentSize().width * 0.5f, 0);
        door->addChild(m_DoorSpine);
        playDoorSpine(DoorOpenStand);
    }

    // The item shelf slides out to the right until only its arrow shows.
    m_ItemPanel = PZSlidePanel(
        find("@Panel_Items"), find("@Button_Dir"), 0,
        m_List1 ? PZGameManager::m_RealDesignSize.width - m_List1->getPosition().x : 0);
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setUIType(CommonUILayer::Hygiene);
    registerHandlers();

    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    // The wash notice carries a list position and the bath notice a packed group and index. The
    // level and splash notices are passed on without data, as their handlers read what they need
    // themselves.
    center->observe(this, Notify::WashChange, [this](int* p) { onNotifyWashChange(p); });
    center->observe(this, Notify::BatheChange, [this](int* p) { onNotifyBatheChange(p); });
    center->observe(this, Notify::LevelChange, [this] { onNotifyLevelChange(nullptr); });
    center->observe(this, Notify::DogTuiShui, [this] { onNotifyPlayTuShui(nullptr); });

    if (engine::Widget* panel = find("@Panel_Dog_TuShui")) {
        m_TuShuiSpine = PZEngineHelper::CreateSkeleton("Spine/TuShui/tushui.json",
                                                       "Spine/TuShui/tushui.atlas", 1.0f);
        m_TuShuiSpine->setTag(0);
        // Hidden until the dog's spit calls for it in onNotifyPlayTuShui.
        m_TuShuiSpine->setVisible(false);
        m_TuShuiSpine->setPosition(panel->getContentSize().width * 0.5f, 0);
        panel->addChild(m_TuShuiSpine);
        m_TuShuiSpine->setAnimation(0, "shuaya_tushui", false);
        m_TuShuiSpine->setTrackCompleteListener([this](int, int) {
            // The animation set above may complete while the splash is still hidden. That run must
            // not free the sink, so just a visible splash counts.
            if (!m_TuShuiSpine->isVisible()) return;
            m_TuShuiSpine->setVisible(false);
            // This is where the sink becomes free again after a normal wash; until then no new
            // washing item can be picked up.
            m_TeethBusy = false;
            showHints();
        });
    }

    // The things that lead on from the entrance breathe, so they read as "tap me".
    if (engine::Widget* tub = find("@Panel_XiZao"))
        breathe(engine::seekWidgetByName(tub, "Image_Tub"), 1.03f);
    breathe(find("@Image_XiLian"), 1.03f);

    if (PZGameData* g = game(); g && g->getIsFistInGame()) {
        delayExecute(this, 2.0f, [] {
            DogSpine* d = DogSpine::getInstance();
            // Two seconds later the player may already have made the dog do something. The
            // greeting plays just when the dog is still in its default animation.
            if (d->getAniName() == d->getDefaultAniName()) d->runDogAni("dazhaohu");
        });
    }
}

void WeiShengJianLayer::buildFoamList() {
    // The foam images are collected once and kept for the whole life of the room. Their rectangles
    // are in world space and are not measured again, so the foam panel must stay where it was at
    // this moment. Children that are not images are skipped.
    m_Foams.clear();
    engine::Widget* foam = find("@Panel_PaoMo");
    if (!foam) return;
    for (engine::Node* child : foam->getChildren())
        if (auto* image = dynamic_cast<engine::ImageView*>(child))
            m_Foams.push_back({0, image, PZEngineHelper::GetNodeWordRect(image)});
}

void WeiShengJianLayer::onDestroy() {
    stopXiZhaoSoundEffect();
    stopCeSuoUpdate();
    // Gives back the references onCreate took. Clearing the pointers means a model is never
    // released twice.
    for (engine::Widget** model : {&m_ItemModel, &m_GroupModel}) {
        if (*model) (*model)->release();
        *model = nullptr;
    }
    // When the whole game shuts down the dog and the pet state are already gone; asking
    // for them here would only make new ones.
    if (!PZGameManager::Instance()) return;
    DogSpine* dog = DogSpine::getInstance();
    // The dog outlives the room, so the callback that keeps a view's animation going has to go,
    // and so does the bath cap. Shoes, hat and clothes come back in case the room is left from the
    // bath, where they are off.
    dog->m_AniEndCallback = nullptr;
    dog->setXieZiVisible(true);
    dog->changeYuMao("");
    if (PZGameData* g = game()) {
        dog->changeMaoZi(g->getMaoZiFileName());
        dog->changeYiFu(g->getYiFuFileName());
    }
}

void WeiShengJianLayer::onUpdate(float dt) {
    // The room's own clock, counted in every view; onDoorClick measures knocks with it.
    m_Clock += dt;
    if (m_View != kViewBath) return;
    m_SyncTimer += dt;
    if (m_SyncTimer >= 1.0f) {
        m_SyncTimer = 0;
        syncDirtSpots();
    }
}

// ---------------------------------------------------------------- views

void WeiShengJianLayer::gotoScene(int view) {
    // A number outside the four views leaves the room as it is.
    if (view < kViewEntrance || view > kViewToilet || !getFormNode()) return;
    // Whatever the last view left running ends here.
    finishBrush(false);
    // finishBrush comes before the new view's init because it clears m_Targets; run afterwards, it
    // would wipe out the spots just collected for the new view.
    stopShower();
    m_SpongeDragging = false;
    m_TeethDragging = false;
    m_TeethTouched = false;
    m_DogDragging = false;
    m_Flushing = false;
    m_DogOnToilet = false;
    PZEngineHelper::SetNodeVisible(m_ImageTouchMove, false);

    m_View = view;
    if (PZGameData* g = game()) g->setLastScene(view);
    stopXiZhaoSoundEffect();
    PZEngineHelper::SetNodeVisible(find("@Panel_Items"), false);
    PZEngineHelper::SetNodeVisible(find("@Panel_List"), false);
    // Views are numbered from 6, the form's panels and pictures from 1. View 7, for example, shows
    // @Panel_2 and WeiShengJian_BG2.jpg and puts the dog into @Panel_Dog_2.
    const int number = view - 5;
    for (int n = 1; n <= 4; ++n)
        PZEngineHelper::SetNodeVisible(find(numbered("@Panel_%d", n)), n == number);
    PZEngineHelper::UpdateImageView2(find("@Image_BG"),
                                     numbered("BGImages/WeiShengJian_BG%d.jpg", number), true);
    PZEngineHelper::SetNodeVisible(find("@Button_Left"), view != kViewEntrance);
    PZEngineHelper::SetNodeVisible(find("@Button_Right"), view == kViewEntrance);

    DogSpine* dog = DogSpine::getInstance();
    // There is one dog for the whole game, so it is moved into the view's panel rather than made
    // anew.
    dog->initDogSpine(find(numbered("@Panel_Dog_%d", number)));
    dog->changeYuMao("");
    // The dog bathes without shoes, hat and clothes. The other views put them back on from the
    // game data, so it does not matter which view came before.
    dog->setXieZiVisible(view != kViewBath);
    if (view == kViewBath) {
        dog->changeMaoZi("");
        dog->changeYiFu("");
    } else if (PZGameData* g = game()) {
        dog->changeMaoZi(g->getMaoZiFileName());
        dog->changeYiFu(g->getYiFuFileName());
    }

    if (view == kViewBath)
        initXiZao();
    else if (view == kViewToilet)
        initCeSuo();
    else if (view == kViewWashing)
        initXiShu();
    // None of the inits starts the toilet's tick, so what stops here is a tick left over from the
    // view before.
    stopCeSuoUpdate();
}

// ---------------------------------------------------------------- list entries

void WeiShengJianLayer::fillEntry(engine::Widget* entry, engine::Widget* image,
                                  const std::string& icon, int coinType, int coin, int level) {
    // The image is passed separately because the two models differ: a washing entry has its
    // picture in a child, while a bath item is itself the picture.
    PZEngineHelper::UpdateImageView(image, icon, true);
    // Items paid in gems show a gem on their price strip.
    if (engine::Widget* price = engine::seekWidgetByName(entry, "Panel_Coin"))
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(price, "Image_TagBg"),
                                        coinType == 1 ? "wsj_price_gem.png" : "wsj_price.png",
                                        true);
    PZEngineHelper::SetTextBelow(entry, "AtlasLabel_Coin", std::to_string(coin));
    PZEngineHelper::SetTextBelow(entry, "AtlasLabel_Level", std::to_string(level));
}

void WeiShengJianLayer::refreshEntry(engine::Widget* entry, const ListItem& item) {
    // Without game data the player counts as level 1, so items with a higher limit show as locked.
    PZItemTile::ShowBadges(entry, item.count, item.levelLimit, game() ? game()->getLevel() : 1);
}

engine::Widget* WeiShengJianLayer::entryOf(engine::ListView* list, int tag) const {
    return PZItemTile::Find(list, tag);
}

void WeiShengJianLayer::onNotifyWashChange(int* position) {
    // The first list holds washing items just in this view; in the bath the same tags stand for
    // group tabs and must not be redrawn as items.
    if (m_View != kViewWashing || !position) return;
    if (const WashItem* item = washAt(*position))
        refreshEntry(entryOf(m_List1, *position), {item->Count, item->Level_limit});
}

void WeiShengJianLayer::onNotifyBatheChange(int* code) {
    // The notice packs both numbers as group * 256 + index: 517 is group 2, index 5. Changes in a
    // group that is not open are ignored, since the second list shows another group;
    // initGroupItemsXiZhao reads the counts afresh when that group is opened.
    if (m_View != kViewBath || !code || m_GroupPos < 0 || *code / 256 != m_GroupPos) return;
    int index = *code % 256;
    if (const BatheItem* item = batheAt(m_GroupPos, index))
        refreshEntry(entryOf(m_List2, index), {item->Count, item->Level_limit});
}

void WeiShengJianLayer::onNotifyLevelChange(void*) {
    PZShopData* data = Shop();
    if (!data || !game()) return;
    // Just the entries whose limit equals the level now reached are redrawn, as those are the ones
    // that unlock at it.
    int level = game()->getLevel();
    if (m_View == kViewWashing) {
        const auto& list = data->getWashList();
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            if (list[i].Level_limit == level)
                refreshEntry(entryOf(m_List1, i), {list[i].Count, list[i].Level_limit});
    } else if (m_View == kViewBath) {
        const BatheGroupItem* group = groupAt(m_GroupPos);
        // No group has been opened yet, so the second list is empty.
        if (!group) return;
        for (int i = 0; i < static_cast<int>(group->Items.size()); ++i)
            if (group->Items[i].Level_limit == level)
                refreshEntry(entryOf(m_List2, i),
                             {group->Items[i].Count, group->Items[i].Level_limit});
    }
}

// A tap on an item the player does not own: unlock it early while it is above the
// player's level, otherwise buy three; without the money, the gold exchange.
void WeiShengJianLayer::tapToBuy(int group, int index) {
    PZShopData* data = Shop();
    PZGameData* g = game();
    if (!data || !g) return;
    // A group below 0 means the washing list; otherwise the index counts within that bath group.
    // Price, limit and picture are copied out so that the rest works the same for both.
    int coin = 0, limit = 0;
    std::string icon;
    if (group < 0) {
        const WashItem* item = washAt(index);
        if (!item) return;
        coin = item->CoinValue;
        limit = item->Level_limit;
        icon = item->IconImage;
    } else {
        const BatheItem* item = batheAt(group, index);
        if (!item) return;
        coin = item->CoinValue;
        limit = item->Level_limit;
        icon = item->IconImage;
    }
    PZSounds::Play("Base_Button");
    if (g->getLevel() < limit) {
        GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
        if (!PZGameManager::ShowOnTop(offer)) return;
        offer->initDialog(
            coin,
            [group, index] {
                // The offer is answered long after tapToBuy has returned, so the callback keeps
                // just the two positions and asks for the shop data again. It adds the three
                // pieces itself instead of going through the buy calls.
                PZShopData* s = Shop();
                if (!s) return;
                if (group < 0)
                    s->alertWashItemAt(index, 3);
                else
                    s->alertBatheItemAt(group, index, 3);
            },
            icon);
        return;
    }
    // The new count is not drawn here; the entry is refreshed by the change notice.
    bool bought = group < 0 ? data->buyWashItem(index) : data->buyBatheItem(group, index);
    if (!bought) PZGameManager::ShowOnTop(GetGoldDialog::create());
}

void WeiShengJianLayer::creditWash() {
    // The flag is cleared just in onCreate, so one visit to the bathroom counts once towards the
    // "Wash" task, however many views, strokes or items it takes.
    if (m_Washed) return;
    m_Washed = true;
    if (PZConfData* conf = game() ? game()->getConfData() : nullptr)
        conf->setTaskProcess("Wash", 1);
}

void WeiShengJianLayer::gainHygiene(int gained) {
    // Callers change the hygiene value first and pass what that call answered. The dog's default
    // animation depends on the pet's state, so it is checked again after the change.
    DogSpine::getInstance()->reCheckDogDefaultAniName();
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->showTips(gained);
}

// ---------------------------------------------------------------- item panel

void WeiShengJianLayer::actionToShowItem(float seconds) {
    m_ItemPanel.show(seconds);
}

void WeiShengJianLayer::actionToHideItem(float seconds) {
    // A hide that arrives while the shelf is still sliding is dropped, so two slides never run
    // against each other.
    if (!m_ItemPanel.isShown() || m_ItemPanel.isMoving()) return;
    // The open group's tab loses its highlight, but m_GroupPos keeps its value, so count changes
    // still reach the entries of the second list.
    if (m_GroupPos >= 0)
        if (engine::Widget* tab = entryOf(m_List1, m_GroupPos))
            PZEngineHelper::UpdateImageView(engine::seekWidgetByName(tab, "Image_Tile"),
                                            "ui_tubiao_wupindiban.png", true);
    m_ItemPanel.hide(seconds);
    // The bath's second list goes once the shelf is out.
    engine::Widget* list = find("@Panel_List");
    if (seconds <= 0)
        PZEngineHelper::SetNodeVisible(list, false);
    else if (list)
        list->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                 engine::CallFunc::create([this, list] {
                                                     if (!m_ItemPanel.isShown())
                                                         list->setVisible(false);
                                                 })));
}

// ---------------------------------------------------------------- touches

// Any touch in the room keeps the dog from getting bored.
void WeiShengJianLayer::onUIEvent(engine::Ref*, const std::string&, UITouchType) {
    DogSpine::getInstance()->resetCheckNoOP();
}

void WeiShengJianLayer::registerHandlers() {
    // a bath item in the second list: what it does depends on its group
    onTouch("@Image_Item", [this](engine::Widget* item, UITouchType type) {
        // The sponge is dragged and so needs every phase of the touch; toys and caps act on
        // release. The group's id from the table decides, not its place in the list.
        if (m_GroupID == kGroupSponge)
            onXiZhaoHaiMianAction(item, type);
        else if (m_GroupID == kGroupToy && type == UITouchType::Ended)
            onXiZhaoToyAction(item);
        else if (m_GroupID == kGroupCap && type == UITouchType::Ended)
            onXiZhaoYuMaoAction(item);
    });
    onTouch("@Panel_Dog_4", [this](engine::Widget* w, UITouchType t) { onCeSuoTouchAction(w, t); });
    onTouch("@Image_LinShui",
            [this](engine::Widget* w, UITouchType t) { onLongTouTouchAction(w, t); });
    // an entry of the first list: a washing item, or a bath group's tab
    onTouch("@Panel_ItemGroup", [this](engine::Widget* entry, UITouchType type) {
        // The same list holds washing items at the sink and group tabs in the bath, so the view
        // decides what a touch on an entry means.
        if (m_View == kViewWashing) {
            onXiShuTouchAction(entry, type);
        } else if (m_View == kViewBath && type == UITouchType::Ended) {
            PZSounds::Play("Base_Button");
            initGroupItemsXiZhao(entry->getTag());
        }
    });
    // The ways between the views: the two arrows, and the tub and the sink of the entrance.
    struct Way {
        const char* widget;
        int view;
        int press;
    };
    const Way ways[] = {{"@Button_Left", kViewEntrance, kPressSquash},
                        {"@Panel_XiZao", kViewBath, kPressNone},
                        {"@Image_XiLian", kViewWashing, kPressNone},
                        {"@Button_Right", kViewToilet, kPressSquash}};
    // The view is captured by value, because both the table and the loop variable are gone by the
    // time a tap arrives.
    for (const Way& way : ways)
        onTap(
            way.widget,
            [this, view = way.view](engine::Widget*) {
                PZSounds::Play("Base_Button");
                gotoScene(view);
            },
            way.press);
    onTap("@Image_BG", [this](engine::Widget*) {
        // While the shelf is out, the first tap on the background just puts it away.
        if (m_ItemPanel.isShown()) {
            actionToHideItem(0.3f);
            return;
        }
        // Nothing to put away: what can be used here wiggles, as a hint.
        if (m_View == kViewEntrance) {
            wiggle(find("@Panel_XiZao"));
            wiggle(find("@Image_XiLian"));
        } else {
            wiggle(find("@Button_Dir"));
        }
    });
    onTap("@Panel_Door", [this](engine::Widget*) { onDoorClick(); });
    onTap(
        "@Button_Dir",
        [this](engine::Widget*) {
            PZSounds::Play("Base_Button");
            if (m_ItemPanel.isShown())
                actionToHideItem(0.3f);
            else
                actionToShowItem(0.3f);
        },
        kPressSquash);
    // Taps on the dog, head and body; the entrance's panel only while it holds the dog.
    // (The toilet's panel drags the dog: its touch handler takes its taps too.)
    for (const char* panel : {"@Panel_Dog_2", "@Panel_Dog_3"})
        onTap(panel, [](engine::Widget* w) {
            DogSpine::getInstance()->onClickDog(w->getTouchEndPosition(), true, true);
        });
    onTap("@Panel_Dog_1", [](engine::Widget* w) {
        if (w->getChildByName("dogpimo"))
            DogSpine::getInstance()->onClickDog(w->getTouchEndPosition(), true, false);
    });
}

// ---------------------------------------------------------------- toilet

void WeiShengJianLayer::playDoorSpine(DoorSpineAni ani) {
    if (!m_DoorSpine) return;
    // Indexed by the enum's value, so this order has to match DoorSpineAni. The knock is handled
    // before the lookup because it has no name here.
    static const char* const kNames[] = {"close", "close_stand", "open", "open_stand"};
    if (ani == DoorKnock) {
        PZSounds::Play("Bathroom_Knock_Door");
        // The first knock replaces what the door is playing and the other two queue behind it,
        // giving three knocks for one tap.
        m_DoorSpine->setAnimation(0, "qiaomen", false);
        m_DoorSpine->addAnimation(0, "qiaomen", false);
        m_DoorSpine->addAnimation(0, "qiaomen", false);
        return;
    }
    m_DoorSpine->setAnimation(0, kNames[ani], false);
}

// The dog starts outside with the door open, so its panel takes touches and the door does not.
// dropDogOnToilet turns this round for the door.
void WeiShengJianLayer::initCeSuo() {
    m_DogDragging = false;
    m_DogOnToilet = false;
    m_KnockCount = 0;
    m_KnockTime = -1e9;
    if (engine::Widget* outside = find("@Panel_Dog_4")) outside->setTouchEnabled(true);
    if (engine::Widget* door = find("@Panel_Door")) door->setTouchEnabled(false);
    PZEngineHelper::SetNodeVisible(find("@Image_Flush"), false);
    playDoorSpine(DoorOpenStand);
    // Appending the animation to itself at its end keeps it going for as long as the dog is held.
    // Letting go replaces it, and the chain ends there.
    DogSpine::getInstance()->m_AniEndCallback = [](const std::string& name) {
        if (name == "tuozhuai2") DogSpine::getInstance()->appendAniName("tuozhuai2");
    };
    showHints();
    if (TutorialRunning()) showGuide1();
}

engine::Vec2 WeiShengJianLayer::dogPointInWorld() const {
    // This middle point, not the finger, decides whether the dog is over the seat, so it does not
    // matter where the player took hold of it.
    engine::Widget* outside = find("@Panel_Dog_4");
    engine::Node* dogNode = DogSpine::getInstance()->getDogNode();
    if (!outside || !dogNode) return engine::Vec2();
    // The middle of the dog: its feet plus half its panel, in the panel's own (scaled)
    // space, so the point follows the dog however the panel is scaled.
    return outside->convertToWorldSpace(dogNode->getPosition() +
                                        engine::Vec2(0, outside->getContentSize().height / 2));
}

void WeiShengJianLayer::onCeSuoTouchAction(engine::Widget* panel, UITouchType type) {
    DogSpine* dog = DogSpine::getInstance();
    engine::Node* dogNode = dog->getDogNode();
    // Once the dog sits on the toilet its node belongs to another panel, and during the flush it
    // must stay put; either way the touch is ignored.
    if (!dogNode || dogNode->getParent() != panel || m_Flushing) return;
    switch (type) {
        case UITouchType::Began:
            // The offset keeps the grabbed point under the finger. A touch at (150, 200) on a dog
            // at (100, 0) gives (50, 200); moving to (180, 260) puts the dog at (130, 60) instead
            // of jumping its feet to the finger.
            m_DogDragging = true;
            m_DragOffset =
                panel->convertToNodeSpace(panel->getTouchBeganPosition()) - dogNode->getPosition();
            dog->runDogAni("tuozhuai1");
            dog->appendAniName("tuozhuai2");
            showHints();
            break;
        case UITouchType::Moved:
            if (m_DogDragging)
                dogNode->setPosition(panel->convertToNodeSpace(panel->getTouchMovePosition()) -
                                     m_DragOffset);
            break;
        case UITouchType::Ended:
        case UITouchType::Canceled: {
            if (!m_DogDragging) return;
            m_DogDragging = false;
            // The dog cannot be grabbed again while it walks back; dogBackOutside turns touches on
            // once it is home.
            panel->setTouchEnabled(false);
            engine::Rect seat = PZEngineHelper::GetNodeWordRect(find("@Panel_Dog_WC"));
            if (seat.containsPoint(dogPointInWorld())) {
                dropDogOnToilet();
                break;
            }
            dogBackOutside();
            // A touch that hardly moved was a tap on the dog.
            engine::Vec2 moved = panel->getTouchEndPosition() - panel->getTouchBeganPosition();
            // This comes after dogBackOutside, which starts the default animation and would
            // otherwise replace the dog's answer to the tap.
            if (type == UITouchType::Ended && moved.length() < 12.0f)
                dog->onClickDog(panel->getTouchEndPosition(), true, false);
            break;
        }
    }
}

void WeiShengJianLayer::dogBackOutside() {
    engine::Widget* outside = find("@Panel_Dog_4");
    DogSpine* dog = DogSpine::getInstance();
    dog->runDogDefaultAni();
    engine::Node* dogNode = dog->getDogNode();
    if (!outside || !dogNode) return;
    engine::Vec2 home(outside->getContentSize().width * 0.5f, 0);
    // An older move still running would pull the dog somewhere else.
    dogNode->stopAllActions();
    dogNode->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, home),
        engine::CallFunc::create([room = engine::WeakRef<WeiShengJianLayer>(this)] {
            // The action runs on the dog's node, which can outlive the room, so the room is held
            // weakly and checked before use.
            WeiShengJianLayer* self = room.get();
            if (!self) return;
            // By the time the dog is home the view may have changed or the dog may be on the
            // toilet, and then its panel stays closed to touches.
            if (engine::Widget* panel = self->find("@Panel_Dog_4"))
                panel->setTouchEnabled(self->m_View == kViewToilet && !self->m_DogOnToilet);
            self->showHints();
        })));
}

void WeiShengJianLayer::dropDogOnToilet() {
    DogSpine* dog = DogSpine::getInstance();
    dog->initDogSpine(find("@Panel_Dog_WC"));
    dog->m_AniEndCallback = [](const std::string& name) {
        // Either animation is followed by "kanbaozhi", so after the one played for an opened door
        // the dog goes back to its usual loop.
        if (name == "kanbaozhi2" || name == "kanbaozhi")
            DogSpine::getInstance()->appendAniName("kanbaozhi");
    };
    dog->runDogAni("kanbaozhi");
    // Set before showHints, which reads it to take the ring and the arrow off the seat.
    m_DogOnToilet = true;
    playDoorSpine(DoorClose);
    if (engine::Widget* door = find("@Panel_Door")) door->setTouchEnabled(true);
    // With the arrow gone the player stays until the flush, which leads back to the entrance by
    // itself.
    PZEngineHelper::SetNodeVisible(find("@Button_Left"), false);
    showHints();
    startCeSuoUpdate();
    if (TutorialRunning()) hideGuideShowBackdrop();
}

void WeiShengJianLayer::startCeSuoUpdate() {
    PZGameData* g = game();
    if (!g) return;
    // The missing hygiene is spread over ten ticks of one second. With a maximum of 100 and a
    // value of 40, 60 are missing, so each tick adds 6 if the gain is taken in full.
    m_HygieneAccrual = 0;
    int missing = g->getMaxHygiene() - g->getHygieneValue();
    m_HygieneStep = static_cast<float>(std::max(0, missing)) / 10.0f;
    m_Filling = true;
    // Dropping an earlier tick first means there is never more than one filling at the same time.
    unschedule(kCeSuoKey);
    schedule([this](float dt) { onUpdateCeSuoData(dt); }, 1.0f, kCeSuoKey);
}

void WeiShengJianLayer::stopCeSuoUpdate() {
    m_Filling = false;
    unschedule(kCeSuoKey);
}

void WeiShengJianLayer::onUpdateCeSuoData(float) {
    PZGameData* g = game();
    if (!g) return;
    // Each half holds at most half the maximum, so with an odd maximum the two stop one
    // short of it; the toilet counts that as full, or the dog would never get off.
    int full = (g->getMaxHygiene() / 2) * 2;
    if (g->getHygieneValue() < full) {
        // Fractions are carried over and gains below 2 wait. With a step of 1.5 the first tick
        // holds 1.5 and adds nothing; the second reaches 3.0 and adds 3.
        m_HygieneAccrual += m_HygieneStep;
        int n = static_cast<int>(m_HygieneAccrual);
        if (n < 2) return;
        int gained = g->alterHygieneValue(n);
        DogSpine::getInstance()->reCheckDogDefaultAniName();
        if (CommonUILayer::m_Instance && gained > 0) CommonUILayer::m_Instance->showTips(gained);
        // Just the whole part is taken off, so the rest counts in the next tick and rounding loses
        // nothing. A step of 6.4 gives 6, 6, then 7.
        m_HygieneAccrual -= static_cast<float>(n);
        return;
    }
    stopCeSuoUpdate();
    // Set at once rather than in flush, so a tap on the door in the half second between them is
    // already ignored.
    m_Flushing = true;
    delayExecute(this, 0.5f, [this] { flush(); });
}

// The flush: the door swings open, the dog hops off and the water whirls in the bowl;
// a moment later the entrance comes back.
void WeiShengJianLayer::flush() {
    PZSounds::Play("Bathroom_Flush");
    playDoorSpine(DoorOpen);
    if (engine::Widget* door = find("@Panel_Door")) door->setTouchEnabled(false);
    DogSpine* dog = DogSpine::getInstance();
    engine::Widget* outside = find("@Panel_Dog_4");
    // The dog is put back into the outer panel first, and then that panel is closed to touches so
    // it cannot be dragged while the water runs.
    dog->initDogSpine(outside);
    if (outside) outside->setTouchEnabled(false);
    // Moving the dog hid the guide: in the tutorial the room stays dark until its next step.
    if (TutorialRunning()) hideGuideShowBackdrop();
    dog->runDogAni("xiao01");
    // m_Flushing is still true, so the seat's hints stay hidden although the dog is off the
    // toilet.
    m_DogOnToilet = false;
    if (auto* swirl = find("@Image_Flush")) {
        // The start values are set every time because the last flush left the picture faded out,
        // turned and grown.
        swirl->stopAllActions();
        swirl->setVisible(true);
        swirl->setOpacity(255);
        swirl->setRotation(0);
        swirl->setScale(0.4f);
        // The parts of the sequence, 0.3 + (kFlushShowSeconds - 0.6) + 0.3, add up to
        // kFlushShowSeconds, so the fade ends together with the turning and just as the entrance
        // comes back.
        swirl->runAction(engine::Spawn::create(
            engine::RotateBy::create(kFlushShowSeconds, -540.0f),
            engine::Sequence::create(
                engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 0.9f)),
                engine::DelayTime::create(kFlushShowSeconds - 0.6f),
                engine::FadeOut::create(0.3f))));
        PZEngineHelper::RunEffectAt("Effect/effect_chongshui.plist", swirl->getParent(),
                                    swirl->getPosition());
    }
    delayExecute(this, kFlushShowSeconds, [this] {
        m_Flushing = false;
        PZSounds::Play("Base_Button");
        gotoScene(kViewEntrance);
        // The guide goes on after the change of view, since its next step is shown over the
        // entrance.
        if (TutorialRunning()) showGuide2();
    });
}

void WeiShengJianLayer::onDoorClick() {
    if (!m_DogOnToilet || m_Flushing) return;
    // The window is measured from its first knock, not from the latest one, so a later tap inside
    // it does not make it longer. A tap after it has run out counts as a new first knock.
    if (m_Clock - m_KnockTime >= kKnockWindow) {
        m_KnockCount = 1;
        m_KnockTime = m_Clock;
        playDoorSpine(DoorKnock);
        return;
    }
    // The test uses the count before raising it. The first tap sets 1, the second finds 1 and
    // knocks again, and the third finds 2 and opens the door.
    if (m_KnockCount++ >= 2) {
        playDoorSpine(DoorOpen);
        DogSpine::getInstance()->appendAniName("kanbaozhi2");
        // An opened door takes no more taps, so this happens at most once each time the dog sits
        // down.
        if (engine::Widget* door = find("@Panel_Door")) door->setTouchEnabled(false);
    } else {
        playDoorSpine(DoorKnock);
    }
}

// ---------------------------------------------------------------- tutorial

void WeiShengJianLayer::showGuide1() {
    GuideLayer* guide = GuideLayer::m_Instance;
    if (!guide) return;
    guide->setAllUnVisible();
    // The guide may call this after the text has been read, when the room could be gone. The weak
    // reference is therefore tested first, before any member is touched, and then whether the hand
    // still makes sense.
    auto showHand = [this, room = engine::WeakRef<WeiShengJianLayer>(this)] {
        GuideLayer* g = GuideLayer::m_Instance;
        if (!room || !g || m_View != kViewToilet || m_DogOnToilet) return;
        // From now on the text counts as read, so coming back to the toilet shows the hand
        // straight away.
        m_GuideLineRead = 1;
        g->setAllUnVisible();
        engine::Node* dogNode = DogSpine::getInstance()->getDogNode();
        engine::Widget* seat = find("@Panel_Dog_WC");
        if (!dogNode || !seat) return;
        engine::Rect to = PZEngineHelper::GetNodeWordRect(seat);
        // The hand starts 180 above the dog's feet, on its body, and ends in the middle of the
        // seat.
        g->showHandMoveAction(dogNode->convertToWorldSpace(engine::Vec2(0, 180)), rectCentre(to));
    };
    std::vector<std::string> texts;
    if (PZDataData* data = game() ? game()->getDataData() : nullptr)
        data->getGuideStrings("WeiShengJian", 1, texts);
    // With no lines to read there would be nothing to call showHand, so it is called directly.
    if (texts.empty() || m_GuideLineRead)
        showHand();
    else
        guide->showTipInfo(texts, showHand);
}

void WeiShengJianLayer::showGuide2() {
    PZGameData* g = game();
    if (!g) return;
    // Brings strength to a fifth of its maximum, so that the dog needs sleep for the next step.
    // With a maximum of 100 and a value of 80 this is 20 - 80 = -60.
    g->alterStrengthValue(g->getMaxStrength() / 5 - g->getStrengthValue());
    g->setGuideStep(TutorialStep_Sleep);
    DogSpine* dog = DogSpine::getInstance();
    // Comes after the strength change, so the default animation started next is the one for the
    // new state.
    dog->reCheckDogDefaultAniName();
    dog->runDogDefaultAni();
    hideGuideShowBackdrop();
    delayExecute(this, 1.0f, [] {
        if (GuideLayer* guide = GuideLayer::m_Instance)
            guide->showDogNeed(GuideLayer::NeedSleep, true);
    });
}

// ---------------------------------------------------------------- washing up

void WeiShengJianLayer::initXiShu() {
    // Clears what an unfinished wash may have left. Leaving the view during a spit, for example,
    // would otherwise keep the sink busy on return.
    m_TeethBusy = false;
    m_TeethDragging = false;
    m_TeethTouched = false;
    m_IgnoreRelease = false;
    m_WashIndex = -1;
    if (m_List1 && m_GroupModel) {
        m_List1->removeAllItems();
        if (PZShopData* data = Shop()) {
            const auto& list = data->getWashList();
            for (int i = 0; i < static_cast<int>(list.size()); ++i) {
                engine::Widget* entry = m_GroupModel->clone();
                if (!entry) continue;
                m_List1->pushBackCustomItem(entry);
                // The tag is the item's position in the wash list; touches and change notices find
                // the item and its entry by it.
                entry->setTag(i);
                PZEngineHelper::UpdateImageView(engine::seekWidgetByName(entry, "Image_Tile"),
                                                "wsj_tile.png", true);
                fillEntry(
                    entry, dynamic_cast<engine::Widget*>(engine::seekWidgetByName(entry, "Image")),
                    list[i].IconImage, list[i].CoinType, list[i].CoinValue, list[i].Level_limit);
                refreshEntry(entry, {list[i].Count, list[i].Level_limit});
            }
        }
        m_List1->doLayout();
        m_List1->jumpToTop();
    }
    PZEngineHelper::SetNodeVisible(find("@Panel_Items"), true);
    actionToShowItem(0);
    m_MouthRect = PZEngineHelper::GetNodeWordRect(find("@Panel_Ya"));
    // The finger holds the item a fifth of the way up, like a handle; tipOf works from this
    // anchor. The bath sets another one for the sponge.
    if (m_ImageTouchMove) m_ImageTouchMove->setAnchorPoint(engine::Vec2(0.5f, 0.2f));
    // The bath uses the same list for its dirt spots, so it is emptied before the mouth's spots go
    // in.
    m_Targets.clear();
    if (engine::Widget* mouth = find("@Panel_Ya")) {
        for (engine::Node* child : mouth->getChildren()) {
            auto* spot = dynamic_cast<engine::ImageView*>(child);
            if (!spot) continue;
            spot->stopAllActions();
            spot->setVisible(true);
            // The spots stay unseen until a brush first reaches the mouth, which sets them to 255.
            // Their number is 0, as they have no matching dirt on the dog.
            spot->setOpacity(0);
            m_Targets.push_back({0, spot, PZEngineHelper::GetNodeWordRect(spot)});
        }
    }
    for (DestPart& foam : m_Foams) foam.node->setOpacity(0);
    // Keeps the dog brushing for as long as nothing else is started; the spit animation ends it.
    DogSpine::getInstance()->m_AniEndCallback = [](const std::string& name) {
        if (name == "shuaya") DogSpine::getInstance()->appendAniName("shuaya");
    };
    if (m_TuShuiSpine) m_TuShuiSpine->setVisible(false);
    showHints();
}

engine::Vec2 WeiShengJianLayer::tipOf(const engine::Vec2& touch) const {
    const WashItem* item = washAt(m_WashIndex);
    // With nothing carried the finger itself is the tip.
    if (!m_ImageTouchMove || !item) return touch;
    float height = m_ImageTouchMove->getContentSize().height * m_ImageTouchMove->getScaleY();
    float anchorY = m_ImageTouchMove->getAnchorPoint().y;
    // The distance from the finger to the working end: the top edge for a cup, four fifths of the
    // height for a brush. For a picture 100 high with its anchor at 0.2 that is 80 for the cup and
    // 60 for the brush.
    float k = item->Type == kWashCup ? height * (1.0f - anchorY) : (0.8f - anchorY) * height;
    return touch + engine::Vec2(0, k);
}

void WeiShengJianLayer::onXiShuTouchAction(engine::Widget* entry, UITouchType type) {
    int index = entry->getTag();
    const WashItem* item = washAt(index);
    if (!item) return;
    switch (type) {
        case UITouchType::Began:
            m_IgnoreRelease = false;
            // An item the player does not own starts no drag, and its release below then counts as
            // a tap to buy. Nothing can be picked up while the sink is still busy.
            if (item->Count > 0 && !m_TeethBusy && m_ImageTouchMove) {
                m_TeethDragging = true;
                m_TeethTouched = false;
                m_WashIndex = index;
                m_ImageTouchMove->stopAllActions();
                PZEngineHelper::UpdateImageView(m_ImageTouchMove, item->SceneImage, true);
                // Parked outside the view so that a plain tap shows no picture; the first move
                // brings it under the finger.
                m_ImageTouchMove->setPosition(engine::Vec2(-200, -200));
                m_ImageTouchMove->setVisible(true);
                showHints();
            }
            break;
        case UITouchType::Moved: {
            if (!m_TeethDragging || !m_ImageTouchMove) return;
            engine::Vec2 touch = entry->getTouchMovePosition();
            if (engine::Node* parent = m_ImageTouchMove->getParent())
                m_ImageTouchMove->setPosition(parent->convertToNodeSpace(touch));
            engine::Vec2 tip = tipOf(touch);
            // It is the item's tip that has to be in the mouth, not the finger.
            if (!m_MouthRect.containsPoint(tip)) return;
            const int kind = item->Type;
            // First contact of this drag. From here the sink is busy and the use will be counted
            // on release, with one exception for the cup.
            if (!m_TeethTouched) {
                m_TeethBusy = true;
                m_TeethTouched = true;
                showHints();
                if (kind != kWashCup) {
                    DogSpine::getInstance()->runDogAni("shuaya");
                    // Every spot still in the list goes back to full, so a new brush starts afresh
                    // on them. Spots brushed away earlier have left the list and do not return in
                    // this visit to the sink.
                    for (DestPart& spot : m_Targets) {
                        spot.node->stopAllActions();
                        spot.node->setOpacity(255);
                    }
                    PZSounds::Play("Bathroom_brush_teeth");
                }
                if (kind == kWashElectricBrush) {
                    // The electric brush works by itself: the drag ends on contact while the
                    // finger is still down. m_IgnoreRelease then keeps the coming release from
                    // opening the shop if this was the last brush.
                    m_TeethDragging = false;
                    m_TeethTouched = false;
                    m_IgnoreRelease = true;
                    m_ImageTouchMove->setVisible(false);
                    startBrush(index);
                    return;
                }
            }
            if (kind == kWashToothbrush) onTeethStroke(tip);
            break;
        }
        case UITouchType::Ended:
        case UITouchType::Canceled:
            if (!m_TeethDragging) {
                // The release that ends an electric brush's drag is not a tap.
                if (type == UITouchType::Ended && !m_IgnoreRelease && item->Count <= 0)
                    tapToBuy(-1, index);
                m_IgnoreRelease = false;
                return;
            }
            m_TeethDragging = false;
            PZEngineHelper::SetNodeVisible(m_ImageTouchMove, false);
            showHints();
            // The item was let go without reaching the mouth, so the player is shown where it
            // belongs.
            if (!m_TeethTouched && type == UITouchType::Ended) nudgeTarget();
            if (m_TeethTouched) {
                m_TeethTouched = false;
                if (item->Type == kWashCup &&
                    !m_MouthRect.containsPoint(tipOf(entry->getTouchEndPosition()))) {
                    // The cup went back out of the mouth: nothing is drunk, and the
                    // sink is free again.
                    m_TeethBusy = false;
                    showHints();
                    return;
                }
                // A brush that touched the mouth is spent wherever it is let go. The cup leaves
                // the spots alone, as it never made them visible.
                spitAfterWash(index, item->Type != kWashCup);
            }
            break;
    }
}

void WeiShengJianLayer::onTeethStroke(const engine::Vec2& tip) {
    // Goes through the list from the back, so of overlapping spots the one added last is brushed
    // first. One stroke works on one spot.
    for (auto it = m_Targets.rbegin(); it != m_Targets.rend(); ++it) {
        engine::Widget* spot = it->node;
        // A spot that is still fading is skipped; otherwise every move event would count as a
        // stroke and clear it in an instant.
        if (!it->rect.containsPoint(tip) || spot->getNumberOfRunningActions() > 0) continue;
        creditWash();
        int opacity = spot->getOpacity();
        // Each stroke takes a spot one step down: 255 to 170, 170 to 85, 85 to 0. So the third
        // stroke clears it.
        int target = opacity > 170 ? 170 : opacity > 85 ? 85 : 0;
        spot->runAction(engine::FadeTo::create(kSpotFadeSeconds, static_cast<uint8_t>(target)));
        if (target == 0) {
            engine::Vec2 where = rectCentre(it->rect);
            // base() of the next reverse iterator points at this same element. Erasing makes the
            // loop's iterator invalid, which is fine because the function returns right after. The
            // picture finishes its fade although the spot is already out of the list.
            m_Targets.erase(std::next(it).base());
            if (PZGameData* g = game()) gainHygiene(g->alterHygieneValue(25));
            PZEngineHelper::RunEffectAt("Effect/effect_ganjing.plist", this, where);
        }
        return;
    }
}

void WeiShengJianLayer::spitAfterWash(int washIndex, bool clearSpots) {
    // The sink stays busy from here until the splash completes and frees it.
    DogSpine::getInstance()->runDogAni("shuaya_tushui");
    const WashItem* item = washAt(washIndex);
    // Read before the count changes, so the rest does not depend on the item after the shop data
    // has been altered.
    int effect = item ? item->EffectValue : 0;
    if (PZShopData* data = Shop()) data->alertWashItemAt(washIndex, -1);
    if (effect != 0) {
        if (PZGameData* g = game()) gainHygiene(g->alterHygieneValue(effect));
        creditWash();
    }
    if (clearSpots)
        for (DestPart& spot : m_Targets) {
            spot.node->stopAllActions();
            spot.node->setOpacity(0);
        }
}

void WeiShengJianLayer::startBrush(int washIndex) {
    // The brush is paid for at the start, which is why finishBrush gives its effect even when the
    // player leaves early.
    if (PZShopData* data = Shop()) data->alertWashItemAt(washIndex, -1);
    m_BrushIndex = washIndex;
    engine::Widget* mouth = find("@Panel_Ya");
    if (mouth) {
        m_BrushSpine = PZEngineHelper::CreateSkeleton("Spine/YaShua/yashua.json",
                                                      "Spine/YaShua/yashua.atlas", 1.0f);
        engine::Size size = mouth->getContentSize();
        m_BrushSpine->setPosition(size.width / 2, size.height / 2);
        mouth->addChild(m_BrushSpine, 10);
        m_BrushSpine->setAnimation(0, "open", false);
    }
    // No strokes are needed here: the spots, made visible just before, fade out together.
    for (DestPart& spot : m_Targets) spot.node->runAction(engine::FadeTo::create(2.5f, 0));
    // Each brush gets its own number. If the player leaves and starts another one before the delay
    // has run out, the old delay carries a lower number and cannot end the new brush too soon.
    int serial = ++m_BrushSerial;
    delayExecute(this, kBrushSeconds, [this, serial] {
        if (serial == m_BrushSerial) finishBrush(true);
    });
}

// The electric brush is done: the dog spits and the brush's effect counts. Leaving the
// view early ends it at once (the brush was paid for, so its effect still counts).
void WeiShengJianLayer::finishBrush(bool spit) {
    // No brush is running. This makes it harmless that both gotoScene and the delay call in here,
    // whichever comes second.
    if (m_BrushIndex < 0) return;
    const WashItem* item = washAt(m_BrushIndex);
    m_BrushIndex = -1;
    if (spit) DogSpine::getInstance()->runDogAni("shuaya_tushui");
    // The spots count as brushed away; initXiShu collects them again on the next visit to the
    // sink.
    m_Targets.clear();
    if (item && item->EffectValue != 0) {
        if (PZGameData* g = game()) gainHygiene(g->alterHygieneValue(item->EffectValue));
        creditWash();
    }
    if (m_BrushSpine) {
        // Holds the skeleton until the end of this block, so taking it out of its parent cannot
        // destroy it halfway through.
        engine::RefPtr<engine::SkeletonAnimation> keep(m_BrushSpine);
        m_BrushSpine->removeFromParentAndCleanup(true);
        m_BrushSpine = nullptr;
    }
    // After a spit the splash frees the sink. Without one nothing else would, so it happens here.
    if (!spit) m_TeethBusy = false;
}

void WeiShengJianLayer::onNotifyPlayTuShui(void*) {
    if (m_View != kViewWashing || !m_TuShuiSpine) return;
    // Must be visible before its animation runs, because the complete listener ignores a hidden
    // splash.
    m_TuShuiSpine->setVisible(true);
    if (m_TuShuiSpine->hasAnimation("shuaya_tushui")) {
        m_TuShuiSpine->setAnimation(0, "shuaya_tushui", false);
        return;
    }
    // Without its animation the splash never completes: free the sink after the dog's spit.
    delayExecute(this, 1.6f, [this] {
        m_TuShuiSpine->setVisible(false);
        m_TeethBusy = false;
        showHints();
    });
}

// A tap on something the player owns but must drag: the place it goes to pops (the
// ring on the mouth at the sink, the dog in the tub).
void WeiShengJianLayer::nudgeTarget() {
    bool washing = m_View == kViewWashing;
    engine::Widget* target = find(washing ? "@Image_Hint3" : "@Panel_Dog_2");
    if (!target || (washing && m_TeethBusy)) return;
    PZSounds::Play("Base_Button");
    // The widget starts enlarged and settles at base: the ring from 1.04 to 0.8, the dog's panel
    // from 1.296 to 1.2. These are fixed numbers, so the widget rests at base afterwards whatever
    // scale the form gave it.
    float base = washing ? 0.8f : 1.2f;
    target->stopAllActions();
    target->setVisible(true);
    target->setScale(base * (washing ? 1.3f : 1.08f));
    // The ring stays half a second longer and is then hidden by showHints, since nothing is being
    // carried any more.
    target->runAction(
        engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.35f, base)),
                                 engine::DelayTime::create(washing ? 0.5f : 0.0f),
                                 engine::CallFunc::create([this] { showHints(); })));
}

// ---------------------------------------------------------------- bath

void WeiShengJianLayer::initXiZao() {
    stopXiZhaoSoundEffect();
    stopShower();
    // No group is open at first, so m_GroupID matches nothing until a tab is tapped.
    m_GroupPos = -1;
    m_GroupID = 0;
    m_ShowerActive = false;
    m_SpongeDragging = false;
    m_FoamMade = false;
    m_SyncTimer = 0;
    if (m_List1 && m_GroupModel) {
        m_List1->removeAllItems();
        if (PZShopData* data = Shop()) {
            const auto& groups = data->getBatheList();
            for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
                engine::Widget* entry = m_GroupModel->clone();
                if (!entry) continue;
                m_List1->pushBackCustomItem(entry);
                entry->setTag(g);
                PZEngineHelper::UpdateImageView(engine::seekWidgetByName(entry, "Image_Tile"),
                                                "ui_tubiao_wupindiban.png", true);
                PZEngineHelper::UpdateImageView(engine::seekWidgetByName(entry, "Image"),
                                                groups[g].IconImage, false);
                // A tab stands for a whole group, so it has no count, price or lock of its own.
                for (const char* part : {"Panel_Count", "Panel_Coin", "Panel_Lock"})
                    PZEngineHelper::SetVisibleBelow(entry, part, false);
            }
        }
        m_List1->doLayout();
        m_List1->jumpToTop();
    }
    if (m_List2) m_List2->removeAllItems();
    PZEngineHelper::SetNodeVisible(find("@Panel_Items"), true);
    actionToShowItem(0);
    if (engine::Widget* toys = find("@Panel_Toys")) toys->removeAllChildren();
    if (auto* foam = dynamic_cast<engine::Layout*>(find("@Panel_PaoMo"))) {
        foam->setBackGroundColorType(engine::Layout::BackGroundColorType::None);
        foam->removeBackGroundImage();
    }
    m_Targets.clear();
    if (engine::Widget* dogPanel = find("@Panel_Dog_2")) {
        for (int n = 1; n <= 5; ++n) {
            auto* spot = dynamic_cast<engine::Widget*>(
                dogPanel->getChildByName(numbered("Panel_WuGou_%d", n)));
            if (!spot) continue;
            // The opacity of a spot doubles as its state: the sponge takes it from kSpotDirty to
            // kSpotFoamed, the shower from there to kSpotClean. Fading these panels for looks
            // would break the washing.
            spot->setOpacity(kSpotDirty);
            if (auto* layout = dynamic_cast<engine::Layout*>(spot))
                layout->setBackGroundColorType(engine::Layout::BackGroundColorType::None);
            // The number ties the spot to the dog's dirt of the same number, which the shower
            // hides and syncDirtSpots asks about.
            m_Targets.push_back({n, spot, PZEngineHelper::GetNodeWordRect(spot)});
        }
    }
    for (DestPart& foam : m_Foams) {
        foam.node->stopAllActions();
        foam.node->setOpacity(0);
    }
    setShowerWater(false);
    // Keeps the dog in its washing animation after the sponge; letting go of the shower ends it.
    DogSpine::getInstance()->m_AniEndCallback = [](const std::string& name) {
        if (name == "xizao") DogSpine::getInstance()->appendAniName("xizao");
    };
}

void WeiShengJianLayer::initGroupItemsXiZhao(int groupPosition) {
    const BatheGroupItem* group = groupAt(groupPosition);
    if (!group) return;
    // The old tab is reset before the new one is lit, so tapping the open group again leaves its
    // tab highlighted.
    if (m_GroupPos >= 0)
        if (engine::Widget* old = entryOf(m_List1, m_GroupPos))
            PZEngineHelper::UpdateImageView(engine::seekWidgetByName(old, "Image_Tile"),
                                            "ui_tubiao_wupindiban.png", true);
    if (engine::Widget* tab = entryOf(m_List1, groupPosition))
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(tab, "Image_Tile"),
                                        "ui_tubiao_wupindiban_2.png", true);
    m_GroupPos = groupPosition;
    // The position finds the group in the shop data, while the id decides what a touch on its
    // items does.
    m_GroupID = group->ID;
    if (m_List2 && m_ItemModel) {
        m_List2->removeAllItems();
        for (int i = 0; i < static_cast<int>(group->Items.size()); ++i) {
            const BatheItem& item = group->Items[i];
            engine::Widget* entry = m_ItemModel->clone();
            if (!entry) continue;
            m_List2->pushBackCustomItem(entry);
            entry->setTag(i);
            fillEntry(entry, entry, item.IconImage, item.CoinType, item.CoinValue,
                      item.Level_limit);
            refreshEntry(entry, {item.Count, item.Level_limit});
        }
        m_List2->doLayout();
        m_List2->jumpToLeft();
    }
    PZEngineHelper::SetNodeVisible(find("@Panel_List"), true);
}

void WeiShengJianLayer::playLoop(const std::string& soundName) {
    std::string file = PZSounds::FileOf(soundName);
    // There is room for one loop. Callers stop the running one first, or check that there is none,
    // because a lost id could no longer be stopped.
    m_LoopSound = file.empty() ? PZAudioHelp::kNoEffect : PZAudioHelp::PlayEffect(file, true);
}

void WeiShengJianLayer::stopXiZhaoSoundEffect() {
    if (m_LoopSound != PZAudioHelp::kNoEffect) PZAudioHelp::StopEffect(m_LoopSound);
    // Forgetting the id makes a second call do nothing, so this can be called freely from
    // anywhere.
    m_LoopSound = PZAudioHelp::kNoEffect;
}

void WeiShengJianLayer::setShowerWater(bool on) {
    engine::Widget* shower = find("@Image_LinShui");
    engine::Node* water = shower ? engine::seekWidgetByName(shower, "Particle") : nullptr;
    if (!water) return;
    // Switching the node off hides drops already in the air at once; stopping the system alone
    // would let them finish falling in view.
    water->setVisible(on);
    if (auto* drops = dynamic_cast<engine::ParticleSystem*>(water->getChildByName("Drops"))) {
        if (on)
            drops->resetSystem();
        else
            drops->stopSystem();
    }
}

void WeiShengJianLayer::stopShower() {
    engine::Widget* shower = find("@Image_LinShui");
    if (!shower) return;
    // The wiggle repeats for ever and would go on moving the shower after it is put back.
    shower->stopAllActions();
    shower->setPosition(m_ShowerHome);
    m_ShowerActive = false;
    setShowerWater(false);
}

engine::Vec2 WeiShengJianLayer::showerPositionFor(const engine::Vec2& delta) const {
    // The drag is added to the hook's position, not to where the shower is now, because delta is
    // measured from the start of the touch.
    engine::Vec2 p = m_ShowerHome + delta;
    engine::Widget* shower = find("@Image_LinShui");
    if (!shower) return p;
    // Its top edge stays under the top of the screen and its head above the bottom;
    // sideways it stays on the screen.
    engine::Size size(shower->getContentSize().width * shower->getScaleX(),
                      shower->getContentSize().height * shower->getScaleY());
    float lowest = size.height * shower->getAnchorPoint().y;
    // clamp needs its lower limit not to exceed the upper one. The max sees to that even for a
    // shower too tall for the screen.
    p.y = std::clamp(p.y, lowest, std::max(lowest, m_ShowerTopY));
    p.x = std::clamp(p.x, 0.0f, PZGameManager::m_RealDesignSize.width);
    return p;
}

engine::Rect WeiShengJianLayer::waterRect() const {
    engine::Widget* shower = find("@Image_LinShui");
    if (!shower) return engine::Rect();
    engine::Vec2 at = shower->getParent()
                          ? shower->getParent()->convertToWorldSpace(shower->getPosition())
                          : shower->getPosition();
    float height = shower->getContentSize().height * shower->getScaleY();
    float bottom = at.y - height * shower->getAnchorPoint().y;
    // The stream is a box 120 wide and 250 high hanging from the shower's lower edge. With the
    // shower at (300, 800), 200 high and anchored at half height, the edge is at 700 and the box
    // covers x 240 to 360 and y 450 to 700.
    return engine::Rect(at.x - 60, bottom - 250, 120, 250);
}

void WeiShengJianLayer::onLongTouTouchAction(engine::Widget* shower, UITouchType type) {
    DogSpine* dog = DogSpine::getInstance();
    switch (type) {
        case UITouchType::Began:
            m_ShowerActive = true;
            // Ends the wiggle or the slide home, so the drag starts exactly from the hook.
            shower->stopAllActions();
            shower->setPosition(m_ShowerHome);
            setShowerWater(true);
            stopXiZhaoSoundEffect();
            playLoop("Bathroom_Clean");
            break;
        case UITouchType::Moved: {
            if (!m_ShowerActive) return;
            shower->setPosition(showerPositionFor(shower->getTouchMovePosition() -
                                                  shower->getTouchBeganPosition()));
            engine::Rect water = waterRect();
            for (DestPart& spot : m_Targets) {
                // Water works just on spots the sponge has foamed; dirty ones have to be rubbed
                // first, and clean ones give nothing again. One spot is rinsed per move event.
                if (spot.node->getOpacity() != kSpotFoamed || !spot.rect.intersects(water))
                    continue;
                spot.node->setOpacity(kSpotClean);
                // The second half of a spot's worth: 10 from the sponge and 10 from the shower, so
                // five spots come to at most 100.
                if (PZGameData* g = game()) gainHygiene(g->alterHygieneValue2(10));
                dog->setWuGouVisible(spot.number, false);
                PZEngineHelper::RunEffectAt("Effect/effect_ganjing.plist", this,
                                            rectCentre(spot.rect));
                break;
            }
            for (DestPart& foam : m_Foams) {
                // Foam is washed off apart from the spots, one picture per move event, and earns
                // no hygiene itself.
                if (foam.node->getOpacity() == 0 || !foam.rect.intersects(water)) continue;
                foam.node->setOpacity(0);
                PZEngineHelper::RunEffectAt("Effect/effect_paomo.plist", this,
                                            rectCentre(foam.rect));
                creditWash();
                break;
            }
            break;
        }
        case UITouchType::Ended:
        case UITouchType::Canceled:
            // The sponge leaves the dog in an animation that keeps repeating, so it has to be
            // ended here.
            if (dog->getAniName() != dog->getDefaultAniName()) dog->runDogDefaultAni();
            m_ShowerActive = false;
            shower->stopAllActions();
            shower->runAction(
                engine::EaseBackOut::create(engine::MoveTo::create(0.25f, m_ShowerHome)));
            setShowerWater(false);
            stopXiZhaoSoundEffect();
            break;
    }
}

void WeiShengJianLayer::onXiZhaoHaiMianAction(engine::Widget* item, UITouchType type) {
    int index = item->getTag();
    const BatheItem* sponge = batheAt(m_GroupPos, index);
    if (!sponge) return;
    switch (type) {
        case UITouchType::Began:
            // The count is tested just at the start. The last sponge drops to 0 during its own
            // drag and still works until it is let go.
            if (sponge->Count > 0 && m_ImageTouchMove) {
                m_SpongeDragging = true;
                m_FoamMade = false;
                m_ImageTouchMove->stopAllActions();
                m_ImageTouchMove->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                PZEngineHelper::UpdateImageView(m_ImageTouchMove, sponge->SceneImage, true);
                m_ImageTouchMove->setPosition(engine::Vec2(-200, -200));
                m_ImageTouchMove->setVisible(true);
                if (engine::Widget* shower = find("@Image_LinShui")) {
                    // A wiggle left from the last use of the sponge stops while the dog is being
                    // foamed again.
                    shower->stopAllActions();
                    shower->setPosition(m_ShowerHome);
                }
                stopXiZhaoSoundEffect();
            }
            break;
        case UITouchType::Moved: {
            if (!m_SpongeDragging || !m_ImageTouchMove) return;
            engine::Vec2 p = item->getTouchMovePosition();
            if (engine::Node* parent = m_ImageTouchMove->getParent())
                m_ImageTouchMove->setPosition(parent->convertToNodeSpace(p));
            DogSpine* dog = DogSpine::getInstance();
            for (DestPart& spot : m_Targets) {
                // Here the finger itself is the sponge's working point, as the picture is held by
                // its middle. A spot already foamed or clean is passed over.
                if (spot.node->getOpacity() != kSpotDirty || !spot.rect.containsPoint(p)) continue;
                spot.node->setOpacity(kSpotFoamed);
                creditWash();
                if (PZGameData* g = game()) gainHygiene(g->alterHygieneValue1(10));
                PZEngineHelper::RunEffectAt("Effect/effect_paomo.plist", this, p);
                break;
            }
            for (DestPart& foam : m_Foams) {
                if (foam.node->getOpacity() != 0 || !foam.rect.containsPoint(p)) continue;
                if (!m_FoamMade) {
                    // A sponge is spent at the first foam of a drag, so covering twelve places
                    // costs the same as one. A drag that makes no foam costs nothing.
                    m_FoamMade = true;
                    if (PZShopData* data = Shop()) data->alertBatheItemAt(m_GroupPos, index, -1);
                }
                // The sound starts with the first foam and is not started again for the next ones.
                if (m_LoopSound == PZAudioHelp::kNoEffect) playLoop("Bathroom_Smear_Foam");
                foam.node->setOpacity(255);
                if (dog->getAniName() != "xizao") dog->runDogAni("xizao");
                break;
            }
            break;
        }
        case UITouchType::Ended:
        case UITouchType::Canceled:
            if (!m_SpongeDragging) {
                // A release without a drag is a tap on an entry that had nothing to drag, which
                // leads to the shop.
                if (type == UITouchType::Ended && sponge->Count <= 0) tapToBuy(m_GroupPos, index);
                return;
            }
            PZEngineHelper::SetNodeVisible(m_ImageTouchMove, false);
            // No foam was made, so the dog pops to show where the sponge goes.
            if (type == UITouchType::Ended && !m_FoamMade) nudgeTarget();
            if (m_FoamMade) {
                stopXiZhaoSoundEffect();
                // Now the shower: it wiggles on its hook until it is used.
                if (engine::Widget* shower = find("@Image_LinShui"))
                    shower->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        PZShake::create(1.0f, 8.0f), engine::DelayTime::create(3.5f))));
            }
            m_SpongeDragging = false;
            break;
    }
}

void WeiShengJianLayer::onXiZhaoToyAction(engine::Widget* item) {
    int index = item->getTag();
    const BatheItem* toy = batheAt(m_GroupPos, index);
    if (!toy) return;
    if (toy->Count <= 0) {
        tapToBuy(m_GroupPos, index);
        return;
    }
    // Picture and effect are copied before the count changes, so nothing below reads the item
    // after the shop data has been altered.
    std::string picture = toy->SceneImage;
    int effect = toy->EffectValue;
    PZSounds::Play("Bathroom_Toy");
    if (PZShopData* data = Shop()) data->alertBatheItemAt(m_GroupPos, index, -1);
    if (engine::Widget* panel = find("@Panel_Toys")) {
        // The drift, the pause with the fade (3 + 5) and the four swings of 2 seconds each last 8
        // seconds, so the toy is removed just when all of them are done. If the picture cannot be
        // made, the toy is still spent and still counts.
        if (auto* sprite = engine::Sprite::createWithSpriteFrameName(picture)) {
            engine::Size size = panel->getContentSize();
            float x = static_cast<float>(PZStdHelp::random(0, static_cast<int>(size.width) - 1));
            float y = static_cast<float>(PZStdHelp::random(0, static_cast<int>(size.height) - 1));
            sprite->setPosition(x, y);
            panel->addChild(sprite);
            int d = PZStdHelp::random(20, 30);
            // The drift points towards the middle: to the right from the left half, to the left
            // from the right half.
            float dx = x < size.width / 2 ? static_cast<float>(d) : static_cast<float>(-d);
            // Far enough down for the toy's top edge to reach the panel's lower edge. A toy 60
            // high at y 100 moves by -130, so its middle ends at -30 and its top at 0.
            float dy =
                static_cast<float>(-static_cast<int>(y + sprite->getContentSize().height / 2));
            // It bobs a little as it drifts and sinks.
            sprite->runAction(engine::Sequence::create(
                engine::Spawn::create(
                    engine::MoveBy::create(8.0f, engine::Vec2(dx, dy)),
                    engine::Sequence::create(engine::DelayTime::create(3.0f),
                                             engine::FadeOut::create(5.0f)),
                    engine::Repeat::create(
                        engine::Sequence::create(engine::RotateTo::create(1.0f, 8.0f),
                                                 engine::RotateTo::create(1.0f, -8.0f)),
                        4)),
                engine::RemoveSelf::create()));
        }
    }
    if (PZGameData* g = game()) gainHygiene(g->alterHygieneValue(effect));
    creditWash();
}

void WeiShengJianLayer::onXiZhaoYuMaoAction(engine::Widget* item) {
    int index = item->getTag();
    const BatheItem* cap = batheAt(m_GroupPos, index);
    if (!cap) return;
    if (cap->Count <= 0) {
        tapToBuy(m_GroupPos, index);
        return;
    }
    std::string picture = cap->SceneImage;
    int effect = cap->EffectValue;
    PZSounds::Play("Bathroom_Toy");
    // The cap stays on until the view changes; gotoScene and onDestroy take it off.
    DogSpine::getInstance()->changeYuMao(picture);
    if (PZShopData* data = Shop()) data->alertBatheItemAt(m_GroupPos, index, -1);
    if (PZGameData* g = game()) gainHygiene(g->alterHygieneValue(effect));
    creditWash();
}

// The hub shows new dirt on the dog while the bath is open; a spot that was rinsed
// here and has dirt on it again can be washed again.
void WeiShengJianLayer::syncDirtSpots() {
    DogSpine* dog = DogSpine::getInstance();
    // Called once a second by onUpdate. Foamed spots are left alone, so new dirt does not undo a
    // rub that still waits for water. The mouth's spots have number 0 and never match.
    for (DestPart& spot : m_Targets)
        if (spot.number > 0 && spot.node->getOpacity() == kSpotClean &&
            dog->isWuGouVisible(spot.number))
            spot.node->setOpacity(kSpotDirty);
}

// ---------------------------------------------------------------- hints

// What to drag where: the ring and the arrow on the toilet seat while the dog waits
// beside it, the ring round the mouth while the sink is free.
void WeiShengJianLayer::showHints() {
    // Safe to call after any change of state, as it works everything out from the flags; callers
    // set their flags first.
    bool seat = m_View == kViewToilet && !m_DogOnToilet && !m_Flushing;
    for (const char* name : {"@Image_Hint4", "@Image_Arrow4"}) {
        engine::Widget* hint = find(name);
        if (!hint) continue;
        // A hint that was hidden drops its old movement, so it starts a new one below when it
        // appears.
        bool was = hint->isVisible();
        hint->setVisible(seat);
        if (seat && !was) hint->stopAllActions();
    }
    if (seat) {
        // A ring or arrow already moving is left alone, so frequent calls do not keep throwing it
        // back to the start of its movement.
        if (engine::Widget* ring = find("@Image_Hint4");
            ring && ring->getNumberOfRunningActions() == 0)
            breathe(ring, 1.1f);
        if (engine::Widget* arrow = find("@Image_Arrow4");
            arrow && arrow->getNumberOfRunningActions() == 0)
            bob(arrow, 18.0f);
    }
    // The mouth lights up as the place to go while a washing item is carried.
    engine::Widget* mouth = find("@Image_Hint3");
    if (mouth) {
        // The ring goes as soon as the item touches the mouth, because m_TeethBusy is set at that
        // moment.
        bool show = m_View == kViewWashing && m_TeethDragging && !m_TeethBusy;
        mouth->setVisible(show);
        if (show && mouth->getNumberOfRunningActions() == 0) breathe(mouth, 1.1f);
    }
}
