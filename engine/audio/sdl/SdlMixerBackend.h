#pragma once
// The sound-card backend, on SDL_mixer. SDL types stay in the .cpp so this header
// is safe for anyone to include.
//
// Pitch: SDL_mixer has no per-channel rate control, so a pitched effect plays a
// copy of the sound resampled once (linear interpolation) and kept beside the
// original. Pitches are rounded to hundredths and held between 0.25 and 4, and each
// sound keeps at most kMaxPitchVariants copies, so a game that varies pitch a little
// costs a few small buffers, not one per play.
//
// Channels: a play takes a free mixer channel; when none is free the mixer gets
// twice as many, up to kMaxChannels. An id names one play on one channel; once the
// channel is reused the old id matches nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerBackend : public AudioBackend {
  public:
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 256;
    static constexpr int kMaxPitchVariants = 16;

    SdlMixerBackend();
    ~SdlMixerBackend() override;

    // Opens the audio device. False (with a log line) when there is none.
    bool open();
    bool isOpen() const { return m_open; }

    const char* name() const override { return "sdl_mixer"; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    AudioId playEffect(const std::string& path, bool loop, float pitch, float pan,
                       float gain) override;
    void stopEffect(AudioId id) override;
    void pauseEffect(AudioId id) override;
    void resumeEffect(AudioId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectVolume(float volume) override;

    void shutdown() override;

    // For tests: how many mixer channels exist now, and whether an id is still sounding.
    int channelCount() const { return static_cast<int>(m_channels.size()); }
    bool isEffectPlaying(AudioId id) const;
    // For tests: how many resampled copies a sound holds.
    int pitchVariantCount(const std::string& path) const;

  private:
    struct Sound {
        Mix_Chunk* original = nullptr;
        std::map<int, Mix_Chunk*> pitched;  // by pitch in hundredths
    };
    struct Channel {
        AudioId id = kInvalidAudioId;
        Mix_Chunk* chunk = nullptr;
        float gain = 1.0f;
    };

    Sound* loadSound(const std::string& path);
    Mix_Chunk* chunkFor(Sound& sound, float pitch);
    Mix_Chunk* resample(const Mix_Chunk* source, double pitch) const;
    Mix_Music* loadMusic(const std::string& path);
    bool isChunkInUse(const Mix_Chunk* chunk) const;
    void haltChunk(const Mix_Chunk* chunk);
    int channelOf(AudioId id) const;
    int startOnFreeChannel(Mix_Chunk* chunk, int loops);
    void applyChannelVolume(int channel);
    void logLoadFailureOnce(const std::string& what, const std::string& path);

    bool m_open = false;
    int m_frequency = 0;
    unsigned short m_format = 0;
    int m_deviceChannels = 0;

    std::unordered_map<std::string, Sound> m_sounds;
    std::unordered_map<std::string, Mix_Music*> m_music;
    std::string m_currentMusic;
    std::vector<Channel> m_channels;
    std::unordered_map<AudioId, int> m_idToChannel;
    AudioId m_nextId = 0;
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
    std::set<std::string> m_reportedFailures;
};

}  // namespace engine
