/*
 * Sets up the game's configuration and view at launch, starts the scene, and passes background and
 * foreground events on as notifications. The order at launch matters: GameConfigInit fills
 * PZGameManager's static fields, the design size among them, and the resolution is computed from
 * that before the manager's scene runs. The size in effect is stored in m_RealDesignSize, which
 * dialogs read to centre themselves.
 */
#include "game/app/PZApplication.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/FirstScreen.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/host/PZPlatform.h"
#include "game/state/PZSQLiteData.h"

// The window size works out to 480 by about 853.3, a 9:16 shape, while the design size is 2:3.
// ComputeDesignResolution settles the difference at launch.
_PZGameConfig::_PZGameConfig() {
    PZGameManager::m_DesignSize = engine::Size(640, 960);
    PZGameManager::m_WindowSize = engine::Size(720 * 2 / 3.0f, 1280 * 2 / 3.0f);
    PZGameManager::m_PackageName = "Woofdales";
    PZGameManager::m_FirstNode = [] { return createFirstScreen(); };
    // Capturing this is sound because the config made by GameConfigInit is a static that lives
    // until the process exits.
    PZGameManager::m_InitOnce = [this] { initOnce(); };
}

void _PZGameConfig::initOnce() {
    PZAudioHelp::Init();
}

void GameConfigInit() {
    // A function-local static: made once, safely even if two threads race.
    static _PZGameConfig config;
    (void)config;
}

PZApplication::PZApplication() = default;

PZApplication::~PZApplication() {
    PZSQLiteData::Release();
    PZGameManager::Release();
    engine::SkeletonAnimation::purgeCache();
}

void PZApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

// With a 640x960 design, a 720x1280 screen is narrower in shape, so the width stays 640 and the
// height becomes about 1137.8. A 1024x768 screen is wider, so the height stays 960 and the width
// becomes 1280.
engine::Size PZApplication::ComputeDesignResolution(const engine::Size& screen,
                                                    const engine::Size& design) {
    // An empty or negative screen size falls back to the design size, which also avoids dividing
    // by zero below.
    if (screen.width <= 0 || screen.height <= 0) return design;
    if (screen.width / screen.height > design.width / design.height)
        return engine::Size(screen.width / screen.height * design.height, design.height);
    return engine::Size(design.width, screen.height / screen.width * design.width);
}

bool PZApplication::applicationDidFinishLaunching() {
    GameConfigInit();
    // The host's answers the player must see (a failed video, a saved picture).
    PZPlatform::m_ShowNotice = [](int messageId) { NormalTipDialog::ShowMessage(messageId); };
    PZPlatform::m_ShowNoticeText = [](const std::string& text) { NormalTipDialog::ShowText(text); };
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::current();
    // A view that already exists is reused, and one is created from the director's frame size
    // otherwise.
    if (!view) {
        view = engine::GLView::create("Woofdales", director->getFrameSize());
        engine::GLView::setCurrent(view);
    }
    engine::Size real = ComputeDesignResolution(view->getFrameSize(), PZGameManager::m_DesignSize);
    view->setDesignResolutionSize(real.width, real.height, engine::ResolutionPolicy::ShowAll);
    PZGameManager::m_RealDesignSize = real;
    director->setAnimationInterval(1.0f / 60.0f);

    PZGameManager* manager = PZGameManager::getInstance();
    director->runWithScene(manager->getScene());
    manager->init();
    return true;
}

void PZApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    PZNotificationCenter::getInstance()->post(Notify::EnterBackground);
}

void PZApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    PZNotificationCenter::getInstance()->post(Notify::EnterForeground);
}
