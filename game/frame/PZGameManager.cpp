/*
 * Builds one scene with two layers, the screens in m_rootNode and the overlays and dialogs in
 * m_topNode, and runs the screens as a stack. getScene must come before the stack and overlay
 * calls, which do nothing while the two nodes are missing. m_nodeList holds the screens from
 * bottom to front, and replace, push and pop finish by posting Notify::ScreenStackChange. A back
 * key press is answered from the same state, dialogs first and then the stack.
 */
#include "game/frame/PZGameManager.h"

#include <algorithm>

#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZStdHelp.h"
#include "game/frame/PZUILayer.h"
#include "game/state/PZSQLiteData.h"

std::function<engine::Node*()> PZGameManager::m_FirstNode;
std::function<void()> PZGameManager::m_InitOnce;
std::function<void()> PZGameManager::m_OnRelease;
std::function<bool(engine::Node*)> PZGameManager::m_ShowOnTopElsewhere;
std::function<void()> PZGameManager::m_LeaveRoom;
std::string PZGameManager::m_PackageName;
engine::Size PZGameManager::m_DesignSize{640, 960};
engine::Size PZGameManager::m_RealDesignSize{640, 960};
engine::Size PZGameManager::m_WindowSize{480, 853.333f};
PZGameManager* PZGameManager::m_Instance = nullptr;

PZGameManager* PZGameManager::getInstance() {
    if (!m_Instance) m_Instance = new PZGameManager();
    return m_Instance;
}

// The pointer is cleared before the release, so code run from the destructor, such as m_OnRelease,
// gets nullptr from Instance().
void PZGameManager::Release() {
    if (!m_Instance) return;
    PZGameManager* manager = m_Instance;
    m_Instance = nullptr;
    manager->release();
}

PZGameManager::PZGameManager() {
    std::string writable = PZEngineHelper::GetWritePath();
    // The folder has to exist before Init is given a file inside it. The write path ends with "/",
    // so "/data/" leads to "/data/Common/common.conf".
    PZStdHelp::CreateDir(writable, "Common");
    PZSQLiteData::Init(writable + "Common" + "/common.conf", "CommonData");
    PZAudioHelp::Init();
}

PZGameManager::~PZGameManager() {
    m_nodeList.clear();
    m_overlays.clear();
    m_scene = nullptr;
    if (m_OnRelease) m_OnRelease();
}

bool PZGameManager::ShowOnTop(engine::Node* dialog) {
    // The scene on screen takes it, so a notice opened there is seen at once.
    if (dialog && m_ShowOnTopElsewhere && m_ShowOnTopElsewhere(dialog)) return true;
    // Reads m_Instance directly, since getInstance() would create a manager only to find that it
    // has no top node yet.
    engine::Node* top = m_Instance ? m_Instance->getTopNode() : nullptr;
    if (!dialog || !top) return false;
    top->addChild(dialog);
    return true;
}

// Before getScene there is no top node, and the overlay is neither added nor remembered. The list
// lets topDialog tell overlays from dialogs by address.
void PZGameManager::addOverlay(engine::Node* overlay, int zOrder) {
    if (!overlay || !m_topNode) return;
    m_topNode->addChild(overlay, zOrder);
    m_overlays.push_back(overlay);
}

bool PZGameManager::isOverlay(const engine::Node* node) const {
    return std::find(m_overlays.begin(), m_overlays.end(), node) != m_overlays.end();
}

engine::Node* PZGameManager::topDialog() const {
    if (!m_topNode) return nullptr;
    // Sorting first makes the child order match the z order, so walking from the back meets the
    // topmost child first.
    m_topNode->sortAllChildren();
    const auto& children = m_topNode->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Node* child = *it;
        if (child->isVisible() && !isOverlay(child) && dynamic_cast<PZUILayer*>(child))
            return child;
    }
    return nullptr;
}

void PZGameManager::requestBackKey() {
    // Every layer's key listener asks; the first request of a press is kept (keyed),
    // and the answer runs on a later frame, never inside the key's dispatch.
    if (m_topNode) m_topNode->scheduleOnce([this](float) { onBackKey(); }, 0.01f, "PZBackKey");
}

void PZGameManager::onBackKey() {
    if (auto* dialog = dynamic_cast<PZUILayer*>(topDialog())) {
        dialog->onDialogBackKey();
        return;
    }
    // With a second screen on the stack the press ends here even when m_LeaveRoom is unset; the
    // screen below does not get it.
    if (m_nodeList.size() > 1) {
        if (m_LeaveRoom) m_LeaveRoom();
        return;
    }
    if (!m_nodeList.empty())
        if (auto* screen = dynamic_cast<PZUILayer*>(m_nodeList.back())) screen->onBackKeyClick();
}

void PZGameManager::init() {
    if (m_InitOnce) m_InitOnce();
}

engine::Scene* PZGameManager::getScene() {
    if (m_scene) return m_scene.get();
    m_scene = engine::Scene::create();

    engine::Vec2 middle(0.5f, 0.5f);
    m_rootNode = engine::Node::create();
    m_rootNode->setContentSize(m_DesignSize);
    m_rootNode->setAnchorPoint(middle);
    // Anchor and position are both the middle: at 640 by 960 the node sits at (320, 480) and
    // covers the design area exactly.
    m_rootNode->setPosition(m_DesignSize.toVec2() / 2);
    m_scene->addChild(m_rootNode);

    m_topNode = engine::Node::create();
    m_scene->addChild(m_topNode);
    m_topNode->setContentSize(m_DesignSize);
    m_topNode->setAnchorPoint(middle);
    m_topNode->setPosition(m_DesignSize.toVec2() / 2);

    m_nodeList.clear();
    // m_scene and both nodes are set by now, so a first screen that calls getScene or addOverlay
    // while being built finds them ready.
    engine::Node* first = m_FirstNode ? m_FirstNode() : nullptr;
    if (first) ReplaceSceneNode(first);
    return m_scene.get();
}

// A null node empties the stack and still posts. The post comes last so that observers see the new
// stack.
void PZGameManager::ReplaceSceneNode(engine::Node* node) {
    if (!m_rootNode) return;
    // Keep the newcomer alive while the old screens are cleaned up.
    engine::RefPtr<engine::Node> keep(node);
    m_rootNode->removeAllChildren(true);
    m_nodeList.clear();
    if (node) {
        m_rootNode->addChild(node);
        m_nodeList.push_back(node);
    }
    PZNotificationCenter::getInstance()->post(Notify::ScreenStackChange);
}

void PZGameManager::PushSceneNode(engine::Node* node) {
    if (!m_rootNode || !node) return;
    m_rootNode->addChild(node);
    m_nodeList.push_back(node);
    PZNotificationCenter::getInstance()->post(Notify::ScreenStackChange);
}

// The entry leaves the list before the node is removed, so cleanup code that reads getNodeList
// sees the shorter stack. A screen no longer under m_rootNode is only taken off the list.
void PZGameManager::PopSceneNode() {
    if (m_nodeList.empty()) return;
    engine::Node* last = m_nodeList.back();
    m_nodeList.pop_back();
    if (m_rootNode && last->getParent() == m_rootNode) m_rootNode->removeChild(last, true);
    PZNotificationCenter::getInstance()->post(Notify::ScreenStackChange);
}

// A real width of 720 over a design width of 640 gives 1.125.
float PZGameManager::getSceneScaleX() {
    return m_RealDesignSize.width / m_DesignSize.width;
}
float PZGameManager::getSceneScaleY() {
    return m_RealDesignSize.height / m_DesignSize.height;
}

void PZGameManager::preloadImage(const std::string& path) {
    engine::TextureCache::instance().addImage(path);
}

// The name comes without an extension: "ui/hub" loads "ui/hub.plist" with "ui/hub.png".
void PZGameManager::preloadPlistImage(const std::string& name) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(name + ".plist", name + ".png");
}

// The texture belongs to the shared cache, so the nearest filter and the clamping also apply to
// whatever else draws from it.
void PZGameManager::setTextureClampToEdge(const std::string& path) {
    engine::Texture* texture = engine::TextureCache::instance().addImage(path);
    if (!texture) return;
    texture->setFilter(engine::TextureFilter::Nearest);
    texture->setClampToEdge(true);
}

void PZGameManager::preloadAnimation(engine::Animation* animation, const std::string& name) {
    if (animation) engine::AnimationCache::instance().addAnimation(animation, name);
}

void PZGameManager::unloadAnimation(const std::string& name) {
    engine::AnimationCache::instance().removeAnimation(name);
}

// Wraps the cached animation in a new action at each call; nullptr when no animation is cached
// under that name.
engine::Animate* PZGameManager::GetAnimate(const std::string& name) {
    engine::Animation* animation = engine::AnimationCache::instance().getAnimation(name);
    return animation ? engine::Animate::create(animation) : nullptr;
}

void PZGameManager::preloadEffect(const std::string& name) {
    PZAudioHelp::PreloadEffect(name);
}
