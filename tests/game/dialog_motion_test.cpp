// A dialog comes in the way a phone game's does: its dark backdrop fades in where it
// lies (never zooming in as a box), while the panel pops out of the point it came
// from; going, the panel shrinks away as the backdrop fades out.
#include <cstdlib>
#include <string>

#include "engine/ui/Layout.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZUILayer.h"
#include "game/screens/ScreenLinks.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

struct MotionCase {
    const char* name;
    engine::Node* (*make)();
    const char* backdrop;  // the panel that darkens the screen ("" for the layout's root)
};

engine::Layout* backdropOf(PZUILayer* dialog, const std::string& name) {
    engine::Node* root = dialog->getFormNode() ? dialog->getFormNode()->getRootWidget() : nullptr;
    if (!root) return nullptr;
    return dynamic_cast<engine::Layout*>(name.empty() ? root : root->getChildByName(name));
}

}  // namespace

TEST_F(ScreensTest, ADialogsBackdropFadesInWhileItsPanelPops) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    const MotionCase cases[] = {
        {"gold exchange", &ScreenLinks::CreateGetGoldDialog, ""},
        {"daily tasks", &ScreenLinks::CreateDailyTaskDialog, "Panel_Black"},
    };
    const char* kept = std::getenv("WOOF_SHOTS_DIR");
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = dynamic_cast<PZUILayer*>(c.make());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(PZGameManager::ShowOnTop(dialog));
        engine::Layout* backdrop = backdropOf(dialog, c.backdrop);
        ASSERT_NE(backdrop, nullptr);
        engine::Node* panel =
            dialog->getFormNode()->getRootWidget()->getChildByName("Panel_Dialog");
        ASSERT_NE(panel, nullptr);

        driver->advance(0.1);
        if (kept && *kept) driver->capture(std::string(kept) + "/dialog_motion_" + c.name + ".png");
        EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f) << "the dialog as a whole does not zoom";
        EXPECT_FLOAT_EQ(backdrop->getScale(), 1.0f) << "the backdrop covers the screen at once";
        EXPECT_GT(backdrop->getBackGroundColorOpacity(), 0);
        EXPECT_LT(backdrop->getBackGroundColorOpacity(), 150) << "half way dark";
        EXPECT_LT(panel->getScale(), 1.0f) << "the panel is still popping";

        driver->advance(0.5);
        const int dark = backdrop->getBackGroundColorOpacity();
        EXPECT_GE(dark, 150);
        EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);

        engine::WeakRef<PZUILayer> alive(dialog);
        dialog->closeDialog();
        driver->advance(0.15);
        EXPECT_LT(backdrop->getBackGroundColorOpacity(), dark) << "fading out";
        EXPECT_FLOAT_EQ(backdrop->getScale(), 1.0f);
        driver->advance(0.5);
        EXPECT_EQ(alive.get(), nullptr) << "gone";
    }
}
