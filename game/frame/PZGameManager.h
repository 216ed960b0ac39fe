#pragma once
// Owns the one scene of the home screens: a root node holding the stack of
// screens (the hub at the bottom, a room over it) and a top node above it for
// the overlays and dialogs. Also holds the start-up configuration and small
// resource helpers.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {
class Animate;
class Animation;
class Node;
class Scene;
}  // namespace engine

// The room a screen stands for; the bathroom is opened on views 1 to 4.
enum GameScene {
    GameScene_HuWai = 0,
    GameScene_KeTing = 1,
    GameScene_YiYuan = 2,
    GameScene_WoShi = 3,
    GameScene_CanTing = 4,
    GameScene_HuanYiJian = 5,
    GameScene_WeiShengJian1 = 6,
    GameScene_WeiShengJian2 = 7,
    GameScene_WeiShengJian3 = 8,
    GameScene_WeiShengJian4 = 9,
};

class PZGameManager : public engine::Ref {
  public:
    static PZGameManager* getInstance();
    static void Release();
    static PZGameManager* Instance() { return m_Instance; }

    void init();
    engine::Scene* getScene();

    // Screen stack. Removal is with cleanup; every change posts Notify::ScreenStackChange.
    void ReplaceSceneNode(engine::Node* node);
    void PushSceneNode(engine::Node* node);
    void PopSceneNode();
    engine::Node* getTopNode() const { return m_topNode; }
    // Adds a dialog to the overlay node above the screens; false when there is no
    // dialog or no overlay (nothing happens then). While another scene covers the
    // home screens (the minigame area), m_ShowOnTopElsewhere takes the dialog first.
    static bool ShowOnTop(engine::Node* dialog);
    // The overlays that stay on the top node for the whole run (status bar, guide,
    // random icon, save notice); every other child of it is a dialog.
    void addOverlay(engine::Node* overlay, int zOrder = 0);
    bool isOverlay(const engine::Node* node) const;

    // The phone's back key in the home screens goes one step back, once per press:
    // the dialog on top closes (PZUILayer::onDialogBackKey), else the room over the
    // hub is left (m_LeaveRoom, as the status bar's Home does), else the screen at
    // the bottom answers (PZUILayer::onBackKeyClick: the hub goes to the title, the
    // title asks to leave). Screens and dialogs ask for it from their key listeners.
    void requestBackKey();
    void onBackKey();
    // The topmost dialog of the top node, or nullptr.
    engine::Node* topDialog() const;
    static std::function<void()> m_LeaveRoom;
    // Set by a scene pushed over the home scene for as long as it is there: it shows
    // the dialog over itself and answers true, or answers false to leave it here.
    static std::function<bool(engine::Node* dialog)> m_ShowOnTopElsewhere;
    engine::Node* getRootNode() const { return m_rootNode; }
    const std::vector<engine::Node*>& getNodeList() const { return m_nodeList; }

    static float getSceneScaleX();
    static float getSceneScaleY();

    // Thin calls into the engine's caches.
    static void preloadImage(const std::string& path);
    static void preloadPlistImage(const std::string& name);
    static void setTextureClampToEdge(const std::string& path);
    static void preloadAnimation(engine::Animation* animation, const std::string& name);
    static void unloadAnimation(const std::string& name);
    static engine::Animate* GetAnimate(const std::string& name);
    static void preloadEffect(const std::string& name);

    // Configuration, filled at start-up.
    static std::function<engine::Node*()> m_FirstNode;
    static std::function<void()> m_InitOnce;
    static std::function<void()> m_OnRelease;
    static std::string m_PackageName;
    static engine::Size m_DesignSize;
    static engine::Size m_RealDesignSize;
    static engine::Size m_WindowSize;

  private:
    PZGameManager();
    ~PZGameManager() override;

    engine::Node* m_rootNode = nullptr;
    engine::Node* m_topNode = nullptr;
    engine::RefPtr<engine::Scene> m_scene;
    std::vector<engine::Node*> m_nodeList;
    std::vector<const engine::Node*> m_overlays;

    static PZGameManager* m_Instance;
};
