/*
 * Runs the title: onCreate loads the form, wires the buttons, starts the cover, dog and logo
 * animations and offers the daily check-in if it is due. The dog keeps dancing because the
 * callback for each ended animation asks NextDance for the one to append. A press on the start
 * panel leads to start, which replaces this layer with the hub and sends the hub to the stored
 * scene. The notice observer added in onCreate is taken away again in onExited, so the two must
 * stay paired.
 */
#include "game/screens/LoginLayer.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/PZPlatform.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"

namespace {

// Without the configuration data nothing counts as due, so neither the dialog nor the mark on the
// button appears.
bool checkInDue() {
    PZConfData* conf = PZGameAccess::Conf();
    return conf && conf->canCheckIn();
}

// The skeleton added to a panel at (width / 2, 0): art that stands on the panel's bottom.
engine::SkeletonAnimation* addStandingSkeleton(engine::Node* panel, const char* json,
                                               const char* atlas) {
    // A null skeleton is handed back as it is, so callers test the result before they set an
    // animation. With no panel the skeleton is returned without a parent.
    engine::SkeletonAnimation* skeleton = PZEngineHelper::CreateSkeleton(json, atlas, 1.0f);
    if (!panel || !skeleton) return skeleton;
    skeleton->setPosition(panel->getContentSize().width / 2, 0);
    panel->addChild(skeleton);
    return skeleton;
}

}  // namespace

// The three dances form a ring, 01 to 02 to 03 and back to 01. The empty string tells the callback
// in onCreate to append nothing, which ends the chain for any other animation.
std::string LoginLayer::NextDance(const std::string& ended) {
    if (ended == "tiaowu01") return "tiaowu02";
    if (ended == "tiaowu02") return "tiaowu03";
    if (ended == "tiaowu03") return "tiaowu01";
    return "";
}

void LoginLayer::onCreate() {
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setVisible(false);
    loadFormFile("CCB/UI_Login.csb", true);

    // The handler captures this, so it must not outlive the screen; onExited removes it.
    observeEngine(Notify::DialogTip,
                  [this](engine::Ref* object) { onNotifyShowNormalTip(object); });

    // The buttons that open a dialog over the title.
    const std::pair<const char*, engine::Node* (*)()> kDialogButtons[] = {
        {"@Button_CheckIn", &ScreenLinks::CreateDailyCheckInDialog},
        {"@Button_Setting", &ScreenLinks::CreateSettingDialog},
    };
    // Not a structured binding: the web build's compiler (clang 14) cannot capture one.
    for (const auto& button : kDialogButtons) {
        // Captured by value below, because the tap comes long after this loop and its local table
        // are gone.
        engine::Node* (*createDialog)() = button.second;
        onTap(
            button.first,
            [createDialog](engine::Widget*) {
                PZSounds::Play("Base_Button");
                ScreenLinks::ShowOrComingSoon(createDialog());
            },
            kPressSquash);
    }
    onTap(
        "@Panel_Start", [this](engine::Widget*) { start(); }, kPressSquash);
    // Hidden for now; they still answer a press when shown.
    for (const char* name : {"@Button_FreeCoin", "@Button_MoreGame"})
        setPressStyle(name, kPressSquash);

    for (const char* name : {"@Panel_FreeCoinEffect", "@Panel_MoreGameEffect"})
        if (engine::Widget* effect = find(name))
            effect->runAction(engine::RepeatForever::create(
                engine::RotateBy::create(1.0f, static_cast<float>(PZStdHelp::random(120, 180)))));

    if (engine::Widget* bg = find("@Panel_BG")) {
        engine::SkeletonAnimation* cover = PZEngineHelper::CreateSkeleton(
            "Spine/FengMian/fengmian.json", "Spine/FengMian/fengmian.atlas", 1.0f);
        cover->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
        bg->addChild(cover);
        cover->setAnimation(0, "animation", true);
    }

    // Releasing before getInstance makes the title ask for the dog afresh instead of going on with
    // one left from another screen.
    DogSpine::Release();
    DogSpine* dog = DogSpine::getInstance();
    if (dog) {
        dog->initDogSpine(find("@Panel_Dog"));
        dog->runDogAni("tiaowu01");
        // Looks the dog up again rather than capturing the pointer, since the shared dog can be
        // released while an old callback is still about.
        dog->m_AniEndCallback = [](const std::string& ended) {
            std::string next = NextDance(ended);
            if (!next.empty() && DogSpine::getInstance())
                DogSpine::getInstance()->appendAniName(next);
        };
        // The title dog is always clean, whatever the pet state says.
        for (int n = 1; n <= 4; ++n) dog->setCiVisible(n, false);
        for (int n = 1; n <= 4; ++n) dog->setShangBaVisible(n, false);
        for (int n = 1; n <= 3; ++n) dog->setShangKouVisible(n, false);
        for (int n = 1; n <= 5; ++n) dog->setWuGouVisible(n, false);
        dog->setCanUpdateItem(false);
    }

    if (engine::SkeletonAnimation* start = addStandingSkeleton(
            find("@Panel_Start"), "Spine/Start/logo.json", "Spine/Start/logo.atlas"))
        start->setAnimation(0, "xunhuan", true);
    PZSounds::Play("Start_Button_Show");

    // The logo and its sound start in one step, 0.3 seconds after the start button's art, so they
    // stay together. The intro is played first and the loop follows it.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::CallFunc::create([this] {
            PZSounds::Play("Start_Logo");
            if (engine::SkeletonAnimation* logo = addStandingSkeleton(
                    find("@Panel_Logo"), "Spine/Logo/logo.json", "Spine/Logo/logo.atlas"))
                PZEngineHelper::PlayIntroThenLoop(logo, "chuxian", "xunhuan");
        })));

    // The background colour belongs to Layout, not to the Widget that find returns, hence the
    // cast; a panel of another type is left as it is.
    if (auto* games = dynamic_cast<engine::Layout*>(find("@Panel_IconGame")))
        games->setBackGroundColorType(engine::Layout::BackGroundColorType::None);

    PZSounds::PlayMusic("Music_Start", true);

    if (checkInDue()) PZGameManager::ShowOnTop(ScreenLinks::CreateDailyCheckInDialog());

    // This hides the whole layer, not just its icon. Its one-minute cycle keeps running, but
    // updateRandomNextAni returns at once while the layer is invisible, so the icon cannot pop up
    // over the title.
    Random4IconLayer::setIconVisible(false);
    PZPlatform::HideBanner();
    PZEngineHelper::SetNodeVisible(find("@Button_FreeCoin"), false);
    PZEngineHelper::SetNodeVisible(find("@Button_MoreGame"), false);
}

// Asked again on every update, so the mark goes away once the check-in has been made, without a
// message from the dialog.
void LoginLayer::onUpdate(float) {
    PZEngineHelper::SetNodeVisible(find("@Panel_CheckInTop"), checkInDue());
}

void LoginLayer::start() {
    // Must come before the click sound, which it would otherwise cut off as well.
    PZAudioHelp::StopAllEffect();
    PZSounds::Play("Start_Button_Click");
    HuWaiLayer* hub = HuWaiLayer::create();
    // Nothing has been replaced at this point, so if the hub cannot be made the title simply
    // stays.
    if (!hub) return;
    // The hub replaces this screen: keep what we still need in locals.
    PZGameData* game = PZGameAccess::Data();
    PZGameManager::getInstance()->ReplaceSceneNode(hub);
    // A tutorial left on one of the hub's own steps goes on there.
    const int last = game->getLastScene();
    hub->gotoGameScene(last);
    if (last == GameScene_HuWai) hub->continueTutorial();
    game->startTimer();
}

// Asks whether to leave the game, but only when no dialog is open, so one key press does not act
// on both.
void LoginLayer::onBackKeyClick() {
    // A dialog over the title (the day's check-in) takes the key itself.
    if (ScreenLinks::DialogIsOpen()) return;
    PZPlatform::ShowExitDialog();
}

void LoginLayer::onExited() {
    forgetEngine(Notify::DialogTip);
}

void LoginLayer::onNotifyShowNormalTip(engine::Ref* object) {
    if (!object) return;
    // The notice's number travels as the tag of the posted node; a post without an object is
    // dropped above.
    int id = PZEngineHelper::GetNodeTag(dynamic_cast<engine::Node*>(object));
    PZGameManager::ShowOnTop(ScreenLinks::CreateNoticeDialog(id));
}
