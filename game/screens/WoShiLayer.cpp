#include "game/screens/WoShiLayer.h"

#include <cmath>
#include <cstdio>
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
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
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

const BedroomGroupItem* groupAt(int group) {
    PZShopData* data = shop();
    if (!data || group < 0 || group >= static_cast<int>(data->getBedroomList().size()))
        return nullptr;
    return &data->getBedroomList()[group];
}

const BedroomItem* itemAt(int group, int item) {
    const BedroomGroupItem* g = groupAt(group);
    if (!g || item < 0 || item >= static_cast<int>(g->Items.size())) return nullptr;
    return &g->Items[item];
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

bool isSleeping(const std::string& animation) {
    return animation == "shuijiao" || animation == "shuijiao_shuomenghua";
}

// Gold-priced items are bought with gold, and so the gold exchange helps; an item
// priced in gems is not.
constexpr int kCoinGem = 1;
constexpr int kCoinGold = 2;

// Moonlight on the sleeping dog and its blanket while the lamp is off.
const engine::Color3B kMoonlit(176, 170, 232);
const engine::Color3B kDaylight(255, 255, 255);

// The tile backdrops of a group: normal and chosen.
const char* const kTileNormal = "ui_tubiao_wupindiban.png";
const char* const kTileChosen = "ui_tubiao_wupindiban_2.png";

}  // namespace

float WoShiLayer::ItemRate(float effectValue, int useTimes) {
    if (useTimes == 0) return 0.0f;  // a malformed row gives no bonus rather than infinity
    return effectValue / static_cast<float>(useTimes);
}

engine::Widget* WoShiLayer::find(const char* name) const {
    return m_FormNode ? m_FormNode->findControlByName(name) : nullptr;
}

void WoShiLayer::onCreate() {
    m_SleepCredited = false;
    m_Remainder = 0.0f;
    m_SelectedGroup = -1;

    m_FormNode = loadFormFile("CCB/UI_WoShi.csb", true);
    if (!m_FormNode) return;
    PZEngineHelper::SetNodeVisible(find("@Panel_List"), false);
    PZEngineHelper::SetNodeVisible(find("@Image_TiLiYaoShui"), false);
    setLightOff(false);
    m_buttonActions["@Button_Dir"] = kPressSquash;
    m_buttonActions["@Image_TaiDeng"] = kPressPulse;
    m_buttonActions["@Image_TiLiYaoShui"] = kPressSquash;
    m_GroupList = m_FormNode->findControl<engine::ListView>("@ListView_1");
    m_ItemList = m_FormNode->findControl<engine::ListView>("@ListView_2");
    m_ItemModel = find("@Image_Item");
    if (m_ItemModel) {
        m_ItemModel->retain();
        m_ItemModel->removeFromParentAndCleanup(false);
    }
    if (m_ItemList) m_ItemList->removeAllItems();

    initGroupList();
    actionToShowItem(0);

    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setUIType(CommonUILayer::Strength);
    DogSpine* dog = DogSpine::getInstance();
    dog->initDogSpine(find("@Panel_Dog"));
    dog->changeMaoZi("");
    PZGameData* game = PZGameData::getInstance();
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->addNotification(
        this, [this](void* payload) { onNotifyBedroomChange(static_cast<int*>(payload)); },
        "notify_bedroom_change");
    center->addNotification(
        this, [this](void* payload) { onNotifyLevelChange(payload); }, "notify_level_change");

    schedule([this](float dt) { updateStrengt(dt); }, 1.0f, "WoShi.strength");

    // The sleeping dog keeps sleeping, and now and then talks in its sleep.
    dog->m_AniEndCallback = [alive = m_Alive](const std::string& name) {
        if (!*alive || !isSleeping(name)) return;
        DogSpine::getInstance()->appendAniName(
            PZStdHelp::random(100) <= 80 ? "shuijiao" : "shuijiao_shuomenghua");
    };
    if (game->getIsFistInGame()) {
        delayExecute(this, 2.0f, [] {
            DogSpine* d = DogSpine::getInstance();
            if (d->getAniName() == d->getDefaultAniName()) d->runDogAni("dazhaohu");
        });
    }
    startStars();
    if (tutorialRunning()) showGuide1();
}

void WoShiLayer::onDestroy() {
    *m_Alive = false;
    if (m_ItemModel) {
        m_ItemModel->release();
        m_ItemModel = nullptr;
    }
    // The dog leaves in its everyday hat, without cap or pacifier, and lit. (When the
    // whole game is shutting down the dog and the pet state may be gone already.)
    DogSpine* dog = DogSpine::existingInstance();
    PZGameData* game = PZGameData::existingInstance();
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
    PZShopData* data = shop();
    const int groups = data ? static_cast<int>(data->getBedroomList().size()) : 0;
    m_Rates.assign(groups + 1, 0.0f);
    m_Rates.back() = kBaseRate;

    engine::Widget* model = find("@Panel_Item");
    if (!m_GroupList || !model || !data) return;
    engine::RefPtr<engine::Widget> keep(model);
    model->removeFromParentAndCleanup(false);
    m_GroupList->removeAllItems();
    PZGameData* game = PZGameData::getInstance();
    for (int i = 0; i < groups; ++i) {
        const BedroomGroupItem& group = data->getBedroomList()[i];
        std::function<void(const std::string&)> handler;
        std::string saved;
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
                continue;  // a group the room has no use for is not shown
        }
        engine::Widget* tile = model->clone();
        if (!tile) continue;
        m_GroupList->pushBackCustomItem(tile);
        tile->setTag(i);
        PZEngineHelper::UpdateImageView(ShopHelp::FindDeep(tile, "Image"), group.IconImage, true);
        PZEngineHelper::UpdateLayoutBgImage(tile, kTileNormal);
        m_GroupHandlers[i] = handler;

        // The choice saved last time, when it is still in the catalogue.
        if (saved.empty()) continue;
        for (const BedroomItem& item : group.Items) {
            if (item.SceneImage != saved) continue;
            if (group.ID == kKindBed) {
                onBedClick(saved);
            } else {
                handler(saved);
            }
            m_Rates[i] = ItemRate(item.EffectValue, item.UseTimes);
            break;
        }
    }
    m_GroupList->doLayout();
    m_GroupList->jumpToTop();
}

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
    PZEngineHelper::UpdateLayoutBgImage(groupTile(m_SelectedGroup), kTileNormal);
    PZEngineHelper::UpdateLayoutBgImage(groupTile(group), kTileChosen);
    m_SelectedGroup = group;
    if (!m_ItemList || !m_ItemModel) return;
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
        ShopHelp::SetTextDeep(tile, "AtlasLabel_Coin", std::to_string(item.CoinValue));
        ShopHelp::SetTextDeep(tile, "AtlasLabel_Level", std::to_string(item.Level_limit));
        // The price tag shows what the item costs in: gold or gems.
        if (engine::Node* coin = ShopHelp::FindDeep(tile, "Panel_Coin"))
            PZEngineHelper::UpdateImageView(
                ShopHelp::FindDeep(coin, "Image_TagIcon"),
                item.CoinType == kCoinGem ? "Icon_Gem.png" : "Icon_Coin.png", true);
        updateItemBadge(group, j);
    }
    m_ItemList->doLayout();
    m_ItemList->jumpToLeft();
}

bool WoShiLayer::isChosen(int kind, const std::string& sceneImage) const {
    PZGameData* game = PZGameData::getInstance();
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

void WoShiLayer::updateItemBadge(int group, int item) {
    const BedroomGroupItem* g = groupAt(group);
    const BedroomItem* entry = itemAt(group, item);
    engine::Widget* tile = itemTile(item);
    if (!g || !entry || !tile) return;
    int level = PZGameData::getInstance()->getLevel();
    bool owned = entry->Count > 0;
    ShopHelp::SetVisibleDeep(tile, "Panel_Coin", !owned && level >= entry->Level_limit);
    ShopHelp::SetVisibleDeep(tile, "Panel_Lock", !owned && level < entry->Level_limit);
    ShopHelp::SetVisibleDeep(tile, "Image_Chosen", owned && isChosen(g->ID, entry->SceneImage));
}

void WoShiLayer::onNotifyBedroomChange(int* code) {
    if (!code || *code / 256 != m_SelectedGroup) return;
    updateItemBadge(m_SelectedGroup, *code % 256);
}

void WoShiLayer::onNotifyLevelChange(void*) {
    const BedroomGroupItem* g = groupAt(m_SelectedGroup);
    if (!g) return;
    int level = PZGameData::getInstance()->getLevel();
    for (int j = 0; j < static_cast<int>(g->Items.size()); ++j)
        if (g->Items[j].Level_limit == level) updateItemBadge(m_SelectedGroup, j);
}

void WoShiLayer::onBedClick(const std::string& sceneImage) {
    const std::string base = "ui_" + sceneImage + "chuang_0%d.png";
    const char* pieces[] = {"@Image_CT", "@Image_BZ", "@Image_CD"};
    for (int k = 0; k < 3; ++k) {
        char frame[128];
        std::snprintf(frame, sizeof frame, base.c_str(), k + 1);
        PZEngineHelper::UpdateImageView(find(pieces[k]), frame, true);
    }
    PZGameData::getInstance()->setWoShiBedFileName(sceneImage);
}

void WoShiLayer::onMaoZiClick(const std::string& sceneImage) {
    DogSpine::getInstance()->changeShuiMao(sceneImage);
    PZGameData::getInstance()->setShuiMaoFileName(sceneImage);
}

void WoShiLayer::onNaiZuiClick(const std::string& sceneImage) {
    DogSpine::getInstance()->changeNaiZui(sceneImage);
    PZGameData::getInstance()->setNaiZuiFileName(sceneImage);
}

void WoShiLayer::chooseItem(int group, int item) {
    const BedroomItem* entry = itemAt(group, item);
    auto handler = m_GroupHandlers.find(group);
    if (!entry || handler == m_GroupHandlers.end()) return;
    handler->second(entry->SceneImage);
    if (group >= 0 && group < static_cast<int>(m_Rates.size()))
        m_Rates[group] = ItemRate(entry->EffectValue, entry->UseTimes);
    // The tick moves to the new choice.
    if (const BedroomGroupItem* g = groupAt(group))
        for (int j = 0; j < static_cast<int>(g->Items.size()); ++j) updateItemBadge(group, j);
    if (engine::Widget* tile = itemTile(item)) {
        tile->stopAllActions();
        tile->setScale(1.0f);
        tile->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.08f, 1.12f),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f))));
    }
}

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
    PZShopData* data = shop();
    if (!entry || !data) return;
    PZGameData* game = PZGameData::getInstance();
    if (game->getLevel() < entry->Level_limit) {
        GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
        if (!ShopHelp::ShowOnTop(offer)) return;
        // The offer asks one gem per ten gold; a gem-priced item is offered for
        // its own gem price (ten gold a gem), never for a tenth of it.
        int price = entry->CoinType == kCoinGem ? entry->CoinValue * 10 : entry->CoinValue;
        offer->initDialog(price, [group, item] {
            if (PZShopData* s = shop()) s->alertBedroomItemAt(group, item, 1);
        });
        return;
    }
    if (data->buyBedroomItem(group, item)) return;  // the badge follows the count
    if (entry->CoinType == kCoinGold) {
        ShopHelp::ShowOnTop(GetGoldDialog::create());
    } else {
        // Not enough gems: the price tag shakes its head.
        engine::Widget* tile = itemTile(item);
        shake(tile ? ShopHelp::FindDeep(tile, "Panel_Coin") : nullptr);
    }
}

// ---- slide-in panel ----

bool WoShiLayer::isPanelShown() const {
    engine::Widget* panel = find("@Panel_Items");
    return panel && std::fabs(panel->getPosition().x) < 0.5f;
}

void WoShiLayer::actionToShowItem(float seconds) {
    engine::Widget* panel = find("@Panel_Items");
    engine::Widget* button = find("@Button_Dir");
    if (!panel || !button) return;
    button->setTouchEnabled(false);
    if (panel->getNumberOfRunningActions() > 0) return;
    auto done = [button] {
        button->setFlippedX(true);
        button->setTouchEnabled(true);
    };
    PZEngineHelper::UpdateLayoutBgImage(groupTile(m_SelectedGroup), kTileNormal);
    m_SelectedGroup = -1;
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

void WoShiLayer::actionToHideItem(float seconds) {
    engine::Widget* panel = find("@Panel_Items");
    engine::Widget* button = find("@Button_Dir");
    if (!panel || !button || !m_GroupList) return;
    button->setTouchEnabled(false);
    if (panel->getNumberOfRunningActions() > 0) return;
    engine::Widget* list = find("@Panel_List");
    auto done = [button, list] {
        button->setFlippedX(false);
        button->setTouchEnabled(true);
        PZEngineHelper::SetNodeVisible(list, false);
    };
    engine::Vec2 target(PZGameManager::m_RealDesignSize.width - m_GroupList->getPosition().x,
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

// ---- light and sleep ----

bool WoShiLayer::isLightOff() const {
    engine::Widget* black = find("@Panel_Black");
    return black && black->isVisible();
}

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
    black->stopAllActions();
    black->runAction(engine::Sequence::create(engine::DelayTime::create(kLightOnDelay),
                                              engine::CallFunc::create([this] {
                                                  setLightOff(false);
                                                  if (tutorialRunning()) showGuide2();
                                              })));
}

void WoShiLayer::startStars() {
    const char* stars[] = {"Image_Star1", "Image_Star2", "Image_Star3", "Image_Star4"};
    float wait = 0.0f;
    for (const char* name : stars) {
        engine::Widget* star = find(name);
        if (!star) continue;
        float scale = star->getScale();
        star->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.4f + wait), engine::ScaleTo::create(0.5f, scale * 0.6f),
            engine::ScaleTo::create(0.5f, scale), engine::DelayTime::create(1.1f - wait))));
        wait += 0.35f;
    }
}

float WoShiLayer::getRatePerSecond() const {
    float sum = 0.0f;
    for (float rate : m_Rates) sum += rate;
    return sum;
}

void WoShiLayer::onLampClick() {
    ScreenHelp::PlaySound("Base_Button");
    engine::Widget* black = find("@Panel_Black");
    if (!black) return;
    black->stopAllActions();
    setLightOff(!black->isVisible());
    DogSpine* dog = DogSpine::getInstance();
    PZGameData* game = PZGameData::getInstance();
    engine::Widget* potion = find("@Image_TiLiYaoShui");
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
    if (!tutorialRunning()) {
        if (potion) {
            potion->setVisible(true);
            engine::Size size = potion->getContentSize();
            PZEngineHelper::RunEffectAt("Effect/effect_yaoji01.plist", potion,
                                        engine::Vec2(size.width / 2, size.height / 2));
        }
    }
    dog->runDogAni("shuijiao");
    // The sleeping dog gets the whole room: the shop slides away.
    if (isPanelShown()) actionToHideItem(0.3f);
    if (tutorialRunning()) hideGuideShowBackdrop();
}

void WoShiLayer::onPotionClick() {
    ScreenHelp::PlaySound("Base_Button");
    PZGameData* game = PZGameData::getInstance();
    engine::Widget* potion = find("@Image_TiLiYaoShui");
    if (game->getStrengthValue() >= game->getMaxStrength()) return;
    if (!game->alterStone(-1)) {
        shake(potion);
        return;
    }
    int gained = game->alterStrengthValue(game->getMaxStrength());
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->showTips(gained);
    updateStrengt(0.0f);
    if (engine::Widget* dogPanel = find("@Panel_Dog")) {
        engine::Size size = dogPanel->getContentSize();
        PZEngineHelper::RunEffectAt("Effect/effect_yaoshui.plist", dogPanel,
                                    engine::Vec2(size.width / 2, size.height / 2));
    }
    DogSpine* dog = DogSpine::getInstance();
    if (!isSleeping(dog->getAniName())) dog->reCheckDogDefaultAniName();
}

void WoShiLayer::updateStrengt(float seconds) {
    // Whole milliseconds of play, as a clock would give them, so a second is
    // exactly a second whatever the frames added up to.
    const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    DogSpine* dog = DogSpine::getInstance();
    if (!isLightOff() || !isSleeping(dog->getAniName())) return;
    for (float rate : m_Rates) m_Remainder += (static_cast<float>(ms) / 1000.0f) * rate;
    const int n = static_cast<int>(m_Remainder);
    if (n > 0) {
        int gained = PZGameData::getInstance()->alterStrengthValue(n);
        m_Remainder -= static_cast<float>(n);
        if (gained < 1) {
            // Full: the dog wakes and switches the light on.
            dog->reCheckDogDefaultAniName();
            PZEngineHelper::SetNodeVisible(find("@Image_TiLiYaoShui"), false);
            dog->runDogAni("kaideng");
            lightOnLater();
        }
    }
    if (!m_SleepCredited) {
        m_SleepCredited = true;
        if (PZConfData* conf = PZGameData::getInstance()->getConfData())
            conf->setTaskProcess("Sleep", 1);
    }
}

// ---- touches ----

void WoShiLayer::onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) {
    DogSpine* dog = DogSpine::getInstance();
    dog->resetCheckNoOP();
    if (type != UITouchType::Ended) return;
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    if (!widget) return;

    if (name == "@Image_BG") {
        actionToHideItem(0.3f);
    } else if (name == "@Button_Dir") {
        ScreenHelp::PlaySound("Base_Button");
        if (widget->isFlippedX())
            actionToHideItem(0.3f);
        else
            actionToShowItem(0.3f);
    } else if (name == "@Panel_Item") {
        ScreenHelp::PlaySound("Base_Button");
        if (widget->getTag() != m_SelectedGroup) initGroupItems(widget->getTag());
        PZEngineHelper::SetNodeVisible(find("@Panel_List"), true);
    } else if (name == "@Image_Item") {
        ScreenHelp::PlaySound("Base_Button");
        const BedroomItem* entry = itemAt(m_SelectedGroup, widget->getTag());
        if (!entry) return;
        if (entry->Count > 0)
            chooseItem(m_SelectedGroup, widget->getTag());
        else
            buyItem(m_SelectedGroup, widget->getTag());
    } else if (name == "@Image_TaiDeng") {
        onLampClick();
    } else if (name == "@Panel_Dog") {
        if (isLightOff()) {
            if (PZGameData::getInstance()->getStrengthPercent() > 49) onLampClick();
            dog->runDogAni("daziji");
            if (engine::Widget* black = find("@Panel_Black")) black->stopAllActions();
            setLightOff(false);
        } else {
            dog->onClickDog(widget->getTouchEndPosition(), true, false);
        }
    } else if (name == "@Image_TiLiYaoShui") {
        onPotionClick();
    }
}

// ---- tutorial ----

// The step's line from the guide table, read first over the backdrop; a tap on
// "next" moves on to `then` (at once when the table has no line).
void WoShiLayer::showGuideLine(int step, std::function<void()> then) {
    hideGuideShowBackdrop();
    GuideLayer* guide = GuideLayer::m_Instance;
    std::vector<std::string> texts;
    PZGameData* game = PZGameData::getInstance();
    if (PZDataData* data = game ? game->getDataData() : nullptr)
        data->getGuideStrings("WoShi", step, texts);
    if (!guide || texts.empty() || m_GuideLineShown) {
        then();
        return;
    }
    m_GuideLineShown = true;
    guide->showTipInfo(texts, [alive = m_Alive, then] {
        if (!*alive) return;
        hideGuideShowBackdrop();
        then();
    });
}

void WoShiLayer::showGuide1() {
    // Fast sleep, so the tutorial's nap takes seconds.
    m_Rates.assign(1, kTutorialRate);
    // The line says the puppy is sleepy: its bar shows it, and it will lie down.
    PZGameData* game = PZGameData::getInstance();
    if (game->getStrengthPercent() >= kRestedPercent) {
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
    PZGameData* game = PZGameData::getInstance();
    game->alterMoodValue(game->getMaxMood() / 5 - game->getMoodValue());
    DogSpine* dog = DogSpine::getInstance();
    dog->reCheckDogDefaultAniName();
    dog->runDogDefaultAni();
    hideGuideShowBackdrop();
    delayExecute(this, 1.0f, [] {
        PZGameData::getInstance()->setIsNeedGuideToy(true);
        if (GuideLayer* guide = GuideLayer::m_Instance)
            guide->showDogNeed(GuideLayer::NeedToy, true);
    });
}
