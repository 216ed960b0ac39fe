/*
 * Keeps one floating icon going on a repeating 90-second round run by an action on the icon panel.
 * Each round calls updateRandomNextAni, which picks the next offer and plays its entrance;
 * onAnimationComplete then switches to the standing loop and lets taps through. The layer's own
 * visibility is the master switch, while the panel inside it is shown and hidden round by round.
 */
#include "game/screens/Random4IconLayer.h"

#include "engine/actions/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/PZPlatform.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/SmallGameResult.h"

Random4IconLayer* Random4IconLayer::m_Instance = nullptr;

Random4IconLayer::~Random4IconLayer() {
    // Cleared only if it still points here, so an old layer going away does not wipe out a newer
    // one's entry.
    if (m_Instance == this) m_Instance = nullptr;
}

void Random4IconLayer::onCreate() {
    loadFormFile("CCB/UI_Random4Icon.csb", false);
    m_Skeleton = PZEngineHelper::CreateSkeleton("Spine/Random4Icon/ui.json",
                                                "Spine/Random4Icon/ui.atlas", 1.0f);
    engine::Widget* icons = find("@Panel_Icons");
    onTap("@Panel_Icons", [this](engine::Widget*) { onTapIcon(); });
    if (auto* layout = dynamic_cast<engine::Layout*>(icons))
        layout->setBackGroundColorType(engine::Layout::BackGroundColorType::None);
    if (icons) {
        m_Skeleton->setPosition(icons->getContentSize().width / 2,
                                icons->getContentSize().height / 2);
        icons->addChild(m_Skeleton);
    }
    m_Busy = false;
    // The first offer is drawn at random; from then on the kinds take turns.
    m_NextKind = PZStdHelp::random(2);
    m_Skeleton->setCompleteListener([this](engine::TrackEntry*, int) { onAnimationComplete(); });
    m_Instance = this;
    // Hiding the icon early does not restart the round: tapped away after 20 seconds, it comes
    // back after the other 40 plus 30.
    if (icons)
        icons->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::CallFunc::create([this] { updateRandomNextAni(); }),
                                     engine::DelayTime::create(60.0f), engine::Hide::create(),
                                     engine::DelayTime::create(30.0f))));
}

void Random4IconLayer::onDestroy() {
    hideIcon();
    if (m_Instance == this) m_Instance = nullptr;
}

// Hides the panel only; the layer stays visible, so the next round can bring the icon back.
void Random4IconLayer::hideIcon() {
    PZEngineHelper::SetNodeVisible(find("@Panel_Icons"), false);
}

void Random4IconLayer::SetSpot(float x, float y) {
    if (m_Instance) m_Instance->setPosition(x, y);
}

void Random4IconLayer::setIconVisible(bool visible) {
    Random4IconLayer* layer = m_Instance;
    if (!layer) return;
    // Set before updateRandomNextAni, which does nothing while the layer is invisible.
    layer->setVisible(visible);
    if (visible)
        layer->updateRandomNextAni();
    else
        layer->hideIcon();
}

void Random4IconLayer::updateRandomNextAni() {
    // Returning here leaves m_NextKind alone, so a hidden layer uses up no turn.
    if (!isVisible()) return;
    engine::Widget* icons = find("@Panel_Icons");
    if (!icons) return;
    icons->setVisible(true);
    // Taps stay off until the entrance has played; onAnimationComplete turns them on again.
    icons->setTouchEnabled(false);
    m_Busy = true;
    // The minigames can always be offered, so this ends within two tries.
    for (;;) {
        // With video the kinds alternate 0, 1, 0, 1. Without it, kind 1 is passed over and the
        // next try gives 0, so each round offers the minigames.
        int kind = m_NextKind;
        m_NextKind = (m_NextKind + 1) % 2;
        if (kind == Kind_SmallGame) {
            m_ShownKind = Kind_SmallGame;
            m_Skeleton->setAnimation(0, "xiaoyouxi_chuxian", false);
            break;
        }
        if (PZPlatform::HasVideo()) {
            m_ShownKind = Kind_VideoGift;
            m_Skeleton->setAnimation(0, "liwuhe_chuxian", false);
            break;
        }
    }
    // An icon without its animation would wait for ever: take it as played.
    if (!m_Skeleton->getCurrent(0)) onAnimationComplete();
}

void Random4IconLayer::onAnimationComplete() {
    // The standing loop reports completion on every pass too; only the first report after an
    // entrance finds m_Busy set.
    if (!m_Busy) return;
    m_Busy = false;
    m_Skeleton->setAnimation(0, m_ShownKind == Kind_SmallGame ? "xiaoyouxi_stand" : "liwuhe_stand",
                             true);
    if (engine::Widget* icons = find("@Panel_Icons")) icons->setTouchEnabled(true);
}

void Random4IconLayer::onTapIcon() {
    PZSounds::Play("Base_Button");
    // Goes by m_ShownKind, because m_NextKind has already moved on to the following offer.
    if (m_ShownKind == Kind_SmallGame)
        ScreenLinks::LoadingSmallGame(SmallGame_Select);
    else
        ScreenLinks::ShowOrComingSoon(ScreenLinks::CreateVideoGiftDialog());
    hideIcon();
}
