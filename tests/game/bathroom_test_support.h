#pragma once
// Shared steps of the bathroom tests: the room opened from the hub on one of its views,
// fingers that press, move and lift separately (so a test can look in the middle of a
// drag), and the counts of the washing and bath items.
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/WeiShengJianLayer.h"
#include "rooms_test_support.h"

class BathroomTest : public RoomsTest {
  protected:
    // The hub opens the bathroom on `view` (6 to 9), as its window and the bubbles do.
    WeiShengJianLayer* openBathroom(int view, bool tutorial = false) {
        if (!tutorial && game()->getIsNeedGuide()) game()->setNeedGuideEnd();
        PZGameManager* manager = PZGameManager::getInstance();
        while (manager->getNodeList().size() > 1) manager->PopSceneNode();
        if (!HuWaiLayer::m_Instance) return nullptr;
        HuWaiLayer::m_Instance->gotoGameScene(view);
        driver->advance(0.3);
        return top();
    }
    WeiShengJianLayer* top() {
        const auto& list = PZGameManager::getInstance()->getNodeList();
        return list.empty() ? nullptr : dynamic_cast<WeiShengJianLayer*>(list.back());
    }

    // --- one finger ---
    engine::EventDispatcher* touches() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    void press(engine::Vec2 at) {
        m_finger = at;
        touches()->dispatchTouchBegan(0, at);
        driver->frames(1);
    }
    void moveTo(engine::Vec2 to, double seconds = 0.3) {
        int steps = std::max(2, int(seconds * 60));
        engine::Vec2 from = m_finger;
        for (int i = 1; i <= steps; ++i) {
            m_finger = engine::Vec2::lerp(from, to, float(i) / float(steps));
            touches()->dispatchTouchMoved(0, m_finger);
            driver->frames(1);
        }
    }
    void release() {
        touches()->dispatchTouchEnded(0, m_finger);
        driver->frames(1);
    }

    // --- items ---
    void setWash(int index, int count) {
        shop()->alertWashItemAt(index, count - shop()->getWashList()[index].Count);
    }
    void setBathe(int group, int index, int count) {
        shop()->alertBatheItemAt(group, index,
                                 count - shop()->getBatheList()[group].Items[index].Count);
    }
    void ownEverything(int count) {
        for (size_t i = 0; i < shop()->getWashList().size(); ++i) setWash(int(i), count);
        for (size_t g = 0; g < shop()->getBatheList().size(); ++g)
            for (size_t i = 0; i < shop()->getBatheList()[g].Items.size(); ++i)
                setBathe(int(g), int(i), count);
    }
    // Both halves set (the second takes the odd point); rises earn experience as usual.
    void setHygiene(int value) {
        game()->alterHygieneValue1(-100000);
        game()->alterHygieneValue2(-100000);
        game()->alterHygieneValue1(value / 2);
        game()->alterHygieneValue2(value - value / 2);
    }
    engine::Widget* entry(engine::ListView* list, int tag) {
        if (!list) return nullptr;
        for (engine::Widget* item : list->getItems())
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    // Where the finger holds a dragged washing item (once the drag has begun) for the
    // item's tip to be at `tip`: the picture hangs from 20 % of its height; the cup
    // touches with its top edge, the brushes at 80 % of their height.
    engine::Vec2 holdFor(WeiShengJianLayer* room, int washIndex, engine::Vec2 tip) {
        const WashItem& item = shop()->getWashList()[washIndex];
        engine::Widget* image = room->find("@Image_TouchMove");
        float height = image ? image->getContentSize().height * image->getScaleY() : 0;
        float k = item.Type == WeiShengJianLayer::kWashCup ? height * 0.8f : 0.6f * height;
        return tip - engine::Vec2(0, k);
    }

    engine::Vec2 m_finger;
};
