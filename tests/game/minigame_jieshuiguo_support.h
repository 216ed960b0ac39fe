#pragma once
// Shared steps of the fruit-catching tests: the real game opened from the hub with
// its own tables, things placed over the basket, and scripted players that hold a
// finger on the orchard and move it as a player would, frame by frame, through the
// game driver: a strong one that chases fruit and dodges bombs, a new player who
// is slow and sees things late, and one who never moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "game/minigames/Game_JieShuiGuo.h"
#include "tests/game/minigame_test_support.h"

// How a scripted player plays.
struct FruitPlayerStyle {
    const char* name = "player";
    bool moves = true;
    float maxSpeed = 1400;     // design units a second the finger moves at most
    float noticeBelow = 1.0f;  // sees a thing once it is below this part of the screen
    float reaction = 0.1f;     // seconds it needs before it can reach a thing
    bool dodges = true;        // steps away from a bomb about to land in the basket
};

inline FruitPlayerStyle StrongFruitPlayer() {
    return {"strong", true, 1400, 1.0f, 0.1f, true};
}
inline FruitPlayerStyle NewFruitPlayer() {
    // Slow, sees a thing only in the lower half of the screen, never dodges a bomb
    // (it simply goes for the fruit).
    return {"new", true, 520, 0.55f, 0.35f, false};
}
inline FruitPlayerStyle IdleFruitPlayer() {
    return {"idle", false, 0, 1.0f, 0, false};
}

class FruitPlayer {
  public:
    FruitPlayer(desktop::GameDriver& driver, Game_JieShuiGuo* game, FruitPlayerStyle style)
        : m_driver(driver), m_game(game), m_style(style) {}
    ~FruitPlayer() { lift(); }

    // One frame of play.
    void step() {
        if (m_style.moves && m_game->getState() == PZSmallGameBase::State_Playing) steer();
        m_driver.frames(1);
    }
    // Plays until the game stops running (time up, or a dialog), at most `seconds`.
    double playUntilOver(double seconds) {
        double played = 0;
        while (played < seconds && m_game->getState() == PZSmallGameBase::State_Playing) {
            step();
            played += 1.0 / 60.0;
        }
        lift();
        return played;
    }
    void lift() {
        if (!m_down) return;
        dispatcher()->dispatchTouchEnded(0, m_finger);
        m_down = false;
    }

  private:
    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    float monkeyX() const { return m_game->getPlayerPanel()->getPositionX(); }

    // Where the monkey should go now, or its own place when nothing calls.
    float chooseTarget() {
        engine::Rect basket = m_game->getCatchRect();
        float height = m_game->getContentSize().height;
        float x = monkeyX();
        float half = basket.size.width / 2;
        std::map<engine::Node*, float> seen;
        float bestTime = 1e9f, target = x;
        float bombX = -1, bombTime = 1e9f;
        for (engine::Node* item : m_game->getFallingItems()) {
            engine::Vec2 at = item->getParent()->convertToWorldSpace(item->getPosition());
            auto last = m_lastY.find(item);
            float perSecond = last != m_lastY.end() ? (last->second - at.y) * 60 : 0;
            seen[item] = at.y;
            if (at.y < basket.minY() || perSecond <= 1 || at.y > m_style.noticeBelow * height)
                continue;
            float time = (at.y - basket.maxY()) / perSecond;
            const auto& info = m_game->getItems()[static_cast<size_t>(item->getTag())];
            if (info.IsAttack) {
                if (std::fabs(at.x - x) < half + 40 && time < bombTime) {
                    bombTime = time;
                    bombX = at.x;
                }
                continue;
            }
            float gap = std::max(0.0f, std::fabs(at.x - x) - (half - 20));
            bool reachable = gap <= m_style.maxSpeed * std::max(0.0f, time - m_style.reaction);
            if (reachable && time < bestTime) {
                bestTime = time;
                target = at.x;
            }
        }
        m_lastY = seen;
        if (m_style.dodges && bombX >= 0 && bombTime < 0.6f) {
            // Step aside, toward the fruit when it lies on that side.
            float width = m_game->getContentSize().width;
            float left = bombX - half - 60, right = bombX + half + 60;
            bool goRight = target > bombX ? right < width - 100 : left < 100;
            return goRight ? right : left;
        }
        return target;
    }

    void steer() {
        float dx = chooseTarget() - monkeyX();
        float most = m_style.maxSpeed / 60.0f;
        dx = std::clamp(dx, -most, most);
        if (std::fabs(dx) < 0.5f) return;
        if (!m_down) press({320, 420});
        // A finger at the edge of the phone lifts and comes down again in the middle.
        if (m_finger.x + dx < 20 || m_finger.x + dx > 620) {
            lift();
            press({320, 420});
        }
        m_finger.x += dx;
        dispatcher()->dispatchTouchMoved(0, m_finger);
    }
    void press(engine::Vec2 at) {
        m_finger = at;
        dispatcher()->dispatchTouchBegan(0, m_finger);
        m_down = true;
    }

    desktop::GameDriver& m_driver;
    Game_JieShuiGuo* m_game;
    FruitPlayerStyle m_style;
    bool m_down = false;
    engine::Vec2 m_finger;
    std::map<engine::Node*, float> m_lastY;
};

class FruitCatchTest : public MinigameTest {
  protected:
    FruitCatchTest() {
        testGameTypes = {};
        useTestTables = false;
    }

    // The hub, then the game straight from it (as the guide's bubble opens it).
    Game_JieShuiGuo* startGame(desktop::HeadlessVideo video = desktop::HeadlessVideo::None,
                               unsigned seed = 21) {
        desktop::GameDriverOptions options;
        options.host.video = video;
        options.host.videoSeconds = 1.0;
        if (!startHub(options)) return nullptr;
        PZStdHelp::SeedRandom(seed);
        return openGameDirectly<Game_JieShuiGuo>(SmallGame_JieShuiGuo);
    }
    // The game with its timer stopped and nothing falling: the test places things.
    Game_JieShuiGuo* startQuietGame(desktop::HeadlessVideo video = desktop::HeadlessVideo::None) {
        Game_JieShuiGuo* game = startGame(video);
        if (!game) return nullptr;
        game->setSpawning(false);
        game->clearItems();
        return game;
    }

    // The first kind of the table that is a bomb (or a fruit) worth `value` (any when -1).
    static int kindOf(Game_JieShuiGuo* game, bool bomb, int value = -1) {
        const auto& items = game->getItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].IsAttack == bomb && (value < 0 || items[i].EffectValue == value))
                return static_cast<int>(i);
        return -1;
    }
    // A thing of that kind `above` units over the top of the basket, in line with it.
    static engine::Node* dropOverBasket(Game_JieShuiGuo* game, int kind, float above,
                                        float dx = 0) {
        engine::Rect basket = game->getCatchRect();
        engine::Node* item = game->spawnItem(kind, 0);
        if (!item) return nullptr;
        engine::Vec2 world(basket.midX() + dx, basket.maxY() + above);
        item->setPosition(item->getParent()->convertToNodeSpace(world));
        return item;
    }
    static std::string textOf(engine::Widget* widget) {
        auto* atlas = dynamic_cast<engine::TextAtlas*>(widget);
        return atlas ? atlas->getString() : "";
    }
    // Effects started since the log was last cleared whose file has this name.
    size_t played(const std::string& name) const {
        size_t n = 0;
        for (const engine::AudioCall& call : audio()->calls())
            if (call.op == "playEffect" && call.path.find("/" + name + ".ogg") != std::string::npos)
                ++n;
        return n;
    }
    // The pet raised to `level` (one level a step, as experience fills each).
    static void raiseLevel(int level) {
        PZGameData* pet = PZGameData::getInstance();
        for (int guard = 0; pet->getLevel() < level && guard < 200; ++guard)
            pet->alterExperienceValue(1000000);
    }
};
