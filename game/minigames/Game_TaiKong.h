#pragma once
// Space flight. The player drags the puppy's bubble ship around the screen; it fires a
// bone to the right every 0.4 s. Meteorites, satellites, missiles and heart bubbles come
// in from the right in waves. A bone knocks hit points off what it strikes; whatever is
// destroyed drops a gem worth 1 to 6 points, which the ship collects by touching it.
// Touching something harmful costs hearts and leaves the ship blinking, untouchable,
// for 2 s; a heart bubble gives hearts back. Five hearts to start; the game ends when
// they are gone. The background scrolls without end.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/minigames/PZSmallGameBase.h"

namespace engine {
class Node;
class Sprite;
class Widget;
}  // namespace engine

class Game_TaiKong : public PZSmallGameBase {
  public:
    // One kind of object (the item table, keyed by TypeID).
    struct NodeItem {
        int TypeID = 0;
        float Speed = 0;  // x 120 units a second; below 0.1 reads as 1
        int Attack = 0;   // hearts taken on touch; 0 or less: hearts given (minus Attack)
        int HP = 0;       // bone hits to destroy it; below 1: bones pass through
        bool ToPlayer = false;
        bool ShowWarning = false;
        std::string Image;
    };
    // One flight of a wave, a wave, and a set of waves (the path table).
    struct PathStu {
        int TypeID = 0;
        float DelayTime = 0;  // becomes distance: the later, the further right it starts
    };
    struct PathGroupStu {
        int GroupID = 0;
        std::vector<PathStu> Paths;
    };
    struct RandGroupStu {
        int RandGroup = 0;
        std::vector<PathGroupStu> Groups;
    };
    // What a wave member carries, as its node's user object; it goes with the node.
    class NodeRecord : public engine::Ref {
      public:
        bool init() { return true; }
        int TypeID = 0;
        int vx = 0;  // units a second, leftward
        int vy = 0;  // units a second, upward
        int HP = 0;
        int Attack = 0;
    };

    // The kinds whose sounds and bursts differ.
    static constexpr int kMeteorite = 1;
    static constexpr int kSatellite = 2;
    static constexpr int kMissile = 5;

    static constexpr int kMaxHearts = 5;
    static constexpr int kReviveHearts = 3;
    static constexpr float kFireInterval = 0.4f;
    static constexpr float kScrollSpeed = 120;  // the background and the gems
    static constexpr float kBaseSpeed = 120;    // an object at Speed 1
    static constexpr float kBulletSpeed = 500;
    static constexpr float kBlinkSeconds = 2.0f;
    static constexpr float kFrozenSeconds = 1.0f;
    static constexpr float kNextWaveDelay = 2.0f;
    static constexpr float kWarningSeconds = 1.0f;
    // The backgrounds are drawn for this many design units of height.
    static constexpr float kBackgroundDesignHeight = 960;

    PZ_CREATE_FUNC(Game_TaiKong)

    void onCreate() override;
    void onUpdate(float dt) override;
    void pauseGame() override;
    void resumeGame() override;
    void onWatchVideoEnd() override;

    // ---- the tables ----
    static std::map<int, NodeItem> ReadItemTable(const std::string& path);
    static std::vector<RandGroupStu> ReadPathTable(const std::string& path);
    // Find the set (the wave) of that number, appending it when there is none.
    static RandGroupStu& FindRandGroup(std::vector<RandGroupStu>& sets, int randGroup);
    static PathGroupStu& FindPathGroup(RandGroupStu& set, int groupId);
    // The wave after `index`: the next one; after the last, the first whose GroupID is
    // greater than 89; without one, the last again.
    static int NextWaveIndex(const RandGroupStu& set, int index);
    // Leftward speed of a kind in units a second.
    static int SpeedOf(const NodeItem& item);
    // The points of a dropped gem for a draw r of 0 to 99 (30/20/20/15/10/5 %).
    static int GemValueOf(int r);

    void initConfigFromFile();
    void initBgLayer();
    void updateBgLayer(float dt);
    void delayToCreateNode(float dt);
    void descNodeCount();
    void updateToCreateZiDan(float dt);
    void updateItem(float dt);
    void updateCheckAction();
    void updateHeart(int delta);

    // ---- what the game does, open to the tests ----
    // An object of that kind at (x, y) of the playfield, counted as a wave member.
    engine::Node* spawnObject(int typeId, float x, float y);
    engine::Node* dropGem(int value, const engine::Vec2& at);
    // Empties the playfield and the bones and, while held, starts no new wave.
    void clearField();
    void holdWaves(bool held) { m_WavesHeld = held; }
    // The wave the next delayToCreateNode starts.
    void setWaveIndex(int index) { m_WaveIndex = index; }
    // Moves the ship as a drag would (clamped to the screen) when it may move.
    void moveShipTo(const engine::Vec2& position);

    static NodeRecord* RecordOf(engine::Node* node);
    // The box a node covers on screen (turned nodes: the box around them).
    static engine::Rect WorldBox(engine::Node* node);
    int getHearts() const { return m_Hearts; }
    int getLiveCount() const { return m_LiveCount; }
    int getWaveIndex() const { return m_WaveIndex; }
    bool isShipVulnerable() const { return m_ShipVulnerable; }
    bool isShipMovable() const { return m_ShipMovable; }
    float getScrollOffset() const { return m_ScrollOffset; }
    int getTileWidth() const { return m_TileWidth; }
    int getBackground() const { return m_Background; }
    const std::map<int, NodeItem>& getItems() const { return m_Items; }
    const std::vector<RandGroupStu>& getWaveSets() const { return m_WaveSets; }
    const RandGroupStu* getWaveSet() const;
    engine::Widget* getShip() const { return m_Ship; }
    engine::Widget* getField() const { return m_Main; }
    engine::Widget* getBullets() const { return m_Bullets; }
    engine::Widget* getEffects() const { return m_Effects; }
    engine::Widget* getWarning() const { return m_Warning; }
    engine::Widget* getBackgroundPanel() const { return m_BgPanel; }
    // The wave members and the gems now on the playfield.
    std::vector<engine::Node*> getObjects() const;
    std::vector<engine::Node*> getGems() const;
    const engine::Size& getDesignSize() const { return m_Design; }

  private:
    void onFieldTouch(engine::Widget* field, UITouchType type);
    engine::Node* createObject(const NodeItem& item, int typeId, float x, float y);
    void shipHit(engine::Node* object, NodeRecord* record, const engine::Rect& box);
    void bulletHit(engine::Node* object, NodeRecord* record);
    void destroyObject(engine::Node* object, NodeRecord* record);
    void collectGem(engine::Node* gem);
    void blinkShip();
    void showWarningAt(float y);
    void popNumber(int value, const engine::Vec2& at);
    void sparkAt(const engine::Vec2& at);
    void shakeStage();
    // Pauses or resumes a node and everything under it.
    static void setTreePaused(engine::Node* node, bool paused);
    void freezeEverything(bool paused);

    bool m_Dragging = false;
    engine::Vec2 m_LastTouch;
    bool m_ShipMovable = true;
    bool m_ShipVulnerable = true;
    int m_Hearts = kMaxHearts;
    int m_LiveCount = 0;
    int m_WaveIndex = 0;
    bool m_WavesHeld = false;
    float m_ScrollOffset = 0;
    int m_TileWidth = 0;
    int m_Background = 0;
    float m_LastShipY = 0;
    float m_Tilt = 0;

    std::map<int, NodeItem> m_Items;
    std::vector<RandGroupStu> m_WaveSets;
    int m_WaveSet = -1;  // the set drawn for this game, an index into m_WaveSets

    engine::Size m_Design{640, 960};
    engine::Widget* m_BgPanel = nullptr;    // "@Panel_BG": the two background tiles
    engine::Widget* m_Main = nullptr;       // "@Panel_Main": objects and gems
    engine::Widget* m_Ship = nullptr;       // "@Image_Player"
    engine::Widget* m_Bullets = nullptr;    // "@Panel_ZiDan"
    engine::Widget* m_Effects = nullptr;    // "@Panel_Effect"
    engine::Widget* m_Warning = nullptr;    // "@Panel_Warning"
    engine::Node* m_WarningIcon = nullptr;  // its "Image_Icon"
    engine::Widget* m_HeartAll = nullptr;   // "@Panel_HeartAll"
    engine::Node* m_Stage = nullptr;        // everything under the top bar: shakes on a hit
    engine::Sprite* m_Flame = nullptr;      // the ship's engine flame
};
