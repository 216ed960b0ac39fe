#pragma once
// Fruit catching: fruit and bombs fall from the orchard's trees and the player drags
// the monkey along the bottom to catch them in its basket. A fruit scores its
// points; a bomb takes seconds off the clock and leaves the monkey dizzy for a
// moment (it still catches). The game is timed by the difficulty row's Countdown
// and ends when the clock reaches zero; the revive gives 30 s.
//
// Tables under SmallGame/JieShuiGuo/: the difficulty rows (Conf_JieShuiGuo_Config),
// the kinds of falling things and how many of each go into the spawn bag
// (Conf_JieShuiGuo_Item) and the waves that quicken the game as it goes on
// (Conf_JieShuiGuo_Wave; without it a thing falls every second at its own speed).
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/minigames/PZSmallGameBase.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine

class Game_JieShuiGuo : public PZSmallGameBase {
  public:
    // One kind of falling thing; its index in the table is its tag.
    struct ItemInfo {
        std::string ImageName;  // sprite frame
        float MoveSec = 0;      // seconds to fall through the screen
        bool IsAttack = false;  // a bomb ("EffectType" "Attack")
        int EffectValue = 0;    // points of a fruit, seconds a bomb takes
        int CreateNum = 0;      // entries in the spawn bag
    };
    // From StartSecond of play on, a thing falls every Interval seconds and falls
    // SpeedRatio times faster than its MoveSec.
    struct WaveInfo {
        float StartSecond = 0;
        float Interval = 1.0f;
        float SpeedRatio = 1.0f;
    };

    static constexpr const char* kLayout = "SmallGame/JieShuiGuo/UI_JieShuiGuo.csb";
    static constexpr const char* kItemTable = "SmallGame/JieShuiGuo/Conf_JieShuiGuo_Item.json";
    static constexpr const char* kWaveTable = "SmallGame/JieShuiGuo/Conf_JieShuiGuo_Wave.json";
    static constexpr const char* kMoveAnimation = "monkey_move_animation_key";
    static constexpr const char* kDeadAnimation = "monkey_dead_animation_key";
    static constexpr const char* kStillFrame = "jieshuiguo_houzi_01.png";
    static constexpr float kFrameDelay = 0.15f;  // both monkey animations
    static constexpr int kStunLoops = 5;         // the dizzy animation, 1.5 s
    static constexpr float kReviveSeconds = 30;
    static constexpr float kWarningSeconds = 10;  // the clock turns red and beeps
    // Bad tables never make a bag that eats the memory or a thing that never falls.
    static constexpr int kMaxPerKind = 200;
    static constexpr float kMinMoveSec = 0.5f;

    PZ_CREATE_FUNC(Game_JieShuiGuo)

    void onCreate() override;
    void onExited() override;
    void onUpdate(float dt) override;
    void pauseGame() override;
    void resumeGame() override;
    void onWatchVideoEnd() override;

    // ---- the game's steps (the tests call them too) ----
    void initConfigFromFile();
    // The spawn timer: the next kind of the bag falls from a random place on top.
    void AddItem(float dt);
    // dt may be negative (time won); a bomb calls it with the seconds it takes.
    void updateLeftTime(float dt);
    // A thing of that kind falling from x (design units) at the top; nullptr for a
    // kind outside the table or without its picture.
    engine::Node* spawnItem(int kind, float x);
    // Stops or restarts the spawn timer (tests place their own things).
    void setSpawning(bool on);
    // Takes every falling thing away, uncaught.
    void clearItems();

    // ---- tables and rules without a screen ----
    static std::vector<ItemInfo> ReadItemFile(const std::string& path);
    // Every kind's index CreateNum times (capped), not yet shuffled.
    static std::vector<int> MakeSpawnBag(const std::vector<ItemInfo>& items);
    // Rows by StartSecond; one wave of a thing a second when the file has none.
    static std::vector<WaveInfo> ReadWaveFile(const std::string& path);
    // The wave that holds `seconds` of play.
    static const WaveInfo& WaveAt(const std::vector<WaveInfo>& waves, float seconds);
    // "%d/%02d" of whole minutes and seconds; "0/00" once the time is gone.
    static std::string ClockText(float secondsLeft);
    // Whether a thing now at `now` (world) that was at height lastY a frame ago lies
    // in the catch rectangle or fell through it since.
    static bool IsCaught(const engine::Rect& catchRect, const engine::Vec2& now, float lastY);

    // ---- what the tests look at ----
    float getLeftTime() const { return m_LeftTime; }
    float getPlaySeconds() const { return m_PlaySeconds; }
    const std::vector<ItemInfo>& getItems() const { return m_Items; }
    const std::vector<int>& getSpawnQueue() const { return m_SpawnQueue; }
    size_t getSpawnCursor() const { return m_SpawnCursor; }
    // Things the timer has let fall so far.
    int getSpawnCount() const { return m_SpawnCount; }
    const WaveInfo& getWave() const { return WaveAt(m_Waves, m_PlaySeconds); }
    // The falling things, oldest first (the children of "@Panel_Main").
    std::vector<engine::Node*> getFallingItems() const;
    engine::Widget* getPlayerPanel() const { return m_PlayerPanel; }
    engine::Sprite* getMonkey() const { return m_Monkey; }
    bool isStunned() const;
    bool isDragging() const { return m_Dragging; }
    bool isSpawning() const { return m_Spawning; }
    bool isGoalReached() const { return m_GoalReached; }
    // The catch rectangle where it is now (world space, it follows the monkey).
    engine::Rect getCatchRect() const;
    int getCatches() const { return m_Catches; }
    int getBombsCaught() const { return m_BombsCaught; }

  private:
    struct Falling {
        engine::Node* node = nullptr;  // a child of m_MainPanel
        float lastY = 0;               // world height a frame ago
    };

    void registerAnimations();
    engine::Node* itemAt(size_t index) const;
    void forgetItem(engine::Node* item);
    void onDrag(engine::Widget* surface, UITouchType type);
    void catchItem(size_t index);
    void catchFruit(const ItemInfo& info, const engine::Vec2& at);
    void catchBomb(const ItemInfo& info, const engine::Vec2& at);
    void stunMonkey();
    void showDizzyStars(bool on);
    void walk(bool on);
    void hop(float scaleX, float scaleY);
    void showBanner(const std::string& words);
    void hideHint();
    void checkGoal();
    void scheduleSpawn();
    void setPausedBelow(engine::Node* node, bool paused);
    engine::Vec2 effectPoint(const engine::Vec2& world) const;

    std::vector<ItemInfo> m_Items;
    std::vector<int> m_SpawnQueue;  // the shuffled bag, taken round and round
    size_t m_SpawnCursor = 0;
    int m_SpawnCount = 0;
    std::vector<WaveInfo> m_Waves;
    float m_SpawnInterval = 0;  // the interval the timer runs at
    bool m_Spawning = true;

    engine::Widget* m_MainPanel = nullptr;    // "@Panel_Main": the falling things
    engine::Widget* m_PlayerPanel = nullptr;  // "@Panel_Player": moves with the finger
    engine::Widget* m_EffectPanel = nullptr;  // "@Panel_Effect": bursts and numbers
    engine::Sprite* m_Monkey = nullptr;       // in the player panel
    engine::Rect m_CatchRect;                 // world space
    engine::Vec2 m_CatchOffset;               // catch origin - player panel's world position
    std::vector<Falling> m_Falling;

    float m_LeftTime = 0;
    float m_PlaySeconds = 0;
    bool m_Dragging = false;
    engine::Vec2 m_LastTouch;
    float m_DragDx = 0;    // finger travel since the last frame
    float m_Lean = 0;      // degrees the monkey leans into its run
    float m_StillFor = 0;  // seconds since the finger last moved the monkey
    bool m_Walking = false;
    bool m_Warned = false;
    bool m_GoalReached = false;
    bool m_HintShown = true;
    int m_Catches = 0;
    int m_BombsCaught = 0;
};
