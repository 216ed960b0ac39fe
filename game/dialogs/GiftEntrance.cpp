#include "game/dialogs/GiftEntrance.h"

#include <memory>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZUILayer.h"

namespace GiftEntrance {

namespace {

void reveal(PZUILayer* dialog, const std::vector<std::string>& buttons) {
    for (const std::string& name : buttons)
        PZEngineHelper::SetNodeVisible(dialog->find(name), true);
    if (engine::Widget* effect = dialog->find("@Panel_Effect")) {
        effect->setVisible(true);
        // The highlight turns slowly for as long as the dialog is open.
        effect->setScale(0.2f);
        effect->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.35f, 1.0f)));
        if (engine::Node* rays = effect->getChildByName("Image_Rays"))
            rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 30.0f)));
    }
    engine::Widget* panel = dialog->find("@Panel_Spine");
    if (!panel) return;
    const engine::Size size = panel->getContentSize();
    PZEngineHelper::RunEffectAt("Effect/effect_jiangli_01.plist", panel,
                                engine::Vec2(size.width / 2, size.height / 2));
    PZEngineHelper::RunEffectAt("Effect/effect_jiangli_caidai_left.plist", panel,
                                engine::Vec2(0, size.height));
    PZEngineHelper::RunEffectAt("Effect/effect_jiangli_01.plist", panel,
                                engine::Vec2(size.width, size.height));
}

}  // namespace

void Play(PZUILayer* dialog, const std::string& json, const std::string& atlas,
          const std::vector<std::string>& buttons, std::function<void()> onReveal) {
    if (!dialog) return;
    for (const std::string& name : buttons)
        PZEngineHelper::SetNodeVisible(dialog->find(name), false);
    PZEngineHelper::SetNodeVisible(dialog->find("@Panel_Effect"), false);

    engine::Widget* panel = dialog->find("@Panel_Spine");
    engine::SkeletonAnimation* skeleton = PZEngineHelper::CreateSkeleton(json, atlas, 1.0f);
    if (panel) {
        skeleton->setPosition(panel->getContentSize().width / 2,
                              panel->getContentSize().height / 2);
        panel->addChild(skeleton, -1);
    }
    PZEngineHelper::PlayIntroThenLoop(skeleton, "chuxian", "xuanhuan");
    // Once only: at the event, or when the entrance ends without one (a skeleton
    // drawn without it), or at once when there is no entrance to play, so the
    // dialog can always be answered. The skeleton is the dialog's child: it cannot
    // call after the dialog has gone.
    auto once = std::make_shared<std::function<void()>>(
        [dialog, buttons, onReveal = std::move(onReveal)]() mutable {
            reveal(dialog, buttons);
            if (onReveal) onReveal();
        });
    auto revealOnce = [once] {
        if (!*once) return;
        std::function<void()> run = std::move(*once);
        *once = nullptr;
        run();
    };
    skeleton->setEventListener(
        [revealOnce](engine::TrackEntry*, const engine::SkeletonEvent& event) {
            if (event.name() == kRevealEvent) revealOnce();
        });
    skeleton->setCompleteListener([revealOnce](engine::TrackEntry*, int) { revealOnce(); });
    if (!skeleton->getCurrent(0)) revealOnce();
}

}  // namespace GiftEntrance
