#pragma once
// Shared steps of the daily check-in and daily task tests: the real game on a clock the
// test holds (it runs with the virtual frames and the test moves it), the two dialogs,
// and the widgets of one task's item.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/DailyCheckInDialog.h"
#include "game/dialogs/DailyTaskDialog.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotifications.h"
#include "game/screens/CommonUILayer.h"
#include "game/tables/PZConfData.h"
#include "tests/game/ScreensTestSupport.h"

class DailyTest : public ScreensTest {
  protected:
    static constexpr int64_t kDay = 86400;
    // Monday 2026-03-02 10:00:00 UTC.
    static constexpr int64_t kMondayMorning = 1772445600;
    static constexpr int64_t kMondayMidnight = 1772409600;  // its 00:00:00 UTC

    desktop::GameDriverOptions onClock(int64_t clock = kMondayMorning) {
        desktop::GameDriverOptions options;
        options.clock = clock;
        return options;
    }
    PZConfData* conf() { return PZGameData::getInstance()->getConfData(); }
    PZGameData* game() { return PZGameData::getInstance(); }

    // Lets a dialog pop in (or out) completely.
    void settle() { driver->advance(0.45); }

    // The dialog's own "@" widget (there may be others of the name on the screen).
    static engine::Widget* widgetOf(PZUILayer* layer, const std::string& name) {
        return layer ? layer->getFormNode()->findControlByName(name) : nullptr;
    }
    // A widget anywhere below a node (the parts of a task's item).
    static engine::Widget* below(engine::Node* node, const std::string& name) {
        return node ? engine::seekWidgetByName(node, name) : nullptr;
    }
    static bool shownInTree(const engine::Node* node) {
        if (!node) return false;
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    void tapWidget(engine::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        driver->tapAt(desktop::GameDriver::centreOf(widget));
    }
};
