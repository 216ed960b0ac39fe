#include "game/screens/GuideLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/SmallGameResult.h"
#include "game/state/PZGameAccess.h"

GuideLayer* GuideLayer::m_Instance = nullptr;

namespace {
const int kHandActionTag = 0x6a4d;
const int kBubbleActionTag = 0x6a4e;
constexpr int kLowNeed = 24;
// Over the dialogs of the overlay node (which all sit at z 0) while a dialog points into itself.
constexpr int kOverDialogsZ = 5;

// Design heights from which a room leaves room for the tutorial's lines between the
// need bar and the dog's head (1080 x 2400 is 1422 high; 720 x 1280 is 1138).
constexpr float kTallScreen = 1300;
// How large the hand starts each tap it shows.
constexpr float kHandTapScale = 1.6f;

engine::Vec2 worldToParent(engine::Node* node, const engine::Vec2& world) {
    engine::Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToNodeSpace(world) : world;
}
}  // namespace

GuideLayer* GuideLayer::CreateInstance() {
    GuideLayer* layer = create();
    if (!layer) return nullptr;
    if (PZGameManager* manager = PZGameManager::Instance()) manager->addOverlay(layer);
    return layer;
}

GuideLayer::~GuideLayer() {
    if (m_Instance == this) m_Instance = nullptr;
}

void GuideLayer::onCreate() {
    loadFormFile("CCB/UI_YinDao.csb", true);
    m_Black = find("@Panel_DuiHuanBlack");
    m_Need = find("@Panel_Need");
    m_Hand = find("@Image_Hand");
    m_TextPanel = find("@Panel_Text");
    m_Touch = find("@Panel_Touch");
    m_Next = find("@Button_Next");
    if (m_TextPanel) m_TextHome = m_TextPanel->getPosition();
    if (auto* black = dynamic_cast<engine::Layout*>(m_Black)) {
        m_BlackOpacity = black->getBackGroundColorOpacity();
        for (int k = 0; k < 4; ++k) {
            engine::Layout* shade = engine::Layout::create();
            shade->setName("Shade");
            shade->setAnchorPoint(engine::Vec2(0, 0));
            shade->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
            shade->setBackGroundColor(black->getBackGroundColor());
            shade->setBackGroundColorOpacity(m_BlackOpacity);
            shade->setVisible(false);
            black->addChild(shade);
            m_Shades.push_back(shade);
        }
    }
    if (auto* touch = dynamic_cast<engine::Layout*>(m_Touch))
        touch->setBackGroundColorType(engine::Layout::BackGroundColorType::None);
    m_Instance = this;
    if (engine::Widget* header = find("@Image_Header")) header->setLocalZOrder(-1);
    setAllUnVisible();

    // The pass-through window: while a finger is on it, touches reach the widget under
    // the hand; it swallows again a moment after the finger lifts.
    onTouch("@Panel_Touch", [this](engine::Widget*, UITouchType type) {
        if (type == UITouchType::Began) {
            setPassThrough(true);
        } else if (type == UITouchType::Ended || type == UITouchType::Canceled) {
            scheduleOnce([this](float) { setPassThrough(false); }, 0.01f, "Guide.swallow");
        }
    });
    onTap("@Button_Next", [this](engine::Widget*) { advanceText(); });
    onTap("@Panel_DuiHuanBlack", [this](engine::Widget* black) {
        // A tap passed through to the widget under the hand is not a "next".
        if (black == m_Black && m_Black->isSwallowTouches() && m_TextPanel &&
            m_TextPanel->isVisible())
            advanceText();
    });
    onTap("@Panel_Need", [this](engine::Widget*) {
        setAllUnVisible();
        GoToNeed(m_CurrentNeed);
    });

    // The guide follows the dog (which knows nothing of it) and hides under dialogs.
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::DogPlaced, [this] {
        if (m_Instance == this) setAllUnVisible();
    });
    center->observe(this, Notify::DogNeed, [this](DogNeedType* need) {
        if (m_Instance == this && need) reCheckDogGuid(*need);
    });
    center->observe(this, Notify::GuideCovered, [this](bool* covered) {
        if (m_Instance == this && covered) setVisible(!*covered);
    });
    // Dialogs point the hand at their own buttons (the daily tasks during the tutorial).
    center->observe(this, Notify::GuidePointOver, [this](engine::Vec2* at) {
        if (m_Instance == this && at) pointOverDialogs(*at);
    });
    center->observe(this, Notify::GuideBackUnder, [this] {
        if (m_Instance == this) backUnderDialogs();
    });
    center->observe(this, Notify::GuideHideAll, [this] {
        if (m_Instance == this) setAllUnVisible();
    });
}

void GuideLayer::pointOverDialogs(const engine::Vec2& point) {
    setAllUnVisible();
    showBalckBackGround();
    if (!m_RaisedOverDialogs) {
        m_ZOrderUnderDialogs = getLocalZOrder();
        m_RaisedOverDialogs = true;
        setLocalZOrder(kOverDialogsZ);
    }
    showHandClickAction(point);
}

void GuideLayer::backUnderDialogs() {
    if (!m_RaisedOverDialogs) return;
    m_RaisedOverDialogs = false;
    setLocalZOrder(m_ZOrderUnderDialogs);
}

void GuideLayer::onDestroy() {
    if (m_Instance == this) m_Instance = nullptr;
}

bool GuideLayer::isNeedShown() const {
    return m_Need && m_Need->isVisible();
}

void GuideLayer::setAllUnVisible() {
    for (engine::Widget* w : {m_Black, m_Need, m_Hand, m_TextPanel, m_Touch})
        PZEngineHelper::SetNodeVisible(w, false);
}

void GuideLayer::showBalckBackGround() {
    PZEngineHelper::SetNodeVisible(m_Black, true);
    updateSpotlight();
}

bool GuideLayer::needBarBox(engine::Rect& box) const {
    CommonUILayer* bar = CommonUILayer::m_Instance;
    if (!bar || !bar->isVisible() || !bar->needBarWorldBox(box)) return false;
    // The "+N" rises just under the bar: keep room for it.
    const float pad = 10, tip = 70;
    box = engine::Rect(box.minX() - pad, box.minY() - pad - tip, box.size.width + 2 * pad,
                       box.size.height + 2 * pad + tip);
    return true;
}

void GuideLayer::updateSpotlight() {
    auto* black = dynamic_cast<engine::Layout*>(m_Black);
    if (!black || m_Shades.size() != 4) return;
    engine::Rect lit;
    if (!needBarBox(lit)) {
        black->setBackGroundColorOpacity(m_BlackOpacity);
        for (engine::Widget* shade : m_Shades) shade->setVisible(false);
        return;
    }
    // The backdrop still catches every touch; only its darkness has a hole.
    black->setBackGroundColorOpacity(0);
    const engine::Size& all = black->getContentSize();
    engine::Vec2 a = black->convertToNodeSpace(lit.origin);
    engine::Vec2 b = black->convertToNodeSpace(engine::Vec2(lit.maxX(), lit.maxY()));
    float x0 = std::clamp(std::min(a.x, b.x), 0.0f, all.width);
    float x1 = std::clamp(std::max(a.x, b.x), 0.0f, all.width);
    float y0 = std::clamp(std::min(a.y, b.y), 0.0f, all.height);
    float y1 = std::clamp(std::max(a.y, b.y), 0.0f, all.height);
    const engine::Rect parts[4] = {{0, 0, all.width, y0},
                                   {0, y1, all.width, all.height - y1},
                                   {0, y0, x0, y1 - y0},
                                   {x1, y0, all.width - x1, y1 - y0}};
    for (size_t k = 0; k < 4; ++k) {
        m_Shades[k]->setPosition(parts[k].origin);
        m_Shades[k]->setContentSize(parts[k].size);
        m_Shades[k]->setVisible(parts[k].size.width > 0 && parts[k].size.height > 0);
    }
}

void GuideLayer::placeTextPanel() {
    if (!m_TextPanel || !m_TextPanel->getParent()) return;
    engine::Node* parent = m_TextPanel->getParent();
    m_TextPanel->setPosition(m_TextHome);
    engine::Rect lit;
    if (!needBarBox(lit)) return;  // the hub: where the layout puts it
    // The panel hangs from its top-left corner: just under the lit bar.
    const float gap = 8;
    engine::Vec2 under = parent->convertToNodeSpace(engine::Vec2(lit.minX(), lit.minY() - gap));
    m_TextPanel->setPosition(m_TextHome.x, under.y);
    // The dog's head is what the player looks at. On a phone shorter than about
    // 2:1 the rooms' dog stands right under the bar, so the lines go to the bottom
    // of the screen there; taller phones add floor, and the dog stands lower.
    if (PZGameManager::m_RealDesignSize.height >= kTallScreen) return;
    const float margin = 84;  // the guide puppy hangs below the panel
    engine::Vec2 bottom =
        parent->convertToNodeSpace(engine::Vec2(0, margin + m_TextPanel->getContentSize().height));
    m_TextPanel->setPosition(m_TextHome.x, bottom.y);
}

void GuideLayer::showTipInfo(const std::vector<std::string>& texts,
                             std::function<void()> callback) {
    if (texts.empty()) return;
    m_Callback = std::move(callback);
    m_Texts = texts;
    showBalckBackGround();
    placeTextPanel();
    showTipInfo();
    PZEngineHelper::SetNodeVisible(m_TextPanel, true);
    showBalckBackGround();
}

void GuideLayer::showTipInfo() {
    // The arrow comes back only when a tap on it leads somewhere: a last line without a
    // follow-up stays up beside the hand, without an arrow that would do nothing.
    bool leadsOn = m_Texts.size() > 1 || static_cast<bool>(m_Callback);
    if (m_Next) {
        m_Next->stopAllActions();
        m_Next->setVisible(false);
        if (leadsOn)
            m_Next->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Show::create()));
    }
    if (m_Texts.empty()) return;
    if (m_TextPanel)
        PZEngineHelper::SetTextString(m_TextPanel->getChildByName("Text_Info"), m_Texts.front());
    m_Texts.erase(m_Texts.begin());
}

void GuideLayer::advanceText() {
    if (!m_Texts.empty()) {
        showTipInfo();
        return;
    }
    // Copied first: the callback may start the next sequence.
    std::function<void()> callback = m_Callback;
    if (callback) callback();
}

void GuideLayer::showHandClickAction(const engine::Vec2& point) {
    if (!m_Hand) return;
    m_HandDrags = false;
    m_HandFrom = m_HandTo = point;
    m_Hand->stopAllActions();
    m_Hand->setPosition(worldToParent(m_Hand, point));
    m_Hand->setVisible(true);
    // The hand reaches to the right of its fingertip; near the right edge (the task
    // button) it is mirrored and reaches left, so all of it stays on the screen, even
    // at the start of a tap, when it is largest.
    const engine::Size& size = m_Hand->getContentSize();
    const float reach = size.width * (1.0f - m_Hand->getAnchorPoint().x) * kHandTapScale;
    const float side = point.x + reach > PZGameManager::m_RealDesignSize.width ? -1.0f : 1.0f;
    m_Hand->setScale(side, 1.0f);
    engine::Node* hand = m_Hand;
    engine::Action* tap = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create(
            [hand, side] { hand->setScale(side * kHandTapScale, kHandTapScale); }),
        engine::ScaleTo::create(0.3f, side, 1.0f), engine::DelayTime::create(0.5f)));
    tap->setTag(kHandActionTag);
    m_Hand->runAction(tap);
    showBalckBackGround();
    if (m_Touch) {
        m_Touch->setVisible(true);
        m_Touch->setPosition(worldToParent(m_Touch, point));
    }
}

void GuideLayer::showHandMoveAction(const engine::Vec2& from, const engine::Vec2& to) {
    if (!m_Hand) return;
    m_HandDrags = true;
    m_HandFrom = from;
    m_HandTo = to;
    m_Hand->stopAllActions();
    m_Hand->setVisible(true);
    m_Hand->setScale(1.0f);
    engine::Vec2 a = worldToParent(m_Hand, from);
    engine::Vec2 b = worldToParent(m_Hand, to);
    engine::Action* drag = engine::RepeatForever::create(
        engine::Sequence::create(engine::Place::create(a), engine::MoveTo::create(0.3f, b),
                                 engine::DelayTime::create(1.0f)));
    drag->setTag(kHandActionTag);
    m_Hand->runAction(drag);
    showBalckBackGround();
    if (m_Touch) {
        m_Touch->setVisible(true);
        m_Touch->setPosition(worldToParent(m_Touch, from));
    }
}

void GuideLayer::setPassThrough(bool on) {
    if (m_Touch) m_Touch->setSwallowTouches(!on);
    if (m_Black) m_Black->setSwallowTouches(!on);
}

const char* GuideLayer::NeedImage(DogNeedType need) {
    switch (need) {
        case NeedFood:
            return "ui_xuqiu_jie.png";
        case NeedToilet:
            return "ui_xuqiu_matong.png";
        case NeedSleep:
            return "ui_xuqiu_shuijiao.png";
        case NeedToy:
            return "ui_xuqiu_wanju.png";
        case NeedPlayGames:
            return "ui_xuqiu_wanyouxi.png";
        case NeedDuckShooting:
            return "yindao_dayazi.png";
        case NeedFishing:
            return "yindao_diaoyu.png";
        case NeedFruitCatching:
            return "yindao_zhaishuiguo.png";
        case NeedSpaceFlight:
            return "yindao_taikong.png";
        case NeedRandomGame:
            return "";
        case NeedBath:
            return "ui_xuqiu_xizao.png";
        case NeedBrushTeeth:
            return "ui_xuqiu_yashua.png";
        case NeedClothes:
            return "ui_xuqiu_yifu.png";
        case NeedMedicine:
            return "Ui_xuqiu_zhenguan.png";
    }
    return "";
}

void GuideLayer::GoToNeed(DogNeedType need) {
    switch (need) {
        case NeedFood:
            HuWaiLayer::GoToGameScene(GameScene_CanTing);
            break;
        case NeedToilet:
            HuWaiLayer::GoToGameScene(GameScene_WeiShengJian4);
            break;
        case NeedSleep:
            HuWaiLayer::GoToGameScene(GameScene_WoShi);
            break;
        case NeedToy:
            HuWaiLayer::GoToGameScene(GameScene_KeTing);
            break;
        case NeedPlayGames:
            ScreenLinks::LoadingSmallGame(SmallGame_Select);
            break;
        case NeedDuckShooting:
            ScreenLinks::LoadingSmallGame(SmallGame_DaYaZi);
            break;
        case NeedFishing:
            ScreenLinks::LoadingSmallGame(SmallGame_DiaoYu);
            break;
        case NeedFruitCatching:
            ScreenLinks::LoadingSmallGame(SmallGame_JieShuiGuo);
            break;
        case NeedSpaceFlight:
            ScreenLinks::LoadingSmallGame(SmallGame_TaiKong);
            break;
        case NeedRandomGame:
            break;  // always drawn into one of the games first
        case NeedBath:
            HuWaiLayer::GoToGameScene(GameScene_WeiShengJian2);
            break;
        case NeedBrushTeeth:
            HuWaiLayer::GoToGameScene(GameScene_WeiShengJian3);
            break;
        case NeedClothes:
            HuWaiLayer::GoToGameScene(GameScene_HuanYiJian);
            break;
        case NeedMedicine:
            HuWaiLayer::GoToGameScene(GameScene_YiYuan);
            break;
    }
}

void GuideLayer::updateNeedIcon(const std::string& image) {
    if (!m_Need) return;
    PZEngineHelper::UpdateImageView(m_Need->getChildByName("Image"), image, true);
    m_Need->setVisible(true);
}

void GuideLayer::showDogNeed(DogNeedType need, bool withHand) {
    if (need == NeedRandomGame) {
        static const DogNeedType kGames[] = {NeedDuckShooting, NeedFishing, NeedFruitCatching,
                                             NeedSpaceFlight};
        need = kGames[PZStdHelp::random(4)];
    }
    m_CurrentNeed = need;
    std::string image = NeedImage(need);
    if (!image.empty()) updateNeedIcon(image);
    if (!isNeedShown()) return;
    DogSpine* dog = DogSpine::getInstance();
    engine::Node* dogNode = dog ? static_cast<engine::Node*>(dog->getDogNode()) : nullptr;
    engine::Vec2 head =
        dogNode ? dogNode->convertToWorldSpace(engine::Vec2(0, 380)) : engine::Vec2();
    m_Need->setPosition(worldToParent(m_Need, head) + engine::Vec2(-60, -85));
    m_Need->setScale(1.0f);
    m_Need->stopAllActions();
    engine::Action* breathe = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(5.0f), engine::ScaleTo::create(0.1f, 0.8f),
        engine::ScaleTo::create(0.1f, 1.0f)));
    breathe->setTag(kBubbleActionTag);
    m_Need->runAction(breathe);
    // The fingertip rests on the bubble's right rim, so the hand hangs beside the picture
    // instead of hiding it.
    if (withHand) showHandClickAction(m_Need->convertToWorldSpace(engine::Vec2(120, 100)));
}

void GuideLayer::reCheckDogGuid(DogNeedType need) {
    if (PZGameAccess::TutorialRunning()) return;
    if (isNeedShown()) showDogNeed(need, false);
}

std::vector<GuideLayer::DogNeedType> GuideLayer::IdleCandidates(int hygienePercent) {
    std::vector<DogNeedType> list = {NeedClothes, NeedToy, NeedRandomGame, NeedBrushTeeth};
    if (hygienePercent >= 50) list.push_back(NeedBath);
    return list;
}

void GuideLayer::checkDogGuide() {
    DogSpine* dog = DogSpine::getInstance();
    if (!dog || !dog->getDogNode() || !dog->getDogNode()->getParent()) return;
    const std::string& playing = dog->getAniName();
    if (playing == "shuijiao" || playing == "shuijiao_shuomenghua") {
        showDogNeed(NeedRandomGame, false);
        return;
    }
    if (playing != dog->getDefaultAniName() && !dog->isRunNoOPAction()) return;
    PZGameData* game = PZGameData::getInstance();
    const struct {
        int percent;
        DogNeedType need;
    } kLow[] = {
        {game->getHygienePercent(), NeedToilet}, {game->getHealthyPercent(), NeedMedicine},
        {game->getHungerPercent(), NeedFood},    {game->getStrengthPercent(), NeedSleep},
        {game->getMoodPercent(), NeedToy},
    };
    for (const auto& low : kLow)
        if (low.percent <= kLowNeed) {
            dog->reCheckDogDefaultAniName();
            dog->runDogDefaultAni();
            showDogNeed(low.need, false);
            return;
        }
    std::vector<DogNeedType> candidates = IdleCandidates(game->getHygienePercent());
    PZStdHelp::Shuffle(candidates);
    showDogNeed(candidates.front(), false);
}
