/*
 * Runs a tap-the-bubble minigame under one of two rule sets, chosen once in onCreate: hearts or a
 * countdown. A spawn timer or a direct call puts a bubble in the playfield, and it leaves through
 * popBubble when tapped or onBubbleAway when its rise ends. Both go through forget, which keeps
 * m_Bubbles in step with the field's children. Costs and gains end in updateHeart or
 * updateLeftTime, which redraw the display and end the game at zero.
 */
#include "tests/game/Game_TestBubbles.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"

namespace {

const char* frameOf(int kind) {
    switch (kind) {
        case Game_TestBubbles::Kind_Golden:
            return "mini_ui_star.png";
        case Game_TestBubbles::Kind_Red:
            return "mini_ui_heart.png";
        default:
            return "mini_ui_clock.png";
    }
}

}  // namespace

// onCreate reads both values, so they are stored before the base class gets control.
bool Game_TestBubbles::init(int smallGameType, bool autoSpawn) {
    m_Type = smallGameType;
    m_AutoSpawn = autoSpawn;
    return PZSmallGameBase::init();
}

void Game_TestBubbles::onCreate() {
    // 1. The game's own layout is its UI node; it holds "@AtlasLabel_Score".
    m_GameUINode = loadFormFile("SmallGame/TestGame/UI_TestGame.csb", true);
    // 2. The frame: difficulty row, best score, sound table, the clock of the costs.
    initBase(m_Type);
    // Every type but these two plays against the clock. This must be settled before the panels and
    // counters below are set up, as they depend on it.
    m_Timed = getGameType() != SmallGame_DaYaZi && getGameType() != SmallGame_TaiKong;

    m_Field = find("@Panel_Main");
    onTouch("@Panel_Main", [this](engine::Widget* w, UITouchType t) { onFieldTouch(w, t); });
    onTap(
        "@Button_Pause",
        [this](engine::Widget*) {
            PlaySound("Base_Button");
            showPauseLayer();
        },
        kPressSquash);

    PZEngineHelper::SetNodeVisible(find("@Panel_HeartAll"), !m_Timed);
    PZEngineHelper::SetNodeVisible(find("@Panel_Clock"), m_Timed);
    m_Hearts = kMaxHearts;
    // A change of zero just draws the starting value, so m_Hearts has to be set first; the clock
    // below works the same way.
    updateHeart(0);
    m_LeftTime = static_cast<float>(getConfig().Countdown);
    updateLeftTime(0);
    updateScore(0);
    if (m_AutoSpawn)
        schedule(
            [this](float) {
                int kind = PZStdHelp::random(6) == 0 ? Kind_Red : Kind_Plain;
                // This second roll overrides the first, so in a timed game a golden bubble can
                // replace a red one.
                if (m_Timed && PZStdHelp::random(5) == 0) kind = Kind_Golden;
                spawnBubble(static_cast<float>(PZStdHelp::random(60, 580)), kind);
            },
            0.8f, "TestBubbles.spawn");
    PlaySound("Game_DaYaZi_Background");
}

void Game_TestBubbles::onUpdate(float dt) {
    if (m_Timed) updateLeftTime(dt);
}

engine::Node* Game_TestBubbles::spawnBubble(float x, int kind) {
    using namespace engine;
    if (!m_Field) return nullptr;
    Sprite* bubble = Sprite::createWithSpriteFrameName(frameOf(kind));
    // Without its picture the bubble still exists as an empty sprite, so it rises and can be
    // tapped.
    if (!bubble) bubble = Sprite::create();
    bubble->setTag(kind);
    bubble->setPosition(x, -40);
    m_Field->addChild(bubble);
    m_Bubbles.push_back(bubble);
    float top = m_Field->getContentSize().height + 40;
    // The duration is fixed, so speed follows the field's height: at 960 high a bubble covers 1040
    // units in 4 s, 260 a second.
    bubble->runAction(Sequence::create(MoveTo::create(kRiseSeconds, Vec2(x, top)),
                                       CallFunc::create([this, bubble] { onBubbleAway(bubble); })));
    return bubble;
}

void Game_TestBubbles::forget(engine::Node* bubble) {
    // The list holds plain pointers, so the entry goes before the node is detached; otherwise the
    // touch and pause loops would still reach it.
    m_Bubbles.erase(std::remove(m_Bubbles.begin(), m_Bubbles.end(), bubble), m_Bubbles.end());
    bubble->removeFromParent();
}

void Game_TestBubbles::onBubbleAway(engine::Node* bubble) {
    // Letting a red bubble go is free, and so is any escape in a timed game.
    bool costsHeart = !m_Timed && bubble->getTag() != Kind_Red;
    engine::Vec2 at = bubble->convertToWorldSpace(engine::Vec2());
    forget(bubble);
    if (!costsHeart) return;
    PlaySound("Game_Injured");
    showAttackLayout();
    engine::Widget* hearts = find("@Panel_HeartAll");
    showAttackDescHeart(at, hearts ? hearts->getWorldPosition() : at, [this] { updateHeart(-1); });
}

void Game_TestBubbles::popBubble(engine::Node* bubble) {
    // The position is in the parent's coordinates, so it must be converted before forget takes the
    // parent away.
    engine::Vec2 at = bubble->getParent()->convertToWorldSpace(bubble->getPosition());
    int kind = bubble->getTag();
    forget(bubble);
    engine::Widget* hearts = find("@Panel_HeartAll");
    engine::Widget* clock = find("@AtlasLabel_Time");
    if (kind == Kind_Red) {
        PlaySound("Game_Explosion");
        showAttackLayout();
        // updateLeftTime subtracts its argument: with 20 s left, 5 here leaves 15, while the
        // golden bubble's -5 gives 25.
        if (m_Timed)
            showAttackDescTime(at, clock ? clock->getWorldPosition() : at, 5,
                               [this] { updateLeftTime(5); });
        else
            showAttackDescHeart(at, hearts ? hearts->getWorldPosition() : at,
                                [this] { updateHeart(-1); });
        return;
    }
    PlaySound("Game_Get_reward");
    updateScore(1);
    if (kind == Kind_Golden && m_Timed)
        showSupplyAddTime(at, clock ? clock->getWorldPosition() : at, 5,
                          [this] { updateLeftTime(-5); });
}

void Game_TestBubbles::onFieldTouch(engine::Widget* field, UITouchType type) {
    if (type != UITouchType::Ended || getState() != State_Playing) return;
    engine::Vec2 at = field->convertToNodeSpace(field->getTouchEndPosition());
    // Newest first, and one tap pops at most one bubble. The return is essential, because
    // popBubble erases from the vector being walked.
    for (auto it = m_Bubbles.rbegin(); it != m_Bubbles.rend(); ++it) {
        engine::Node* bubble = *it;
        if (bubble->getPosition().distance(at) <= 40) {
            popBubble(bubble);
            return;
        }
    }
}

void Game_TestBubbles::updateHeart(int delta) {
    // Clamping keeps the count within 0 to 5, so a loss at 0 stays 0.
    m_Hearts = std::clamp(m_Hearts + delta, 0, kMaxHearts);
    for (int i = 1; i <= kMaxHearts; ++i)
        if (engine::Widget* panel = find(PZStdHelp::makeString("@Panel_Heart_%d", i)))
            PZEngineHelper::SetNodeVisible(panel->getChildByName("Image"), i <= m_Hearts);
    if (!m_Timed && m_Hearts <= 0) showGameOverLayer();
}

// dt may be negative: time won.
void Game_TestBubbles::updateLeftTime(float dt) {
    m_LeftTime -= dt;
    // Fractions are dropped: 65.9 s shows as "1/05", and 0.5 s shows as "0/00" although the game
    // runs on until the real value reaches zero.
    int shown = m_LeftTime > 0 ? static_cast<int>(m_LeftTime) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d/%02d", shown / 60, shown % 60);
    PZEngineHelper::SetTextString(find("@AtlasLabel_Time"), text);
    if (m_Timed && m_LeftTime <= 0) showGameOverLayer();
}

// Everything that moves stops: the base's effects, the bubbles, and this layer's own
// update and spawn timer.
void Game_TestBubbles::pauseGame() {
    pauseBase();
    for (engine::Node* bubble : m_Bubbles) bubble->pause();
    pause();
}

void Game_TestBubbles::resumeGame() {
    resumeBase();
    for (engine::Node* bubble : m_Bubbles) bubble->resume();
    resume();
}

void Game_TestBubbles::onWatchVideoEnd() {
    if (m_Timed) {
        // The time is set to 30, not added to, and the zero update redraws it without ending the
        // game again.
        m_LeftTime = 30;
        updateLeftTime(0);
    } else {
        m_Hearts = 3;
        updateHeart(0);
    }
}
