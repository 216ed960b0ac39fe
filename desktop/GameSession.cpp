#include "desktop/GameSession.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/app/GameShutdown.h"
#include "game/app/PZApplication.h"
#include "game/frame/PZGameManager.h"
#include "game/host/HostRegistry.h"
#include "game/host/PZPlatform.h"

namespace desktop {

GameSession::GameSession(GameSessionConfig config) : m_config(std::move(config)) {
    m_application = std::make_unique<PZApplication>();
    m_application->initGLContextAttrs();

    HostServicesConfig host;
    host.settings = m_config.host;
    // The shared picture is the screen as it stands under the dialogs and the status
    // bar: the room and the dog, not the share button that was just pressed.
    host.saveScreenshot = [this](const std::string& path) {
        if (!m_config.saveScreenshot) return false;
        PZGameManager* manager = PZGameManager::Instance();
        engine::Node* overlay = manager ? manager->getTopNode() : nullptr;
        const bool shown = overlay && overlay->isVisible();
        if (overlay) overlay->setVisible(false);
        const bool saved = m_config.saveScreenshot(path);
        if (overlay) overlay->setVisible(shown);
        return saved;
    };
    host.notice = [](const std::string& text) { showHostNotice(text); };
    host.quit = [this] {
        PZPlatform::ExitApplication();
        if (m_config.quit) m_config.quit();
    };
    host.window = m_config.window;
    // A phone's video activity covers the game: it goes to the background meanwhile.
    host.video.pauseGame = [this] { m_application->applicationDidEnterBackground(); };
    host.video.resumeGame = [this] { m_application->applicationWillEnterForeground(); };
    host.video.watchVideoComplete = [](int code, const std::string& key) {
        watchVideoComplete(code, key);
    };
    m_services = registerHostServices(HostRegistry::instance(), host);
}

GameSession::~GameSession() {
    if (m_services) m_services->video().waitIdle();
    // The start-up object closes the store and the scene manager first.
    m_application.reset();
    ReleaseGameSingletons();
    engine::Director::getInstance()->reset();
    engine::GLView::setCurrent(nullptr);
    HostRegistry::instance().clear();
    engine::AudioEngine::instance().end();
    m_services.reset();
}

bool GameSession::launch() {
    if (m_launched) return true;
    m_launched = m_application->applicationDidFinishLaunching();
    return m_launched;
}

void GameSession::beforeFrame(double dt) {
    if (m_services && m_services->video().isShowing()) m_services->video().advance(dt);
}

bool GameSession::isVideoShowing() const {
    return m_services && m_services->video().isShowing();
}

void GameSession::enterBackground() {
    m_application->applicationDidEnterBackground();
}
void GameSession::enterForeground() {
    m_application->applicationWillEnterForeground();
}

}  // namespace desktop
