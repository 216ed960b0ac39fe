/*
 * Runs the room where the player plays with the dog: a sliding list of toys, the short scene each
 * toy starts, and the tutorial steps that pass through here. A tap on a toy tile buys it, offers
 * an unlock or uses it; using it takes one from the stock, starts the scene, raises the mood and
 * credits the task. A scene blocks the next toy while it has a child on a stage panel or the room
 * is dark. The dark scene saves the dog's marks before hiding them, and they must be restored even
 * if the room closes early. The tutorial is driven by the saved step and the toy flag, so it can
 * resume when the room opens again.
 */
#include "game/screens/KeTingLayer.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZItemTile.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"

using PZGameAccess::Shop;
using PZGameAccess::TutorialRunning;

namespace {

// Gives null when there is no shop data, so callers test the result before reading the toy.
const ToyItem* toyAt(int index) {
    PZShopData* data = Shop();
    return data ? PZGameAccess::At(data->getToyList(), index) : nullptr;
}

// Clears the guide first and shows the backdrop second, so only the backdrop is left for the next
// bubble or hand. Does nothing without a guide.
void hideGuideShowBackdrop() {
    if (GuideLayer* guide = GuideLayer::m_Instance) {
        guide->setAllUnVisible();
        guide->showBalckBackGround();
    }
}

// The dog's mark slots the dark room hides: kind, how many.
struct MarkKind {
    // Prefix of the keys in m_SavedMarks; slot numbers run from 1 to count, not from 0.
    const char* key;
    int count;
    // Member pointers let one loop save, hide and restore all four kinds. A new kind needs only a
    // new row in the table below.
    bool (DogSpine::*isVisible)(int) const;
    void (DogSpine::*setVisible)(int, bool);
};
const MarkKind kMarkKinds[] = {
    {"ci", 4, &DogSpine::isCiVisible, &DogSpine::setCiVisible},
    {"shangba", 4, &DogSpine::isShangBaVisible, &DogSpine::setShangBaVisible},
    {"shangkou", 3, &DogSpine::isShangKouVisible, &DogSpine::setShangKouVisible},
    {"wugou", 5, &DogSpine::isWuGouVisible, &DogSpine::setWuGouVisible},
};

// Builds the key a mark's visibility is saved under: kind "ci" with slot 3 gives "ci_03". Saving
// and restoring must both use it, or the lookup misses.
std::string markKey(const char* kind, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s_%02d", kind, n);
    return buffer;
}

}  // namespace

void KeTingLayer::onCreate() {
    // Cleared at each opening, so the first toy used after it is the one that counts for the task.
    m_ToyCredited = false;
    if (!loadFormFile("CCB/UI_KeTing.csb", true)) return;
    PZEngineHelper::SetNodeVisible(find("@Panel_Black"), false);

    DogSpine* dog = DogSpine::getInstance();
    dog->initDogSpine(find("@Panel_Dog"));
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setUIType(CommonUILayer::Mood);

    // The panel stays open during the tutorial, because the guide's hand may be pointing at a toy
    // inside it.
    onTap("@Image_BG", [this](engine::Widget*) {
        if (!TutorialRunning()) actionToHideToy(0.3f);
    });
    // Taps on the dog are ignored while a toy scene runs or the room is dark. During the tutorial
    // an accepted tap also starts showGuide2, which moves the step on to feeding.
    onTap("@Panel_Dog", [this](engine::Widget* panel) {
        if (!canNewAction()) return;
        DogSpine::getInstance()->onClickDog(panel->getTouchEndPosition(), true, true);
        if (TutorialRunning()) showGuide2();
    });
    onTap(
        "@Button_Dir",
        [this](engine::Widget*) {
            if (TutorialRunning()) return;
            PZSounds::Play("Base_Button");
            m_ToyPanel.toggle(0.3f);
        },
        kPressSquash);
    // One handler serves all the tiles; the tag set in initLayer tells it which toy was tapped.
    onTap("@Panel_Item", [this](engine::Widget* tile) { onTapToy(tile->getTag()); });

    initLayer();
    actionToShowToy(0);
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::ToyChange, [this](int* index) { onNotifyToyChange(index); });
    center->observe(this, Notify::LevelChange, [this] { onNotifyLevelChange(); });
    center->observe(this, Notify::DogDaZhaoHuEnd, [this] { onNotifyDaZhaHuEnd(); });

    // Queues the dark animation again each time it ends, so it lasts until turnLightOn starts
    // another one. It captures nothing, so it doesn't depend on this room object.
    dog->m_AniEndCallback = [](const std::string& name) {
        if (name == "close_light") DogSpine::getInstance()->appendAniName("close_light");
    };
    if (PZGameAccess::Data()->getIsFistInGame()) {
        // The dog waves only if it is still in its default animation after two seconds; a reaction
        // the player has already started is not cut off.
        delayExecute(this, 2.0f, [] {
            DogSpine* d = DogSpine::getInstance();
            if (d->getAniName() == d->getDefaultAniName()) d->runDogAni("dazhaohu");
        });
    }
    if (TutorialRunning()) {
        hideGuideShowBackdrop();
        delayExecute(this, 0.2f, [this] { continueTutorial(); });
    }
}

void KeTingLayer::onUIEvent(engine::Ref*, const std::string&, UITouchType) {
    // Any touch in the room keeps the dog from getting bored.
    DogSpine::getInstance()->resetCheckNoOP();
}

void KeTingLayer::onDestroy() {
    // Leaving while the room is dark: the status bar, the guide and the dog's marks
    // come back, or they would stay hidden in every other screen.
    if (m_Dark) restoreAfterDark();
}

// The toy flag is checked before the step, so a pending toy lesson wins whatever step is saved.
// showGuideToy2 clears the flag, and after that the step alone decides.
void KeTingLayer::continueTutorial() {
    if (!TutorialRunning()) return;
    PZGameData* game = PZGameAccess::Data();
    if (game->getIsNeedGuideToy()) {
        showGuideToy1();
        return;
    }
    switch (game->getGuideStep()) {
        case TutorialStep_Hello:
            showGuide1();
            break;
        case TutorialStep_DuckGame:
            // Opened again on the way to the duck pond: its bubble again.
            showGuideToy2();
            break;
        default:
            break;  // the step's bubble is already on its way
    }
}

// Reads the black panel itself, so it is also false when the form has no such panel. m_Dark is
// separate: it records that saved marks are waiting to be restored.
bool KeTingLayer::isDark() const {
    engine::Widget* black = find("@Panel_Black");
    return black && black->isVisible();
}

// ---- toy list and panel ----

void KeTingLayer::initLayer() {
    // The panel's travel is the distance from the list's left position to the right edge: with a
    // design width of 1000 and the list at x 700, it slides 300.
    m_ListView = find<engine::ListView>("@ListView");
    engine::Widget* model = find("@Panel_Item");
    // The toy panel slides out to the right until only its arrow shows.
    m_ToyPanel = PZSlidePanel(
        find("@Panel_Items"), find("@Button_Dir"), 0,
        m_ListView ? PZGameManager::m_RealDesignSize.width - m_ListView->getPosition().x : 0);
    PZShopData* data = Shop();
    if (!m_ListView || !model || !data) return;
    // Holds the template once it leaves its parent, which may have been its only owner; the loop
    // below still clones it.
    engine::RefPtr<engine::Widget> keep(model);
    model->removeFromParentAndCleanup(false);
    m_ListView->removeAllItems();
    const auto& toys = data->getToyList();
    for (int i = 0; i < static_cast<int>(toys.size()); ++i) {
        engine::Widget* tile = model->clone();
        if (!tile) continue;
        m_ListView->pushBackCustomItem(tile);
        // The tag holds the toy's index in the shop list, not its place among the tiles; a failed
        // clone is skipped and the two would then differ.
        tile->setTag(i);
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(tile, "Image"), toys[i].IconImage,
                                        true);
        PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Coin", std::to_string(toys[i].CoinValue));
        PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Level", std::to_string(toys[i].Level_limit));
        // The handler takes a pointer, as it does for the notification; the copy keeps the loop
        // counter out of its reach.
        int index = i;
        onNotifyToyChange(&index);
    }
    m_ListView->doLayout();
    m_ListView->jumpToTop();
}

engine::Widget* KeTingLayer::tileOf(int toyIndex) const {
    return PZItemTile::Find(m_ListView, toyIndex);
}

// Redraws one tile's badges from the current stock and level. A null index, an unknown toy or a
// missing tile is ignored.
void KeTingLayer::onNotifyToyChange(int* toyIndex) {
    if (!toyIndex) return;
    const ToyItem* toy = toyAt(*toyIndex);
    engine::Widget* tile = tileOf(*toyIndex);
    if (!toy || !tile) return;
    PZItemTile::ShowBadges(tile, toy->Count, toy->Level_limit, PZGameAccess::Data()->getLevel());
}

// Redraws only the toys whose limit equals the new level: on reaching level 5, those with limit 5
// lose their lock while the others keep their badges.
void KeTingLayer::onNotifyLevelChange() {
    PZShopData* data = Shop();
    if (!data) return;
    int level = PZGameAccess::Data()->getLevel();
    for (int i = 0; i < static_cast<int>(data->getToyList().size()); ++i)
        if (data->getToyList()[i].Level_limit == level) onNotifyToyChange(&i);
}

void KeTingLayer::actionToShowToy(float seconds) {
    m_ToyPanel.show(seconds);
}

void KeTingLayer::actionToHideToy(float seconds) {
    m_ToyPanel.hide(seconds);
}

// A new scene may start only when both stage panels are empty and the light is on. The dance adds
// no child to a stage, so it doesn't hold up the next toy.
bool KeTingLayer::canNewAction() const {
    engine::Widget* stage = find("@Panel_Ani");
    engine::Widget* stage1 = find("@Panel_Ani_1");
    if (stage && stage->getChildrenCount() > 0) return false;
    if (stage1 && stage1->getChildrenCount() > 0) return false;
    return !isDark();
}

// ---- touches ----

void KeTingLayer::onTapToy(int i) {
    const ToyItem* toy = toyAt(i);
    PZShopData* data = Shop();
    if (!toy || !data) return;
    // Stock is looked at before level and price, so a toy the player already has can be used even
    // when its level limit is above the player's.
    if (toy->Count > 0) {
        // While a toy's scene runs the next one waits: the tile says so.
        if (canNewAction())
            useToy(i);
        else
            PZEngineHelper::RunRefuseAction(tileOf(i));
        return;
    }
    PZSounds::Play("Base_Button");
    if (PZGameAccess::Data()->getLevel() < toy->Level_limit) {
        GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
        if (!PZGameManager::ShowOnTop(offer)) return;
        offer->initDialog(
            toy->CoinValue,
            [i] {
                // Captures the index alone and asks for the shop again, so the callback depends on
                // neither this room nor the toy pointer. Accepting the offer adds three toys.
                if (PZShopData* s = Shop()) s->alertToyItemAt(i, 3);
            },
            toy->IconImage);
    } else if (!data->buyToyItem(i)) {
        // Reached when the level is high enough but the purchase was turned down.
        PZGameManager::ShowOnTop(GetGoldDialog::create());
    }
}

// Uses up one toy and applies its effects. The caller must have checked the stock and
// canNewAction; neither is checked again here.
void KeTingLayer::useToy(int toyIndex) {
    PZShopData* data = Shop();
    const ToyItem* toy = toyAt(toyIndex);
    if (!data || !toy) return;
    // Type and effect are read before the stock changes, so the steps below don't go back to the
    // row.
    int typeId = toy->Type;
    int effect = toy->EffectValue;
    data->alertToyItemAt(toyIndex, -1);
    onToyItemClick(typeId);
    PZGameData* game = PZGameAccess::Data();
    // The mood changes before the default animation is chosen again, so that the choice sees the
    // new value. The tip shows the returned gain, not the toy's nominal effect.
    int gained = game->alterMoodValue(effect);
    DogSpine::getInstance()->reCheckDogDefaultAniName();
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->showTips(gained);
    if (!m_ToyCredited) {
        m_ToyCredited = true;
        if (PZConfData* conf = game->getConfData()) conf->setTaskProcess("Toys", 1);
    }
    if (TutorialRunning()) hideGuideShowBackdrop();
}

// ---- toy scenes ----

void KeTingLayer::onToyItemClick(int toyTypeId) {
    // Starts the scene for a toy's type. The mouse and the ghost startle the dog at once, and a
    // second queued "jingxia02" makes the mouse fright play twice.
    DogSpine* dog = DogSpine::getInstance();
    switch (toyTypeId) {
        case kToyMouse:
            PZSounds::Play("Parlor_Mouse_Toys");
            playToySpine("Spine/LaoShu/", "laoshu", "@Panel_Ani", toyTypeId);
            dog->runDogAni("jingxia02");
            dog->appendAniName("jingxia02");
            break;
        case kToyGhost:
            PZSounds::Play("Parlor_Ghost_Toys");
            playToySpine("Spine/YouLing/", "youling", "@Panel_Ani_1", toyTypeId);
            dog->runDogAni("jingxia03");
            break;
        case kToyFirecracker:
            PZSounds::Play("Parlor_Firecrackers_Toys");
            playToySpine("Spine/BianPao/", "bianpao", "@Panel_Ani_1", toyTypeId);
            // The dog's fright waits 1.8 seconds after the firecracker scene begins.
            delayExecute(this, 1.8f, [] { DogSpine::getInstance()->runDogAni("jingxia01"); });
            break;
        case kToyLightBulb:
            PZSounds::Play("Parlor_Bulb_Toys");
            turnLightOff();
            break;
        case kToyDance:
            dog->runDogAni("tiaowu01");
            dog->appendAniName("tiaowu02");
            dog->appendAniName("tiaowu03");
            break;
        default:
            break;  // a toy without a scene only cheers the dog up
    }
}

// Plays a toy's skeleton once in the middle of a stage panel. While it is a child there,
// canNewAction refuses other toys, so every path after addChild has to end in its removal.
void KeTingLayer::playToySpine(const std::string& dir, const std::string& name, const char* stage,
                               int toyTypeId) {
    engine::Widget* panel = find(stage);
    if (!panel) return;
    engine::SkeletonAnimation* toy =
        PZEngineHelper::CreateSkeleton(dir + name + ".json", dir + name + ".atlas", 1.0f);
    if (!toy) return;
    engine::Size size = panel->getContentSize();
    toy->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    panel->addChild(toy);
    // Removed a moment after its one play; a toy whose file lacks the animation
    // goes at once, so the room never stays blocked.
    auto finished = std::make_shared<bool>(false);
    auto remove = [this, toy, finished, toyTypeId] {
        // The listener holds a copy of this lambda, so the flag is shared through a pointer; a
        // second completion then can't schedule a second removal.
        if (*finished) return;
        *finished = true;
        // The short delay keeps the skeleton from being destroyed inside its own completion
        // callback.
        delayExecute(this, 0.1f, [this, toy, toyTypeId] {
            // Keeps the toy alive until this callback ends, although its parent lets go of it on
            // the next line.
            engine::RefPtr<engine::SkeletonAnimation> keep(toy);
            toy->removeFromParentAndCleanup(true);
            onToySceneRemoved(toyTypeId);
        });
    };
    if (!toy->hasAnimation("animation")) {
        remove();
        return;
    }
    toy->setTrackCompleteListener([remove](int, int) { remove(); });
    toy->setAnimation(0, "animation", false);
}

// Runs once the stage is free again. The mouse leads the tutorial on to the duck game; the ghost
// sends the dog back to its default animation.
void KeTingLayer::onToySceneRemoved(int toyTypeId) {
    if (toyTypeId == kToyMouse) {
        if (TutorialRunning()) showGuideToy2();
    } else if (toyTypeId == kToyGhost) {
        DogSpine::getInstance()->runDogDefaultAni();
    }
}

// The toy panel sits over the dog and the toy stages, so the mouse runs out from
// behind it; in the dark the darkness and the dog come over the panel instead.
void KeTingLayer::raiseDarkRoom(bool dark) {
    for (const char* name : {"@Panel_Black", "@Panel_Dog"})
        if (engine::Widget* panel = find(name)) panel->setLocalZOrder(dark ? 1 : 0);
}

void KeTingLayer::turnLightOff() {
    DogSpine* dog = DogSpine::getInstance();
    // Hat, clothes and shoes are hidden for the dark animation; turnLightOn puts them back from
    // the names held in the game data.
    dog->changeMaoZi("");
    dog->changeYiFu("");
    dog->setXieZiVisible(false);
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setVisible(false);
    PZEngineHelper::SetNodeVisible(find("@Panel_Black"), true);
    raiseDarkRoom(true);
    dog->runDogAni("close_light");
    m_SavedMarks.clear();
    for (const MarkKind& kind : kMarkKinds)
        for (int n = 1; n <= kind.count; ++n) {
            // Each mark's state is saved before it is hidden; the other way round, every mark
            // would be saved as hidden and lost after the dark.
            m_SavedMarks[markKey(kind.key, n)] = (dog->*kind.isVisible)(n);
            (dog->*kind.setVisible)(n, false);
        }
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(false);
    if (!TutorialRunning()) Random4IconLayer::setIconVisible(false);
    dog->setCanUpdateItem(false);
    m_Dark = true;
    // The normal way back to light; if the room closes first, onDestroy restores the shared parts
    // instead.
    delayExecute(this, kDarkSeconds, [this] { turnLightOn(); });
}

void KeTingLayer::turnLightOn() {
    DogSpine* dog = DogSpine::getInstance();
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setVisible(true);
    PZEngineHelper::SetNodeVisible(find("@Panel_Black"), false);
    raiseDarkRoom(false);
    // Starting the default animation also ends the repeat of "close_light", since the end callback
    // queues only that name again.
    dog->runDogDefaultAni();
    PZGameData* game = PZGameAccess::Data();
    dog->changeMaoZi(game->getMaoZiFileName());
    dog->setXieZiVisible(true);
    dog->changeYiFu(game->getYiFuFileName());
    restoreAfterDark();
}

// Shared by turnLightOn and onDestroy. The flag is cleared first, so closing the room after the
// light is back doesn't restore a second time.
void KeTingLayer::restoreAfterDark() {
    m_Dark = false;
    DogSpine* dog = DogSpine::getInstance();
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setVisible(true);
    for (const MarkKind& kind : kMarkKinds)
        for (int n = 1; n <= kind.count; ++n)
            (dog->*kind.setVisible)(n, m_SavedMarks[markKey(kind.key, n)]);
    dog->setCanUpdateItem(true);
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(true);
}

// ---- tutorial ----

void KeTingLayer::onNotifyDaZhaHuEnd() {
    continueTutorial();
}

void KeTingLayer::onNotifyExitFromSmallGame() {
    if (TutorialRunning()) showGuideHealthy1();
}

// A tutorial step's friendly line from the guide table, read first over the backdrop;
// a tap moves on to `then` (at once when the table has no such line). A step started
// again (the dog's wave ends) leaves a line being read alone and skips one already read.
void KeTingLayer::showGuideLine(int step, std::function<void()> then) {
    // One bit for each step: step 2 uses 1 << 2 = 4. Shown without read means the line is on
    // screen now, and the call returns without running `then`.
    const unsigned bit = 1u << step;
    if ((m_GuideLinesShown & bit) && !(m_GuideLinesRead & bit)) return;
    hideGuideShowBackdrop();
    GuideLayer* guide = GuideLayer::m_Instance;
    std::vector<std::string> texts;
    if (PZDataData* data = PZGameAccess::Tables()) data->getGuideStrings("KeTing", step, texts);
    // With no guide, no text or a line already read, the step goes straight on to its hand or
    // bubble.
    if (!guide || texts.empty() || (m_GuideLinesRead & bit)) {
        then();
        return;
    }
    m_GuideLinesShown |= bit;
    // The guide outlives the room: its callback checks the room is still there.
    guide->showTipInfo(texts, [this, room = engine::WeakRef<KeTingLayer>(this), bit, then] {
        // This check must come before anything else here: the members, and a `then` that captured
        // the room, would be used after its end.
        if (!room) return;
        m_GuideLinesRead |= bit;
        hideGuideShowBackdrop();
        then();
    });
}

void KeTingLayer::showGuide1() {
    showGuideLine(1, [] {
        engine::Node* dogNode = DogSpine::getInstance()->getDogNode();
        // The hand points 360 units above the dog node's origin, converted to world space for the
        // guide.
        if (GuideLayer* guide = GuideLayer::m_Instance; guide && dogNode)
            guide->showHandClickAction(dogNode->convertToWorldSpace(engine::Vec2(0, 360)));
    });
}

void KeTingLayer::showGuide2() {
    // The step is saved at once, before the delays, so leaving the room during them doesn't bring
    // back the greeting. The food bubble follows after 1.5 + 1.0 = 2.5 seconds.
    PZGameAccess::Data()->setGuideStep(TutorialStep_Feed);
    hideGuideShowBackdrop();
    delayExecute(this, 1.5f, [this] {
        DogSpine* dog = DogSpine::getInstance();
        dog->reCheckDogDefaultAniName();
        dog->runDogDefaultAni();
        delayExecute(this, 1.0f, [] {
            if (GuideLayer* g = GuideLayer::m_Instance) g->showDogNeed(GuideLayer::NeedFood, true);
        });
    });
}

void KeTingLayer::showGuideToy1() {
    // The hand taps the first toy: a new player who cannot buy it is given one.
    PZShopData* data = Shop();
    const ToyItem* first = toyAt(0);
    // The gift is made only when the toy is out of stock, unlocked and too dear: at a price of 50,
    // a player with 20 gold gets one, while a player with 60 is left to buy it.
    if (data && first && first->Count <= 0 && PZGameAccess::Data()->getGold() < first->CoinValue &&
        PZGameAccess::Data()->getLevel() >= first->Level_limit)
        data->alertToyItemAt(0, 1);
    showGuideLine(2, [this] {
        engine::Widget* first = m_ListView ? m_ListView->getItem(0) : nullptr;
        if (GuideLayer* guide = GuideLayer::m_Instance; guide && first) {
            engine::Size size = first->getContentSize();
            guide->showHandClickAction(
                first->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        }
    });
}

void KeTingLayer::showGuideToy2() {
    PZGameAccess::Data()->setGuideStep(TutorialStep_DuckGame);
    hideGuideShowBackdrop();
    if (GuideLayer* guide = GuideLayer::m_Instance)
        guide->showDogNeed(GuideLayer::NeedDuckShooting, true);
    // Ends the toy lesson, so continueTutorial follows the saved step from now on.
    PZGameAccess::Data()->setIsNeedGuideToy(false);
    // Observed from this step on rather than from onCreate; leaving a small game then leads to the
    // medicine lesson.
    PZNotificationCenter::getInstance()->observe(this, Notify::ExitFromSmallGame,
                                                 [this] { onNotifyExitFromSmallGame(); });
}

void KeTingLayer::showGuideHealthy1() {
    hideGuideShowBackdrop();
    PZGameData* game = PZGameAccess::Data();
    game->setGuideStep(TutorialStep_Hospital);
    // The call takes a change, not a target, so the gap to 80 percent is passed: with a maximum of
    // 100, a health of 30 gives +50 and 95 gives -15.
    game->alterHealthyValue(game->getMaxHealthy() * 80 / 100 - game->getHealthyValue());
    DogSpine* dog = DogSpine::getInstance();
    // Leaves one mark of each of these three kinds on the dog, whatever was there before.
    // "shangkou" has only three slots, so it has a shorter loop of its own.
    dog->setCiVisible(1, true);
    dog->setShangBaVisible(1, true);
    dog->setShangKouVisible(1, true);
    for (int n = 2; n <= 4; ++n) {
        dog->setCiVisible(n, false);
        dog->setShangBaVisible(n, false);
    }
    for (int n = 2; n <= 3; ++n) dog->setShangKouVisible(n, false);
    if (PZDataData* data = game->getDataData()) {
        int rows = static_cast<int>(data->getWoundList().size());
        // Rows 0 to 2 are set to true and all later rows to false, so wounds left from earlier
        // don't carry over into the lesson.
        for (int row = 0; row < rows; ++row) data->alertWoundItemAt(row, row < 3);
    }
    // The new default must be set before it is run, or the dog would play the old one.
    dog->setDefaultAniName("ganou");
    dog->runDogDefaultAni();
    delayExecute(this, 1.0f, [] {
        if (GuideLayer* g = GuideLayer::m_Instance) g->showDogNeed(GuideLayer::NeedMedicine, true);
    });
}
