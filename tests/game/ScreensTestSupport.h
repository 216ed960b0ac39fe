#pragma once
// Shared steps of the home-screen tests: boot the real game to its title screen,
// start the hub as a player past the tutorial, and find the overlays' dialogs.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Node.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/state/PZGameData.h"
#include "support/GameTest.h"

class ScreensTest : public GameTest {
  protected:
    template <class T>
    T* topScreen() const {
        const auto& nodes = PZGameManager::getInstance()->getNodeList();
        return nodes.empty() ? nullptr : dynamic_cast<T*>(nodes.back());
    }
    // The last child of the overlay node of that type, or nullptr.
    template <class T>
    T* onTop() const {
        engine::Node* top = PZGameManager::getInstance()->getTopNode();
        if (!top) return nullptr;
        const auto& children = top->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* found = dynamic_cast<T*>(*it)) return found;
        return nullptr;
    }
    template <class T>
    int countOnTop() const {
        int n = 0;
        if (engine::Node* top = PZGameManager::getInstance()->getTopNode())
            for (engine::Node* child : top->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    // Plays frames until the predicate holds; false after `seconds`.
    bool advanceUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            driver->frames(1);
        }
        return done();
    }
    // The title screen, with the daily check-in it opens closed unless keepCheckIn.
    LoginLayer* bootToTitle(desktop::GameDriverOptions options = {}, bool keepCheckIn = false) {
        boot(options);
        if (!driver) return nullptr;
        advanceUntil([this] { return topScreen<LoginLayer>() != nullptr; }, 5.0);
        if (!keepCheckIn && topScreen<LoginLayer>()) closeDailyCheckIn();
        return topScreen<LoginLayer>();
    }
    // A player past the tutorial, back on the hub, opens the game.
    HuWaiLayer* startHubPastTutorial(desktop::GameDriverOptions options = {}) {
        if (!bootToTitle(options)) return nullptr;
        PZGameData* game = PZGameData::getInstance();
        game->setNeedGuideEnd();
        game->setLastScene(0);
        driver->frames(2);
        if (!driver->tap("@Panel_Start")) return nullptr;
        driver->frames(2);
        return topScreen<HuWaiLayer>();
    }
};
