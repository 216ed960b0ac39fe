/*
 * Drives the status bar that stays over the hub and the rooms. The form is loaded once, then the
 * figures are redrawn whenever their change notices arrive, with the values read afresh from the
 * game data. Switching the type decides which need the lower bar follows: it drops the old need's
 * notice, picks a table row, keeps that row's two getters and observes the new notice. Leaving a
 * room goes through one routine, shared by the home button and the back key, which resets the bar
 * and the dog before popping the room.
 */
#include "game/screens/CommonUILayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/host/PZPlatform.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"

CommonUILayer* CommonUILayer::m_Instance = nullptr;

namespace {

// "Gems come from the daily gift, tasks and minigames" (Conf/Data_Message.json).
constexpr int kGemsMessage = 13;

// Ties a need to its picture, colour, change notice and the two getters for its value and maximum.
// The getters are member pointers, so one piece of code in setUIType serves all the needs. Rows
// are picked by type minus Hunger, so their order must follow the UIType enum.
struct NeedRow {
    const char* icon;
    engine::Color3B colour;  // the need's own colour (ART.md), as on the hub's bars
    PZNotice<void> observed;
    int (PZGameData::*current)() const;
    int (PZGameData::*maximum)() const;
};

// Types 2 to 6: the need each room serves.
const NeedRow kNeedRows[] = {
    {.icon = "shiwai_jindutiao_jie.png",
     .colour = {0xFF, 0x9F, 0x43},
     .observed = Notify::HungerChange,
     .current = &PZGameData::getHungerValue,
     .maximum = &PZGameData::getMaxHunger},
    {.icon = "shiwai_jindutiao_weisheng.png",
     .colour = {0x45, 0xC7, 0xE0},
     .observed = Notify::HygieneChange,
     .current = &PZGameData::getHygieneValue,
     .maximum = &PZGameData::getMaxHygiene},
    {.icon = "shiwai_jindutiao_xinqing.png",
     .colour = {0xFF, 0x6F, 0xA8},
     .observed = Notify::MoodChange,
     .current = &PZGameData::getMoodValue,
     .maximum = &PZGameData::getMaxMood},
    {.icon = "shiwai_jindutiao_jiankang.png",
     .colour = {0xFF, 0x5A, 0x5A},
     .observed = Notify::HealthyChange,
     .current = &PZGameData::getHealthyValue,
     .maximum = &PZGameData::getMaxHealthy},
    {.icon = "shiwai_jindutiao_tili.png",
     .colour = {0xA6, 0xD8, 0x4B},
     .observed = Notify::StrengthChange,
     .current = &PZGameData::getStrengthValue,
     .maximum = &PZGameData::getMaxStrength},
};

void playButton() {
    PZSounds::Play("Base_Button");
}

}  // namespace

// A failed create leaves m_Instance as it was, so callers must check the returned pointer.
CommonUILayer* CommonUILayer::CreateInstance() {
    CommonUILayer* layer = create();
    if (layer) m_Instance = layer;
    return layer;
}

CommonUILayer::~CommonUILayer() {
    // A later layer may already have taken the pointer, so it is cleared only while it still names
    // this one.
    if (m_Instance == this) m_Instance = nullptr;
    // The handler set in onCreate captures this, so it must not outlive the layer.
    PZGameManager::m_LeaveRoom = nullptr;
}

// The division drops the fraction: 199 of 200 gives 99, so only a truly full need reads 100. The
// result is not clamped.
int CommonUILayer::PercentOf(int current, int maximum) {
    return maximum == 0 ? 100 : current * 100 / maximum;
}

int CommonUILayer::ExperienceHeight(int experience, int maximum, int parentHeight) {
    if (maximum == 0) return 0;
    // The product is taken in 64 bits because experience times height could overflow an int. With
    // 50 of 200 and a parent 80 high the bar is 20 high.
    return static_cast<int>(static_cast<long long>(experience) * parentHeight / maximum);
}

// Stops at the first task whose progress has reached its target and whose reward is not yet
// received. Without the tables it answers false, so the reminder stays hidden.
bool CommonUILayer::HasTaskToCollect() {
    PZConfData* conf = PZGameAccess::Conf();
    if (!conf) return false;
    for (int id : conf->getTaskIDs()) {
        const TaskItem* task = conf->getTask(id);
        if (task && task->Process >= task->TaskMax && !task->IsReceived) return true;
    }
    return false;
}

void CommonUILayer::onCreate() {
    m_Instance = this;
    m_Observed = nullptr;
    m_UIType = Plain;
    loadFormFile("CCB/UI_CommonUI.csb", true);
    m_TipLabel = find<engine::TextAtlas>("@AtlasLabel_Tip");
    PZEngineHelper::SetNodeVisible(m_TipLabel, false);
    m_UIIcon = find<engine::ImageView>("@Image_UIIcon");
    m_LoadingBar = find<engine::LoadingBar>("@LoadingBar");

    onTap("@Panel_Gold", [](engine::Widget*) {
        playButton();
        PZGameManager::ShowOnTop(ScreenLinks::CreateGetGoldDialog());
    });
    // Gems cannot be bought here: a tap says where they come from.
    onTap("@Panel_Stone", [](engine::Widget*) {
        playButton();
        PZGameManager::ShowOnTop(ScreenLinks::CreateNormalTipDialog(kGemsMessage));
    });
    onTap("@Panel_Level", [](engine::Widget*) {
        playButton();
        ScreenLinks::ShowOrComingSoon(ScreenLinks::CreateInfoDialog());
    });
    onTap(
        "@Button_Task",
        [](engine::Widget*) {
            playButton();
            ScreenLinks::ShowOrComingSoon(ScreenLinks::CreateDailyTaskDialog());
        },
        kPressSquash);
    onTap(
        "@Button_Home", [this](engine::Widget*) { goHome(); }, kPressSquash);
    // The back key in a room leaves it as Home does (not while the tutorial leads the
    // way: it blocks Home too, under its backdrop).
    PZGameManager::m_LeaveRoom = [this] {
        // Tested when the key is pressed, not when the handler is set, so the tutorial may start
        // or end later.
        if (!PZGameAccess::TutorialRunning()) goHome();
    };

    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::LevelChange, [this] { onNotifyLevelChange(); });
    center->observe(this, Notify::StoneChange, [this] { onNotifyStoneChange(); });
    center->observe(this, Notify::GoldChange, [this] { onNotifyGoldChange(); });
    center->observe(this, Notify::ExperienceChange, [this] { onNotifyExpChange(); });
    // Notices come only on a change, so the handlers are called once by hand to fill in the
    // starting values.
    onNotifyLevelChange();
    onNotifyStoneChange();
    onNotifyGoldChange();
    onNotifyExpChange();
}

void CommonUILayer::onNotifyLevelChange() {
    PZEngineHelper::SetTextString(find("@Text_Level"), PZGameAccess::Data()->getLevel());
    // The experience bar is scaled by the maximum, so it is redrawn here in case that moved along
    // with the level.
    onNotifyExpChange();
}

void CommonUILayer::onNotifyStoneChange() {
    PZEngineHelper::SetTextString(find("@Text_Stone"), PZGameAccess::Data()->getStone());
}

void CommonUILayer::onNotifyGoldChange() {
    PZEngineHelper::SetTextString(find("@Text_Gold"), PZGameAccess::Data()->getGold());
}

void CommonUILayer::onNotifyExpChange() {
    engine::Widget* bar = find("@Panel_JingYan");
    // The parent's height stands for a full bar, so without a parent there is nothing to scale by.
    if (!bar || !bar->getParent()) return;
    PZGameData* game = PZGameAccess::Data();
    int parentHeight = PZEngineHelper::GetWidgetHeight(bar->getParent());
    PZEngineHelper::SetWidgetHeight(
        bar, static_cast<float>(ExperienceHeight(game->getExperienceValue(),
                                                 game->getMaxExperience(), parentHeight)));
}

// Resets the shared widgets first, then sets up the need bar for types 2 to 6 or hides it for the
// others. Sound effects still playing are stopped on each switch.
void CommonUILayer::setUIType(int type) {
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    // Must come before m_Observed is overwritten, or the old need's notice would go on redrawing
    // the bar.
    if (m_Observed) center->forget(this, *m_Observed);
    m_Observed = nullptr;
    PZEngineHelper::SetNodeVisible(find("@Panel_ShuXingEffect"), false);
    PZEngineHelper::SetNodeVisible(find("@Button_Home"), true);
    PZEngineHelper::SetNodeVisible(find("@Panel_Type"), true);
    m_UIType = type;
    if (auto* home = dynamic_cast<engine::Button*>(find("@Button_Home")))
        home->loadTextureNormal(type == Hub ? "ui_tubiao_Back.png" : "ui_tubiao_home.png");
    PZAudioHelp::StopAllEffect();
    if (type >= Hunger && type <= Strength) {
        // Hygiene is 3 and Hunger 2, so Hygiene takes row 1. The reference points into the static
        // table, which is why keeping the address of its notice below is sound.
        const NeedRow& row = kNeedRows[type - Hunger];
        m_CurrentValue = [row] { return (PZGameData::getInstance()->*row.current)(); };
        m_MaxValue = [row] { return (PZGameData::getInstance()->*row.maximum)(); };
        m_Observed = &row.observed;
        PZEngineHelper::UpdateImageView(m_UIIcon, row.icon, true);
        if (m_LoadingBar) m_LoadingBar->setColor(row.colour);
    } else {
        PZEngineHelper::SetNodeVisible(find("@Panel_Type"), false);
    }
    if (m_Observed) {
        center->observe(this, *m_Observed, [this] { notifyInfoDataChange(); });
        // Draws the bar at once instead of waiting for the need's first change.
        notifyInfoDataChange();
    }
}

std::string CommonUILayer::getObservedName() const {
    return m_Observed ? m_Observed->name : "";
}

void CommonUILayer::notifyInfoDataChange() {
    // Both getters are empty until the first room type is set.
    if (!m_CurrentValue || !m_MaxValue) return;
    int percent = PercentOf(m_CurrentValue(), m_MaxValue());
    if (m_LoadingBar) m_LoadingBar->setPercent(static_cast<float>(percent));
    engine::Widget* effect = find("@Panel_ShuXingEffect");
    // From 95 to 99 the effect is left as it was, so it does not flicker while a need hovers just
    // under full. After a switch of type it starts hidden, so entering a room at 97 shows none.
    if (percent == 100)
        PZEngineHelper::SetNodeVisible(effect, true);
    else if (percent <= 94)
        PZEngineHelper::SetNodeVisible(effect, false);
}

void CommonUILayer::onUpdate(float) {
    // Asked again on each update, since no notice about tasks is observed here.
    PZEngineHelper::SetNodeVisible(find("@Panel_TaskTop"), HasTaskToCollect());
}

void CommonUILayer::showTips(int n) {
    if (!m_TipLabel) return;
    // A tip still on show is cut off: its old actions would hide the new number too early, and its
    // fade may have left the label half transparent, hence the opacity below.
    m_TipLabel->stopAllActions();
    m_TipLabel->setVisible(true);
    m_TipLabel->setOpacity(255);
    m_TipLabel->setString(PZCountText::ForCharMap(n));
    m_TipLabel->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::FadeOut::create(0.3f), engine::Hide::create()));
}

// Leaves box untouched when it returns false, so callers must look at the result first.
bool CommonUILayer::needBarWorldBox(engine::Rect& box) const {
    if (m_UIType < Hunger) return false;
    engine::Widget* need = find("@Panel_Type");
    if (!need || !need->isVisible()) return false;
    const engine::Size& size = need->getContentSize();
    engine::Vec2 a = need->convertToWorldSpace(engine::Vec2(0, 0));
    engine::Vec2 b = need->convertToWorldSpace(engine::Vec2(size.width, size.height));
    // Taking the smaller corner and absolute differences keeps the size positive even if the
    // conversion swaps the corners.
    box = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                       std::abs(b.y - a.y));
    return true;
}

// A missing widget gives the origin, which callers cannot tell from a real position there.
engine::Vec2 CommonUILayer::worldPositionOf(const char* name) const {
    engine::Widget* widget = find(name);
    return widget ? widget->getWorldPosition() : engine::Vec2();
}

engine::Vec2 CommonUILayer::getLeveNodePos() const {
    return worldPositionOf("@Panel_Level");
}
engine::Vec2 CommonUILayer::getBackNodePos() const {
    return worldPositionOf("@Button_Home");
}
engine::Vec2 CommonUILayer::getTaskNodePos() const {
    return worldPositionOf("@Button_Task");
}

// From the hub this replaces the scene with the login screen. From a room it puts the bar and dog
// back to their hub state and pops the room.
void CommonUILayer::goHome() {
    playButton();
    PZAudioHelp::StopAllEffect();
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setAllUnVisible();
    PZGameManager* manager = PZGameManager::getInstance();
    // The base screen (the hub) is never popped: with no room over it, Home takes
    // the hub's way whatever the bar was left showing.
    if (m_UIType == Hub || manager->getNodeList().size() <= 1) {
        PZPlatform::HideBanner();
        if (LoginLayer* login = LoginLayer::create()) manager->ReplaceSceneNode(login);
        return;
    }
    // Done before the pop, so the bar stops following the need of the room being left.
    setUIType(Hub);
    PZGameData* game = PZGameAccess::Data();
    // Reapplies the file names held in the game data, undoing whatever the dog was left wearing in
    // the room.
    if (DogSpine* dog = DogSpine::getInstance()) {
        dog->changeMaoZi(game->getMaoZiFileName());
        dog->setXieZiVisible(true);
        dog->changeYiFu(game->getYiFuFileName());
    }
    game->setLastScene(GameScene_HuWai);
    manager->PopSceneNode();
    PZSounds::PlayMusic("Music_Game3", true);
    // Posted last, so observers find the bar type and the last scene already set to the hub's.
    PZNotificationCenter::getInstance()->post(Notify::BackToHuWai);
}
