#pragma once
// The fishing game. Fish swim across a lake from either side; a line hangs from the
// rod of our puppy, sitting on a jetty, and swings like a pendulum. A tap casts it
// along its angle until the hook catches something or leaves the screen, then it is
// reeled back in. A landed fish turns into stars that fly to the score; a stinging
// catch takes seconds off the clock and a time catch gives some back. The game ends
// when the clock runs out (one revive by video gives 30 s). The frame (score, best
// score, pause, revive, result, payout) is PZSmallGameBase's.
#include <deque>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/minigames/PZSmallGameBase.h"

namespace engine {
class Node;
class Sprite;
class Widget;
}  // namespace engine

class Game_DiaoYu : public PZSmallGameBase {
  public:
    // What a catch does when it is landed.
    enum EffectType {
        Effect_Fish = 0,    // an ordinary fish: EffectValue points, as stars
        Effect_Attack = 1,  // takes EffectValue seconds off the clock
        Effect_Supply = 2,  // adds EffectValue seconds
    };
    // One kind of catch: a row of the item table, its index is its kind.
    struct ItemInfo {
        std::string ImageName;  // sprite frame, drawn facing left
        float MoveSec = 0;      // seconds to cross the screen
        int EffectType = Effect_Fish;
        int EffectValue = 0;       // points, or seconds taken or added
        bool RotateOnCap = false;  // hangs head up when hooked (long fish)
        int CapSpeed = 1;          // the reeling speed is divided by it (1 to 6)
    };
    enum LineState { Line_Swing = 0, Line_Cast = 1, Line_Reel = 2 };

    static constexpr const char* kItemFile = "SmallGame/DiaoYu/Conf_DiaoYu_Item.json";
    static constexpr float kRestLength = 200;  // the line at rest
    static constexpr int kCastSpeed = 6;       // length per 1/60 s while casting
    static constexpr int kMaxCapSpeed = kCastSpeed;
    static constexpr float kSwingDegrees = 45;  // the swing goes from -45 to +45 degrees
    static constexpr float kSwingSeconds = 3;   // from one side to the other
    static constexpr float kSpawnSeconds = 2;
    static constexpr float kReviveSeconds = 30;
    static constexpr int kMaxCreateNum = 100;   // entries of one kind in the spawn bag
    static constexpr float kMinMoveSec = 0.5f;  // the quickest and slowest crossings
    static constexpr float kMaxMoveSec = 60.0f;
    static constexpr float kSurfaceY = 590;  // the water line the background draws

    PZ_CREATE_FUNC(Game_DiaoYu)

    // Reads an item table: the kinds in file order, and in bag (when given) each kind's
    // index CreateNum times in file order. "EffectType" is "Attack", "Supply" or
    // anything else (an ordinary fish). A CapSpeed outside 1..6 is brought inside (0
    // would divide by zero, more than 6 would never reel the line back), MoveSec is
    // kept to 0.5..60 seconds and CreateNum to 0..100 (a huge count would fill memory).
    static std::vector<ItemInfo> ReadItemFile(const std::string& path, std::vector<int>* bag);
    // The same from the table's text.
    static std::vector<ItemInfo> ParseItemTable(const std::string& text, std::vector<int>* bag);
    static int EffectTypeOf(const std::string& text);

    void onCreate() override;
    void onExited() override;
    void onUpdate(float dt) override;
    void pauseGame() override;
    void resumeGame() override;
    void onWatchVideoEnd() override;

    // The item table and the shuffled spawn queue.
    void initConfigFromFile();
    // The spawn timer's step: the next kind of the queue swims in.
    void AddFish(float dt);
    // A fish of that kind at height y of the fish panel, from the right or the left;
    // nullptr for an unknown kind or a missing picture.
    engine::Sprite* addFish(int kind, float y, bool fromRight);
    // The player taps the lake: the swinging line is cast.
    void beginDiaoYu();
    // The hook at world point H catches the first fish there (casting or reeling).
    bool tryCapFish(const engine::Vec2& hook);
    // The line is back with a fish: land it.
    void onCapFish();
    // dt seconds pass on the clock (negative: time won).
    void updateLeftTime(float dt);

    // ---- what the game shows, for the tests and the scripted players ----
    int getLineState() const { return m_LineState; }
    float getLineLength() const { return m_LineLength; }
    float getLineRotation() const;
    int getLineSpeed() const { return m_LineSpeed; }
    float getLeftTime() const { return m_LeftTime; }
    engine::Sprite* getHookedFish() const { return m_Hooked; }
    // The rod's tip and the hook, in world space.
    engine::Vec2 getPivot() const;
    engine::Vec2 getHookPoint() const { return m_HookPoint; }
    const std::vector<ItemInfo>& getItems() const { return m_Items; }
    const std::deque<int>& getSpawnQueue() const { return m_SpawnQueue; }
    engine::Widget* getFishPanel() const { return m_Main; }
    // The fish that can still be hooked (tag 0 or more), in the order they are tried.
    std::vector<engine::Sprite*> getFish() const;
    // Points on their way to the score, and time bonuses on their way to the clock.
    int getPointsInFlight() const { return static_cast<int>(m_Stars.size()); }
    int getTimeInFlight() const { return m_SupplyInFlight; }
    bool isGoalReached() const { return m_GoalReached; }

  private:
    void applyLine();
    void addPoints(int points);
    void landStars(const engine::Vec2& world, int count);
    void settleStarsInFlight();
    void showPop(const engine::Vec2& world, int points);
    void showPlayerMood(const std::string& frame);
    void splashAt(const engine::Vec2& world);
    void shakeOnce();
    void missed();
    void startDecor();
    void showClock();
    std::vector<engine::Node*> movingParts() const;
    static void pauseTree(engine::Node* node);
    static void resumeTree(engine::Node* node);

    engine::Widget* m_Root = nullptr;    // the layout's root: the game's own space
    engine::Widget* m_Main = nullptr;    // "@Panel_Main": the fish are its children
    engine::Widget* m_Effect = nullptr;  // "@Panel_Effect": stars, numbers, splashes
    engine::Widget* m_Decor = nullptr;   // "@Panel_Decor": clouds and bubbles
    engine::Widget* m_Line = nullptr;    // "@Image_Line": its height is the line's length
    engine::Widget* m_Hook = nullptr;    // "@Image_YuGou"
    engine::Widget* m_Player = nullptr;  // "@Image_Player": its position is the pivot
    engine::Widget* m_Time = nullptr;    // "@AtlasLabel_Time"
    engine::Widget* m_ScoreLabel = nullptr;
    engine::Widget* m_Goal = nullptr;

    int m_LineState = Line_Swing;
    int m_LineSpeed = kCastSpeed;
    float m_LineLength = kRestLength;
    float m_SwingTime = 0;  // seconds of swinging so far; stands still while the line is out
    float m_LeftTime = 0;
    int m_ShownSeconds = -1;
    engine::Vec2 m_HookPoint;
    bool m_HookUnderWater = false;
    engine::Sprite* m_Hooked = nullptr;  // a child of m_Main while on the hook
    std::vector<ItemInfo> m_Items;
    std::deque<int> m_SpawnQueue;
    std::vector<engine::Node*> m_Stars;  // points flying to the score (children of m_Effect)
    int m_SupplyInFlight = 0;
    bool m_GoalReached = false;
};
