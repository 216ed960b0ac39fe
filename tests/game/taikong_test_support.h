#pragma once
// The space flight game played through the driver: a fixture that opens the real game
// with its real tables, and scripted pilots that hold a finger on the playfield and
// steer the ship as players of different skill would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_TaiKong.h"
#include "game/minigames/Game_WatchVideo.h"
#include "tests/game/minigame_test_support.h"

class TaiKongTest : public MinigameTest {
  protected:
    TaiKongTest() {
        testGameTypes = {};
        useTestTables = false;
    }

    // The hub, then the game as the guide's bubble opens it; the same waves and draws
    // for the same seed.
    Game_TaiKong* startGame(unsigned int seed = 1,
                            desktop::HeadlessVideo video = desktop::HeadlessVideo::None,
                            engine::Size screen = {640, 960}) {
        desktop::GameDriverOptions options;
        options.host.video = video;
        options.screen = screen;
        if (!startHub(options)) return nullptr;
        PZStdHelp::SeedRandom(seed);
        return openGameDirectly<Game_TaiKong>(SmallGame_TaiKong);
    }
    Game_TaiKong* game() const { return screen<Game_TaiKong>(); }
    // A quiet playfield: nothing on it and no wave coming, for the tests that place
    // their own objects.
    Game_TaiKong* quietGame(unsigned int seed = 1,
                            desktop::HeadlessVideo video = desktop::HeadlessVideo::None) {
        Game_TaiKong* g = startGame(seed, video);
        if (!g) return nullptr;
        g->holdWaves(true);
        g->clearField();
        return g;
    }
    // Effects of one name played so far.
    int played(const std::string& name) const {
        int n = 0;
        for (const engine::AudioCall& call : audio()->calls())
            if (call.op == "playEffect" && call.path.find("/" + name + ".ogg") != std::string::npos)
                ++n;
        return n;
    }
};

// A finger on the playfield that steers the ship, one frame at a time. The finger moves
// by what the ship should move (steering is relative); it lifts and comes down again at
// the ship when it would leave the screen, as a thumb does.
class Pilot {
  public:
    enum Style {
        Ace,       // dodges what would hit it, lines up with targets, picks up gems
        Newcomer,  // drifts toward the next thing to shoot, slowly, and never dodges
        Careless,  // flies into whatever is nearest
        Still,     // hands off
    };

    Pilot(desktop::GameDriver& driver, Style style) : m_driver(driver), m_style(style) {}
    ~Pilot() { lift(); }
    void setStyle(Style style) { m_style = style; }

    // Flies for up to `seconds` of play; stops early once the game is no longer being
    // played (game over, a dialog). Answers the seconds flown.
    double fly(Game_TaiKong* game, double seconds) {
        double flown = 0;
        for (; flown < seconds; flown += 1.0 / 60.0) {
            if (!game || game->getState() != PZSmallGameBase::State_Playing) break;
            steer(game);
            m_driver.frames(1);
        }
        lift();
        return flown;
    }
    void lift() {
        if (!m_down) return;
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(0, m_finger);
        m_down = false;
    }

  private:
    void steer(Game_TaiKong* game) {
        engine::Widget* ship = game->getShip();
        if (!ship) return;
        engine::Vec2 at = ship->getPosition();
        engine::Vec2 target = at;
        float speed = 0;  // units a second the finger may move the ship
        switch (m_style) {
            case Ace:
                target = aceTarget(game, at);
                speed = 900;
                break;
            case Newcomer:
                target = newcomerTarget(game, at);
                speed = 220;
                break;
            case Careless:
                target = carelessTarget(game, at);
                speed = 900;
                break;
            case Still:
                return;
        }
        engine::Vec2 step = target - at;
        float length = std::sqrt(step.x * step.x + step.y * step.y);
        float most = speed / 60.0f;
        if (length > most) step = step * (most / length);
        if (length < 0.5f) return;
        move(game, at, step);
    }

    void move(Game_TaiKong* game, const engine::Vec2& ship, const engine::Vec2& step) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        const engine::Size& design = game->getDesignSize();
        engine::Vec2 next = m_finger + step;
        if (!m_down || next.x < 10 || next.y < 10 || next.x > design.width - 10 ||
            next.y > design.height - 150) {
            lift();
            // Down on the ship itself, clear of the top bar.
            m_finger = engine::Vec2(std::clamp(ship.x, 20.0f, design.width - 20),
                                    std::clamp(ship.y, 20.0f, design.height - 160));
            dispatcher->dispatchTouchBegan(0, m_finger);
            m_down = true;
            next = m_finger + step;
        }
        m_finger = next;
        dispatcher->dispatchTouchMoved(0, m_finger);
    }

    struct Threat {
        engine::Vec2 at;
        engine::Vec2 velocity;
        engine::Size half;
    };
    static std::vector<Threat> threats(Game_TaiKong* game) {
        std::vector<Threat> out;
        for (engine::Node* object : game->getObjects()) {
            Game_TaiKong::NodeRecord* record = Game_TaiKong::RecordOf(object);
            if (!record || record->Attack <= 0) continue;
            engine::Rect box = Game_TaiKong::WorldBox(object);
            out.push_back({engine::Vec2(box.midX(), box.midY()),
                           engine::Vec2(-float(record->vx), float(record->vy)),
                           engine::Size(box.size.width / 2, box.size.height / 2)});
        }
        return out;
    }
    // Whether the ship, headed for height y, meets a threat in the next second or so.
    static float danger(const std::vector<Threat>& list, const engine::Vec2& ship,
                        const engine::Size& half, float y, float shipSpeed) {
        float worst = 0;
        float travel = std::fabs(y - ship.y) / shipSpeed;
        for (const Threat& t : list) {
            for (float s = 0; s <= 1.4f; s += 0.05f) {
                float sy = s >= travel ? y : ship.y + (y - ship.y) * (s / std::max(travel, 0.01f));
                engine::Vec2 p = t.at + t.velocity * s;
                float gapX = std::fabs(p.x - ship.x) - (t.half.width + half.width) * 0.9f;
                float gapY = std::fabs(p.y - sy) - (t.half.height + half.height) * 0.9f;
                if (gapX < 14 && gapY < 14) worst = std::max(worst, 1.6f - s);
            }
        }
        return worst;
    }
    engine::Vec2 aceTarget(Game_TaiKong* game, const engine::Vec2& ship) {
        const engine::Size& design = game->getDesignSize();
        engine::Size half(game->getShip()->getContentSize().width / 2,
                          game->getShip()->getContentSize().height / 2);
        float low = half.height + 10, high = design.height - 170;
        float homeX = 130;
        // Where it would like to be: on a gem's line, else in line with the next target
        // (where it will be when a bone gets there), else the middle.
        float wantY = design.height * 0.5f;
        float bestGem = 1e9f;
        for (engine::Node* gem : game->getGems()) {
            engine::Vec2 g = gem->getPosition();
            if (g.x < ship.x - 30) continue;
            float d = g.x - ship.x + std::fabs(g.y - ship.y) * 0.7f;
            if (d < bestGem) {
                bestGem = d;
                wantY = g.y;
            }
        }
        if (bestGem > 1e8f) {
            float nearest = 1e9f;
            for (engine::Node* object : game->getObjects()) {
                Game_TaiKong::NodeRecord* record = Game_TaiKong::RecordOf(object);
                engine::Vec2 o = object->getPosition();
                if (!record || o.x < ship.x + 60 || o.x > design.width + 80) continue;
                bool heart = record->Attack < 0;
                if (heart && game->getHearts() >= Game_TaiKong::kMaxHearts) continue;
                if (!heart && record->HP < 1) continue;
                float t = (o.x - ship.x) / (Game_TaiKong::kBulletSpeed + record->vx);
                float y = o.y + record->vy * t;
                float d = o.x - ship.x - (heart ? 200 : 0);
                if (d < nearest) {
                    nearest = d;
                    wantY = y;
                }
            }
        }
        wantY = std::clamp(wantY, low, high);
        std::vector<Threat> list = threats(game);
        float bestY = ship.y, bestCost = 1e9f;
        for (float y = low; y <= high; y += 12) {
            float cost = danger(list, ship, half, y, 900) * 5000 + std::fabs(y - wantY) +
                         std::fabs(y - ship.y) * 0.2f;
            if (cost < bestCost) {
                bestCost = cost;
                bestY = y;
            }
        }
        return engine::Vec2(homeX, bestY);
    }
    engine::Vec2 newcomerTarget(Game_TaiKong* game, const engine::Vec2& ship) {
        // Flinches away from what is about to hit it, late; otherwise picks something to
        // aim at now and then and slowly heads for its line.
        engine::Size half(game->getShip()->getContentSize().width / 2,
                          game->getShip()->getContentSize().height / 2);
        for (const Threat& t : threats(game)) {
            float gapX = std::fabs(t.at.x - ship.x) - (t.half.width + half.width);
            float gapY = std::fabs(t.at.y - ship.y) - (t.half.height + half.height);
            if (gapX < 70 && gapX > -20 && gapY < 0) {
                m_aim = t.at.y > ship.y ? t.at.y - 260 : t.at.y + 260;
                m_think = 0.8f;
                break;
            }
        }
        if (m_think <= 0) {
            m_think = 1.2f;
            float nearest = 1e9f;
            for (engine::Node* object : game->getObjects()) {
                engine::Vec2 o = object->getPosition();
                if (o.x < ship.x + 80 || o.x > game->getDesignSize().width) continue;
                if (o.x < nearest) {
                    nearest = o.x;
                    m_aim = o.y;
                }
            }
            if (nearest > 1e8f) m_aim = ship.y;
        }
        m_think -= 1.0f / 60.0f;
        return engine::Vec2(ship.x, m_aim);
    }
    engine::Vec2 carelessTarget(Game_TaiKong* game, const engine::Vec2& ship) {
        float nearest = 1e9f;
        engine::Vec2 target = ship;
        for (engine::Node* object : game->getObjects()) {
            Game_TaiKong::NodeRecord* record = Game_TaiKong::RecordOf(object);
            if (!record || record->Attack <= 0) continue;
            engine::Vec2 o = object->getPosition();
            if (o.x > game->getDesignSize().width) continue;
            float d = std::fabs(o.x - ship.x) + std::fabs(o.y - ship.y);
            if (d < nearest) {
                nearest = d;
                target = o;
            }
        }
        return target;
    }

    desktop::GameDriver& m_driver;
    Style m_style;
    bool m_down = false;
    engine::Vec2 m_finger;
    float m_think = 0;
    float m_aim = 0;
};
