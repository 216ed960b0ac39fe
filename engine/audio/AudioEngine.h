#pragma once
// The engine's audio player: one background music track and many short effects.
// Game thread only. The backend is chosen on first use: SDL_mixer when an audio
// device opens, otherwise the silent backend (so a machine without sound runs the
// game unchanged). Tests install the silent backend themselves and read its log.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
  public:
    static AudioEngine& instance();

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Replaces the backend (the old one is shut down). The current volumes carry over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend in use, creating the default one when there is none yet.
    AudioBackend& backend();
    // Shuts the backend down and forgets it; the next call opens the default again.
    void end();

    // Music. Relative paths are looked up through FileUtils' search paths.
    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop = true);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying();
    // Clamped to 0..1.
    void setMusicVolume(float volume);
    float musicVolume() const { return m_musicVolume; }

    // Effects. An effect that cannot play answers kInvalidAudioId.
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    AudioId playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                       float pan = 0.0f, float gain = 1.0f);
    void stopEffect(AudioId id);
    void pauseEffect(AudioId id);
    void resumeEffect(AudioId id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Clamped to 0..1.
    void setEffectVolume(float volume);
    float effectVolume() const { return m_effectVolume; }

  private:
    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
};

// SDL_mixer when the device opens, the silent backend otherwise (with a log line).
// WOOF_AUDIO=silent in the environment asks for silence outright.
std::unique_ptr<AudioBackend> createDefaultAudioBackend();

}  // namespace engine
