#pragma once
// A small minigame that lives in the tests only: it drives the minigame frame end to
// end, and it is the model a new game copies (docs/minigames.md walks through it).
//
// Bubbles rise from the bottom of the playfield; a tap pops one for a point. Played
// as a hearts game (the duck pond's type), a bubble that gets away costs a heart and
// a red one costs a heart when popped; played as a timed game (the fishing type), the
// clock runs down, golden bubbles add 5 s and red ones take 5 s away.
#include <vector>

#include "engine/base/Math.h"
#include "game/minigames/PZSmallGameBase.h"

class Game_TestBubbles : public PZSmallGameBase {
  public:
    enum Kind { Kind_Plain = 0, Kind_Golden = 1, Kind_Red = 2 };
    static constexpr int kMaxHearts = 5;
    static constexpr float kRiseSeconds = 4.0f;

    // autoSpawn false: no bubble comes by itself (the tests place their own).
    static Game_TestBubbles* create(int smallGameType, bool autoSpawn = true) {
        return engine::createAutoreleased<Game_TestBubbles>(smallGameType, autoSpawn);
    }
    bool init(int smallGameType, bool autoSpawn);

    void onCreate() override;
    void onUpdate(float dt) override;
    void pauseGame() override;
    void resumeGame() override;
    void onWatchVideoEnd() override;

    // What the game does, open to the tests.
    engine::Node* spawnBubble(float x, int kind = Kind_Plain);
    void popBubble(engine::Node* bubble);
    void updateHeart(int delta);
    void updateLeftTime(float dt);
    bool isTimed() const { return m_Timed; }
    int getHearts() const { return m_Hearts; }
    float getLeftTime() const { return m_LeftTime; }
    engine::Widget* getField() const { return m_Field; }
    const std::vector<engine::Node*>& getBubbles() const { return m_Bubbles; }

  private:
    void onFieldTouch(engine::Widget* field, UITouchType type);
    void onBubbleAway(engine::Node* bubble);
    void forget(engine::Node* bubble);

    int m_Type = 0;
    bool m_AutoSpawn = true;
    bool m_Timed = false;
    int m_Hearts = kMaxHearts;
    float m_LeftTime = 0;
    engine::Widget* m_Field = nullptr;     // "@Panel_Main": bubbles are its children
    std::vector<engine::Node*> m_Bubbles;  // children of m_Field
};
