#pragma once
// The layout check every screen gets at five phone shapes (480 x 853, 640 x 960,
// 720 x 1280, 1080 x 2400 and 1200 x 1600): no "@" widget leaves the screen, no two
// tappable widgets lie on each other, and counts and prices are at least the body
// text size (26 design units). tests/game/layout_check_test.cpp runs every case.
//
// A screen adds itself with one line, in any test file of the game's tests:
//
//     WOOF_LAYOUT_CASE(LivingRoom, [](LayoutStage& s) { return s.room<KeTingLayer>(); });
//
// One game is booted per phone shape and the cases run in turn on it, each from the
// hub in plain view, past the tutorial (LayoutStage is a RoomsTest: driver, openRoom<T>,
// ...; LayoutStage::reset brings the hub back between cases). The function brings the
// screen up and answers true when it is there. By default the checked nodes are the
// screen on top and the overlays (status bar, random icon, guide); a case may name its
// own with s.check(node) (a dialog checks only itself: s.dialog(...)). A case that
// leaves the home screens (the title) is registered last.
//
// A layout marks what it means to do in the widget's "layoutCheck" property
// (docs/layout-format.md):
//
//     "layoutCheck": {"overlapsOk": ["@Button_Task"], "offScreenOk": true}
//
// "overlapsOk" names the tappable widgets this one may lie on (either side may say
// so), "offScreenOk" lets it reach past the screen's edge. Widgets inside a scrolling
// list, and full-screen touch catchers (backdrops, dimmers), are not checked.
#include <functional>
#include <string>
#include <vector>

#include "rooms_test_support.h"

namespace engine {
class Node;
}

class LayoutStage : public RoomsTest {
  public:
    // The case's nodes to check; empty means the top screen and the overlays.
    void check(engine::Node* node) { m_roots.push_back(node); }
    const std::vector<engine::Node*>& roots() const { return m_roots; }

    // Common openings: a room over the hub; a dialog shown on the overlay node.
    template <class Room>
    bool room() {
        return openRoom<Room>() != nullptr;
    }
    bool dialog(engine::Node* dialog, double settle = 0.8);
    // Back to the hub in plain view: rooms popped, dialogs closed, the guide hidden.
    void reset();

    // RoomsTest's helpers, open to the cases.
    using RoomsTest::bootToHub;
    using RoomsTest::centre;
    using RoomsTest::driver;
    using RoomsTest::game;
    using RoomsTest::openRoom;
    using RoomsTest::setGold;
    using RoomsTest::setStone;
    using RoomsTest::shop;
    using RoomsTest::waitFor;

  protected:
    std::vector<engine::Node*> m_roots;
};

struct LayoutCase {
    std::string name;
    std::function<bool(LayoutStage&)> open;
};

// Every case registered so far, in the order the files registered them.
std::vector<LayoutCase>& LayoutCases();

struct LayoutCaseRegistrar {
    LayoutCaseRegistrar(const char* name, std::function<bool(LayoutStage&)> open) {
        LayoutCases().push_back({name, std::move(open)});
    }
};

#define WOOF_LAYOUT_CASE_JOIN2(a, b) a##b
#define WOOF_LAYOUT_CASE_JOIN(a, b) WOOF_LAYOUT_CASE_JOIN2(a, b)
#define WOOF_LAYOUT_CASE(Name, ...) \
    static const LayoutCaseRegistrar WOOF_LAYOUT_CASE_JOIN(kLayoutCase_, Name)(#Name, __VA_ARGS__)

// What is wrong with the screen now on display, one line each (empty when all is well).
std::vector<std::string> CheckLayout(const std::vector<engine::Node*>& roots);
