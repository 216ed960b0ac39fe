#pragma once
// Sounds and music by their sound-table name ("Base_Button", "Music_Hall"): the
// table gives the file, PZAudioHelp plays it under the player's settings.
#include <string>

namespace PZSounds {

// The file the sound table gives for a sound name ("" when unknown).
std::string FileOf(const std::string& soundName);
// Plays a sound name once; answers the effect id (PZAudioHelp::kNoEffect when
// the name is unknown or effects are off).
unsigned int Play(const std::string& soundName);
void PlayMusic(const std::string& soundName, bool loop = true);

}  // namespace PZSounds
