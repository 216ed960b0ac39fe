#pragma once
// The duck pond: a fairground shooting gallery by a pond. Wooden ducks and other
// targets glide and fly across in timed waves (the paths of Conf_DaYaZi_Path.json);
// a tap fires the toy cork gun at that spot, which turns to face it. A duck or a tin
// target scores; a bunny or a bomb costs a heart when hit, a duck that gets away costs
// one too, and a heart balloon gives one back. Seven corks: the gun reloads itself
// when they are gone, or one cork per tap on the tray. Five hearts; the game is over
// when they are gone (one revive brings three back).
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/minigames/PZSmallGameBase.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine

class Game_DaYaZi : public PZSmallGameBase {
  public:
    // One kind of target (a row of Conf_DaYaZi_Item.json).
    struct NodeItem {
        int TypeID = 0;
        int Speed = 0;              // speed factor of the kind
        int Score = 0;              // 1: a hit scores a point
        int DescHP = 0;             // hearts lost when it is hit (negative: hearts won)
        int OutHP = 0;              // hearts lost when it gets away
        std::string image;          // its first frame
        std::string animation;      // "DaYaZiAni_%02d" when it has two frames or more
        std::string DeadImageName;  // shown as it drops when hit; empty: it just vanishes
        std::vector<std::string> frames;
    };
    // One flight of a wave (a row of Conf_DaYaZi_Path.json).
    struct PathStu {
        int TypeID = 0;
        float DelayTime = 0;  // seconds after the wave starts
        float Speed = 0;      // speed factor of this flight
        engine::Vec2 StartPos;
        engine::Vec2 EndPos;
    };
    struct PathGroupStu {  // a wave
        int GroupID = 0;
        std::vector<PathStu> Paths;
    };
    struct RandGroupStu {  // a set of waves; one is drawn per game
        int RandGroup = 0;
        std::vector<PathGroupStu> Groups;
    };

    static constexpr int kMaxHearts = 5;
    static constexpr int kReviveHearts = 3;
    static constexpr int kMaxBullets = 7;
    static constexpr float kReloadStep = 0.5f;  // one cork loaded every half second
    static constexpr float kWaveGap = 2.0f;     // after the last target of a wave
    static constexpr float kDropSeconds = 0.3f;
    // Waves from the first GroupID of this or more repeat for the rest of the game.
    static constexpr int kFirstRepeatGroup = 90;
    // A flight covers 30 design units per second times its speeds.
    static constexpr float kUnitsPerSecond = 30.0f;

    PZ_CREATE_FUNC(Game_DaYaZi)

    void onCreate() override;
    void onEntered() override;
    void onExited() override;
    void pauseGame() override;
    void resumeGame() override;
    void onWatchVideoEnd() override;

    // ---- the tables (pure, for the game and the tests) ----
    static std::map<int, NodeItem> ReadItemTable(const std::string& text);
    // Points are scaled by the scene's scales (the design size widened to the phone).
    static std::vector<RandGroupStu> ReadPathTable(const std::string& text, float scaleX,
                                                   float scaleY);
    // "x,y" scaled; anything but exactly two parts gives (0, 0).
    static engine::Vec2 ReadPoint(const std::string& text, float scaleX, float scaleY);
    static RandGroupStu& FindRandGroup(std::vector<RandGroupStu>& sets, int randGroup);
    static PathGroupStu& FindPathGroup(RandGroupStu& set, int groupId);
    // The wave after `index`: the next one, then from the first repeating wave on.
    static int NextWaveIndex(const RandGroupStu& set, int index);
    // Seconds of a flight; negative when it cannot move (no speed).
    static float FlightSeconds(const PathStu& path, const NodeItem& kind);
    // The bullet bar: 100 at seven corks, else bullets x 80 / 6.
    static int BulletBarPercent(int bullets);

    // Reads the item and path tables, registers the kinds' animations, draws a set.
    void initConfigFromFile();

    // ---- the play ----
    // Starts the wave at the wave index and moves the index on.
    void delayToCreateNode(float dt);
    // A target has left the field; the last one of a wave brings the next 2 s later.
    void descNodeCount();
    // Hit test and hit for one shot at a point of the world.
    void onTouchAt(const engine::Vec2& world);
    void updateHeart(int delta);
    void updateLeftPao(int delta);
    void updateToAddLeftPao(float dt);
    // What a release on the playfield does: turn the gun, spend a cork, shoot.
    void shootAt(const engine::Vec2& world);
    // What a release on the cork tray does: load one cork.
    void tapBulletTray();
    // One flight on its way (the waves launch theirs; tests place their own): the target,
    // counted among the wave's, or nullptr when its kind cannot fly.
    engine::Sprite* launch(const PathStu& path);

    // ---- what the tests look at ----
    int getHearts() const { return m_Hearts; }
    int getBullets() const { return m_Bullets; }
    bool canShoot() const { return m_CanShoot; }
    int getWaveIndex() const { return m_WaveIndex; }
    int getLiveCount() const { return m_LiveCount; }
    const RandGroupStu* getChosenSet() const;
    const std::map<int, NodeItem>& getItems() const { return m_Items; }
    // The kind of a TypeID; all zero and empty when the table has none.
    const NodeItem& itemOf(int typeId) const;
    engine::Widget* getField() const { return m_Main; }
    engine::Widget* getGun() const { return m_Gun; }
    // The targets on the field that can still be hit (shown, not yet shot).
    std::vector<engine::Sprite*> getTargets() const;
    // Where a tap would hit this target (its centre, in the world).
    engine::Vec2 aimPointOf(const engine::Node* target) const;

  private:
    engine::Sprite* spawn(const PathStu& path);
    void onPathEnd(engine::Sprite* target);
    void hitTarget(engine::Sprite* target);
    void loseHearts(const engine::Vec2& from, int hearts);
    void startReload(int target);
    void showScorePop(const engine::Vec2& world);
    void showMissPuff(const engine::Vec2& world);
    void registerAnimations();
    void unregisterAnimations();
    void updateTrayHint();
    // Every node of ours that moves (beyond the base's effects and the playfield).
    std::vector<engine::Node*> movers() const;

    bool m_CanShoot = true;
    int m_Hearts = kMaxHearts;
    int m_Bullets = kMaxBullets;
    int m_ReloadTarget = kMaxBullets;
    int m_WaveIndex = 0;
    int m_LiveCount = 0;
    bool m_AnimationsRegistered = false;
    engine::Widget* m_Main = nullptr;    // "@Panel_Main": the targets are its children
    engine::Widget* m_Effect = nullptr;  // "@Panel_Effect": bursts and numbers
    engine::Widget* m_Gun = nullptr;     // "@Image_PaoTong"
    engine::Node* m_Muzzle = nullptr;    // its child "Node_Effect1"
    std::map<int, NodeItem> m_Items;
    std::vector<RandGroupStu> m_RandGroups;
    int m_ChosenSet = -1;
};
