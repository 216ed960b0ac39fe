/*
 * Carries a minigame from its start to its payout: settings, playing time, score, effects and
 * dialogs. m_State steers it all: initBase sets it to playing, a dialog moves it to paused,
 * reviving or result, and the dialog's answer comes back through a method that acts only in the
 * matching state. Game over leads to a video offer if the game has not been revived and a video is
 * ready, otherwise to the result. Leaving posts the computed result and sets State_Left, which
 * blocks a second payout. Running effects register their nodes in a shared list, through which
 * pausing and resuming reach them.
 */
#include "game/minigames/PZSmallGameBase.h"

#include <algorithm>
#include <limits>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/PZPlatform.h"
#include "game/minigames/Game_Config.h"
#include "game/minigames/Game_Pause.h"
#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/minigames/Game_WatchVideo.h"
#include "game/state/PZSQLiteData.h"

PZSmallGameBase::~PZSmallGameBase() = default;

void PZSmallGameBase::initBase(int smallGameType) {
    m_GameType = smallGameType;
    m_PausedNodes.clear();
    const SmallGameInfo& info = SmallGameInfoOf(smallGameType);
    m_MaxScoreKey = info.MaxScoreKey;
    // A type without a game has no key: its best score is 0 and never stored.
    PZSQLiteData* store = PZSQLiteData::Instance();
    m_MaxScore = store && !m_MaxScoreKey.empty() ? store->get(m_MaxScoreKey, 0) : 0;
    // Keeps the record as it stood at the start, because getMaxScore raises m_MaxScore during the
    // game.
    m_StartMaxScore = m_MaxScore;

    std::vector<SmallGameConfig> rows;
    // A type with an empty name has no tables to read; rows then stays empty and the configuration
    // is chosen from nothing.
    if (*info.Name) {
        rows = ReadSmallGameConfigFile(SmallGameTablePath(smallGameType, "Config"));
        Game_Config::getInstance()->initGameSoundMap(SmallGameTablePath(smallGameType, "Sound"));
    }
    // The fly-in icons come from the shared minigame sheet.
    PZGameManager::preloadPlistImage("Images/SmallGame");

    m_StartTime = PZStdHelp::GetNowTime();
    m_AwaySeconds = 0;
    // -1 means the application is in the foreground; 0 or more is the time at which it went away.
    m_AwaySince = -1;
    m_Score = 0;
    m_Revived = false;
    m_State = State_Playing;

    int level = 0;
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    // The answer is written into level during the post; if nobody answers, the configuration is
    // chosen for level 0.
    center->post(Notify::GetGameDataLevel, &level);
    m_Config = ChooseSmallGameConfig(rows, level);

    // Time the application spends in the background is not play: it neither costs
    // health nor strength (the frame loop is stopped meanwhile).
    center->observe(this, Notify::EnterBackground, [this] { onEnterBackground(); });
    center->observe(this, Notify::EnterForeground, [this] { onEnterForeground(); });
}

void PZSmallGameBase::onEnterBackground() {
    // A repeated background notice keeps the first time, so the stretch away is measured from its
    // real beginning.
    if (m_AwaySince < 0) m_AwaySince = PZStdHelp::GetNowTime();
}

void PZSmallGameBase::onEnterForeground() {
    if (m_AwaySince < 0) return;
    int64_t away = PZStdHelp::GetNowTime() - m_AwaySince;
    // If the clock was set back while away, the difference is negative and is dropped rather than
    // added to the playing time.
    if (away > 0) m_AwaySeconds += away;
    m_AwaySince = -1;
}

// Takes off the finished background stretches and the one still running. Started at 100, now 160,
// with 20 s already away and away again since 150: 60 - (20 + 10) = 30. Time spent in the pause
// dialog still counts. The result is cut off at 0, which also covers a clock set back.
int64_t PZSmallGameBase::getPlayedSeconds() const {
    int64_t now = PZStdHelp::GetNowTime();
    int64_t away = m_AwaySeconds + (m_AwaySince >= 0 && now > m_AwaySince ? now - m_AwaySince : 0);
    int64_t played = now - m_StartTime - away;
    return played > 0 ? played : 0;
}

// ---------------------------------------------------------------- effect nodes

void PZSmallGameBase::pauseBase() {
    for (engine::Node* node : m_PausedNodes) node->pause();
}

void PZSmallGameBase::resumeBase() {
    for (engine::Node* node : m_PausedNodes) node->resume();
}

void PZSmallGameBase::addPausedNode(engine::Node* node) {
    // Null and a node already listed are ignored, so a single removePausedNode is enough to take a
    // node out.
    if (!node || std::find(m_PausedNodes.begin(), m_PausedNodes.end(), node) != m_PausedNodes.end())
        return;
    m_PausedNodes.push_back(node);
    // An effect started while the game is stopped waits with it.
    if (m_State != State_Playing) node->pause();
}

void PZSmallGameBase::removePausedNode(engine::Node* node) {
    m_PausedNodes.erase(std::remove(m_PausedNodes.begin(), m_PausedNodes.end(), node),
                        m_PausedNodes.end());
}

void PZSmallGameBase::showAttackLayout() {
    PZFormNode* flash = loadFormFile("SmallGame/Common/UI_AttackEffect.csb", true);
    if (!flash) return;
    reorderChild(flash, kEffectZ);
    engine::Widget* panel = flash->findControlByName("@Panel_Attack");
    // Without the panel nothing would run the sequence that removes the flash. The leftover child
    // would also keep the back key from opening the pause dialog, which needs a child count of 1.
    if (!panel) {
        flash->removeFromParent();
        return;
    }
    using namespace engine;
    addPausedNode(panel);
    // Four rounds of 0.2 s make 0.8 s of flashing, after which the form removes itself.
    panel->runAction(Sequence::create(
        Repeat::create(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f)), 4),
        CallFunc::create([this, panel, flash] {
            // Off the list first: the panel goes with the flash, and a later pause must not reach
            // it.
            removePausedNode(panel);
            flash->removeFromParent();
        })));
}

// Shows an icon at `from`, lets it hop, holds it, then shrinks it on its way to `to`. done is
// called on landing, 1.3 s after the start (0.2 + 0.3 + 0.3 + 0.5), or later if the game is paused
// in between.
void PZSmallGameBase::flyIn(const std::string& frame, const std::string& textFrame,
                            const engine::Vec2& from, const engine::Vec2& to,
                            std::function<void()> done) {
    using namespace engine;
    Sprite* icon = Sprite::createWithSpriteFrameName(frame);
    if (!icon) {
        // Without its picture the change still happens, at once.
        if (done) done();
        return;
    }
    icon->setPosition(from);
    icon->setVisible(false);
    addChild(icon, kEffectZ);
    if (!textFrame.empty())
        if (Sprite* text = Sprite::createWithSpriteFrameName(textFrame)) {
            const Size& size = icon->getContentSize();
            text->setAnchorPoint(Vec2(0, 0.5f));
            // With its anchor at the left middle, the text starts at 105 % of the icon's width:
            // for an icon 100 wide at 105, a gap of 5.
            text->setPosition(2.1f * size.width / 2, size.height / 2);
            icon->addChild(text);
        }
    // A remainder of 0 shifts the icon by -130 and one of 59 by -71, so the hop ends below its
    // start.
    float dy = static_cast<float>(PZStdHelp::randomRaw() % 60 - 130);
    float height = static_cast<float>(PZStdHelp::randomRaw() % 60 + 70);
    addPausedNode(icon);
    icon->runAction(
        Sequence::create(DelayTime::create(0.2f), Show::create(),
                         JumpBy::create(0.3f, Vec2(0, dy), height, 1), DelayTime::create(0.3f),
                         Spawn::create(MoveTo::create(0.5f, to), ScaleTo::create(0.5f, 0.2f)),
                         CallFunc::create([this, icon, done = std::move(done)] {
                             // The caller's change happens on landing, not when the effect starts;
                             // code that needs the new value has to wait for done.
                             if (done) done();
                             removePausedNode(icon);
                             icon->removeFromParent();
                         })));
}

void PZSmallGameBase::showAttackDescTime(const engine::Vec2& from, const engine::Vec2& to,
                                         int seconds, std::function<void()> done) {
    // Any number but 5 gets the 10 s picture, so 5 and 10 are the values that show correctly. The
    // clock itself is not touched here; that is up to done.
    flyIn("mini_ui_info_time.png", seconds == 5 ? "mini_ui_sub_5s.png" : "mini_ui_sub_10s.png",
          from, to, std::move(done));
}

void PZSmallGameBase::showSupplyAddTime(const engine::Vec2& from, const engine::Vec2& to,
                                        int seconds, std::function<void()> done) {
    flyIn("mini_ui_info_time.png", seconds == 5 ? "mini_ui_add_5s.png" : "mini_ui_add_10s.png",
          from, to, std::move(done));
}

void PZSmallGameBase::showAttackDescHeart(const engine::Vec2& from, const engine::Vec2& to,
                                          std::function<void()> done) {
    flyIn("mini_ui_sub_1h.png", "", from, to, std::move(done));
}

void PZSmallGameBase::showSupplyAddHeart(const engine::Vec2& from, const engine::Vec2& to,
                                         std::function<void()> done) {
    flyIn("mini_ui_add_1h.png", "", from, to, std::move(done));
}

// ---------------------------------------------------------------- dialogs

void PZSmallGameBase::showPauseLayer() {
    if (m_State != State_Playing) return;
    Game_Pause* dialog = Game_Pause::create();
    if (!dialog) return;  // without its dialog the game keeps running
    // Stopped before the dialog is added, so this pause cannot reach the dialog's own animations.
    pauseGame();
    m_State = State_Paused;
    addChild(dialog, kDialogZ);
}

bool PZSmallGameBase::canShowVideo() const {
    // A revived game gets no second offer, even when another video is ready.
    return !m_Revived && PZPlatform::HasVideo();
}

void PZSmallGameBase::showGameOverLayer() {
    // A second game over (hearts and time running out together) changes nothing.
    if (m_State != State_Playing) return;
    pauseGame();
    // Both branches move m_State on from playing, which is what makes the check above turn away a
    // second call.
    if (canShowVideo())
        showWatchVideoLayer();
    else
        showGameResultLayer();
}

void PZSmallGameBase::showWatchVideoLayer() {
    Game_WatchVideo* dialog = Game_WatchVideo::create();
    if (!dialog) {
        showGameResultLayer();
        return;
    }
    // Must be set before the dialog can answer, because _onWatchVideoEnd ignores an answer in any
    // other state.
    m_State = State_Reviving;
    // These two types are revived with hearts, the others with time.
    bool hearts = m_GameType == SmallGame_DaYaZi || m_GameType == SmallGame_TaiKong;
    dialog->setAddType(hearts ? SmallGameRevive_Hearts : SmallGameRevive_Time);
    addChild(dialog, kDialogZ);
}

void PZSmallGameBase::showGameResultLayer() {
    // Reached straight from a game over as well as from a declined offer; in both cases the game
    // is already stopped.
    m_State = State_Result;
    Game_Result* dialog = Game_Result::create();
    if (dialog) {
        addChild(dialog, kDialogZ);
        return;
    }
    // No result to show: the game still pays out and the player goes back.
    onExitGame();
    Game_SelectGame::PopSmallGameScene(false);
}

// ---------------------------------------------------------------- score

unsigned int PZSmallGameBase::PlaySound(const std::string& name) {
    return Game_Config::Play(name);
}

void PZSmallGameBase::updateScore(int delta) {
    // Added in 64 bits so the sum cannot overflow before it is clamped: a score of 2147483647 plus
    // 6 stays at 2147483647. Negative scores are allowed.
    int64_t score = static_cast<int64_t>(m_Score) + delta;
    score = std::clamp<int64_t>(score, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
    m_Score = static_cast<int>(score);
    PZFormNode* ui = getGameUINode();
    PZEngineHelper::SetTextString(ui ? ui->findControlByName(kScoreLabel) : nullptr, m_Score);
}

int PZSmallGameBase::getMaxScore() {
    // A new record is stored when the record is asked for; updateScore leaves it alone. A score
    // that rises after the last call here is therefore not saved.
    if (m_Score > m_MaxScore) {
        m_MaxScore = m_Score;
        if (!m_MaxScoreKey.empty())
            if (PZSQLiteData* store = PZSQLiteData::Instance())
                store->set(m_MaxScoreKey, m_MaxScore);
    }
    return m_MaxScore;
}

// ---------------------------------------------------------------- leaving

void PZSmallGameBase::onExitGame() {
    if (m_State == State_Left) return;
    // Set before the post, so an observer that leads back here finds the game left and no second
    // result goes out.
    m_State = State_Left;
    SmallGameResult result = ComputeSmallGameResult(m_Config, m_Score, getPlayedSeconds());
    // The result lives on this stack frame, so observers may use the pointer during the post but
    // must not keep it.
    PZNotificationCenter::getInstance()->post(Notify::MinigameResult, &result);
}

void PZSmallGameBase::_onPauseContinueClick() {
    if (m_State != State_Paused) return;
    // Playing again before resumeGame, because addPausedNode would at once pause an effect started
    // during the resume.
    m_State = State_Playing;
    resumeGame();
}

void PZSmallGameBase::_onPauseRestartClick() {
    if (m_State != State_Paused) return;
    // The abandoned game neither costs nor earns anything.
    m_State = State_Left;
    // Copied first, since popping the scene may destroy this game and its members.
    int type = m_GameType;
    Game_SelectGame::PopSmallGameScene(false);
    Game_SelectGame::LoadingGame(type);
}

void PZSmallGameBase::_onPauseHomeClick() {
    // Unlike a restart, going home from the pause dialog pays out what was scored so far.
    if (m_State == State_Paused) onExitGame();
}

void PZSmallGameBase::_onResultHomeClick() {
    if (m_State == State_Result) onExitGame();
}

void PZSmallGameBase::_onWatchVideoEnd(bool watched) {
    if (m_State != State_Reviving) return;
    if (!watched) {
        showGameResultLayer();
        return;
    }
    m_Revived = true;
    // Both fields are set before the game's revive runs: if that ends the game again,
    // showGameOverLayer needs the playing state to react, and m_Revived sends it to the result
    // instead of a new offer.
    m_State = State_Playing;
    onWatchVideoEnd();
    // The game's revive may already have ended it again; then it stays stopped.
    if (m_State == State_Playing) resumeGame();
}

// ---------------------------------------------------------------- back key

void PZSmallGameBase::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    // Decided when the key goes up: only a game running with nothing over it (no
    // dialog, flash or fly-in on the layer) opens its pause dialog. A dialog answers
    // the key itself, and may already be gone when the pause would be opened.
    m_BackAllowedAtKey = m_State == State_Playing && getChildrenCount() == 1;
    // Called after the flag is set, because onBackKeyClick reads it.
    PZUILayer::onKeyReleased(key, event);
}

void PZSmallGameBase::onBackKeyClick() {
    // Checked again because things may have changed since the key went up. If the key closed a
    // pause dialog, the game is playing again by now, but the flag is still false and no new
    // dialog opens.
    if (m_BackAllowedAtKey && m_State == State_Playing && getChildrenCount() == 1) showPauseLayer();
    // One key release is good for one pause at most.
    m_BackAllowedAtKey = false;
}

void PZSmallGameBase::onEntered() {
    // Joining the running scene resumes every node; a game that was stopped stays so.
    if (m_State != State_Playing && m_State != State_Left) pauseGame();
}
