#pragma once
// The staging the video-gift and rating dialogs share: the entrance skeleton plays in
// "@Panel_Spine" while the buttons and the highlight ("@Panel_Effect") stay hidden;
// when the skeleton fires its event "event", they appear with three bursts of
// particles, so nothing can be pressed before the gift is on show.
#include <functional>
#include <string>
#include <vector>

class PZUILayer;

namespace GiftEntrance {

// The skeleton's event that reveals the buttons.
inline constexpr const char* kRevealEvent = "event";

// Hides `buttons` and "@Panel_Effect" of the dialog, plays json + atlas ("chuxian",
// then "xuanhuan" looped) behind the other children of "@Panel_Spine", and at the
// reveal event shows them, starts the bursts and calls onReveal.
void Play(PZUILayer* dialog, const std::string& json, const std::string& atlas,
          const std::vector<std::string>& buttons, std::function<void()> onReveal);

}  // namespace GiftEntrance
