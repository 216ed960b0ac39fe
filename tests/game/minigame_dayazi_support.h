#pragma once
// The duck pond played through the game driver: the real game with its own tables,
// opened as the guide's bubble opens it, and scripted players that look at the field
// and tap it like a finger would: a strong one that leads its shots and loads corks
// between waves, a new player's fair try (late, a little off, now and then fooled by a
// bunny or a bomb, never loading by hand), and a weak one that taps about at random.
#include <cmath>
#include <map>
#include <random>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/minigames/Game_DaYaZi.h"
#include "tests/game/minigame_test_support.h"

struct DuckPlayer {
    const char* name;
    double reaction;  // seconds between looks at the field
    float aimError;   // the shot lands up to this far from where it was meant (design units)
    bool leads;       // aims where the target will be, not where it is
    double lag;       // how old the picture is that the finger follows (seconds)
    double fooled;    // chance of taking a bunny, a bomb for a duck
    bool loadsCorks;  // taps the tray when it runs low and nothing is about to get away
    bool aims;        // false: taps anywhere on the field
};

inline constexpr DuckPlayer kStrongPlayer{"strong", 0.28, 14, true, 0.0, 0.0, true, true};
inline constexpr DuckPlayer kNewPlayer{"new", 0.75, 38, false, 0.25, 0.08, false, true};
inline constexpr DuckPlayer kWeakPlayer{"weak", 0.6, 0, false, 0.0, 0.0, false, false};

class DuckPondTest : public MinigameTest {
  protected:
    DuckPondTest() {
        testGameTypes = {};
        useTestTables = false;
    }

    // The game started straight from a home screen, as the guide's bubble starts it.
    Game_DaYaZi* openDuckPond() { return openGameDirectly<Game_DaYaZi>(SmallGame_DaYaZi); }
    Game_DaYaZi* duckPond() const { return screen<Game_DaYaZi>(); }
    // How often an effect of that name has been played (as far as the call log reaches).
    int played(const std::string& name) const {
        int n = 0;
        for (const engine::AudioCall& call : audio()->calls())
            n += call.op == "playEffect" && call.path.find(name) != std::string::npos;
        return n;
    }

    // What a scripted session reached.
    struct Session {
        int score = 0;
        int shots = 0;
        double seconds = 0;
        bool over = false;  // the hearts ran out
    };

    // Plays until the hearts are gone or `seconds` have passed.
    Session play(const DuckPlayer& player, double seconds, unsigned seed = 1) {
        Session session;
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        std::map<const engine::Node*, engine::Vec2> seen;  // where each target was last time
        while (session.seconds < seconds) {
            Game_DaYaZi* game = duckPond();
            if (!game || game->getState() != PZSmallGameBase::State_Playing) break;
            // Where everything is now, and how fast it moves.
            std::map<const engine::Node*, engine::Vec2> now, speed;
            for (engine::Sprite* target : game->getTargets()) {
                engine::Vec2 at = game->aimPointOf(target);
                now[target] = at;
                auto before = seen.find(target);
                speed[target] = before != seen.end() ? (at - before->second) *
                                                           static_cast<float>(1.0 / player.reaction)
                                                     : engine::Vec2();
            }
            seen = now;
            bool shot = false;
            if (!player.aims) {
                engine::Widget* field = game->getField();
                engine::Size size = field->getContentSize();
                engine::Vec2 at(size.width * (0.5f + 0.45f * unit(random)),
                                size.height * (0.55f + 0.3f * unit(random)));
                driver->tapAt(at);
                shot = true;
            } else if (game->canShoot() && game->getBullets() > 0) {
                const engine::Sprite* best = pick(game, now, speed, chance(random) < player.fooled);
                if (best) {
                    engine::Vec2 at = now[best];
                    if (player.leads)
                        at = at + speed[best] * 0.05f;
                    else
                        at = at - speed[best] * static_cast<float>(player.lag);
                    at = at + engine::Vec2(unit(random), unit(random)) * player.aimError;
                    driver->tapAt(at);
                    shot = true;
                } else if (player.loadsCorks && game->getBullets() < Game_DaYaZi::kMaxBullets) {
                    driver->tap("@Panel_ZiDan");
                }
            }
            if (shot) ++session.shots;
            if (player.loadsCorks && !shot && game->canShoot() && game->getBullets() <= 3 &&
                !somethingAboutToGo(now, speed))
                driver->tap("@Panel_ZiDan");
            driver->advance(player.reaction);
            session.seconds += player.reaction;
        }
        if (Game_DaYaZi* game = duckPond()) {
            session.score = game->getScore();
            session.over = game->getHearts() <= 0;
        }
        return session;
    }

    // The scoring target that will get away soonest (a duck first), or a trap when the
    // player is fooled this time.
    static const engine::Sprite* pick(Game_DaYaZi* game,
                                      const std::map<const engine::Node*, engine::Vec2>& now,
                                      const std::map<const engine::Node*, engine::Vec2>& speed,
                                      bool fooled) {
        auto choose = [&](bool traps) {
            const engine::Sprite* best = nullptr;
            double bestTime = 1e9;
            for (engine::Sprite* target : game->getTargets()) {
                const Game_DaYaZi::NodeItem& kind = game->itemOf(target->getTag());
                bool trap = kind.DescHP > 0;
                bool wanted = kind.Score != 0 || kind.DescHP < 0;
                if (traps ? !trap : !wanted) continue;
                double left = timeToLeave(now.at(target), speed.at(target));
                if (kind.OutHP > 0) left -= 2.0;  // the ones that cost a heart come first
                if (left < bestTime) {
                    bestTime = left;
                    best = target;
                }
            }
            return best;
        };
        const engine::Sprite* best = fooled ? choose(true) : nullptr;
        return best ? best : choose(false);
    }

    static double timeToLeave(engine::Vec2 at, engine::Vec2 velocity) {
        double t = 1e6;
        if (velocity.x > 1) t = std::min<double>(t, (720 - at.x) / velocity.x);
        if (velocity.x < -1) t = std::min<double>(t, (at.x + 80) / -velocity.x);
        if (velocity.y > 1) t = std::min<double>(t, (1500 - at.y) / velocity.y);
        return t;
    }

    static bool somethingAboutToGo(const std::map<const engine::Node*, engine::Vec2>& now,
                                   const std::map<const engine::Node*, engine::Vec2>& speed) {
        for (const auto& [target, at] : now)
            if (timeToLeave(at, speed.at(target)) < 1.5) return true;
        return false;
    }
};
