#pragma once
// The look the reward and level-up dialogs share: the victory skeleton with a
// caption skeleton over it, the star bursts and the turning light rays.
#include <string>

class PZFormNode;

namespace CelebrationLook {

// Fills "@Panel_Spine" with the victory animation and the caption skeleton
// (captionJson with captionAtlas), starts the stars after 0.5 s and turns "@Image_Guang".
void Start(PZFormNode* form, const std::string& captionJson, const std::string& captionAtlas);

}  // namespace CelebrationLook
