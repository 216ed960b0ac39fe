/*
 * Sets up the hub form in onCreate and then reacts to taps, notifications and timers for as long
 * as the layer lives. A room change goes through gotoGameScene, which records the last scene
 * before it builds the room; the music choice, the dog's mark refresh and GoToGameScene all read
 * that record. Minigame results change the pet state at once, while m_RwardList gathers what the
 * reward dialog will show when the player leaves the minigames. The tutorial runs as a chain:
 * showGuide1 points at the gift, closing its reward leads to showGuide2, and closing the task
 * dialog leads to showGuide3.
 */
#include "game/screens/HuWaiLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/LeveUnLockDialog.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/SmallGameResult.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZDataData.h"

// Set in onCreate and cleared by the destructor. Code that may run without a hub, such as the
// static GoToGameScene or the gift dialog's callback, goes through this pointer and tests it
// first.
HuWaiLayer* HuWaiLayer::m_Instance = nullptr;

namespace {

using PZGameAccess::Conf;
using PZGameAccess::TutorialRunning;

// Most callers here use the result without a null test, so the game data must exist before the hub
// is created.
PZGameData* game() {
    return PZGameAccess::Data();
}

// Without tables the list comes back empty, and the tutorial step still runs its backdrop and
// hand.
std::vector<std::string> guideTexts(int step) {
    std::vector<std::string> texts;
    if (PZDataData* data = PZGameAccess::Tables()) data->getGuideStrings("HuWai", step, texts);
    return texts;
}

// Puts the saved hat and clothes back on the dog before it enters a room. The shoes are just made
// visible again, since their files are loaded in onCreate.
void dressForTheHouse(DogSpine* dog) {
    if (!dog) return;
    dog->changeMaoZi(game()->getMaoZiFileName());
    dog->setXieZiVisible(true);
    dog->changeYiFu(game()->getYiFuFileName());
}

// The same arrow nudge for both arrows, in opposite directions.
void nudge(engine::Widget* arrow, const engine::Vec2& start, float dx) {
    if (!arrow) return;
    // A nudge may still be running, or may have been cut off halfway. Stopping it and returning to
    // the recorded start keeps the relative moves below from adding up and walking the arrow
    // across the screen.
    arrow->stopAllActions();
    arrow->setPosition(start);
    // Moves by dx and then by -dx, 0.2 s each way, so the arrow ends where it began. With dx 20
    // the right arrow goes 20 to the right and comes back within 0.4 s.
    arrow->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(0.2f, engine::Vec2(dx, 0))),
        engine::EaseBackOut::create(engine::MoveBy::create(0.2f, engine::Vec2(-dx, 0)))));
}

}  // namespace

// A newer hub may already have taken the pointer in its own onCreate, so it is cleared only while
// it still names this layer.
HuWaiLayer::~HuWaiLayer() {
    if (m_Instance == this) m_Instance = nullptr;
}

// Several scenes share a track, and the four WeiShengJian scenes are listed one by one so that
// moving between them keeps the same key.
const char* HuWaiLayer::MusicKeyFor(int scene) {
    switch (scene) {
        case GameScene_HuWai:
            return "Music_Game3";
        case GameScene_KeTing:
            return "Music_Hall";
        case GameScene_YiYuan:
            return "Music_Game1";
        case GameScene_WoShi:
            return "Music_Game2";
        case GameScene_CanTing:
            return "Music_Hall";
        case GameScene_HuanYiJian:
            return "Music_Hall";
        case GameScene_WeiShengJian1:
        case GameScene_WeiShengJian2:
        case GameScene_WeiShengJian3:
        case GameScene_WeiShengJian4:
            return "Music_Game";
        default:
            return "";
    }
}

// Picks the track from the last scene on record, so a caller that changes scene has to store the
// new one first. For a scene with no key nothing is played and the current music is left as it is.
void HuWaiLayer::playerGameMusic() {
    const char* key = MusicKeyFor(game()->getLastScene());
    if (*key) PZSounds::PlayMusic(key, true);
}

// Hours are neither padded nor wrapped into days: 3725 gives "1:02:05" and 90000 gives "25:00:00".
// The countdown calls this with positive values only.
std::string HuWaiLayer::CountdownText(int64_t secs) {
    char text[48];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(secs / 3600),
                  static_cast<int>(secs % 3600 / 60), static_cast<int>(secs % 60));
    return text;
}

// Order matters here: the dog is renewed before the form loads, the taps and arrow positions need
// the loaded form, and the timers start once the widgets they touch have been looked up.
void HuWaiLayer::onCreate() {
    m_OnlineReady = false;
    m_Instance = this;

    // Drops the shared dog before asking for it again, so the hat, shoes and clothes set below go
    // on the instance the hub will use from here on.
    DogSpine::Release();
    if (DogSpine* dog = DogSpine::getInstance()) {
        dog->changeMaoZi(game()->getMaoZiFileName());
        dog->changeXieZi(game()->getXieZi1FileName(), game()->getXieZi2FileName());
        dog->changeYiFu(game()->getYiFuFileName());
    }

    loadFormFile("CCB/UI_HuWai.csb", true);
    if (engine::Widget* online = find("@Panel_OnLine")) {
        online->setScale(1.2f);
        // The gift is built in code and centred in its panel. The order of -1 places it behind the
        // panel's children that have order zero or more.
        m_Gift = PZEngineHelper::CreateSkeleton("Spine/OnLineGift/liwuhe.json",
                                                "Spine/OnLineGift/liwuhe.atlas", 1.0f);
        m_Gift->setTag(0);
        m_Gift->setPosition(online->getContentSize().width / 2,
                            online->getContentSize().height / 2);
        online->addChild(m_Gift, -1);
        m_Gift->setAnimation(0, "stand", true);
    }
    bindTaps();
    // The rest positions are read before the arrow timer exists. Read during a nudge, they would
    // hold a shifted place, and nudge would return the arrow there from then on.
    if (engine::Widget* left = find("@Button_Left")) m_LeftStart = left->getPosition();
    if (engine::Widget* right = find("@Button_Right")) m_RightStart = right->getPosition();

    // Opens on page 2, where the gift and most of the rooms in bindTaps are.
    updataToPage(2);

    if (CommonUILayer* bar = CommonUILayer::m_Instance) {
        bar->setVisible(true);
        bar->setUIType(CommonUILayer::Hub);
    }

    schedule([this](float dt) { onUpdateCheckOnline(dt); }, 1.0f, "HuWai.online");
    // Runs one check by hand so the countdown or the lit gift appears at once instead of a second
    // later.
    onUpdateCheckOnline(0);

    // The numbered marks are hidden before the two update calls below, so the hiding cannot undo
    // what those calls show.
    DogSpine* dog = DogSpine::getInstance();
    if (dog)
        for (int n = 1; n <= 5; ++n) dog->setWuGouVisible(n, false);
    schedule([this](float dt) { onUpdateCheckBodyItem(dt); }, 1.0f, "HuWai.body");
    if (dog) {
        dog->updateWashItem();
        dog->updateHospitalItem();
    }

    // The handlers are registered under this layer as owner and capture it. The ones that carry a
    // pointer treat it as optional, either here in the lambda or at the top of the method they
    // call.
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::LevelChange, [this] { onNotifyLevelChange(); });
    center->observe(this, Notify::MinigameResult,
                    [this](SmallGameResult* result) { onNotifySmallGameResult(result); });
    center->observe(this, Notify::GetGameDataLevel,
                    [this](int* level) { onGetGameDataLevel(level); });
    center->observe(this, Notify::ExitFromSmallGame, [this] { onNotifyExitFromSmallGame(); });
    center->observe(this, Notify::BackToHuWai, [this] { onBackFromOtherNode(); });
    center->observe(this, Notify::TaskDialogClose, [this] { onTaskDialogClose(); });
    // The pointer is unwrapped here, so onNotifyGoToGameScene can take a plain scene number; a
    // null one is ignored.
    center->observe(this, Notify::GoToGameScene, [this](int* scene) {
        if (scene) onNotifyGoToGameScene(*scene);
    });
    center->observe(this, Notify::GoToSmallGame, [this](int* type) {
        if (type) onNotifyGoToSmallGame(*type);
    });
    // This one goes through the engine's own events, not the game's notification centre, and
    // onExited takes it off again.
    observeEngine(Notify::DialogTip,
                  [this](engine::Ref* object) { onNotifyShowNormalTip(object); });

    // During the tutorial the icons are not switched on here; the end of showGuide3 does it
    // instead.
    if (!TutorialRunning()) Random4IconLayer::setIconVisible(true);

    updateMasterStates();
    m_RwardList.clear();

    // Three separate rhythms: the idle check counts in seconds, the dog's need is offered every
    // half minute, and the arrows nudge every five seconds.
    schedule([this](float dt) { checkDogNoOP(dt); }, 1.0f, "HuWai.noop");
    schedule([this](float dt) { checkGuideUpdate(dt); }, 30.0f, "HuWai.guide");
    schedule([this](float dt) { updateJianTouButtonAction(dt); }, 5.0f, "HuWai.arrows");
}

// Counterpart of observeEngine in onCreate; a new engine listener added there needs its removal
// here.
void HuWaiLayer::onExited() {
    forgetEngine(Notify::DialogTip);
}

// The bars are read afresh on every update, so code that changes the pet state has no need to tell
// the hub.
void HuWaiLayer::onUpdate(float) {
    updateMasterStates();
}

// The page is stored as given, without a range check; the arrow handlers in bindTaps keep it
// between 1 and kPageCount.
void HuWaiLayer::updataToPage(int page) {
    m_Page = page;
    PZEngineHelper::SetNodeVisible(find("@Button_Left"), page > 1);
    PZEngineHelper::SetNodeVisible(find("@Button_Right"), page < kPageCount);
    // Scrolls by giving the background the page panel's x negated and cut to a whole number: a
    // panel at 1136.5 puts the background at -1136. If the panel is missing, the page and arrows
    // change but the background stays put.
    engine::Widget* panel = find(PZStdHelp::makeString("@Panel_%d", page).c_str());
    if (engine::Widget* bg = find("@Panel_BG"); bg && panel)
        bg->setPositionX(static_cast<float>(-static_cast<int>(panel->getPositionX())));
    PZEngineHelper::SetNodeVisible(find("@Panel_OnLine"), page == 2);
}

void HuWaiLayer::updateJianTouButtonAction(float) {
    nudge(find("@Button_Right"), m_RightStart, 20);
    nudge(find("@Button_Left"), m_LeftStart, -20);
}

// Pairs each bar with the pet value it shows. A bar that is missing from the form, or is not a
// LoadingBar, is skipped and the rest are still filled.
void HuWaiLayer::updateMasterStates() {
    PZGameData* g = game();
    const struct {
        const char* name;
        int percent;
    } bars[] = {
        {"@LoadingBar_WoShi", g->getStrengthPercent()},
        {"@LoadingBar_CanTing", g->getHungerPercent()},
        {"@LoadingBar_KeTing", g->getMoodPercent()},
        {"@LoadingBar_WeiShengJian", g->getHygienePercent()},
        {"@LoadingBar_YiYuan", g->getHealthyPercent()},
    };
    for (const auto& bar : bars)
        if (auto* loading = dynamic_cast<engine::LoadingBar*>(find(bar.name)))
            loading->setPercent(static_cast<float>(bar.percent));
}

// Refreshes the dog's marks once a second according to the last scene. With WeiShengJian1 the wash
// marks are left out, with YiYuan the hospital marks, and elsewhere both are brought up to date.
void HuWaiLayer::onUpdateCheckBodyItem(float) {
    DogSpine* dog = DogSpine::getInstance();
    if (!dog) return;
    int scene = game()->getLastScene();
    if (scene == GameScene_WeiShengJian1) {
        dog->updateHospitalItem();
    } else if (scene == GameScene_YiYuan) {
        dog->updateWashItem();
    } else {
        dog->updateWashItem();
        dog->updateHospitalItem();
    }
}

void HuWaiLayer::checkDogNoOP(float dt) {
    if (DogSpine* dog = DogSpine::getInstance()) dog->checkNoOP(dt);
}

// The tutorial steps draw on the same guide overlay, so the need check stays away until the
// tutorial is over.
void HuWaiLayer::checkGuideUpdate(float) {
    if (!TutorialRunning() && GuideLayer::m_Instance) GuideLayer::m_Instance->checkDogGuide();
}

// Compares the next gift time with the clock. With 60 seconds to go the label reads "0:01:00" and
// the panel takes no touches; at 0 the panel becomes touchable, and below 0 the label disappears.
void HuWaiLayer::onUpdateCheckOnline(float) {
    if (!Conf()) return;
    int64_t secs = Conf()->getNextOnlineTime() - PZStdHelp::GetNowTime();
    if (engine::Widget* panel = find("@Panel_OnLine")) panel->setTouchEnabled(secs <= 0);
    engine::Widget* label = find("@BitmapFontLabel_OnLine");
    PZEngineHelper::SetNodeVisible(label, secs >= 0);
    if (secs > 0) {
        // m_OnlineReady remembers which looping animation is running, so it is started on a change
        // of state and not restarted every second.
        if (m_OnlineReady) {
            m_OnlineReady = false;
            if (m_Gift) m_Gift->setAnimation(0, "stand", true);
        }
        PZEngineHelper::SetTextString(label, CountdownText(secs));
    } else if (!m_OnlineReady) {
        m_OnlineReady = true;
        if (m_Gift) m_Gift->setAnimation(0, "light", true);
    }
}

// Plays the opening animation with the waiting one queued behind it, and hands out the reward a
// moment later.
void HuWaiLayer::onTapOnlineGift() {
    PZSounds::Play("Base_Button");
    if (m_Gift) {
        m_Gift->setAnimation(0, "open", false);
        m_Gift->addAnimation(0, "stand", true);
    }
    engine::Widget* panel = find("@Panel_OnLine");
    if (!panel) return;
    delayExecute(panel, 0.1f, [this] {
        std::vector<ItemTipStu> rewards;
        // Without configuration the list stays empty, and the dialog is still shown.
        if (Conf()) Conf()->getOnlineReward(rewards);
        // Read once so the share button and the follow-up step below go by the same answer.
        bool guide = TutorialRunning();
        ItemTipDialog* dialog = ItemTipDialog::create();
        if (dialog) {
            dialog->initLayer(rewards);
            dialog->setShowShareAndTitle(!guide, true);
            PZGameManager::ShowOnTop(dialog);
        }
        // Clearing the flag first lets the check refresh the countdown without starting "stand",
        // which would cut off the "open" animation begun a tenth of a second ago. If a gift is
        // still due, the same check lights it up again.
        m_OnlineReady = false;
        onUpdateCheckOnline(0);
        // In the tutorial the overlay is cleared so that it does not cover the reward, and the
        // next step waits for the dialog's click callback.
        if (guide) {
            if (GuideLayer::m_Instance) GuideLayer::m_Instance->setAllUnVisible();
            if (dialog)
                dialog->setCallBackOnClick([] {
                    // Goes through the static pointer because the hub may be gone by the time the
                    // dialog is clicked.
                    if (HuWaiLayer::m_Instance) HuWaiLayer::m_Instance->showGuide2();
                });
        }
    });
}

void HuWaiLayer::onUIEvent(engine::Ref*, const std::string& name, UITouchType type) {
    // Every place of the hub answers a tap with the button sound; the gift has its own.
    if (type == UITouchType::Ended && name != "@Panel_OnLine") PZSounds::Play("Base_Button");
}

// Binds the form's widgets by name. The button sound is not played here, because onUIEvent gives
// it to every tap except the gift's, which plays its own.
void HuWaiLayer::bindTaps() {
    onTap("@Panel_OnLine", [this](engine::Widget*) { onTapOnlineGift(); });
    onTap(
        "@Button_Left",
        [this](engine::Widget*) {
            // Keeps the page from dropping below 1; the right arrow has the matching test against
            // kPageCount.
            if (m_Page > 1) updataToPage(m_Page - 1);
        },
        kPressSquash);
    onTap(
        "@Button_Right",
        [this](engine::Widget*) {
            if (m_Page < kPageCount) updataToPage(m_Page + 1);
        },
        kPressSquash);
    onTap("@Image_SmallGame",
          [](engine::Widget*) { ScreenLinks::LoadingSmallGame(SmallGame_Select); });
    for (const char* farAway : {"@Panel_YuCi", "@Panel_NongChang"})
        onTap(farAway, [](engine::Widget*) {
            PZGameManager::ShowOnTop(ScreenLinks::CreateComingSoonDialog());
        });
    // The rooms open from the page they stand on.
    static const struct {
        const char* name;
        int page;
        int scene;
    } kRooms[] = {
        {"@Image_WoShi", 2, GameScene_WoShi},
        {"@Image_KeTing", 2, GameScene_KeTing},
        {"@Image_CanTing", 2, GameScene_CanTing},
        {"@Image_HuanYiJian", 2, GameScene_HuanYiJian},
        {"@Image_WeiShengJian", 2, GameScene_WeiShengJian1},
        {"@Panel_YiYuan", 4, GameScene_YiYuan},
    };
    // Page and scene are copied into each handler. A tap on a room that belongs to another page
    // does nothing beyond the button sound: YiYuan opens from page 4, the others from page 2.
    for (const auto& room : kRooms)
        onTap(room.name, [this, page = room.page, scene = room.scene](engine::Widget*) {
            if (m_Page == page) gotoGameScene(scene);
        });
}

// Leaves the open room, if there is one, and then enters the new one through the hub. Without a
// hub the answer is false for every scene except GameScene_HuWai.
bool HuWaiLayer::GoToGameScene(int scene) {
    PZGameManager* manager = PZGameManager::getInstance();
    // Only a room that is really open is popped: a room that could not be built
    // leaves the hub on top even though the last scene names the room.
    const auto& nodes = manager->getNodeList();
    if (game()->getLastScene() != GameScene_HuWai && !nodes.empty() && nodes.back() != m_Instance)
        manager->PopSceneNode();
    // With the room popped, the hub is already the place to be, so there is nothing to push.
    if (scene == GameScene_HuWai) return true;
    return m_Instance && m_Instance->gotoGameScene(scene);
}

bool HuWaiLayer::gotoGameScene(int scene) {
    // Stored before anything else because playerGameMusic reads it below. It stays stored even
    // when the room cannot be built, which is why other methods also look at the node stack.
    game()->setLastScene(scene);
    dressForTheHouse(DogSpine::getInstance());
    engine::Node* room = ScreenLinks::CreateRoom(scene);
    // The music changes before the test for a room, so it follows the recorded scene even if no
    // room opens.
    playerGameMusic();
    if (!room) return false;
    // A room is opaque and fills the screen: the hub under it is not drawn meanwhile.
    room->setCoversScreen(true);
    PZGameManager::getInstance()->PushSceneNode(room);
    return true;
}

void HuWaiLayer::onNotifyGoToGameScene(int scene) {
    // Already there (any view of the bathroom counts as the bathroom): the dialog that
    // sent the player has closed, which is answer enough.
    auto room = [](int s) {
        // Folds the four WeiShengJian views into the first. The range test relies on their scene
        // numbers being consecutive.
        return s >= GameScene_WeiShengJian1 && s <= GameScene_WeiShengJian4
                   ? int(GameScene_WeiShengJian1)
                   : s;
    };
    const auto& nodes = PZGameManager::getInstance()->getNodeList();
    bool roomOpen = !nodes.empty() && nodes.back() != this;
    int last = game()->getLastScene();
    // Both the recorded scene and the stack have to agree. Last scene WeiShengJian3 with a room
    // open and a request for WeiShengJian1 returns here; last scene YiYuan with only the hub on
    // the stack does not, so the room is tried again.
    if (room(last) == room(scene) && roomOpen == (scene != GameScene_HuWai)) return;
    if (!GoToGameScene(scene)) PZGameManager::ShowOnTop(ScreenLinks::CreateComingSoonDialog());
}

void HuWaiLayer::onNotifyGoToSmallGame(int smallGameType) {
    if (!ScreenLinks::LoadingSmallGame(smallGameType))
        PZGameManager::ShowOnTop(ScreenLinks::CreateComingSoonDialog());
}

void HuWaiLayer::onBackKeyClick() {
    // A dialog over the hub (the tasks, a reward) takes the key itself.
    if (TutorialRunning() || ScreenLinks::DialogIsOpen()) return;
    // The hub is replaced only when the login layer could be created; otherwise the key has no
    // effect.
    if (LoginLayer* login = LoginLayer::create())
        PZGameManager::getInstance()->ReplaceSceneNode(login);
}

void HuWaiLayer::onNotifyLevelChange() {
    PZGameManager::ShowOnTop(LeveUnLockDialog::create());
    PZGameManager* manager = PZGameManager::getInstance();
    if (manager->getNodeList().empty()) return;
    // The effects are attached to the topmost scene node, so they show in whichever room the
    // player is in, not on a hub hidden beneath it.
    engine::Node* target = manager->getNodeList().back();
    // Plays the effects numbered 01 to 03 at random places around a world point. Around (300, 900)
    // with 50 and 50, each lands with x between 250 and 350 and y between 850 and 950, and is then
    // converted into the target's own space.
    auto burst = [target](const char* format, const engine::Vec2& at, int dx, int dy) {
        for (int k = 1; k <= 3; ++k) {
            engine::Vec2 world(static_cast<float>(PZStdHelp::random(static_cast<int>(at.x) - dx,
                                                                    static_cast<int>(at.x) + dx)),
                               static_cast<float>(PZStdHelp::random(static_cast<int>(at.y) - dy,
                                                                    static_cast<int>(at.y) + dy)));
            PZEngineHelper::RunEffectAt(PZStdHelp::makeString(format, k), target,
                                        target->convertToNodeSpace(world));
        }
    };
    if (CommonUILayer* bar = CommonUILayer::m_Instance)
        burst("Effect/effect_ui_shengji%02d.plist", bar->getLeveNodePos(), 50, 50);
    DogSpine* dog = DogSpine::getInstance();
    engine::Node* dogNode = dog ? static_cast<engine::Node*>(dog->getDogNode()) : nullptr;
    if (dogNode) {
        // The dog's position is relative to its parent, so the parent converts it to world space.
        // The parent's height is then added to lift the burst, which is why only a Layout parent
        // will do.
        if (auto* layout = dynamic_cast<engine::Layout*>(dogNode->getParent())) {
            engine::Vec2 at = layout->convertToWorldSpace(dogNode->getPosition());
            at.y += layout->getContentSize().height;
            burst("Effect/effect_shengji%02d.plist", at, 100, 50);
        }
    }
}

// Keeps one record per item type: gold of 30 and then 20 becomes a single record of 50. The icon
// of the first call is kept.
void HuWaiLayer::addRwardItem(const std::string& icon, int itemType, int count) {
    for (SmallGameRwardItem& item : m_RwardList)
        if (item.ItemType == itemType) {
            item.Count += count;
            return;
        }
    m_RwardList.push_back({icon, itemType, count});
}

// Two passes place every plain entry ahead of the bonus entries. A count of 12 adds a bonus of 12
// / 5 = 2, and 5 adds 1; a count of 4 would divide to 0, so the test leaves it out.
std::vector<ItemTipStu> HuWaiLayer::BuildRewardEntries(
    const std::vector<SmallGameRwardItem>& list) {
    std::vector<ItemTipStu> entries;
    for (const SmallGameRwardItem& item : list) entries.push_back({item.Icon, item.Count, false});
    for (const SmallGameRwardItem& item : list)
        if (item.Count > 4) entries.push_back({item.Icon, item.Count / 5, true});
    return entries;
}

// Applies the result to the pet state straight away; the list filled here is only for display on
// leaving the minigames. Without configuration the whole result is ignored, costs included.
void HuWaiLayer::onNotifySmallGameResult(SmallGameResult* result) {
    if (!result || !Conf()) return;
    PZGameData* g = game();
    if (result->HealthCost > 0) {
        // Costs arrive as positive numbers and are negated here. The dog's hospital marks are
        // refreshed at once because they are not otherwise due until the next one-second check.
        g->alterHealthyValue(-result->HealthCost);
        if (DogSpine* dog = DogSpine::getInstance()) dog->updateHospitalItem();
    }
    if (result->StrengthCost > 0) g->alterStrengthValue(-result->StrengthCost);
    if (result->Gold > 0) {
        // The configured gold item supplies the icon and type for the reward list. Without it the
        // gold is still added, but the dialog will not list it.
        if (const RewardItem* gold = Conf()->getRewardGoldItem())
            addRwardItem(gold->RewardIcon, gold->Type, result->Gold);
        g->alterGold(result->Gold);
    }
    if (result->RewardGroup > 0) {
        int count = 0;
        RewardItem item = Conf()->getRewardItem(result->RewardGroup, count);
        // An empty group draws nothing: no record of zero.
        if (count > 0) {
            addRwardItem(item.RewardIcon, item.Type, count);
            g->alterItemCount(item.Type, count);
        }
    }
    // Runs for every result that gets this far, whether or not it brought a reward.
    g->descLeftTimeToRate();
}

// Answers through the sender's own integer, which spares the sender any dependence on the game
// data.
void HuWaiLayer::onGetGameDataLevel(int* level) {
    if (level) *level = game()->getLevel();
}

// Credits the task, brings back the music of the last scene and then shows what was won.
void HuWaiLayer::onNotifyExitFromSmallGame() {
    if (Conf()) Conf()->setTaskProcess("PlayGames", 1);
    playerGameMusic();
    // Decided up front because the rating dialog has two ways to appear: chained behind the reward
    // dialog, or on its own when nothing was won.
    engine::Node* rate = game()->canShowRate() ? ScreenLinks::CreateRateDialog() : nullptr;
    if (!m_RwardList.empty()) {
        ItemTipDialog* dialog = ItemTipDialog::create();
        if (dialog) {
            dialog->initLayer(BuildRewardEntries(m_RwardList));
            dialog->setShowShareAndTitle(true, true);
            if (rate) dialog->setNextNode(rate);
            PZGameManager::ShowOnTop(dialog);
        }
        // The rewards were already granted as the results came in, so clearing the list loses
        // nothing and keeps them from being shown again next time.
        m_RwardList.clear();
    } else if (rate) {
        PZGameManager::ShowOnTop(rate);
    }
}

void HuWaiLayer::onBackFromOtherNode() {
    if (TutorialRunning()) showGuide1();
}

void HuWaiLayer::onTaskDialogClose() {
    if (TutorialRunning()) showGuide3();
}

// The message number travels as the tag of the posted node; the HuanYiJian room, for instance,
// posts a node tagged 2.
void HuWaiLayer::onNotifyShowNormalTip(engine::Ref* object) {
    if (!object) return;
    int id = PZEngineHelper::GetNodeTag(dynamic_cast<engine::Node*>(object));
    PZGameManager::ShowOnTop(ScreenLinks::CreateNormalTipDialog(id));
}

// Hides everything first, because showing the backdrop or text before that call would hide them
// again. The text has no callback: the step moves on when the player taps the gift.
void HuWaiLayer::showGuide1() {
    GuideLayer* guide = GuideLayer::m_Instance;
    if (!guide) return;
    guide->setAllUnVisible();
    guide->showBalckBackGround();
    guide->showTipInfo(guideTexts(1), nullptr);
    if (engine::Widget* online = find("@Panel_OnLine"))
        guide->showHandClickAction(online->getWorldPosition());
}

// Follows the gift's reward dialog and points at the task button. The next step comes from
// onTaskDialogClose, not from the text.
void HuWaiLayer::showGuide2() {
    GuideLayer* guide = GuideLayer::m_Instance;
    if (!guide) return;
    guide->showTipInfo(guideTexts(2), nullptr);
    if (CommonUILayer* bar = CommonUILayer::m_Instance)
        guide->showHandClickAction(bar->getTaskNodePos());
}

// The last step moves on through its text. The callback captures nothing and goes through statics,
// so it does not depend on the hub still being there; it hides the overlay, records the tutorial's
// end and shows the icons held back in onCreate.
void HuWaiLayer::showGuide3() {
    GuideLayer* guide = GuideLayer::m_Instance;
    if (!guide) return;
    guide->showTipInfo(guideTexts(3), [] {
        if (GuideLayer::m_Instance) GuideLayer::m_Instance->setAllUnVisible();
        game()->setNeedGuideEnd();
        Random4IconLayer::setIconVisible(true);
    });
}
