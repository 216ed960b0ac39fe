#pragma once
// Chores the home screens share: sounds by their table name, skeletons that
// never fail to exist, and the "/%d" counts of the atlas labels.
#include <string>

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

namespace ScreenHelp {

// The file the sound table gives for a sound name ("" when unknown).
std::string SoundFile(const std::string& soundName);
// Plays a sound name once; answers the effect id.
unsigned int PlaySound(const std::string& soundName);
void PlayMusic(const std::string& soundName, bool loop = true);

// The skeleton of json + atlas; when the files cannot be read, an empty skeleton
// that draws and plays nothing, so screens never have to check.
engine::SkeletonAnimation* CreateSkeleton(const std::string& json, const std::string& atlas,
                                          float scale = 1.0f);
// Plays intro once on track 0, then loop for ever on the same track.
void PlayIntroThenLoop(engine::SkeletonAnimation* skeleton, const std::string& intro,
                       const std::string& loop);

// "/%d": the atlas labels draw the slash as their times sign.
std::string CountText(int count);

}  // namespace ScreenHelp
