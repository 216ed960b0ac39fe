#pragma once
// Every notice the game posts or observes, each declared once with its payload
// type. Post and observe them through PZNotificationCenter::post / observe:
//
//     center->observe(this, Notify::FoodChange, [this](int* index) { ... });
//     center->post(Notify::FoodChange, &index);
//
// The content check fails on a notice that is observed and never posted, or
// posted and never observed, unless its use says it waits for code to come.
#include <string>
#include <vector>

#include "game/frame/PZNotificationCenter.h"

enum DogNeedType : int;
struct ItemTipStu;
struct SmallGameResult;
namespace engine {
class Ref;
struct Vec2;
}  // namespace engine

namespace Notify {

using Use = PZNoticeUse;

// ---- the pet state: no payload; read the new value from PZGameData ----
inline constexpr PZNotice<void> LevelChange{"notify_level_change"};
inline constexpr PZNotice<void> ExperienceChange{"notify_experience_change"};
inline constexpr PZNotice<void> GoldChange{"notify_gold_change"};
inline constexpr PZNotice<void> StoneChange{"notify_stone_change"};
inline constexpr PZNotice<void> HungerChange{"notify_hunger_change"};
inline constexpr PZNotice<void> HygieneChange{"notify_hygiene_change"};
inline constexpr PZNotice<void> MoodChange{"notify_mood_change"};
inline constexpr PZNotice<void> HealthyChange{"notify_healthy_change"};
inline constexpr PZNotice<void> StrengthChange{"notify_strength_change"};
inline constexpr PZNotice<void> NicknameChange{"notify_nickname_change", Use::PostedForLater};
// Gold handed to the player from outside (an offer); payload: the amount.
inline constexpr PZNotice<int> Offer{"notify_offer", Use::ObservedForLater};

// ---- the shop's counts; payload: the item's position (group * 256 + index in groups) ----
inline constexpr PZNotice<int> FoodChange{"notify_food_change"};
inline constexpr PZNotice<int> ToyChange{"notify_toy_change"};
inline constexpr PZNotice<int> HospitalChange{"notify_hosptial_change"};
inline constexpr PZNotice<int> WashChange{"notify_wash_change"};
inline constexpr PZNotice<int> BedroomChange{"notify_bedroom_change"};
inline constexpr PZNotice<int> BatheChange{"notify_bathe_change"};
inline constexpr PZNotice<int> FashionChange{"notify_fashion_change"};

// ---- daily tasks ----
inline constexpr PZNotice<void> TaskProcess{"notify_task_process"};
// A task's reward was collected; payload: the rewards handed out.
inline constexpr PZNotice<std::vector<ItemTipStu>> ReceiveTask{"notify_recive_task"};
inline constexpr PZNotice<void> TaskDialogClose{"notify_task_dialog_close"};

// ---- the dog ----
// The dog was moved into a screen.
inline constexpr PZNotice<void> DogPlaced{"notify_dog_placed"};
// The dog's idle choice asks for a need; payload: the need.
inline constexpr PZNotice<DogNeedType> DogNeed{"notify_dog_need"};
inline constexpr PZNotice<void> DogTuiShui{"notify_dog_tuishui"};
// The dog's wave ("dazhaohu") ended.
inline constexpr PZNotice<void> DogDaZhaoHuEnd{"dog_dazhohu_end"};

// ---- screens ----
// The status bar's home button took a room back to the hub.
inline constexpr PZNotice<void> BackToHuWai{"notify_back_to_huwai"};
// A dialog covers the screens (payload true) or has gone (false): the guide hides meanwhile.
inline constexpr PZNotice<bool> GuideCovered{"notify_guide_covered"};
// What a dialog asks of the guide (dialogs never include screens). Point: the guide hides
// its other parts, darkens the screen, rises over the open dialogs and taps at the world
// point of the payload; BackUnder puts it back under the dialogs; HideAll hides its parts.
inline constexpr PZNotice<engine::Vec2> GuidePointOver{"notify_guide_point_over"};
inline constexpr PZNotice<void> GuideBackUnder{"notify_guide_back_under"};
inline constexpr PZNotice<void> GuideHideAll{"notify_guide_hide_all"};
// A dialog sends the player somewhere: to a room (payload: its GameScene) or into the
// minigame area (payload: a SmallGameType). The hub goes there, or answers with the
// coming-soon notice while that place is not built.
inline constexpr PZNotice<int> GoToGameScene{"notify_goto_game_scene"};
inline constexpr PZNotice<int> GoToSmallGame{"notify_goto_small_game"};

// ---- minigames: posted by the minigame area ----
// A minigame was left; payload: what it cost and earned.
inline constexpr PZNotice<SmallGameResult> MinigameResult{"notify_smallgame_result"};
// The last minigame scene was popped: the player is back at home.
inline constexpr PZNotice<void> ExitFromSmallGame{"exit_from_smallgame"};
// A minigame asks the pet's level; the observer writes it into the payload.
inline constexpr PZNotice<int> GetGameDataLevel{"get_gamedata_level"};

// ---- the host and the application ----
// A rewarded video ended well; payload: unused (0).
inline constexpr PZNotice<int> WatchVideo{"notify_watch_video", Use::PostedForLater};
inline constexpr PZNotice<int> Gift{"notify_gift"};
// A rewarded video did not play to the end; payload: the video's key ("GiftAd").
inline constexpr PZNotice<std::string> VideoFail{"notify_video_fail"};
inline constexpr PZNotice<void> EnterBackground{"notify_enter_background"};
inline constexpr PZNotice<void> EnterForeground{"notify_enter_foreground"};

// ---- on the engine's centre (engine::NotificationCenter): payload an engine::Ref* ----
// A plain tip to show; the object's tag is the message number.
inline constexpr PZNotice<engine::Ref> DialogTip{"ENotify_Dialog_Tip"};

}  // namespace Notify
