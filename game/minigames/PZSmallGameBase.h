#pragma once
// The base of every minigame. A game is a full-screen layer that loads its own UI
// node, calls initBase in its onCreate and writes three operations: pauseGame,
// resumeGame and onWatchVideoEnd. The base keeps what all games share: the
// difficulty row for the pet's level, the score and the stored best score, the
// effect nodes that freeze while the game is paused, the heart and time fly-ins and
// the hit flash, the pause, revive and result dialogs, and what the finished game
// costs and earns, handed to the home screens as "notify_smallgame_result".
// docs/minigames.md shows how to write a game on it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/frame/PZUILayer.h"
#include "game/minigames/SmallGameConfig.h"
#include "game/screens/SmallGameResult.h"

class PZSmallGameBase : public PZUILayer {
  public:
    // Where the game is in its life; the dialogs and the back key follow it.
    enum State {
        State_Playing,   // the game runs
        State_Paused,    // the pause dialog is open
        State_Reviving,  // game over, the revive offer is open
        State_Result,    // the result dialog is open
        State_Left,      // the result has been handed over (or the game restarted)
    };
    // Local z of what the base adds to the game layer: fly-ins and the flash over the
    // game's UI, the dialogs over everything.
    static constexpr int kEffectZ = 500;
    static constexpr int kDialogZ = 1000;
    // The score label every game's UI node holds.
    static constexpr const char* kScoreLabel = "@AtlasLabel_Score";

    ~PZSmallGameBase() override;

    // ---- for the game ----
    // Call in onCreate once the UI node (m_GameUINode) and the game's own tables are
    // loaded: reads the best score and the difficulty row for the pet's level, the
    // game's sound table, and starts the clock of the per-minute costs.
    void initBase(int smallGameType);

    // Freeze and thaw the base's effect nodes (flash, fly-ins, and any node the game
    // added with addPausedNode). Call them from pauseGame and resumeGame.
    void pauseBase();
    void resumeBase();
    // Effect nodes that must freeze with the game; not owned (the scene graph owns
    // them). A node must be taken out again before it goes away.
    void addPausedNode(engine::Node* node);
    void removePausedNode(engine::Node* node);
    const std::vector<engine::Node*>& getPausedNodes() const { return m_PausedNodes; }

    // The red flash over the screen when the player is hit (0.8 s).
    void showAttackLayout();
    // The fly-ins (1.3 s) from `from` to `to` in the game layer's space; `done` runs
    // when the icon arrives: make the change to the game's time or hearts there.
    void showAttackDescTime(const engine::Vec2& from, const engine::Vec2& to, int seconds,
                            std::function<void()> done);
    void showSupplyAddTime(const engine::Vec2& from, const engine::Vec2& to, int seconds,
                           std::function<void()> done);
    void showAttackDescHeart(const engine::Vec2& from, const engine::Vec2& to,
                             std::function<void()> done);
    void showSupplyAddHeart(const engine::Vec2& from, const engine::Vec2& to,
                            std::function<void()> done);

    // The pause button (and the back key) open the pause dialog.
    void showPauseLayer();
    // Hearts or time are gone: the revive offer when it can be made, else the result.
    void showGameOverLayer();
    // No revive yet in this game and the host has a rewarded video ready.
    bool canShowVideo() const;
    void showWatchVideoLayer();
    void showGameResultLayer();

    // Plays a sound of the minigame tables by name (the common table, then the game's
    // own "_Sound.json"); music rows loop as the background track. Answers the effect
    // id, PZAudioHelp::kNoEffect for music or an unknown name.
    static unsigned int PlaySound(const std::string& name);

    // Adds delta (may be 0 or negative; saturates) and shows the score in
    // "@AtlasLabel_Score" of the UI node. Call updateScore(0) at the start.
    void updateScore(int delta);
    int getScore() const { return m_Score; }
    int getDestScore() const { return m_Config.LeastFraction; }
    // The best score, stored at once when the score beats it.
    int getMaxScore();
    // The best score as it was when this game started.
    int getStartMaxScore() const { return m_StartMaxScore; }
    // True once the score has beaten the best score this game started with.
    bool isNewBest() const { return m_Score > m_StartMaxScore; }

    int getGameType() const { return m_GameType; }
    const SmallGameConfig& getConfig() const { return m_Config; }
    const std::string& getMaxScoreKey() const { return m_MaxScoreKey; }
    bool isRevived() const { return m_Revived; }
    State getState() const { return m_State; }
    // m_GameUINode, or the game's form (its first layout) when the game set none.
    PZFormNode* getGameUINode() const { return m_GameUINode ? m_GameUINode : getFormNode(); }
    // Seconds played so far: from initBase to now, time away in the background left out.
    int64_t getPlayedSeconds() const;

    // ---- what each game writes ----
    // Stop and restart everything that moves (its nodes' actions and timers, the
    // game layer's own update, and pauseBase / resumeBase).
    virtual void pauseGame() = 0;
    virtual void resumeGame() = 0;
    // The revive was watched: give the extra hearts or time (the base resumes after).
    virtual void onWatchVideoEnd() = 0;

    // ---- the dialogs' calls ----
    void _onPauseContinueClick();
    void _onPauseRestartClick();
    void _onPauseHomeClick();
    void _onResultHomeClick();
    void _onWatchVideoEnd(bool watched);
    // Posts what the game cost and earned ("notify_smallgame_result"); once.
    void onExitGame();

    void onBackKeyClick() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onEntered() override;

  protected:
    // The game's main UI node (set it in onCreate; the first layout the game loads
    // stands in for it). It must hold the text label "@AtlasLabel_Score".
    PZFormNode* m_GameUINode = nullptr;

  private:
    void flyIn(const std::string& frame, const std::string& textFrame, const engine::Vec2& from,
               const engine::Vec2& to, std::function<void()> done);
    void onEnterBackground();
    void onEnterForeground();

    int m_GameType = SmallGame_Select;
    bool m_Revived = false;
    int64_t m_StartTime = 0;
    int64_t m_AwaySeconds = 0;
    int64_t m_AwaySince = -1;
    std::vector<engine::Node*> m_PausedNodes;
    SmallGameConfig m_Config;
    int m_MaxScore = 0;
    int m_StartMaxScore = 0;
    std::string m_MaxScoreKey;
    int m_Score = 0;
    State m_State = State_Playing;
    bool m_BackAllowedAtKey = false;
};
