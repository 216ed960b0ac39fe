/*
 * Stands in for a sound device by logging each request and updating the state a player would have.
 * The request methods first add an entry to the log, then change the music fields or the table of
 * live effects. No time passes here: a track or effect that does not loop stays live until a call
 * ends it or, for one-shots, until newer ones push it out. m_effects and m_oneShotOrder have to
 * change together, because the queue lists the ids of the live effects that do not loop.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {
namespace {

// Builds one log entry; the fields not named keep their defaults.
struct CallBuilder {
    AudioCall c;
    // The with functions return the builder itself so that calls can be chained.
    CallBuilder& withPath(const std::string& v) {
        c.path = v;
        return *this;
    }
    CallBuilder& withLoop(bool v) {
        c.loop = v;
        return *this;
    }
    CallBuilder& withPitch(float v) {
        c.pitch = v;
        return *this;
    }
    CallBuilder& withPan(float v) {
        c.pan = v;
        return *this;
    }
    CallBuilder& withGain(float v) {
        c.gain = v;
        return *this;
    }
    CallBuilder& withId(AudioId v) {
        c.id = v;
        return *this;
    }
    CallBuilder& withVolume(float v) {
        c.volume = v;
        return *this;
    }
    CallBuilder& withRelease(bool v) {
        c.releaseData = v;
        return *this;
    }
    // Lets a finished chain be passed straight to record(), which takes an AudioCall.
    operator AudioCall() const { return c; }
};

CallBuilder call(const char* op) {
    CallBuilder b;
    b.c.op = op;
    return b;
}

}  // namespace

void SilentAudioBackend::record(AudioCall call) {
    // Dropping the oldest entry before adding keeps the log at its limit at most.
    if (m_calls.size() >= kMaxRecordedCalls) m_calls.pop_front();
    m_calls.push_back(std::move(call));
}

// Counts only what the log still holds, so entries pushed out or cleared are missing from the
// result.
std::size_t SilentAudioBackend::count(const std::string& op) const {
    return static_cast<std::size_t>(std::count_if(m_calls.begin(), m_calls.end(),
                                                  [&](const AudioCall& c) { return c.op == op; }));
}

void SilentAudioBackend::preloadMusic(const std::string& path) {
    record(call("preloadMusic").withPath(path));
    m_preloadedMusic.insert(path);
}

void SilentAudioBackend::playMusic(const std::string& path, bool loop) {
    record(call("playMusic").withPath(path).withLoop(loop));
    // The request is already logged at this point, so tests can see a play asked for after
    // shutdown, though the state stays untouched.
    if (m_shutDown) return;
    m_musicPath = path;
    m_musicLoop = loop;
    m_musicStarted = true;
    m_musicPaused = false;
}

void SilentAudioBackend::stopMusic(bool releaseData) {
    record(call("stopMusic").withRelease(releaseData));
    m_musicStarted = false;
    m_musicPaused = false;
    // Without releaseData the path stays, so musicLoaded() remains true while isMusicPlaying()
    // turns false.
    if (releaseData) {
        m_preloadedMusic.erase(m_musicPath);
        m_musicPath.clear();
    }
}

void SilentAudioBackend::pauseMusic() {
    record(call("pauseMusic"));
    // Pausing without a started track leaves no paused state behind.
    if (m_musicStarted) m_musicPaused = true;
}

void SilentAudioBackend::resumeMusic() {
    record(call("resumeMusic"));
    m_musicPaused = false;
}

bool SilentAudioBackend::isMusicPlaying() const {
    return m_musicStarted && !m_musicPaused && !m_musicPath.empty();
}

void SilentAudioBackend::setMusicVolume(float volume) {
    record(call("setMusicVolume").withVolume(volume));
    m_musicVolume = volume;
}

void SilentAudioBackend::preloadEffect(const std::string& path) {
    record(call("preloadEffect").withPath(path));
    m_preloadedEffects.insert(path);
}

void SilentAudioBackend::unloadEffect(const std::string& path) {
    record(call("unloadEffect").withPath(path));
    m_preloadedEffects.erase(path);
    // A real mixer stops every play of a sound whose data goes away.
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (it->second.path == path) {
            // The queue entry goes first, while the iterator still gives the id; erasing from the
            // map then yields the next position.
            std::erase(m_oneShotOrder, it->first);
            it = m_effects.erase(it);
        } else {
            ++it;
        }
    }
}

AudioId SilentAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                       float gain) {
    if (m_shutDown) {
        record(call("playEffect")
                   .withPath(path)
                   .withLoop(loop)
                   .withPitch(pitch)
                   .withPan(pan)
                   .withGain(gain));
        return kInvalidAudioId;
    }
    AudioId id = m_nextId++;
    // Skips the reserved value when the counter wraps: after 0xFFFFFFFE the next id is 0.
    if (m_nextId == kInvalidAudioId) m_nextId = 0;
    record(call("playEffect")
               .withPath(path)
               .withLoop(loop)
               .withPitch(pitch)
               .withPan(pan)
               .withGain(gain)
               .withId(id));
    m_effects[id] = SilentEffect{path, loop, false, pitch, pan, gain};
    if (!loop) {
        m_oneShotOrder.push_back(id);
        // The 33rd live one-shot ends the first one. Loops never enter the queue, so they neither
        // count towards the limit nor get pushed out.
        if (m_oneShotOrder.size() > kMaxLiveOneShots) {
            m_effects.erase(m_oneShotOrder.front());
            m_oneShotOrder.pop_front();
        }
    }
    return id;
}

void SilentAudioBackend::stopEffect(AudioId id) {
    record(call("stopEffect").withId(id));
    // For a loop the second erase finds nothing, as only one-shots are queued.
    if (m_effects.erase(id)) std::erase(m_oneShotOrder, id);
}

void SilentAudioBackend::pauseEffect(AudioId id) {
    record(call("pauseEffect").withId(id));
    if (auto it = m_effects.find(id); it != m_effects.end()) it->second.paused = true;
}

void SilentAudioBackend::resumeEffect(AudioId id) {
    record(call("resumeEffect").withId(id));
    if (auto it = m_effects.find(id); it != m_effects.end()) it->second.paused = false;
}

void SilentAudioBackend::stopAllEffects() {
    record(call("stopAllEffects"));
    m_effects.clear();
    m_oneShotOrder.clear();
}

void SilentAudioBackend::pauseAllEffects() {
    record(call("pauseAllEffects"));
    // Marks only the effects live now; one started afterwards is not paused.
    for (auto& [id, effect] : m_effects) effect.paused = true;
}

void SilentAudioBackend::resumeAllEffects() {
    record(call("resumeAllEffects"));
    for (auto& [id, effect] : m_effects) effect.paused = false;
}

void SilentAudioBackend::setEffectVolume(float volume) {
    record(call("setEffectVolume").withVolume(volume));
    m_effectVolume = volume;
}

void SilentAudioBackend::shutdown() {
    record(call("shutdown"));
    // Nothing sets this back, so later plays are refused for the rest of the object's life. The
    // log and the volumes are kept and can still be read.
    m_shutDown = true;
    m_effects.clear();
    m_oneShotOrder.clear();
    m_musicStarted = false;
    m_musicPaused = false;
    m_musicPath.clear();
    m_preloadedEffects.clear();
    m_preloadedMusic.clear();
}

}  // namespace engine
