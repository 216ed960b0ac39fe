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
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dialogs/ShopHelp.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/ScreenHelp.h"
#include "game/state/PZGameData.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"

namespace {

PZShopData* shop() {
    PZGameData* game = PZGameData::getInstance();
    return game ? game->getShopData() : nullptr;
}

const ToyItem* toyAt(int index) {
    PZShopData* data = shop();
    if (!data || index < 0 || index >= static_cast<int>(data->getToyList().size())) return nullptr;
    return &data->getToyList()[index];
}

bool tutorialRunning() {
    PZGameData* game = PZGameData::getInstance();
    return game && game->getIsNeedGuide();
}

void hideGuideShowBackdrop() {
    if (GuideLayer* guide = GuideLayer::m_Instance) {
        guide->setAllUnVisible();
        guide->showBalckBackGround();
    }
}

// The dog's mark slots the dark room hides: kind, how many.
struct MarkKind {
    const char* key;
    int count;
    bool (DogSpine::*isVisible)(int) const;
    void (DogSpine::*setVisible)(int, bool);
};
const MarkKind kMarkKinds[] = {
    {"ci", 4, &DogSpine::isCiVisible, &DogSpine::setCiVisible},
    {"shangba", 4, &DogSpine::isShangBaVisible, &DogSpine::setShangBaVisible},
    {"shangkou", 3, &DogSpine::isShangKouVisible, &DogSpine::setShangKouVisible},
    {"wugou", 5, &DogSpine::isWuGouVisible, &DogSpine::setWuGouVisible},
};

std::string markKey(const char* kind, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s_%02d", kind, n);
    return buffer;
}

}  // namespace

engine::Widget* KeTingLayer::find(const char* name) const {
    return m_FormNode ? m_FormNode->findControlByName(name) : nullptr;
}

void KeTingLayer::onCreate() {
    m_ToyCredited = false;
    m_FormNode = loadFormFile("CCB/UI_KeTing.csb", true);
    if (!m_FormNode) return;
    PZEngineHelper::SetNodeVisible(find("@Panel_Black"), false);

    DogSpine* dog = DogSpine::getInstance();
    dog->initDogSpine(find("@Panel_Dog"));
    m_buttonActions["@Button_Dir"] = kPressSquash;
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setUIType(CommonUILayer::Mood);

    initLayer();
    actionToShowToy(0);
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->addNotification(
        this, [this](void* payload) { onNotifyToyChange(static_cast<int*>(payload)); },
        "notify_toy_change");
    center->addNotification(
        this, [this](void* payload) { onNotifyLevelChange(payload); }, "notify_level_change");
    center->addNotification(
        this, [this](void* payload) { onNotifyDaZhaHuEnd(payload); }, "dog_dazhohu_end");

    dog->m_AniEndCallback = [](const std::string& name) {
        if (name == "close_light") DogSpine::getInstance()->appendAniName("close_light");
    };
    if (PZGameData::getInstance()->getIsFistInGame()) {
        delayExecute(this, 2.0f, [] {
            DogSpine* d = DogSpine::getInstance();
            if (d->getAniName() == d->getDefaultAniName()) d->runDogAni("dazhaohu");
        });
    }
    if (tutorialRunning()) {
        hideGuideShowBackdrop();
        delayExecute(this, 0.2f, [this] { continueTutorial(); });
    }
}

void KeTingLayer::onDestroy() {
    *m_Alive = false;
    // Leaving while the room is dark: the status bar, the guide and the dog's marks
    // come back, or they would stay hidden in every other screen.
    if (m_Dark) restoreAfterDark();
}

void KeTingLayer::continueTutorial() {
    if (!tutorialRunning()) return;
    if (PZGameData::getInstance()->getIsNeedGuideToy())
        showGuideToy1();
    else
        showGuide1();
}

bool KeTingLayer::isDark() const {
    engine::Widget* black = find("@Panel_Black");
    return black && black->isVisible();
}

// ---- toy list and panel ----

void KeTingLayer::initLayer() {
    m_ListView = m_FormNode ? m_FormNode->findControl<engine::ListView>("@ListView") : nullptr;
    engine::Widget* model = find("@Panel_Item");
    PZShopData* data = shop();
    if (!m_ListView || !model || !data) return;
    engine::RefPtr<engine::Widget> keep(model);
    model->removeFromParentAndCleanup(false);
    m_ListView->removeAllItems();
    const auto& toys = data->getToyList();
    for (int i = 0; i < static_cast<int>(toys.size()); ++i) {
        engine::Widget* tile = model->clone();
        if (!tile) continue;
        m_ListView->pushBackCustomItem(tile);
        tile->setTag(i);
        PZEngineHelper::UpdateImageView(ShopHelp::FindDeep(tile, "Image"), toys[i].IconImage, true);
        ShopHelp::SetTextDeep(tile, "AtlasLabel_Coin", std::to_string(toys[i].CoinValue));
        ShopHelp::SetTextDeep(tile, "AtlasLabel_Level", std::to_string(toys[i].Level_limit));
        int index = i;
        onNotifyToyChange(&index);
    }
    m_ListView->doLayout();
    m_ListView->jumpToTop();
}

engine::Widget* KeTingLayer::tileOf(int toyIndex) const {
    if (!m_ListView) return nullptr;
    for (engine::Widget* tile : m_ListView->getItems())
        if (tile->getTag() == toyIndex) return tile;
    return nullptr;
}

void KeTingLayer::onNotifyToyChange(int* toyIndex) {
    if (!toyIndex) return;
    const ToyItem* toy = toyAt(*toyIndex);
    engine::Widget* tile = tileOf(*toyIndex);
    if (!toy || !tile) return;
    int level = PZGameData::getInstance()->getLevel();
    bool owned = toy->Count > 0;
    ShopHelp::SetVisibleDeep(tile, "Panel_Coin", !owned && level >= toy->Level_limit);
    ShopHelp::SetVisibleDeep(tile, "Panel_Lock", !owned && level < toy->Level_limit);
    ShopHelp::SetVisibleDeep(tile, "Panel_Count", owned);
    if (owned) ShopHelp::SetTextDeep(tile, "AtlasLabel_Num", ShopHelp::TimesText(toy->Count));
}

void KeTingLayer::onNotifyLevelChange(void*) {
    PZShopData* data = shop();
    if (!data) return;
    int level = PZGameData::getInstance()->getLevel();
    for (int i = 0; i < static_cast<int>(data->getToyList().size()); ++i)
        if (data->getToyList()[i].Level_limit == level) onNotifyToyChange(&i);
}

void KeTingLayer::actionToShowToy(float seconds) {
    engine::Widget* panel = find("@Panel_Items");
    engine::Widget* button = find("@Button_Dir");
    if (!panel || !button) return;
    if (panel->getNumberOfRunningActions() > 0) return;
    button->setTouchEnabled(false);
    engine::RefPtr<engine::Widget> keep(button);
    auto done = [button] {
        button->setFlippedX(true);
        button->setTouchEnabled(true);
    };
    engine::Vec2 target(0, panel->getPosition().y);
    if (seconds <= 0) {
        panel->setPosition(target);
        done();
        return;
    }
    panel->runAction(engine::Sequence::create(
        engine::EaseBackInOut::create(engine::MoveTo::create(seconds, target)),
        engine::CallFunc::create(done)));
}

void KeTingLayer::actionToHideToy(float seconds) {
    engine::Widget* panel = find("@Panel_Items");
    engine::Widget* button = find("@Button_Dir");
    if (!panel || !button || !m_ListView) return;
    if (panel->getNumberOfRunningActions() > 0) return;
    button->setTouchEnabled(false);
    auto done = [button] {
        button->setFlippedX(false);
        button->setTouchEnabled(true);
    };
    engine::Vec2 target(PZGameManager::m_RealDesignSize.width - m_ListView->getPosition().x,
                        panel->getPosition().y);
    if (seconds <= 0) {
        panel->setPosition(target);
        done();
        return;
    }
    panel->runAction(engine::Sequence::create(
        engine::EaseBackInOut::create(engine::MoveTo::create(seconds, target)),
        engine::CallFunc::create(done)));
}

bool KeTingLayer::canNewAction() const {
    engine::Widget* stage = find("@Panel_Ani");
    engine::Widget* stage1 = find("@Panel_Ani_1");
    if (stage && stage->getChildrenCount() > 0) return false;
    if (stage1 && stage1->getChildrenCount() > 0) return false;
    return !isDark();
}

// ---- touches ----

void KeTingLayer::onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) {
    DogSpine* dog = DogSpine::getInstance();
    dog->resetCheckNoOP();
    if (type != UITouchType::Ended) return;
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    if (!widget) return;
    bool tutorial = tutorialRunning();

    if (name == "@Image_BG") {
        if (!tutorial) actionToHideToy(0.3f);
    } else if (name == "@Panel_Dog") {
        if (!canNewAction()) return;
        dog->onClickDog(widget->getTouchEndPosition(), true, true);
        if (tutorial) showGuide2();
    } else if (name == "@Button_Dir") {
        if (tutorial) return;
        ScreenHelp::PlaySound("Base_Button");
        if (widget->isFlippedX())
            actionToHideToy(0.3f);
        else
            actionToShowToy(0.3f);
    } else if (name == "@Panel_Item") {
        int i = widget->getTag();
        const ToyItem* toy = toyAt(i);
        PZShopData* data = shop();
        if (!toy || !data) return;
        if (toy->Count <= 0) {
            ScreenHelp::PlaySound("Base_Button");
            if (PZGameData::getInstance()->getLevel() < toy->Level_limit) {
                GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
                if (!ShopHelp::ShowOnTop(offer)) return;
                offer->initDialog(toy->CoinValue, [i] {
                    if (PZShopData* s = shop()) s->alertToyItemAt(i, 3);
                });
            } else if (!data->buyToyItem(i)) {
                ShopHelp::ShowOnTop(GetGoldDialog::create());
            }
        } else if (canNewAction()) {
            useToy(i);
        }
    }
}

void KeTingLayer::useToy(int toyIndex) {
    PZShopData* data = shop();
    const ToyItem* toy = toyAt(toyIndex);
    if (!data || !toy) return;
    int typeId = toy->Type;
    int effect = toy->EffectValue;
    data->alertToyItemAt(toyIndex, -1);
    onToyItemClick(typeId);
    PZGameData* game = PZGameData::getInstance();
    int gained = game->alterMoodValue(effect);
    DogSpine::getInstance()->reCheckDogDefaultAniName();
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->showTips(gained);
    if (!m_ToyCredited) {
        m_ToyCredited = true;
        if (PZConfData* conf = game->getConfData()) conf->setTaskProcess("Toys", 1);
    }
    if (tutorialRunning()) hideGuideShowBackdrop();
}

// ---- toy scenes ----

void KeTingLayer::onToyItemClick(int toyTypeId) {
    DogSpine* dog = DogSpine::getInstance();
    switch (toyTypeId) {
        case kToyMouse:
            ScreenHelp::PlaySound("Parlor_Mouse_Toys");
            playToySpine("Spine/LaoShu/", "laoshu", "@Panel_Ani", toyTypeId);
            dog->runDogAni("jingxia02");
            dog->appendAniName("jingxia02");
            break;
        case kToyGhost:
            ScreenHelp::PlaySound("Parlor_Ghost_Toys");
            playToySpine("Spine/YouLing/", "youling", "@Panel_Ani_1", toyTypeId);
            dog->runDogAni("jingxia03");
            break;
        case kToyFirecracker:
            ScreenHelp::PlaySound("Parlor_Firecrackers_Toys");
            playToySpine("Spine/BianPao/", "bianpao", "@Panel_Ani_1", toyTypeId);
            delayExecute(this, 1.8f, [] { DogSpine::getInstance()->runDogAni("jingxia01"); });
            break;
        case kToyLightBulb:
            ScreenHelp::PlaySound("Parlor_Bulb_Toys");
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

void KeTingLayer::playToySpine(const std::string& dir, const std::string& name, const char* stage,
                               int toyTypeId) {
    engine::Widget* panel = find(stage);
    if (!panel) return;
    engine::SkeletonAnimation* toy =
        ScreenHelp::CreateSkeleton(dir + name + ".json", dir + name + ".atlas", 1.0f);
    if (!toy) return;
    engine::Size size = panel->getContentSize();
    toy->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    panel->addChild(toy);
    // Removed a moment after its one play; a toy whose file lacks the animation
    // goes at once, so the room never stays blocked.
    auto finished = std::make_shared<bool>(false);
    auto remove = [this, toy, finished, toyTypeId] {
        if (*finished) return;
        *finished = true;
        delayExecute(this, 0.1f, [this, toy, toyTypeId] {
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

void KeTingLayer::onToySceneRemoved(int toyTypeId) {
    if (toyTypeId == kToyMouse) {
        if (tutorialRunning()) showGuideToy2();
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
            m_SavedMarks[markKey(kind.key, n)] = (dog->*kind.isVisible)(n);
            (dog->*kind.setVisible)(n, false);
        }
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(false);
    if (!tutorialRunning()) Random4IconLayer::setIconVisible(false);
    dog->setCanUpdateItem(false);
    m_Dark = true;
    delayExecute(this, kDarkSeconds, [this] { turnLightOn(); });
}

void KeTingLayer::turnLightOn() {
    DogSpine* dog = DogSpine::getInstance();
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setVisible(true);
    PZEngineHelper::SetNodeVisible(find("@Panel_Black"), false);
    raiseDarkRoom(false);
    dog->runDogDefaultAni();
    PZGameData* game = PZGameData::getInstance();
    dog->changeMaoZi(game->getMaoZiFileName());
    dog->setXieZiVisible(true);
    dog->changeYiFu(game->getYiFuFileName());
    restoreAfterDark();
}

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

void KeTingLayer::onNotifyDaZhaHuEnd(void*) {
    continueTutorial();
}

void KeTingLayer::onNotifyExitFromSmallGame(void*) {
    if (tutorialRunning()) showGuideHealthy1();
}

// A tutorial step's friendly line from the guide table, read first over the backdrop;
// a tap moves on to `then` (at once when the table has no such line). A step started
// again (the dog's wave ends) leaves a line being read alone and skips one already read.
void KeTingLayer::showGuideLine(int step, std::function<void()> then) {
    const unsigned bit = 1u << step;
    if ((m_GuideLinesShown & bit) && !(m_GuideLinesRead & bit)) return;
    hideGuideShowBackdrop();
    GuideLayer* guide = GuideLayer::m_Instance;
    std::vector<std::string> texts;
    PZGameData* game = PZGameData::getInstance();
    if (PZDataData* data = game ? game->getDataData() : nullptr)
        data->getGuideStrings("KeTing", step, texts);
    if (!guide || texts.empty() || (m_GuideLinesRead & bit)) {
        then();
        return;
    }
    m_GuideLinesShown |= bit;
    guide->showTipInfo(texts, [this, alive = m_Alive, bit, then] {
        if (!*alive) return;
        m_GuideLinesRead |= bit;
        hideGuideShowBackdrop();
        then();
    });
}

void KeTingLayer::showGuide1() {
    showGuideLine(1, [] {
        engine::Node* dogNode = DogSpine::getInstance()->getDogNode();
        if (GuideLayer* guide = GuideLayer::m_Instance; guide && dogNode)
            guide->showHandClickAction(dogNode->convertToWorldSpace(engine::Vec2(0, 360)));
    });
}

void KeTingLayer::showGuide2() {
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
    hideGuideShowBackdrop();
    if (GuideLayer* guide = GuideLayer::m_Instance)
        guide->showDogNeed(GuideLayer::NeedDuckShooting, true);
    PZGameData::getInstance()->setIsNeedGuideToy(false);
    PZNotificationCenter::getInstance()->addNotification(
        this, [this](void* payload) { onNotifyExitFromSmallGame(payload); }, "exit_from_smallgame");
}

void KeTingLayer::showGuideHealthy1() {
    hideGuideShowBackdrop();
    PZGameData* game = PZGameData::getInstance();
    game->alterHealthyValue(game->getMaxHealthy() * 80 / 100 - game->getHealthyValue());
    DogSpine* dog = DogSpine::getInstance();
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
        for (int row = 0; row < rows; ++row) data->alertWoundItemAt(row, row < 3);
    }
    dog->setDefaultAniName("ganou");
    dog->runDogDefaultAni();
    delayExecute(this, 1.0f, [] {
        if (GuideLayer* g = GuideLayer::m_Instance) g->showDogNeed(GuideLayer::NeedMedicine, true);
    });
}
