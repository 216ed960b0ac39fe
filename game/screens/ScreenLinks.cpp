#include "game/screens/ScreenLinks.h"

#include "engine/scene/Node.h"
#include "game/dialogs/ComingSoonDialog.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZGameManager.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/WeiShengJianLayer.h"
#include "game/screens/WoShiLayer.h"
#include "game/screens/YiYuanLayer.h"

namespace ScreenLinks {

// Rooms are pushed over the hub; the others are not built yet.
engine::Node* CreateRoom(int gameScene) {
    switch (gameScene) {
        case GameScene_KeTing:
            return KeTingLayer::create();
        case GameScene_CanTing:
            return CanTingLayer::create();
        case GameScene_WoShi:
            return WoShiLayer::create();
        case GameScene_YiYuan:
            return YiYuanLayer::create();
        case GameScene_WeiShengJian1:
        case GameScene_WeiShengJian2:
        case GameScene_WeiShengJian3:
        case GameScene_WeiShengJian4: {
            WeiShengJianLayer* bathroom = WeiShengJianLayer::create();
            if (bathroom) bathroom->gotoScene(gameScene);
            return bathroom;
        }
        default:
            return nullptr;
    }
}

engine::Node* CreateDailyCheckInDialog() {
    return nullptr;
}
engine::Node* CreateDailyTaskDialog() {
    return nullptr;
}
engine::Node* CreateSettingDialog() {
    return nullptr;
}
engine::Node* CreateInfoDialog() {
    return nullptr;
}
engine::Node* CreateGetGoldDialog() {
    return GetGoldDialog::create();
}
engine::Node* CreateComingSoonDialog() {
    return ComingSoonDialog::create();
}
engine::Node* CreateVideoGiftDialog() {
    return nullptr;
}
engine::Node* CreateRateDialog() {
    return nullptr;
}
// The notice comes with its message; the opener then puts it on the overlay.
engine::Node* CreateNoticeDialog(int messageId) {
    NormalTipDialog* dialog = NormalTipDialog::create();
    if (dialog) dialog->resetMsg(messageId);
    return dialog;
}
engine::Node* CreateNormalTipDialog(int messageId) {
    return CreateNoticeDialog(messageId);
}

bool ShowOrComingSoon(engine::Node* dialog) {
    return PZGameManager::ShowOnTop(dialog ? dialog : CreateComingSoonDialog());
}

bool LoadingSmallGame(int smallGameType) {
    return Game_SelectGame::LoadingGame(smallGameType);
}

}  // namespace ScreenLinks
