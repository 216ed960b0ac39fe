// What the tutorial tells the player to watch stays in plain view: the room's need
// bar (and the "+N" that rises under it) is left out of the dim backdrop, and the
// tutorial's lines lie neither on that bar nor on the dog's head.
#include <algorithm>
#include <cmath>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/KeTingLayer.h"
#include "rooms_test_support.h"

namespace {

engine::Rect worldBoxOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

class TutorialLightTest : public RoomsTest {};

}  // namespace

TEST_F(TutorialLightTest, TheNeedBarIsLitAndTheLinesLeaveItAndTheDogsHeadClear) {
    for (engine::Size screen : {engine::Size(640, 960), engine::Size(1080, 2400)}) {
        SCOPED_TRACE(screen.height);
        desktop::GameDriverOptions options;
        options.screen = screen;
        ASSERT_NO_FATAL_FAILURE(bootToHub(options));
        ASSERT_TRUE(game()->getIsNeedGuide());
        game()->setIsNeedGuideToy(true);
        setToyCount(0, 1);
        KeTingLayer* room = openRoom<KeTingLayer>(true);
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(waitFor("@Button_Next", 3.0)) << "the toy step's lines";

        engine::Widget* black = driver->find("@Panel_DuiHuanBlack");
        engine::Widget* bar = CommonUILayer::m_Instance->find("@Panel_Type");
        engine::Widget* text = driver->find("@Panel_Text");
        engine::Widget* dog = engine::seekWidgetByName(room, "@Panel_Dog");
        ASSERT_TRUE(black && bar && text && dog);
        ASSERT_TRUE(shown(black)) << "the backdrop dims the room";
        const engine::Rect barBox = worldBoxOf(bar);

        // The dark lies around the bar, never on it.
        auto* layout = dynamic_cast<engine::Layout*>(black);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getBackGroundColorOpacity(), 0) << "the backdrop's own colour is off";
        int shades = 0;
        for (engine::Node* child : black->getChildren()) {
            if (child->getName() != "Shade" || !shown(child)) continue;
            ++shades;
            EXPECT_FALSE(worldBoxOf(child).intersects(barBox)) << "a shade over the bar";
        }
        EXPECT_GE(shades, 3) << "the rest of the screen is dimmed";

        // The lines: off the bar and off the dog's head (its top 200 units).
        const engine::Rect textBox = worldBoxOf(text);
        EXPECT_FALSE(textBox.intersects(barBox));
        const engine::Rect dogBox = worldBoxOf(dog);
        const engine::Rect head(dogBox.minX(), dogBox.maxY() - 200, dogBox.size.width, 200);
        EXPECT_FALSE(textBox.intersects(head));
        EXPECT_GE(textBox.minY(), 0.0f) << "on the screen";

        // Past the lines, the hand at the toy: the bar is still lit.
        ASSERT_TRUE(driver->tap("@Button_Next"));
        driver->advance(0.6);
        EXPECT_EQ(layout->getBackGroundColorOpacity(), 0);
        driver.reset();
    }
}
