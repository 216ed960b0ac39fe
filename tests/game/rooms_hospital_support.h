#pragma once
// Shared steps of the hospital tests: marks put on the dog (and in the wound table)
// before the room opens, the tools' counts, and drags that bring a tool's point onto
// a mark the way a finger would.
#include <algorithm>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "game/screens/YiYuanLayer.h"
#include "game/tables/PZDataData.h"
#include "rooms_test_support.h"

class HospitalTest : public RoomsTest {
  protected:
    PZDataData* data() { return game()->getDataData(); }

    // Shows exactly these marks: n thorns, n scars and n cuts counted from 1, in the
    // wound table and on the dog, with health lowered by what they stand for.
    void showMarks(int thorns, int scars, int cuts) {
        DogSpine* dog = DogSpine::getInstance();
        const int wanted[4] = {0, thorns, scars, cuts};
        int missing = 0;
        const auto& wounds = data()->getWoundList();
        for (int row = 0; row < int(wounds.size()); ++row) {
            const WoundItem& w = wounds[row];
            bool show = w.Group >= 1 && w.Group <= 3 && w.PosInGroup <= wanted[w.Group];
            data()->alertWoundItemAt(row, show);
            if (show) missing += w.EffectValue;
        }
        for (int n = 1; n <= 4; ++n) {
            dog->setCiVisible(n, n <= thorns);
            dog->setShangBaVisible(n, n <= scars);
        }
        for (int n = 1; n <= 3; ++n) dog->setShangKouVisible(n, n <= cuts);
        game()->alterHealthyValue(game()->getMaxHealthy() - missing - game()->getHealthyValue());
    }
    int shownRows(int group) {
        int count = 0;
        for (const WoundItem& w : data()->getWoundList())
            if (w.Group == group && w.Visible) ++count;
        return count;
    }
    void setToolCount(int tool, int count) {
        shop()->alertHosptialItemAt(tool, count - shop()->getHospitalList()[tool].Count);
    }
    int toolCount(int tool) { return shop()->getHospitalList()[tool].Count; }

    // The room, opened over the hub once the marks are set (the hub's own wound refresh
    // stops while the hospital is the last scene).
    YiYuanLayer* open(bool tutorial = false) {
        game()->setLastScene(GameScene_YiYuan);
        return openRoom<YiYuanLayer>(tutorial);
    }

    engine::Vec2 tileCentre(YiYuanLayer* room, int tool) { return centre(room->tileOf(tool)); }
    engine::Vec2 markCentre(YiYuanLayer* room, int tool, int part) {
        const engine::Rect& r = room->getGroupPart(tool).Parts.at(size_t(part)).Rect;
        return {r.midX(), r.midY()};
    }
    // Where the finger must be for the tool's point to be at `point`.
    engine::Vec2 fingerFor(YiYuanLayer* room, int tool, engine::Vec2 point) {
        const YiYuanLayer::GroupPart& group = room->getGroupPart(tool);
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(group.ToolImage);
        engine::Size size = frame ? frame->getOriginalSize() : engine::Size();
        engine::Vec2 zero = YiYuanLayer::HotPointAt({0, 0}, group.Anchor, group.HotPoint, size);
        return {point.x - zero.x, point.y - zero.y};
    }
    // A drag from the tool's tile that ends with the tool's point on `point`.
    void dragToolTo(YiYuanLayer* room, int tool, engine::Vec2 point, double seconds = 0.5) {
        driver->dragBetween(tileCentre(room, tool), fingerFor(room, tool, point), seconds);
    }
    void dragToolOnto(YiYuanLayer* room, int tool, int part, double seconds = 0.5) {
        dragToolTo(room, tool, markCentre(room, tool, part), seconds);
    }

    // A finger in steps, for drags along a path of several legs.
    void press(engine::Vec2 at) {
        dispatcher()->dispatchTouchBegan(0, at);
        m_finger = at;
        driver->frames(1);
    }
    void moveTo(engine::Vec2 to, double seconds = 0.3) {
        int steps = std::max(2, int(seconds * 60));
        engine::Vec2 from = m_finger;
        for (int i = 1; i <= steps; ++i) {
            m_finger = engine::Vec2::lerp(from, to, float(i) / float(steps));
            dispatcher()->dispatchTouchMoved(0, m_finger);
            driver->frames(1);
        }
    }
    void release() {
        dispatcher()->dispatchTouchEnded(0, m_finger);
        driver->frames(1);
    }

  private:
    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    engine::Vec2 m_finger;
};
