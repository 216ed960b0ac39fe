#pragma once
// A backend that plays nothing and remembers what it was asked, for tests and for
// machines without a sound device. It also keeps the state a real player would
// (which track is loaded, paused or playing; which effects are live) so callers
// can be checked against it.
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
    std::string op;  // the backend method's name, e.g. "playEffect"
    std::string path;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;
    AudioId id = kInvalidAudioId;  // the id given or answered
    bool releaseData = false;
};

struct SilentEffect {
    std::string path;
    bool loop = false;
    bool paused = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class SilentAudioBackend : public AudioBackend {
  public:
    // A silent player keeps at most this many one-shot effects live, like a mixer's
    // channels; the oldest one-shot ends when another starts. Loops stay until stopped.
    static constexpr std::size_t kMaxLiveOneShots = 32;
    // The call log keeps the most recent calls only, so a long silent session stays small.
    static constexpr std::size_t kMaxRecordedCalls = 4096;

    const char* name() const override { return "silent"; }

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

    // What was asked, oldest first.
    const std::deque<AudioCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The number of recorded calls of one operation.
    std::size_t count(const std::string& op) const;

    const std::string& musicPath() const { return m_musicPath; }
    bool musicLoaded() const { return !m_musicPath.empty(); }
    bool musicPaused() const { return m_musicPaused; }
    bool musicLooping() const { return m_musicLoop; }
    float musicVolume() const { return m_musicVolume; }
    float effectVolume() const { return m_effectVolume; }
    const std::map<AudioId, SilentEffect>& liveEffects() const { return m_effects; }
    const std::set<std::string>& preloadedEffects() const { return m_preloadedEffects; }
    const std::set<std::string>& preloadedMusic() const { return m_preloadedMusic; }
    bool isShutDown() const { return m_shutDown; }

  private:
    void record(AudioCall call);

    std::deque<AudioCall> m_calls;
    std::string m_musicPath;
    bool m_musicLoop = false;
    bool m_musicStarted = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
    std::map<AudioId, SilentEffect> m_effects;
    std::deque<AudioId> m_oneShotOrder;
    std::set<std::string> m_preloadedEffects;
    std::set<std::string> m_preloadedMusic;
    AudioId m_nextId = 0;
    bool m_shutDown = false;
};

}  // namespace engine
