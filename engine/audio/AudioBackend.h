#pragma once
// What a sound device must do for the engine: one music track and any number of
// short effects. AudioEngine is the face the game sees; a backend only plays.
#include <string>

namespace engine {

// Identifies one play of an effect. kInvalidAudioId matches no effect.
using AudioId = unsigned int;
inline constexpr AudioId kInvalidAudioId = 0xFFFFFFFFu;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // Music. Paths are full paths; a file that cannot be read plays nothing.
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // releaseData frees the decoded track too; otherwise it stays ready to play again.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while a track is sounding: started, not paused, not finished.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Effects. pitch 1 is the recorded speed, pan -1 (left) to 1 (right), gain 0 to 1
    // on top of the effect volume.
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual AudioId playEffect(const std::string& path, bool loop, float pitch, float pan,
                               float gain) = 0;
    virtual void stopEffect(AudioId id) = 0;
    virtual void pauseEffect(AudioId id) = 0;
    virtual void resumeEffect(AudioId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectVolume(float volume) = 0;

    // Stops everything and lets the device go. Nothing plays afterwards.
    virtual void shutdown() = 0;
};

}  // namespace engine
