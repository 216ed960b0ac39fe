/*
 * Turns sound names into files through the game's sound table and passes them to the audio player,
 * builds skeletons with a fallback, and formats counts. Both play functions go through SoundFile,
 * whose empty answer makes them play nothing.
 */
#include "game/screens/ScreenHelp.h"

#include <memory>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/frame/PZAudioHelp.h"
#include "game/state/PZGameData.h"
#include "game/tables/PZDataData.h"

namespace ScreenHelp {

std::string SoundFile(const std::string& soundName) {
    PZGameData* game = PZGameData::getInstance();
    PZDataData* data = game ? game->getDataData() : nullptr;
    return data ? data->getSoundFileName(soundName) : std::string();
}

unsigned int PlaySound(const std::string& soundName) {
    std::string file = SoundFile(soundName);
    // kNoEffect stands for "nothing started", so the id can be kept and compared later.
    if (file.empty()) return PZAudioHelp::kNoEffect;
    return PZAudioHelp::PlayEffect(file, false);
}

void PlayMusic(const std::string& soundName, bool loop) {
    std::string file = SoundFile(soundName);
    if (!file.empty()) PZAudioHelp::PlayMusic(file, loop);
}

engine::SkeletonAnimation* CreateSkeleton(const std::string& json, const std::string& atlas,
                                          float scale) {
    if (auto* node = engine::SkeletonAnimation::createWithJsonFile(json, atlas, scale)) return node;
    // The empty data still gives a node that can be added and positioned like a loaded one.
    return engine::SkeletonAnimation::createWithData(std::make_shared<engine::SkeletonData>());
}

void PlayIntroThenLoop(engine::SkeletonAnimation* skeleton, const std::string& intro,
                       const std::string& loop) {
    if (!skeleton) return;
    // setAnimation replaces what track 0 is playing, so it must come before addAnimation queues
    // the loop behind it.
    skeleton->setAnimation(0, intro, false);
    skeleton->addAnimation(0, loop, true);
}

std::string CountText(int count) {
    return "/" + std::to_string(count);
}

}  // namespace ScreenHelp
