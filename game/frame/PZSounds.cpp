/*
 * Turns sound-table names into files and hands them to PZAudioHelp; without tables a name resolves
 * to an empty string, and nothing is played.
 */
#include "game/frame/PZSounds.h"

#include "game/frame/PZAudioHelp.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZDataData.h"

namespace PZSounds {

std::string FileOf(const std::string& soundName) {
    PZDataData* data = PZGameAccess::Tables();
    return data ? data->getSoundFileName(soundName) : std::string();
}

unsigned int Play(const std::string& soundName) {
    std::string file = FileOf(soundName);
    // Stops here so that PlayEffect is not asked for an empty path.
    if (file.empty()) return PZAudioHelp::kNoEffect;
    return PZAudioHelp::PlayEffect(file, false);
}

void PlayMusic(const std::string& soundName, bool loop) {
    std::string file = FileOf(soundName);
    if (!file.empty()) PZAudioHelp::PlayMusic(file, loop);
}

}  // namespace PZSounds
