/*
 * Ties scene numbers and dialog calls to the classes that build them, so callers need just the
 * header and a plain node. The create functions build a node and hand it back without showing it;
 * placing it is the caller's step. DialogIsOpen works the other way round, reading the overlay
 * node's children to see what is up there now.
 */
#include "game/screens/ScreenLinks.h"

#include "engine/scene/Node.h"
#include "game/dialogs/ComingSoonDialog.h"
#include "game/dialogs/DailyCheckInDialog.h"
#include "game/dialogs/DailyTaskDialog.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/dialogs/RateDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/dialogs/VideoGiftDialog.h"
#include "game/frame/PZGameManager.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/HuanYiJianLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/WeiShengJianLayer.h"
#include "game/screens/WoShiLayer.h"
#include "game/screens/YiYuanLayer.h"

namespace ScreenLinks {

// Rooms are pushed over the hub; the others are not built yet.
engine::Node* CreateRoom(int gameScene) {
    // The four bathroom cases share one layer class.
    switch (gameScene) {
        case GameScene_KeTing:
            return KeTingLayer::create();
        case GameScene_CanTing:
            return CanTingLayer::create();
        case GameScene_WoShi:
            return WoShiLayer::create();
        case GameScene_YiYuan:
            return YiYuanLayer::create();
        case GameScene_HuanYiJian:
            return HuanYiJianLayer::create();
        case GameScene_WeiShengJian1:
        case GameScene_WeiShengJian2:
        case GameScene_WeiShengJian3:
        case GameScene_WeiShengJian4: {
            WeiShengJianLayer* bathroom = WeiShengJianLayer::create();
            // The layer is moved to its view before it is handed out, so the caller never gets a
            // bathroom without a chosen view. A failed create skips this and answers nullptr.
            if (bathroom) bathroom->gotoScene(gameScene);
            return bathroom;
        }
        default:
            return nullptr;
    }
}

engine::Node* CreateDailyCheckInDialog() {
    return DailyCheckInDialog::create();
}
engine::Node* CreateDailyTaskDialog() {
    return DailyTaskDialog::create();
}
engine::Node* CreateSettingDialog() {
    return SettingDialog::create();
}
engine::Node* CreateInfoDialog() {
    return InfoDialog::create();
}
engine::Node* CreateGetGoldDialog() {
    return GetGoldDialog::create();
}
engine::Node* CreateComingSoonDialog() {
    return ComingSoonDialog::create();
}
engine::Node* CreateVideoGiftDialog() {
    return VideoGiftDialog::create();
}
engine::Node* CreateRateDialog() {
    return RateDialog::create();
}
// The notice comes with its message; the opener then puts it on the overlay.
engine::Node* CreateNoticeDialog(int messageId) {
    NormalTipDialog* dialog = NormalTipDialog::create();
    if (dialog) dialog->resetMsg(messageId);
    return dialog;
}
// Same dialog as the notice; the two names differ just for their callers.
engine::Node* CreateNormalTipDialog(int messageId) {
    return CreateNoticeDialog(messageId);
}

bool DialogIsOpen() {
    PZGameManager* manager = PZGameManager::Instance();
    // Without a manager or an overlay node nothing can be open, so the answer is false.
    engine::Node* top = manager ? manager->getTopNode() : nullptr;
    if (!top) return false;
    for (engine::Node* child : top->getChildren()) {
        // These three layers live on the overlay node for good or come and go by themselves, so
        // their being visible must not count as a dialog. A hidden child does not count either.
        bool overlay = child == CommonUILayer::m_Instance || child == GuideLayer::m_Instance ||
                       child == Random4IconLayer::m_Instance;
        if (!overlay && child->isVisible()) return true;
    }
    return false;
}

bool LoadingSmallGame(int smallGameType) {
    return Game_SelectGame::LoadingGame(smallGameType);
}

}  // namespace ScreenLinks
