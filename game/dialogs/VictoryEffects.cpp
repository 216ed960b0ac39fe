/*
 * Dresses a loaded form with its celebration effects. Play treats the spine panel and the light
 * rays separately, so a layout with only one of them still gets that one's effect. The panel
 * receives two skeletons at once and three star bursts later, all placed from the size read at the
 * start.
 */
#include "game/dialogs/VictoryEffects.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"

namespace VictoryEffects {

void Play(PZFormNode* form, const std::string& captionJson, const std::string& captionAtlas) {
    if (!form) return;
    if (engine::Widget* panel = form->findControlByName("@Panel_Spine")) {
        // This multiplies the layout's scale, so 0.8 becomes 1.2; a second call on the same panel
        // would enlarge it again.
        panel->setScale(panel->getScaleX() * 1.5f, panel->getScaleY() * 1.5f);
        const engine::Size size = panel->getContentSize();
        const std::pair<std::string, std::string> skeletons[] = {
            {"Spine/DialogTip/gameshengli.json", "Spine/DialogTip/gameshengli.atlas"},
            {captionJson, captionAtlas}};
        // The caption comes second so that it is drawn over the victory skeleton.
        for (const auto& files : skeletons) {
            engine::SkeletonAnimation* skeleton =
                PZEngineHelper::CreateSkeleton(files.first, files.second, 1.0f);
            skeleton->setPosition(size.width / 2, size.height / 2);
            panel->addChild(skeleton);
            PZEngineHelper::PlayIntroThenLoop(skeleton, "chuxian", "xunhuan");
        }
        // The bursts run after Play has returned, so the size is captured by value. They start at
        // the right edge, centre and left edge, at half height.
        panel->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::CallFunc::create([panel, size] {
                PZEngineHelper::RunEffectAt("Effect/effect_game_shengli_right_star.plist", panel,
                                            engine::Vec2(size.width, size.height / 2));
                PZEngineHelper::RunEffectAt("Effect/effect_game_shengli_star.plist", panel,
                                            engine::Vec2(size.width / 2, size.height / 2));
                PZEngineHelper::RunEffectAt("Effect/effect_game_shengli_left_star.plist", panel,
                                            engine::Vec2(0, size.height / 2));
            })));
    }
    // At 60 degrees a second, a full turn takes six seconds.
    if (engine::Widget* rays = form->findControlByName("@Image_Guang"))
        rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, -60.0f)));
}

}  // namespace VictoryEffects
