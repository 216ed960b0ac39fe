#include "game/screens/CommonUILayer.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/host/PZPlatform.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/screens/ScreenHelp.h"
#include "game/screens/ScreenLinks.h"
#include "game/state/PZGameData.h"
#include "game/tables/PZConfData.h"

CommonUILayer* CommonUILayer::m_Instance = nullptr;

namespace {

struct NeedRow {
    const char* icon;
    const char* notification;
    int (PZGameData::*current)() const;
    int (PZGameData::*maximum)() const;
};

// Types 2 to 6: the need each room serves.
const NeedRow kNeedRows[] = {
    {"shiwai_jindutiao_jie.png", "notify_hunger_change", &PZGameData::getHungerValue,
     &PZGameData::getMaxHunger},
    {"shiwai_jindutiao_weisheng.png", "notify_hygiene_change", &PZGameData::getHygieneValue,
     &PZGameData::getMaxHygiene},
    {"shiwai_jindutiao_xinqing.png", "notify_mood_change", &PZGameData::getMoodValue,
     &PZGameData::getMaxMood},
    {"shiwai_jindutiao_jiankang.png", "notify_healthy_change", &PZGameData::getHealthyValue,
     &PZGameData::getMaxHealthy},
    {"shiwai_jindutiao_tili.png", "notify_strength_change", &PZGameData::getStrengthValue,
     &PZGameData::getMaxStrength},
};

}  // namespace

CommonUILayer* CommonUILayer::CreateInstance() {
    CommonUILayer* layer = create();
    if (layer) m_Instance = layer;
    return layer;
}

CommonUILayer::~CommonUILayer() {
    if (m_Instance == this) m_Instance = nullptr;
}

int CommonUILayer::PercentOf(int current, int maximum) {
    return maximum == 0 ? 100 : current * 100 / maximum;
}

int CommonUILayer::ExperienceHeight(int experience, int maximum, int parentHeight) {
    if (maximum == 0) return 0;
    return static_cast<int>(static_cast<long long>(experience) * parentHeight / maximum);
}

bool CommonUILayer::HasTaskToCollect() {
    PZGameData* game = PZGameData::getInstance();
    PZConfData* conf = game ? game->getConfData() : nullptr;
    if (!conf) return false;
    for (int id : conf->getTaskIDs()) {
        const TaskItem* task = conf->getTask(id);
        if (task && task->Process >= task->TaskMax && !task->IsReceived) return true;
    }
    return false;
}

void CommonUILayer::onCreate() {
    m_Instance = this;
    m_ObservedName.clear();
    m_UIType = Plain;
    m_FormNode = loadFormFile("CCB/UI_CommonUI.csb", true);
    if (m_FormNode) {
        m_TipLabel = m_FormNode->findControl<engine::TextAtlas>("@AtlasLabel_Tip");
        PZEngineHelper::SetNodeVisible(m_TipLabel, false);
        m_UIIcon = m_FormNode->findControl<engine::ImageView>("@Image_UIIcon");
        m_LoadingBar = m_FormNode->findControl<engine::LoadingBar>("@LoadingBar");
    }
    m_buttonActions["@Button_Home"] = kPressSquash;
    m_buttonActions["@Button_Task"] = kPressSquash;

    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->addNotification(
        this, [this](void* p) { onNotifyLevelChange(p); }, "notify_level_change");
    center->addNotification(
        this, [this](void* p) { onNotifyStoneChange(p); }, "notify_stone_change");
    center->addNotification(
        this, [this](void* p) { onNotifyGoldChange(p); }, "notify_gold_change");
    center->addNotification(
        this, [this](void* p) { onNotifyExpChange(p); }, "notify_experience_change");
    onNotifyLevelChange(nullptr);
    onNotifyStoneChange(nullptr);
    onNotifyGoldChange(nullptr);
    onNotifyExpChange(nullptr);
}

void CommonUILayer::onNotifyLevelChange(void*) {
    if (m_FormNode)
        PZEngineHelper::SetTextString(m_FormNode->findControlByName("@Text_Level"),
                                      PZGameData::getInstance()->getLevel());
    onNotifyExpChange(nullptr);
}

void CommonUILayer::onNotifyStoneChange(void*) {
    if (m_FormNode)
        PZEngineHelper::SetTextString(m_FormNode->findControlByName("@Text_Stone"),
                                      PZGameData::getInstance()->getStone());
}

void CommonUILayer::onNotifyGoldChange(void*) {
    if (m_FormNode)
        PZEngineHelper::SetTextString(m_FormNode->findControlByName("@Text_Gold"),
                                      PZGameData::getInstance()->getGold());
}

void CommonUILayer::onNotifyExpChange(void*) {
    if (!m_FormNode) return;
    engine::Widget* bar = m_FormNode->findControlByName("@Panel_JingYan");
    if (!bar || !bar->getParent()) return;
    PZGameData* game = PZGameData::getInstance();
    int parentHeight = PZEngineHelper::GetWidgetHeight(bar->getParent());
    PZEngineHelper::SetWidgetHeight(
        bar, static_cast<float>(ExperienceHeight(game->getExperienceValue(),
                                                 game->getMaxExperience(), parentHeight)));
}

void CommonUILayer::setUIType(int type) {
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    if (!m_ObservedName.empty()) center->removeNotification(this, m_ObservedName);
    auto find = [this](const char* name) -> engine::Widget* {
        return m_FormNode ? m_FormNode->findControlByName(name) : nullptr;
    };
    PZEngineHelper::SetNodeVisible(find("@Panel_ShuXingEffect"), false);
    PZEngineHelper::SetNodeVisible(find("@Button_Home"), true);
    PZEngineHelper::SetNodeVisible(find("@Panel_Type"), true);
    m_UIType = type;
    if (auto* home = dynamic_cast<engine::Button*>(find("@Button_Home")))
        home->loadTextureNormal(type == Hub ? "ui_tubiao_Back.png" : "ui_tubiao_home.png");
    PZAudioHelp::StopAllEffect();
    if (type >= Hunger && type <= Strength) {
        const NeedRow& row = kNeedRows[type - Hunger];
        m_CurrentValue = [row] { return (PZGameData::getInstance()->*row.current)(); };
        m_MaxValue = [row] { return (PZGameData::getInstance()->*row.maximum)(); };
        m_ObservedName = row.notification;
        PZEngineHelper::UpdateImageView(m_UIIcon, row.icon, true);
    } else {
        PZEngineHelper::SetNodeVisible(find("@Panel_Type"), false);
        m_ObservedName.clear();
    }
    if (!m_ObservedName.empty()) {
        center->addNotification(
            this, [this](void* p) { notifyInfoDataChange(p); }, m_ObservedName);
        notifyInfoDataChange(nullptr);
    }
}

void CommonUILayer::notifyInfoDataChange(void*) {
    if (!m_CurrentValue || !m_MaxValue) return;
    int percent = PercentOf(m_CurrentValue(), m_MaxValue());
    if (m_LoadingBar) m_LoadingBar->setPercent(static_cast<float>(percent));
    engine::Widget* effect =
        m_FormNode ? m_FormNode->findControlByName("@Panel_ShuXingEffect") : nullptr;
    if (percent == 100)
        PZEngineHelper::SetNodeVisible(effect, true);
    else if (percent <= 94)
        PZEngineHelper::SetNodeVisible(effect, false);
}

void CommonUILayer::onUpdate(float) {
    if (m_FormNode)
        PZEngineHelper::SetNodeVisible(m_FormNode->findControlByName("@Panel_TaskTop"),
                                       HasTaskToCollect());
}

void CommonUILayer::showTips(int n) {
    if (!m_TipLabel) return;
    m_TipLabel->stopAllActions();
    m_TipLabel->setVisible(true);
    m_TipLabel->setOpacity(255);
    m_TipLabel->setString(ScreenHelp::CountText(n));
    m_TipLabel->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::FadeOut::create(0.3f), engine::Hide::create()));
}

engine::Vec2 CommonUILayer::worldPositionOf(const char* name) const {
    engine::Widget* widget = m_FormNode ? m_FormNode->findControlByName(name) : nullptr;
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

void CommonUILayer::onUIEvent(engine::Ref*, const std::string& name, UITouchType type) {
    if (type != UITouchType::Ended) return;
    if (name == "@Panel_Gold") {
        ScreenHelp::PlaySound("Base_Button");
        ScreenLinks::ShowOnTop(ScreenLinks::CreateGetGoldDialog());
    } else if (name == "@Panel_Level") {
        ScreenHelp::PlaySound("Base_Button");
        ScreenLinks::ShowOnTop(ScreenLinks::CreateInfoDialog());
    } else if (name == "@Button_Task") {
        ScreenHelp::PlaySound("Base_Button");
        ScreenLinks::ShowOnTop(ScreenLinks::CreateDailyTaskDialog());
    } else if (name == "@Button_Home") {
        ScreenHelp::PlaySound("Base_Button");
        PZAudioHelp::StopAllEffect();
        if (GuideLayer::m_Instance) GuideLayer::m_Instance->setAllUnVisible();
        PZGameManager* manager = PZGameManager::getInstance();
        if (m_UIType == Hub) {
            PZPlatform::HideBanner();
            if (LoginLayer* login = LoginLayer::create()) manager->ReplaceSceneNode(login);
            return;
        }
        setUIType(Hub);
        PZGameData* game = PZGameData::getInstance();
        if (DogSpine* dog = DogSpine::getInstance()) {
            dog->changeMaoZi(game->getMaoZiFileName());
            dog->setXieZiVisible(true);
            dog->changeYiFu(game->getYiFuFileName());
        }
        game->setLastScene(GameScene_HuWai);
        manager->PopSceneNode();
        ScreenHelp::PlayMusic("Music_Game3", true);
        PZNotificationCenter::getInstance()->postNotification("notify_back_to_huwai");
    }
}
