#pragma once
// A new player's first hour through the game driver: the real game on a virtual clock
// with a save folder of its own, restarted at will (as a player who swipes the game
// away and opens it again), and a player who does only what the screen shows: reads
// the guide's lines, follows its hand (a tap or a drag), taps the dog's bubble, closes
// the reward dialogs and plays the minigames it is sent to.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <typeinfo>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/dialogs/DailyCheckInDialog.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/LeveUnLockDialog.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"
#include "game/minigames/Game_DaYaZi.h"
#include "game/minigames/Game_Loading.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/minigames/PZSmallGameBase.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/WeiShengJianLayer.h"
#include "game/state/PZGameData.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"
#include "support/GameTest.h"
#include "support/ScratchFolder.h"

class FirstHourTest : public GameTest {
  protected:
    // Monday 2 March 2026, 09:00 UTC: far from midnight, so a day turns only when a
    // test turns it.
    static constexpr int64_t kMorning = 1772442000;

    void SetUp() override {
        // The same dice every run: the minigames and the dog's whims draw from rand().
        PZStdHelp::SeedRandom(5);
        ASSERT_FALSE(m_folder.path().empty()) << "no scratch folder";
        m_data = m_folder.path();
        options.writablePath = m_data.string();
        options.clock = kMorning;
        options.host.video = desktop::HeadlessVideo::None;
    }
    void TearDown() override {
        driver.reset();
        std::error_code ec;
        if (!m_keepShots && !m_shots.empty()) std::filesystem::remove_all(m_shots, ec);
    }

    // ---- the game, started and restarted ----

    // Starts the game on the save folder and waits for the title.
    void launch() {
        boot(options);
        ASSERT_TRUE(waitUntil([this] { return topScreen<LoginLayer>() != nullptr; }, 30.0))
            << "the title screen never showed";
    }
    // The game is killed and opened again on the same save, the clock running on.
    void restart() {
        options.clock = driver ? driver->clock() : options.clock;
        driver.reset();
        launch();
    }

    PZGameData* game() const { return PZGameData::getInstance(); }
    PZShopData* shop() const { return game()->getShopData(); }
    PZConfData* conf() const { return game()->getConfData(); }
    GuideLayer* guide() const { return GuideLayer::m_Instance; }

    template <class T>
    T* topScreen() const {
        if (inMinigames()) return nullptr;
        const auto& nodes = PZGameManager::getInstance()->getNodeList();
        return nodes.empty() ? nullptr : dynamic_cast<T*>(nodes.back());
    }
    // The last open dialog of that kind on the home screens' overlay.
    template <class T>
    T* overlay() const {
        engine::Node* top = PZGameManager::getInstance()->getTopNode();
        if (!top) return nullptr;
        const auto& children = top->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* found = dynamic_cast<T*>(*it)) return found;
        return nullptr;
    }
    bool inMinigames() const {
        return engine::Director::getInstance()->getRunningScene() !=
               PZGameManager::getInstance()->getScene();
    }
    // The screen of the running minigame scene, as T.
    template <class T>
    T* minigame() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!inMinigames() || !scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    template <class Done>
    bool waitUntil(Done done, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (done()) return true;
            driver->advance(0.1);
        }
        return done();
    }

    // What is on the screen, for a failure's message.
    std::string describe() const {
        std::string text = "scene " + std::to_string(game()->getLastScene()) + ", screens " +
                           std::to_string(PZGameManager::getInstance()->getNodeList().size());
        if (inMinigames()) text += ", in the minigames";
        if (DogSpine* dog = DogSpine::getInstance())
            text += ", dog playing \"" + dog->getAniName() + "\" (default \"" +
                    dog->getDefaultAniName() + "\")";
        if (guide()) text += std::string(", guide ") + (guide()->isVisible() ? "shown" : "hidden");
        for (const char* name : {"@Panel_DuiHuanBlack", "@Panel_Text", "@Button_Next",
                                 "@Image_Hand", "@Panel_Need", "@Button_OK", "@Button_Close"})
            if (driver->isShown(name)) text += std::string(", ") + name;
        if (engine::Node* top = PZGameManager::getInstance()->getTopNode())
            text += ", " + std::to_string(top->getChildrenCount()) + " on the overlay";
        return text;
    }

    // ---- what the screen shows, for a player who taps around ----

    // Where the player is: the scene, the top screen (and its page or view) and the
    // dialogs open over it, by their kinds.
    std::string stateKey() const {
        std::string key;
        if (inMinigames()) {
            key = "minigames";
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                for (engine::Node* child : scene->getChildren()) {
                    key += std::string(" ") + typeid(*child).name();
                    if (auto* base = dynamic_cast<PZSmallGameBase*>(child))
                        key += "#" + std::to_string(int(base->getState()));
                    for (engine::Node* inner : child->getChildren())
                        if (dynamic_cast<engine::Layer*>(inner) && inner->isVisible())
                            key += std::string("+") + typeid(*inner).name();
                }
            return key;
        }
        const auto& nodes = PZGameManager::getInstance()->getNodeList();
        if (nodes.empty()) return "nothing";
        engine::Node* top = nodes.back();
        key = typeid(*top).name();
        if (auto* hub = dynamic_cast<HuWaiLayer*>(top)) key += "#" + std::to_string(hub->getPage());
        if (auto* bath = dynamic_cast<WeiShengJianLayer*>(top))
            key += "#" + std::to_string(bath->getView());
        if (engine::Node* overlay = PZGameManager::getInstance()->getTopNode())
            for (engine::Node* child : overlay->getChildren()) {
                bool permanent = child == CommonUILayer::m_Instance ||
                                 child == GuideLayer::m_Instance ||
                                 child == Random4IconLayer::m_Instance;
                if (!permanent && child->isVisible())
                    key += std::string(" ") + typeid(*child).name();
            }
        return key;
    }

    // Every "@" widget that takes a touch and is shown, by name (the topmost of a name,
    // the one a tap by name reaches), in the order they are drawn.
    std::vector<std::string> shownWidgetNames() const {
        std::vector<std::string> names;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene) collectShown(scene, names);
        std::vector<std::string> unique;
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            if (std::find(unique.begin(), unique.end(), *it) == unique.end()) unique.push_back(*it);
        std::reverse(unique.begin(), unique.end());
        return unique;
    }
    static void collectShown(engine::Node* node, std::vector<std::string>& names) {
        if (!node->isVisible()) return;
        if (auto* w = dynamic_cast<engine::Widget*>(node))
            if (w->isRunning() && w->isTouchEnabled() && w->isEnabled() &&
                w->getName().size() > 1 && w->getName()[0] == '@') {
                // Only what is on the screen: the hub's other pages wait off it.
                engine::Vec2 at = desktop::GameDriver::centreOf(w);
                engine::Size win = engine::Director::getInstance()->getWinSize();
                if (at.x >= 0 && at.y >= 0 && at.x <= win.width && at.y <= win.height)
                    names.push_back(w->getName());
            }
        for (engine::Node* child : node->getChildren()) collectShown(child, names);
    }

    engine::SilentAudioBackend* silentAudio() const {
        return dynamic_cast<engine::SilentAudioBackend*>(
            &engine::AudioEngine::instance().backend());
    }

    // What a tap can change that a player sees or hears.
    struct Look {
        std::string state;
        std::vector<std::string> widgets;
        std::string dog;
        long long gold = 0, gems = 0, level = 0;
        bool music = false, effects = false, mute = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const {
        Look l;
        l.state = stateKey();
        l.widgets = shownWidgetNames();
        if (DogSpine* dog = DogSpine::getInstance(); dog && !inMinigames())
            l.dog = dog->getAniName();
        l.gold = game()->getGold();
        l.gems = game()->getStone();
        l.level = game()->getLevel();
        l.music = PZAudioHelp::IsMusicEnable();
        l.effects = PZAudioHelp::IsEffectEnable();
        l.mute = PZAudioHelp::IsAudioMute();
        return l;
    }

    // A press and release at the widget's centre; false when something above it took the
    // press (the widget is covered, so no player can tap it).
    bool pressReaches(const std::string& name) {
        engine::Widget* widget = driver->find(name);
        if (!widget) return false;
        engine::RefPtr<engine::Widget> keep(widget);
        engine::Vec2 at = desktop::GameDriver::centreOf(widget);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        size_t before = runningActions();
        dispatcher->dispatchTouchBegan(0, at);
        driver->frames(1);
        bool reached = widget->isHighlighted();
        dispatcher->dispatchTouchEnded(0, at);
        driver->frames(1);
        lastPressAnimated = runningActions() > before;
        return reached;
    }

    // Whether the last pressReaches started an animation.
    bool lastPressAnimated = false;

    // Back to the hub the way a player would: the back key closes a dialog, a room's
    // home button leads out, a minigame's pause has its home button, the title its PLAY.
    // False when it cannot be reached.
    bool goHome(int* steps = nullptr) {
        for (int i = 0; i < 16; ++i) {
            if (steps) *steps = i;
            if (!inMinigames() && topScreen<HuWaiLayer>() && !ScreenLinks::DialogIsOpen())
                return true;
            if (inMinigames()) {
                auto* base = minigame<PZSmallGameBase>();
                if (driver->isShown("@Button_Home"))
                    driver->tap("@Button_Home");
                else if (base && base->getState() == PZSmallGameBase::State_Playing &&
                         driver->isShown("@Button_Pause"))
                    driver->tap("@Button_Pause");
                else
                    driver->back();
            } else if (ScreenLinks::DialogIsOpen()) {
                std::string was = stateKey();
                driver->back();
                driver->advance(0.5);
                // A dialog the key leaves open is closed by its own button.
                if (stateKey() == was && ScreenLinks::DialogIsOpen()) {
                    backIgnoredBy.insert(was);
                    tapInTopDialog({"@Button_Close", "@Button_OK", "@Button_No"});
                }
            } else if (topScreen<LoginLayer>()) {
                driver->tap("@Panel_Start");
            } else if (driver->isShown("@Button_Home")) {
                driver->tap("@Button_Home");
            } else {
                driver->back();
            }
            driver->advance(0.7);
        }
        return !inMinigames() && topScreen<HuWaiLayer>() && !ScreenLinks::DialogIsOpen();
    }
    // The open dialog on top of the others (nullptr when none is open).
    engine::Node* topDialog() const {
        engine::Node* overlay = PZGameManager::getInstance()->getTopNode();
        if (!overlay) return nullptr;
        const auto& children = overlay->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            engine::Node* child = *it;
            bool permanent = child == CommonUILayer::m_Instance ||
                             child == GuideLayer::m_Instance ||
                             child == Random4IconLayer::m_Instance;
            if (!permanent && child->isVisible()) return child;
        }
        return nullptr;
    }
    static engine::Widget* shownIn(engine::Node* node, const std::string& name) {
        if (!node || !node->isVisible()) return nullptr;
        for (engine::Node* child : node->getChildren())
            if (engine::Widget* found = shownIn(child, name)) return found;
        auto* w = dynamic_cast<engine::Widget*>(node);
        return w && w->getName() == name ? w : nullptr;
    }
    // Taps the first of these buttons that the top dialog shows.
    bool tapInTopDialog(std::initializer_list<const char*> names) {
        engine::Node* dialog = topDialog();
        for (const char* name : names)
            if (engine::Widget* button = shownIn(dialog, name)) {
                driver->tapAt(desktop::GameDriver::centreOf(button));
                return true;
            }
        return false;
    }

    // The hub's page with the house, where the game opens and every walk starts.
    void homeHubPage() {
        for (int i = 0; i < 4; ++i) {
            auto* hub = topScreen<HuWaiLayer>();
            if (!hub || hub->getPage() == kHomePage) return;
            const char* arrow = hub->getPage() < kHomePage ? "@Button_Right" : "@Button_Left";
            if (!driver->tap(arrow)) return;
            driver->advance(0.8);
        }
    }
    static constexpr int kHomePage = 2;
    // Waits out a minigame's loading screen.
    void waitOutLoading() {
        waitUntil([this] { return !minigame<Game_Loading>(); }, 8.0);
    }
    // Every action running in the scene.
    static size_t runningActions(engine::Node* node) {
        size_t n = node->getNumberOfRunningActions();
        for (engine::Node* child : node->getChildren()) n += runningActions(child);
        return n;
    }
    size_t runningActions() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? runningActions(scene) : 0;
    }
    // Places where the back key left a dialog open (its close button then closed it).
    std::set<std::string> backIgnoredBy;

    // ---- pictures ----

    // A screenshot into WOOF_SHOTS_DIR (kept) or a folder of the test's own (removed).
    void shot(const std::string& name) {
        if (m_shots.empty()) m_shots = ShotsFolder("woof_first_hour", m_keepShots);
        if (m_shots.empty()) return;
        EXPECT_TRUE(driver->capture((m_shots / (name + ".png")).string())) << name;
    }

    // Whether the pictures go to a kept folder (WOOF_SHOTS_DIR).
    bool keepsShots() {
        if (m_shots.empty()) m_shots = ShotsFolder("woof_first_hour", m_keepShots);
        return m_keepShots;
    }

    // ---- what the player owns ----

    // Gold, gems, experience and every owned count, by a name of its own.
    std::map<std::string, long long> wallet() const {
        std::map<std::string, long long> all;
        PZGameData* g = game();
        all["gold"] = g->getGold();
        all["gems"] = g->getStone();
        all["level"] = g->getLevel();
        PZShopData* s = shop();
        auto add = [&all](const char* kind, size_t i, int count) {
            all[std::string(kind) + std::to_string(i)] = count;
        };
        for (size_t i = 0; i < s->getFoodList().size(); ++i)
            add("food", i, s->getFoodList()[i].Count);
        for (size_t i = 0; i < s->getToyList().size(); ++i) add("toy", i, s->getToyList()[i].Count);
        for (size_t i = 0; i < s->getHospitalList().size(); ++i)
            add("tool", i, s->getHospitalList()[i].Count);
        for (size_t i = 0; i < s->getWashList().size(); ++i)
            add("wash", i, s->getWashList()[i].Count);
        for (size_t g = 0; g < s->getBatheList().size(); ++g)
            for (size_t i = 0; i < s->getBatheList()[g].Items.size(); ++i)
                add(("bath" + std::to_string(g) + "_").c_str(), i,
                    s->getBatheList()[g].Items[i].Count);
        for (size_t g = 0; g < s->getBedroomList().size(); ++g)
            for (size_t i = 0; i < s->getBedroomList()[g].Items.size(); ++i)
                add(("bed" + std::to_string(g) + "_").c_str(), i,
                    s->getBedroomList()[g].Items[i].Count);
        for (size_t g = 0; g < s->getFashionList().size(); ++g)
            for (size_t i = 0; i < s->getFashionList()[g].Items.size(); ++i)
                add(("wear" + std::to_string(g) + "_").c_str(), i,
                    s->getFashionList()[g].Items[i].Count);
        for (int id : conf()->getTaskIDs())
            if (const TaskItem* task = conf()->getTask(id))
                all["task" + std::to_string(id) + "_collected"] = task->IsReceived ? 1 : 0;
        return all;
    }

    // ---- a player who follows the screen ----

    // One thing the screen asks for, done; what it was ("" when nothing was asked and a
    // tenth of a second passed).
    std::string followOnce() {
        if (inMinigames()) return playMinigameOnce();
        if (topScreen<LoginLayer>()) {
            if (overlay<DailyCheckInDialog>()) {
                if (driver->isShown("@Button_Get") && conf()->canCheckIn()) {
                    announce("check in");
                    driver->tap("@Button_Get");
                    driver->advance(2.0);
                    return "check in";
                }
                if (driver->isShown("@Button_Close")) {
                    announce("close the check-in");
                    driver->tap("@Button_Close");
                    driver->advance(0.5);
                    return "close the check-in";
                }
            }
            if (driver->isShown("@Button_OK")) {
                announce("take the check-in reward");
                driver->tap("@Button_OK");
                driver->advance(0.5);
                return "take the check-in reward";
            }
            if (driver->isShown("@Panel_Start")) {
                announce("play");
                driver->tap("@Panel_Start");
                driver->advance(0.5);
                return "play";
            }
        }
        if (driver->isShown("@Button_Next")) {
            announce("next line");
            driver->tap("@Button_Next");
            driver->advance(0.3);
            return "next line";
        }
        if (driver->isShown("@Image_Hand") && guide()) {
            engine::Vec2 from = guide()->getHandStart();
            if (guide()->isHandDragging()) {
                announce("drag where the hand shows");
                driver->dragBetween(from, guide()->getHandEnd(), 0.6);
                driver->advance(0.5);
                return "drag where the hand shows";
            }
            announce("tap where the hand shows");
            driver->tapAt(from);
            driver->advance(0.5);
            return "tap where the hand shows";
        }
        if (driver->isShown("@Panel_Need")) {
            announce("tap the bubble");
            driver->tap("@Panel_Need");
            driver->advance(0.5);
            return "tap the bubble";
        }
        if ((overlay<ItemTipDialog>() || overlay<LeveUnLockDialog>()) &&
            driver->isShown("@Button_OK")) {
            std::string what =
                overlay<LeveUnLockDialog>() ? "close the level-up" : "close the reward";
            driver->advance(0.4);  // it pops in
            announce(what);
            driver->tap("@Button_OK");
            driver->advance(0.5);
            return what;
        }
        driver->advance(0.1);
        return "";
    }

    // Called with what the player is about to do, before it does it (a screenshot of what
    // it sees, for one).
    std::function<void(const std::string&)> beforeCue;
    void announce(const std::string& what) {
        if (beforeCue) beforeCue(what);
    }

    // Seconds the player spends in a minigame before it goes home through the pause
    // button (a game over comes first when the game ends by itself).
    double minigameSeconds = 45.0;

    // One look at the running minigame: a shot at the best target, or the way out.
    std::string playMinigameOnce() {
        if (minigame<Game_Loading>() || Game_SelectGame::SceneNumber == 0) {
            driver->advance(0.2);
            return "";
        }
        auto* base = minigame<PZSmallGameBase>();
        if (!base) {
            driver->advance(0.2);
            return "";
        }
        switch (base->getState()) {
            case PZSmallGameBase::State_Playing:
                if (base->getPlayedSeconds() >= minigameSeconds &&
                    driver->isShown("@Button_Pause")) {
                    announce("pause");
                    driver->tap("@Button_Pause");
                    driver->advance(0.5);
                    return "pause";
                }
                aimAndShoot(base);
                driver->advance(0.5);
                return "play";
            case PZSmallGameBase::State_Paused:
                driver->advance(0.4);
                if (driver->isShown("@Button_Home")) {
                    announce("home from the pause");
                    driver->tap("@Button_Home");
                    driver->advance(0.5);
                    return "home from the pause";
                }
                break;
            case PZSmallGameBase::State_Reviving:
                driver->advance(0.5);  // no video: the offer runs out
                return "";
            case PZSmallGameBase::State_Result:
                driver->advance(1.0);
                if (driver->isShown("@Button_Home")) {
                    announce("home from the result");
                    driver->tap("@Button_Home");
                    driver->advance(0.5);
                    return "home from the result";
                }
                break;
            case PZSmallGameBase::State_Left:
                break;
        }
        driver->advance(0.2);
        return "";
    }

    // A fair shot: the duck pond's scoring target that is well in view; other games get a
    // tap at the middle of the screen.
    void aimAndShoot(PZSmallGameBase* base) {
        if (auto* duck = dynamic_cast<Game_DaYaZi*>(base)) {
            if (!duck->canShoot()) return;
            if (duck->getBullets() == 0) {
                driver->tap("@Panel_ZiDan");
                return;
            }
            float width = engine::Director::getInstance()->getWinSize().width;
            for (engine::Sprite* target : duck->getTargets()) {
                engine::Vec2 at = duck->aimPointOf(target);
                const Game_DaYaZi::NodeItem& kind = duck->itemOf(target->getTag());
                if (kind.Score != 0 && kind.DescHP <= 0 && at.x > 40 && at.x < width - 40) {
                    driver->tapAt(at);
                    return;
                }
            }
            return;
        }
        engine::Size size = engine::Director::getInstance()->getWinSize();
        driver->tapAt(engine::Vec2(size.width / 2, size.height / 2));
    }

  public:
    desktop::GameDriverOptions options;

  private:
    ScratchFolder m_folder{"first_hour"};
    std::filesystem::path m_data;
    std::filesystem::path m_shots;
    bool m_keepShots = false;
};
