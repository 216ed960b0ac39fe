#include "game/screens/ScreenLinks.h"

#include "engine/scene/Node.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/KeTingLayer.h"

namespace ScreenLinks {

// Rooms are pushed over the hub; the others are not built yet.
engine::Node* CreateRoom(int gameScene) {
    switch (gameScene) {
        case GameScene_KeTing:
            return KeTingLayer::create();
        case GameScene_CanTing:
            return CanTingLayer::create();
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
    return nullptr;
}
engine::Node* CreateVideoGiftDialog() {
    return nullptr;
}
engine::Node* CreateRateDialog() {
    return nullptr;
}
engine::Node* CreateNoticeDialog(int) {
    return nullptr;
}
engine::Node* CreateNormalTipDialog(int) {
    return nullptr;
}

bool LoadingSmallGame(int) {
    return false;
}

}  // namespace ScreenLinks
