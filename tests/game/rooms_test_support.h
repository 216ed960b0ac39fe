#pragma once
// Shared steps of the room tests: the real game booted headless and taken to the
// hub through the loading and title screens, then a room pushed over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZGameManager.h"
#include "game/state/PZGameData.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"
#include "support/GameTest.h"

class RoomsTest : public GameTest {
  protected:
    PZGameData* game() { return PZGameData::getInstance(); }
    PZShopData* shop() { return game()->getShopData(); }

    // Boots and presses start on the title screen; the hub then opens the last
    // room (the living room for a new player).
    void bootToHub(desktop::GameDriverOptions options = {}) {
        boot(options);
        ASSERT_TRUE(waitFor("@Panel_Start", 30.0)) << "the title screen never showed";
        closeDailyCheckIn();
        ASSERT_TRUE(driver->tap("@Panel_Start")) << driver->lastError();
        driver->advance(0.5);
    }

    // The tutorial off, the hub's room taken down and `room` pushed over the hub.
    template <class Room>
    Room* openRoom(bool tutorial = false) {
        if (!tutorial && game()->getIsNeedGuide()) game()->setNeedGuideEnd();
        PZGameManager* manager = PZGameManager::getInstance();
        while (manager->getNodeList().size() > 1) manager->PopSceneNode();
        Room* room = Room::create();
        EXPECT_NE(room, nullptr);
        if (!room) return nullptr;
        manager->PushSceneNode(room);
        driver->advance(0.2);
        return room;
    }

    // Advances until a widget of that name is shown (false after `seconds`).
    bool waitFor(const std::string& name, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (driver->isShown(name)) return true;
            driver->advance(0.1);
        }
        return driver->isShown(name);
    }

    static engine::Vec2 centre(const engine::Node* node) {
        return desktop::GameDriver::centreOf(node);
    }

    // The screen on top of the hub (or the hub), as that kind of screen.
    template <class T>
    T* topScreen() {
        const auto& list = PZGameManager::getInstance()->getNodeList();
        return list.empty() ? nullptr : dynamic_cast<T*>(list.back());
    }
    // Where the guide's hand asks the player to touch.
    engine::Vec2 handPoint() {
        engine::Widget* window = driver->find("@Panel_Touch");
        return window ? centre(window) : engine::Vec2(-1, -1);
    }
    // Each tutorial step first shows its lines from the guide table, without the hand;
    // a tap on the arrow moves on to the next line, the last tap ends them.
    void readGuideLine(const std::string& group, int index) {
        std::vector<std::string> lines;
        ASSERT_TRUE(game()->getDataData()->getGuideStrings(group, index, lines));
        ASSERT_TRUE(waitFor("@Panel_Text", 5.0)) << group << " " << index << ": no line shown";
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_FALSE(driver->isShown("@Image_Hand"));
            ASSERT_TRUE(waitFor("@Button_Next", 1.0));
            ASSERT_TRUE(driver->tap("@Button_Next")) << driver->lastError();
            driver->frames(2);
        }
        EXPECT_FALSE(driver->isShown("@Panel_Text"));
    }

    // Today's progress of every task of one kind.
    int taskProgress(const std::string& type) {
        int sum = 0;
        PZConfData* conf = game()->getConfData();
        for (int id : conf->getTaskIDs())
            if (const TaskItem* task = conf->getTask(id); task && task->TaskType == type)
                sum += task->Process;
        return sum;
    }
    bool taskIsToday(const std::string& type) {
        PZConfData* conf = game()->getConfData();
        for (int id : conf->getTaskIDs())
            if (const TaskItem* task = conf->getTask(id); task && task->TaskType == type)
                return true;
        return false;
    }

    void setCount(int foodIndex, int count) {
        shop()->alertFoodItemAt(foodIndex, count - shop()->getFoodList()[foodIndex].Count);
    }
    void setToyCount(int toyIndex, int count) {
        shop()->alertToyItemAt(toyIndex, count - shop()->getToyList()[toyIndex].Count);
    }
    void setGold(int gold) { game()->alterGold(gold - game()->getGold()); }
    void setStone(int stone) { game()->alterStone(stone - game()->getStone()); }
};
