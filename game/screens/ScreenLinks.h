#pragma once
// The doors from the home screens to screens and dialogs built elsewhere: each
// builds its screen or dialog and answers it, or nullptr while that screen does
// not exist yet (the caller then does nothing). One function per screen, so a
// new room or dialog is wired in by filling in its function.
namespace engine {
class Node;
}

namespace ScreenLinks {

// The room of a GameScene value (the bathroom already on its view for 6 to 9);
// nullptr for the hub and for rooms not built yet.
engine::Node* CreateRoom(int gameScene);

engine::Node* CreateDailyCheckInDialog();
engine::Node* CreateDailyTaskDialog();
engine::Node* CreateSettingDialog();
engine::Node* CreateInfoDialog();
engine::Node* CreateGetGoldDialog();
engine::Node* CreateComingSoonDialog();
engine::Node* CreateVideoGiftDialog();
engine::Node* CreateRateDialog();
// The notice dialog of the title screen and the plain tip of the hub, showing
// the message of that number.
engine::Node* CreateNoticeDialog(int messageId);
engine::Node* CreateNormalTipDialog(int messageId);

// Whether a dialog is open on the overlay node (anything shown there beside the random
// icon, the status bar and the guide): the back key then belongs to that dialog, and
// the screen under it lets the key pass.
bool DialogIsOpen();

// Opens the minigame area on a game (a SmallGameType value); false when the game does
// not exist yet (the coming-soon notice answers instead).
bool LoadingSmallGame(int smallGameType);

// A dialog built here is shown with PZGameManager::ShowOnTop, which does nothing
// for nullptr.

}  // namespace ScreenLinks
