#pragma once
// Every name the game asks of the dog's skeleton, in one place: the animations the
// controller and the rooms play, the sound key of each animation, and the slots and
// attachments that dressing and the marks switch. The content check reads these lists,
// so a name used in code but missing from the art shows up in the tests.
#include <string>
#include <vector>

struct DogSoundName {
    const char* animation;
    const char* soundKey;
};

struct DogSlotName {
    const char* slot;
    const char* attachment;  // the attachment the code sets, "" for slots it only shows
};

namespace DogNames {

// Slots and attachments of the outfit.
inline constexpr const char* kMaoZiSlot = "skin_maozi";
inline constexpr const char* kMaoZiAttachment = "maozi_00";
inline constexpr const char* kWoShiMaoZiSlot = "skin_woshi_maozi";
inline constexpr const char* kWoShiMaoZiAttachment = "woshi_maozi_00";
inline constexpr const char* kNaiZuiSlot = "woshi_naizui";
inline constexpr const char* kNaiZuiAttachment = "woshi_naizui_00";
inline constexpr const char* kYiFuSlot = "skin_yifu";
inline constexpr const char* kYiFuAttachment = "yifu_00";
inline constexpr const char* kXieZi1Left = "skin_xiezi1_left";
inline constexpr const char* kXieZi1Right = "skin_xiezi1_right";
inline constexpr const char* kXieZi1Attachment = "xiezi1_00";
inline constexpr const char* kXieZi2Left = "skin_xiezi2_left";
inline constexpr const char* kXieZi2Right = "skin_xiezi2_right";
inline constexpr const char* kXieZi2Attachment = "xiezi2_00";

// Numbered marks: "ci_%02d" thorns, "shangba_%02d" scars, "shangkou_%02d" cuts and
// "wugou_%02d" dirt spots.
inline constexpr const char* kCiFormat = "ci_%02d";
inline constexpr const char* kShangBaFormat = "shangba_%02d";
inline constexpr const char* kShangKouFormat = "shangkou_%02d";
inline constexpr const char* kWuGouFormat = "wugou_%02d";
// How many of each the dog carries (the rooms name no more).
inline constexpr int kCiCount = 4;
inline constexpr int kShangBaCount = 4;
inline constexpr int kShangKouCount = 3;
inline constexpr int kWuGouCount = 5;

// The sheet holding the outfit pictures.
inline constexpr const char* kSkinSheet = "Images/SpineSkin.plist";

// The sound key of an animation, "" for the silent ones.
const char* soundKeyFor(const std::string& animation);
const std::vector<DogSoundName>& soundTable();

// Animations the controller itself plays: the defaults, the idle escalation and the tap
// reactions (the sound table's names are played too, by the rooms).
const std::vector<std::string>& controllerAnimations();
// Animations the rooms and screens play through the controller.
const std::vector<std::string>& screenAnimations();
// Everything above and the sound table's names, each once.
std::vector<std::string> allAnimations();

// The outfit slots with their attachments, and every mark slot.
const std::vector<DogSlotName>& outfitSlots();
std::vector<std::string> markSlots();

}  // namespace DogNames
