/*
 * Passes the game's sound requests to one backend, which is created the first time a call needs
 * it. On the way, paths are resolved to full paths and numbers are pulled into the ranges a
 * backend expects. The engine keeps its own copy of both volumes, so they outlive a backend and
 * are handed to the next one. After end() a later request that needs a backend opens a new default
 * one.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

float clampVolume(float volume) {
    if (!(volume >= 0.0f)) return 0.0f;  // also catches NaN
    return std::min(volume, 1.0f);
}

// Sound names come from tables as resource-relative paths. A path found nowhere is
// passed on unchanged so the backend can say which file it could not load.
std::string resolve(const std::string& path) {
    // An empty path skips the lookup and reaches the backend still empty.
    if (path.empty()) return path;
    std::string full = FileUtils::instance().fullPathFor(path);
    return full.empty() ? path : full;
}

}  // namespace

std::unique_ptr<AudioBackend> createDefaultAudioBackend() {
    const char* wanted = std::getenv("WOOF_AUDIO");
    if (wanted && std::strcmp(wanted, "silent") == 0) {
        log("audio: silent (WOOF_AUDIO=silent)");
        return std::make_unique<SilentAudioBackend>();
    }
    auto mixer = std::make_unique<SdlMixerBackend>();
    // When open() fails, the unused mixer object is destroyed on return and the silent backend
    // takes its place.
    if (mixer->open()) return mixer;
    log("audio: no sound device could be opened, the game plays silently");
    return std::make_unique<SilentAudioBackend>();
}

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
    end();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is shut down before it is replaced. The new one knows nothing of earlier
    // volume calls, so both are sent to it at once. Passing null leaves no backend, and the next
    // backend() call creates the default.
    if (m_backend) m_backend->shutdown();
    m_backend = std::move(backend);
    if (m_backend) {
        m_backend->setMusicVolume(m_musicVolume);
        m_backend->setEffectVolume(m_effectVolume);
    }
}

AudioBackend& AudioEngine::backend() {
    if (!m_backend) setBackend(createDefaultAudioBackend());
    return *m_backend;
}

void AudioEngine::end() {
    // Checks the pointer instead of calling backend(), which would open a device just to close it.
    if (!m_backend) return;
    m_backend->shutdown();
    m_backend.reset();
}

void AudioEngine::preloadMusic(const std::string& path) {
    backend().preloadMusic(resolve(path));
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
    backend().playMusic(resolve(path), loop);
}

void AudioEngine::stopMusic(bool releaseData) {
    backend().stopMusic(releaseData);
}
void AudioEngine::pauseMusic() {
    backend().pauseMusic();
}
void AudioEngine::resumeMusic() {
    backend().resumeMusic();
}
bool AudioEngine::isMusicPlaying() {
    // Even this query creates the backend if there is none yet.
    return backend().isMusicPlaying();
}

void AudioEngine::setMusicVolume(float volume) {
    // Stored before backend() is called, so a backend created by this very call already starts
    // with the new volume.
    m_musicVolume = clampVolume(volume);
    backend().setMusicVolume(m_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& path) {
    backend().preloadEffect(resolve(path));
}
void AudioEngine::unloadEffect(const std::string& path) {
    // Must resolve the same way as preloadEffect and playEffect, since backends find a loaded
    // sound by its full path.
    backend().unloadEffect(resolve(path));
}

AudioId AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) {
    // Out-of-range numbers are pulled back to what a player can do rather than refused.
    if (!(pitch > 0.0f)) pitch = 1.0f;
    // pan == pan is false only for NaN, which becomes the centre; std::clamp would let NaN
    // through.
    pan = std::clamp(pan == pan ? pan : 0.0f, -1.0f, 1.0f);
    gain = clampVolume(gain);
    return backend().playEffect(resolve(path), loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(AudioId id) {
    // The invalid id ends here, so handing back the answer of a failed playEffect neither creates
    // a backend nor reaches one.
    if (id != kInvalidAudioId) backend().stopEffect(id);
}
void AudioEngine::pauseEffect(AudioId id) {
    if (id != kInvalidAudioId) backend().pauseEffect(id);
}
void AudioEngine::resumeEffect(AudioId id) {
    if (id != kInvalidAudioId) backend().resumeEffect(id);
}
void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}

void AudioEngine::setEffectVolume(float volume) {
    m_effectVolume = clampVolume(volume);
    backend().setEffectVolume(m_effectVolume);
}

}  // namespace engine
