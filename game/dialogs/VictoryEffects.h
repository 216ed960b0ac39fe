#pragma once
// The victory effects the reward and level-up dialogs share: the victory skeleton
// with a caption skeleton over it, the star bursts and the turning light rays.
#include <string>

class PZFormNode;

namespace VictoryEffects {

// Fills "@Panel_Spine" with the victory animation and the caption skeleton
// (captionJson with captionAtlas), starts the stars after 0.5 s and turns "@Image_Guang".
void Play(PZFormNode* form, const std::string& captionJson, const std::string& captionAtlas);

}  // namespace VictoryEffects
