/*
 * Leads the player with a dark backdrop, a line-by-line text panel, an animated hand and a bubble
 * showing what the dog wants. Callers start a text sequence, a pointing hand or a need check, and
 * notices from the dog and from dialogs move, hide or raise the layer. The backdrop and a small
 * window under the hand swallow touches, except while a finger is on that window, when both let
 * them through. The need last shown is remembered, so a tap on the bubble leads to the room or
 * game that serves it.
 */
#include "game/screens/GuideLayer.h"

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

// A node's position is relative to its parent, so world points are converted through here before
// being set. Without a parent the point comes back unchanged.
engine::Vec2 worldToParent(engine::Node* node, const engine::Vec2& world) {
    engine::Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToNodeSpace(world) : world;
}
}  // namespace

// Hangs the layer on the manager's top node. Without a manager or top node the layer is still
// returned, but attached to nothing.
GuideLayer* GuideLayer::CreateInstance() {
    GuideLayer* layer = create();
    if (!layer) return nullptr;
    if (PZGameManager* manager = PZGameManager::Instance())
        if (engine::Node* top = manager->getTopNode()) top->addChild(layer);
    return layer;
}

GuideLayer::~GuideLayer() {
    // Cleared only while it names this layer, so a newer guide keeps its place.
    if (m_Instance == this) m_Instance = nullptr;
}

// Looks up the panels, hides them all and wires the touches and notices. The notice handlers act
// only while this layer is still m_Instance, so a replaced guide no longer reacts.
void GuideLayer::onCreate() {
    loadFormFile("CCB/UI_YinDao.csb", true);
    m_Black = find("@Panel_DuiHuanBlack");
    m_Need = find("@Panel_Need");
    m_Hand = find("@Image_Hand");
    m_TextPanel = find("@Panel_Text");
    m_Touch = find("@Panel_Touch");
    m_Next = find("@Button_Next");
    // The window only has to catch touches, so its background colour is not drawn.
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
            // The short delay keeps the window open for the lift itself, so the widget under the
            // hand gets a whole tap. It also lets the backdrop's tap handler see that the touch
            // was passed through.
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
        // Hiding does not touch m_CurrentNeed, so the need is still known on the next line.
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
        // Switches the whole layer and not its panels, so whatever was on show comes back
        // unchanged when the dialog goes.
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

// Clears the guide down to backdrop and hand and lifts it above the dialogs. Each call should be
// matched by backUnderDialogs, which restores the old order.
void GuideLayer::pointOverDialogs(const engine::Vec2& point) {
    setAllUnVisible();
    showBalckBackGround();
    // A second call while raised must not save the order again, or the raised value 5 would
    // replace the one to go back to.
    if (!m_RaisedOverDialogs) {
        m_ZOrderUnderDialogs = getLocalZOrder();
        m_RaisedOverDialogs = true;
        setLocalZOrder(kOverDialogsZ);
    }
    showHandClickAction(point);
}

void GuideLayer::backUnderDialogs() {
    // Without an earlier raise there is no saved order to restore.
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

// Changes visibility only: pending texts, the callback and the current need all stay. Looping
// actions are not stopped here but by the next call that starts a new one.
void GuideLayer::setAllUnVisible() {
    for (engine::Widget* w : {m_Black, m_Need, m_Hand, m_TextPanel, m_Touch})
        PZEngineHelper::SetNodeVisible(w, false);
}

void GuideLayer::showBalckBackGround() {
    PZEngineHelper::SetNodeVisible(m_Black, true);
}

// Starts a sequence: the first text appears at once, the others follow on taps, and the callback
// runs on the tap after the last. An empty list changes nothing, so a sequence already running
// keeps its texts and callback.
void GuideLayer::showTipInfo(const std::vector<std::string>& texts,
                             std::function<void()> callback) {
    if (texts.empty()) return;
    m_Callback = std::move(callback);
    m_Texts = texts;
    showBalckBackGround();
    showTipInfo();
    PZEngineHelper::SetNodeVisible(m_TextPanel, true);
    showBalckBackGround();
}

void GuideLayer::showTipInfo() {
    if (m_Next) {
        // A delay still pending from the previous text would bring the button back too early, so
        // it is stopped before the new 0.2 seconds begin.
        m_Next->stopAllActions();
        m_Next->setVisible(false);
        m_Next->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Show::create()));
    }
    if (m_Texts.empty()) return;
    if (m_TextPanel)
        PZEngineHelper::SetTextString(m_TextPanel->getChildByName("Text_Info"), m_Texts.front());
    // The text on screen leaves the list, so an empty list means that the last one is showing.
    m_Texts.erase(m_Texts.begin());
}

// With three texts, two taps bring up the second and third, and the next tap runs the callback.
// Nothing here hides the panel, so that is left to the callback.
void GuideLayer::advanceText() {
    if (!m_Texts.empty()) {
        showTipInfo();
        return;
    }
    // Copied first: the callback may start the next sequence.
    std::function<void()> callback = m_Callback;
    if (callback) callback();
}

// Shows the hand tapping at a world point and puts the touch window there, so that the widget
// below can be pressed through the backdrop.
void GuideLayer::showHandClickAction(const engine::Vec2& point) {
    if (!m_Hand) return;
    m_Hand->stopAllActions();
    m_Hand->setPosition(worldToParent(m_Hand, point));
    m_Hand->setVisible(true);
    engine::Node* hand = m_Hand;
    // The hand jumps to 1.6 times its size, shrinks to normal in 0.3 seconds and rests for 0.5, so
    // a tap repeats every 0.8 seconds.
    engine::Action* tap = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([hand] { hand->setScale(1.6f); }),
        engine::ScaleTo::create(0.3f, 1.0f), engine::DelayTime::create(0.5f)));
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
    m_Hand->stopAllActions();
    m_Hand->setVisible(true);
    // A tap loop stopped halfway through its shrinking would leave the hand too large.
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
        // The window sits at the start of the drag, because that is where the finger must go down.
        m_Touch->setPosition(worldToParent(m_Touch, from));
    }
}

// Both panels have to change together: if either kept swallowing, the touch would not get through
// to the widget under the hand.
void GuideLayer::setPassThrough(bool on) {
    if (m_Touch) m_Touch->setSwallowTouches(!on);
    if (m_Black) m_Black->setSwallowTouches(!on);
}

// An empty name means no picture of its own, and showDogNeed then leaves the bubble as it is.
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

// The one place that makes the bubble visible, so showDogNeed can test isNeedShown afterwards.
void GuideLayer::updateNeedIcon(const std::string& image) {
    if (!m_Need) return;
    PZEngineHelper::UpdateImageView(m_Need->getChildByName("Image"), image, true);
    m_Need->setVisible(true);
}

// Sets the picture, places the bubble by the dog's head and starts its pulse, with the hand added
// on request.
void GuideLayer::showDogNeed(DogNeedType need, bool withHand) {
    if (need == NeedRandomGame) {
        static const DogNeedType kGames[] = {NeedDuckShooting, NeedFishing, NeedFruitCatching,
                                             NeedSpaceFlight};
        // Drawn before the need is stored, so the picture and the later tap agree on the same
        // game. The index must stay within 0 to 3.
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
    // The offset is added after the conversion, so it counts in the parent's units: a head at
    // (300, 500) puts the bubble at (240, 415).
    m_Need->setPosition(worldToParent(m_Need, head) + engine::Vec2(-60, -85));
    // A pulse cut short may have left the bubble smaller. Scale and position are both set before
    // the hand is placed, as its point is converted through the bubble.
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

// Only swaps a bubble already on show and never opens one. During the tutorial the dog's own
// wishes are ignored.
void GuideLayer::reCheckDogGuid(DogNeedType need) {
    if (PZGameAccess::TutorialRunning()) return;
    if (isNeedShown()) showDogNeed(need, false);
}

std::vector<GuideLayer::DogNeedType> GuideLayer::IdleCandidates(int hygienePercent) {
    // These four are always in the list, so the caller can take the first entry without checking
    // for an empty one.
    std::vector<DogNeedType> list = {NeedClothes, NeedToy, NeedRandomGame, NeedBrushTeeth};
    if (hygienePercent >= 50) list.push_back(NeedBath);
    return list;
}

// Picks what the bubble should ask for: a game during two particular animations, otherwise the
// first low need, otherwise a random idle wish.
void GuideLayer::checkDogGuide() {
    DogSpine* dog = DogSpine::getInstance();
    // The bubble is placed through the dog node's world position, so the dog must be attached to a
    // parent.
    if (!dog || !dog->getDogNode() || !dog->getDogNode()->getParent()) return;
    const std::string& playing = dog->getAniName();
    // During these animations the need levels are not looked at.
    if (playing == "shuijiao" || playing == "shuijiao_shuomenghua") {
        showDogNeed(NeedRandomGame, false);
        return;
    }
    // Any other animation than the default one means that the dog is busy, unless isRunNoOPAction
    // says otherwise.
    if (playing != dog->getDefaultAniName() && !dog->isRunNoOPAction()) return;
    PZGameData* game = PZGameData::getInstance();
    // The order is the priority: with hygiene at 20 and hunger at 5, the hygiene row still wins.
    // The limit is inclusive, so 24 counts as low and 25 does not.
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
            // The default animation is chosen again and started before the bubble is placed beside
            // the dog.
            dog->reCheckDogDefaultAniName();
            dog->runDogDefaultAni();
            showDogNeed(low.need, false);
            return;
        }
    std::vector<DogNeedType> candidates = IdleCandidates(game->getHygienePercent());
    // Shuffling and taking the first entry draws one wish. If that is NeedRandomGame, showDogNeed
    // makes a second draw for the game.
    PZStdHelp::Shuffle(candidates);
    showDogNeed(candidates.front(), false);
}
