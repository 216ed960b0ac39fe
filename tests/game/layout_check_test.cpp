// Every screen registered with WOOF_LAYOUT_CASE (tests/game/layout_check_support.h),
// at every phone shape: nothing leaves the screen, no two tappable widgets lie on
// each other, counts and prices are at least the body text size. One game per shape
// opens the screens in turn.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "layout_check_support.h"

namespace {

struct Phone {
    const char* name;
    engine::Size size;
};
const Phone kPhones[] = {{"480x853", {480, 853}},
                         {"640x960", {640, 960}},
                         {"720x1280", {720, 1280}},
                         {"1080x2400", {1080, 2400}},
                         {"1200x1600", {1200, 1600}}};

class LayoutCheckTest : public LayoutStage, public ::testing::WithParamInterface<size_t> {};

std::string PhoneName(const ::testing::TestParamInfo<size_t>& info) {
    std::string phone = kPhones[info.param].name;
    std::replace(phone.begin(), phone.end(), 'x', '_');
    return "Phone" + phone;
}

}  // namespace

TEST_P(LayoutCheckTest, NothingLeavesTheScreenOrLiesOnAnother) {
    const Phone& phone = kPhones[GetParam()];
    desktop::GameDriverOptions options;
    options.screen = phone.size;
    ASSERT_NO_FATAL_FAILURE(bootToHub(options));
    game()->stopTimer();
    if (game()->getIsNeedGuide()) game()->setNeedGuideEnd();
    const char* kept = std::getenv("WOOF_SHOTS_DIR");
    PZGameManager* manager = PZGameManager::getInstance();
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name + " at " + phone.name);
        reset();
        if (!c.open(*this)) {
            ADD_FAILURE() << c.name << " did not come up";
            continue;
        }
        driver->advance(0.2);
        std::vector<engine::Node*> checked = roots();
        if (checked.empty()) {
            const auto& screens = manager->getNodeList();
            if (!screens.empty()) checked.push_back(screens.back());
            checked.push_back(CommonUILayer::m_Instance);
            checked.push_back(Random4IconLayer::m_Instance);
            checked.push_back(GuideLayer::m_Instance);
        }
        for (const std::string& problem : CheckLayout(checked))
            ADD_FAILURE() << c.name << " at " << phone.name << ": " << problem;
        // WOOF_SHOTS_DIR keeps a picture of every case at every phone, to look at.
        if (kept && *kept) {
            const std::string shot =
                std::string(kept) + "/layout/" + phone.name + "/" + c.name + ".png";
            EXPECT_TRUE(driver->capture(shot));
        }
    }
}

// The check itself: two tappable widgets on each other, one past the edge, and a pair
// a shipped layout marks as meant (the check-in's "tomorrow" panel under its button).
TEST_F(LayoutStage, TheCheckFindsOverlapsAndEdgesAndHonoursTheMarks) {
    ASSERT_NO_FATAL_FAILURE(bootToHub());
    engine::Node* top = PZGameManager::getInstance()->getTopNode();
    ASSERT_NE(top, nullptr);
    auto probe = [top](const char* name, float x, float y, bool tappable) {
        engine::Widget* w = engine::Widget::create();
        w->setName(name);
        w->setAnchorPoint(engine::Vec2(0, 0));
        w->setContentSize(engine::Size(100, 100));
        w->setPosition(x, y);
        w->setTouchEnabled(tappable);
        top->addChild(w);
        return w;
    };
    probe("@Probe_A", 100, 100, true);
    probe("@Probe_B", 150, 150, true);
    probe("@Probe_Picture", 160, 160, false);  // not tappable: may lie on anything
    probe("@Probe_Edge", 600, 400, false);
    probe("@Panel_GetTomorrow", 300, 300, true);
    probe("@Button_Get", 310, 310, true);
    driver->frames(1);
    std::vector<std::string> problems = CheckLayout({top});
    auto said = [&problems](const std::string& words) {
        for (const std::string& p : problems)
            if (p.find(words) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("@Probe_A (100, 100) 100 x 100 and @Probe_B")) << problems.size();
    EXPECT_TRUE(said("@Probe_Edge leaves the screen"));
    EXPECT_FALSE(said("@Probe_Picture ("));
    EXPECT_FALSE(said("@Panel_GetTomorrow")) << "the layout marks that overlap as meant";
    for (const char* name : {"@Probe_A", "@Probe_B", "@Probe_Picture", "@Probe_Edge",
                             "@Panel_GetTomorrow", "@Button_Get"})
        if (engine::Node* n = top->getChildByName(name)) n->removeFromParent();
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheckTest,
                         ::testing::Range(size_t(0), sizeof(kPhones) / sizeof(kPhones[0])),
                         PhoneName);
