/*
 * Plays music and effects through SDL_mixer, keeping loaded files in memory by path until they are
 * unloaded or the device is shut down. open() has to succeed before anything can load or sound. An
 * effect goes from loadSound to chunkFor, which picks the original or a resampled copy for the
 * pitch, and then to a free mixer channel. m_channels mirrors the mixer's channels, and
 * m_idToChannel leads from the id given to the caller back to the channel. A play that ends by
 * itself stays in both until its channel is reused or cleared, so the code asks the mixer whether
 * something is really sounding.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Pitches are handled as whole hundredths, here from a quarter of the recorded speed to four times
// it.
constexpr int kMinPitchHundredths = 25;
constexpr int kMaxPitchHundredths = 400;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int toMixerVolume(float volume) {
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

SdlMixerBackend::SdlMixerBackend() = default;

SdlMixerBackend::~SdlMixerBackend() {
    shutdown();
}

bool SdlMixerBackend::open() {
    // A second call must not start the audio subsystem again, because shutdown() gives it back
    // only once.
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: SDL audio could not start: %s", SDL_GetError());
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log("audio: Ogg Vorbis support is missing: %s", Mix_GetError());
    // 512 frames: 11.6 ms of sound a buffer. SDL waits two buffers when the device
    // closes, so this also keeps quitting quick.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
        // The error is logged before the cleanup calls, which undo the earlier steps in reverse
        // order.
        log("audio: the sound device could not open: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may settle on other values than those asked for, and resample() depends on the
    // real format and channel count.
    Mix_QuerySpec(&frequency, &format, &channels);
    m_frequency = frequency;
    m_format = format;
    m_deviceChannels = channels;
    // One slot for each channel the mixer actually granted, so a channel number can serve as an
    // index.
    m_channels.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), Channel{});
    m_open = true;
    // Applies a volume that was set while the device was still closed.
    Mix_VolumeMusic(toMixerVolume(m_musicVolume));
    return true;
}

// Playback stops before any chunk or track is freed, and everything is freed before the mixer
// closes. The m_open check makes a second call do nothing, as when the destructor runs after an
// explicit shutdown.
void SdlMixerBackend::shutdown() {
    if (!m_open) return;
    // Silent at once; the mixer stops calling back before the device closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    SDL_PauseAudio(1);
    for (auto& [path, sound] : m_sounds) {
        for (auto& [pitch, chunk] : sound.pitched) Mix_FreeChunk(chunk);
        Mix_FreeChunk(sound.original);
    }
    m_sounds.clear();
    for (auto& [path, music] : m_music) Mix_FreeMusic(music);
    m_music.clear();
    m_currentMusic.clear();
    m_channels.clear();
    m_idToChannel.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

void SdlMixerBackend::logLoadFailureOnce(const std::string& what, const std::string& path) {
    // insert() reports true only for a path not seen before. Music and sounds share the set, so a
    // path that failed as one is not logged again as the other.
    if (m_reportedFailures.insert(path).second)
        log("audio: cannot load %s \"%s\": %s", what.c_str(), path.c_str(), Mix_GetError());
}

// ---- music ----

Mix_Music* SdlMixerBackend::loadMusic(const std::string& path) {
    if (!m_open || path.empty()) return nullptr;
    // A cached track is returned as it is, so a file is read once until stopMusic releases it.
    if (auto it = m_music.find(path); it != m_music.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        logLoadFailureOnce("music", path);
        return nullptr;
    }
    m_music[path] = music;
    return music;
}

void SdlMixerBackend::preloadMusic(const std::string& path) {
    loadMusic(path);
}

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    if (!m_open) return;
    // The old track stops before the new one loads, so a file that cannot be read leaves silence.
    Mix_HaltMusic();
    Mix_Music* music = loadMusic(path);
    if (!music) return;
    m_currentMusic = path;
    // For the mixer, -1 repeats without end and 0 plays once.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0)
        log("audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
}

void SdlMixerBackend::stopMusic(bool releaseData) {
    if (!m_open) return;
    Mix_HaltMusic();
    // Only the current track is freed; other preloaded tracks stay. Playing it again reads the
    // file anew.
    if (releaseData && !m_currentMusic.empty()) {
        if (auto it = m_music.find(m_currentMusic); it != m_music.end()) {
            Mix_FreeMusic(it->second);
            m_music.erase(it);
        }
        m_currentMusic.clear();
    }
}

void SdlMixerBackend::pauseMusic() {
    if (m_open) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (m_open) Mix_ResumeMusic();
}

bool SdlMixerBackend::isMusicPlaying() const {
    // Mix_PlayingMusic also counts a paused track, hence the second check.
    return m_open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerBackend::setMusicVolume(float volume) {
    // Kept even while the device is closed, so open() can apply it.
    m_musicVolume = volume;
    if (m_open) Mix_VolumeMusic(toMixerVolume(volume));
}

// ---- effects ----

SdlMixerBackend::Sound* SdlMixerBackend::loadSound(const std::string& path) {
    // The pointer returned refers into m_sounds and is valid until the sound is unloaded or the
    // backend shuts down.
    if (!m_open || path.empty()) return nullptr;
    if (auto it = m_sounds.find(path); it != m_sounds.end()) return &it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logLoadFailureOnce("sound", path);
        return nullptr;
    }
    Sound& sound = m_sounds[path];
    sound.original = chunk;
    return &sound;
}

void SdlMixerBackend::preloadEffect(const std::string& path) {
    loadSound(path);
}

void SdlMixerBackend::unloadEffect(const std::string& path) {
    auto it = m_sounds.find(path);
    if (it == m_sounds.end()) return;
    for (auto& [pitch, chunk] : it->second.pitched) {
        // Every channel lets go of a chunk before it is freed, so no slot is left with a pointer
        // to released memory.
        haltChunk(chunk);
        Mix_FreeChunk(chunk);
    }
    haltChunk(it->second.original);
    Mix_FreeChunk(it->second.original);
    m_sounds.erase(it);
}

// A slot keeps its chunk after the sound has ended, so a matching pointer alone proves nothing. A
// paused play counts as in use, since Mix_Playing reports it too.
bool SdlMixerBackend::isChunkInUse(const Mix_Chunk* chunk) const {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].chunk == chunk && Mix_Playing(static_cast<int>(i))) return true;
    return false;
}

// Also clears slots whose play ended long ago, together with their ids.
void SdlMixerBackend::haltChunk(const Mix_Chunk* chunk) {
    for (size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].chunk != chunk) continue;
        Mix_HaltChannel(static_cast<int>(i));
        m_idToChannel.erase(m_channels[i].id);
        m_channels[i] = Channel{};
    }
}

// Builds a faster or slower copy by stepping through the source at the given pitch and blending
// neighbouring frames. The caller owns the result; nullptr means no copy could be made.
Mix_Chunk* SdlMixerBackend::resample(const Mix_Chunk* source, double pitch) const {
    // Chunks are decoded to the device format; only 16-bit samples are resampled.
    if (m_format != AUDIO_S16SYS || m_deviceChannels <= 0) return nullptr;
    const int channels = m_deviceChannels;
    // A frame holds one sample per channel, so 16-bit stereo takes 4 bytes a frame.
    const size_t inFrames = source->alen / (sizeof(Sint16) * static_cast<size_t>(channels));
    if (inFrames < 2) return nullptr;
    // 44100 frames become 22050 at pitch 2 and 88200 at pitch 0.5.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(inFrames / pitch));
    const size_t bytes = outFrames * static_cast<size_t>(channels) * sizeof(Sint16);
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    // Either allocation may have failed; SDL_free accepts null, so both can be passed.
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    const Sint16* in = reinterpret_cast<const Sint16*>(source->abuf);
    for (size_t frame = 0; frame < outFrames; ++frame) {
        // At pitch 1.5, output frame 3 reads position 4.5, halfway between source frames 4 and 5.
        const double at = static_cast<double>(frame) * pitch;
        size_t i0 = std::min(static_cast<size_t>(at), inFrames - 1);
        // Past the last frame both indexes are the same, so the final sample is repeated instead
        // of reading beyond the buffer.
        size_t i1 = std::min(i0 + 1, inFrames - 1);
        const double t = at - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            double a = in[i0 * channels + c];
            double b = in[i1 * channels + c];
            out[frame * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    // Mix_FreeChunk releases both buffers with SDL_free because allocated is set.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = source->volume;
    return chunk;
}

Mix_Chunk* SdlMixerBackend::chunkFor(Sound& sound, float pitch) {
    // Rounding lets close pitches share a copy: 1.234 and 1.23 both give 123. A pitch of 10 is
    // held at 400.
    int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), kMinPitchHundredths,
                                kMaxPitchHundredths);
    if (hundredths == 100) return sound.original;
    if (auto it = sound.pitched.find(hundredths); it != sound.pitched.end()) return it->second;
    if (static_cast<int>(sound.pitched.size()) >= kMaxPitchVariants) {
        // Make room by dropping a copy nobody is hearing; if every copy is sounding,
        // this play goes out at the recorded pitch.
        auto idle = std::find_if(sound.pitched.begin(), sound.pitched.end(),
                                 [&](const auto& entry) { return !isChunkInUse(entry.second); });
        if (idle == sound.pitched.end()) return sound.original;
        // The copy is silent, but old slots may still name it. They are cleared before the free,
        // because a later chunk could get the same address and be taken for this one.
        haltChunk(idle->second);
        Mix_FreeChunk(idle->second);
        sound.pitched.erase(idle);
    }
    Mix_Chunk* copy = resample(sound.original, hundredths / 100.0);
    // A sound that cannot be resampled is still heard, at its recorded pitch.
    if (!copy) return sound.original;
    sound.pitched[hundredths] = copy;
    return copy;
}

// Channel -1 asks the mixer for any free channel. When none is free, the channel count is doubled
// up to kMaxChannels and the play is tried again; a negative result means it did not start.
// m_channels follows the count the mixer grants.
int SdlMixerBackend::startOnFreeChannel(Mix_Chunk* chunk, int loops) {
    int channel = Mix_PlayChannel(-1, chunk, loops);
    while (channel < 0 && static_cast<int>(m_channels.size()) < kMaxChannels) {
        int wanted = std::min(kMaxChannels, static_cast<int>(m_channels.size()) * 2);
        m_channels.resize(static_cast<size_t>(Mix_AllocateChannels(wanted)));
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    return channel;
}

AudioId SdlMixerBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    Sound* sound = loadSound(path);
    if (!sound) return kInvalidAudioId;
    Mix_Chunk* chunk = chunkFor(*sound, pitch);
    int channel = startOnFreeChannel(chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("audio: no free channel for \"%s\"", path.c_str());
        return kInvalidAudioId;
    }
    if (static_cast<size_t>(channel) >= m_channels.size())
        m_channels.resize(static_cast<size_t>(channel) + 1);
    Channel& slot = m_channels[static_cast<size_t>(channel)];
    // The slot may still hold the id of a play that ended by itself. Forgetting it keeps the old
    // id from stopping or pausing the new sound.
    m_idToChannel.erase(slot.id);
    AudioId id = m_nextId++;
    // Skips the reserved value, so a successful play never answers kInvalidAudioId.
    if (m_nextId == kInvalidAudioId) m_nextId = 0;
    slot = Channel{id, chunk, gain};
    m_idToChannel[id] = channel;
    // A mixer channel keeps its volume from one play to the next, so it has to be set for each new
    // play.
    applyChannelVolume(channel);
    // Only the side away from the pan is lowered: pan 0.5 gives 128 on the left and 255 on the
    // right, and the centre leaves both at 255.
    const float left = pan > 0.0f ? 1.0f - pan : 1.0f;
    const float right = pan < 0.0f ? 1.0f + pan : 1.0f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255.0f)),
                   static_cast<Uint8>(std::lround(right * 255.0f)));
    return id;
}

// Gain and effect volume multiply: 0.5 and 0.5 give 0.25, which is 32 for the mixer. The slot must
// already hold the gain.
void SdlMixerBackend::applyChannelVolume(int channel) {
    Mix_Volume(channel,
               toMixerVolume(m_channels[static_cast<size_t>(channel)].gain * m_effectVolume));
}

int SdlMixerBackend::channelOf(AudioId id) const {
    auto it = m_idToChannel.find(id);
    return it == m_idToChannel.end() ? -1 : it->second;
}

bool SdlMixerBackend::isEffectPlaying(AudioId id) const {
    int channel = channelOf(id);
    // The id of a finished play can still have a channel, so the mixer has the last word.
    return m_open && channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

int SdlMixerBackend::pitchVariantCount(const std::string& path) const {
    auto it = m_sounds.find(path);
    return it == m_sounds.end() ? 0 : static_cast<int>(it->second.pitched.size());
}

void SdlMixerBackend::stopEffect(AudioId id) {
    int channel = channelOf(id);
    // Ids that are unknown or already stopped end here, as do all ids after shutdown(), which
    // empties the map.
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_idToChannel.erase(id);
    m_channels[static_cast<size_t>(channel)] = Channel{};
}

void SdlMixerBackend::pauseEffect(AudioId id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlMixerBackend::resumeEffect(AudioId id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlMixerBackend::stopAllEffects() {
    if (!m_open) return;
    // Channel -1 stands for all channels; the slots and ids are then reset to match.
    Mix_HaltChannel(-1);
    m_idToChannel.clear();
    std::fill(m_channels.begin(), m_channels.end(), Channel{});
}

void SdlMixerBackend::pauseAllEffects() {
    if (m_open) Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects() {
    // This also resumes effects that were paused one by one.
    if (m_open) Mix_Resume(-1);
}

void SdlMixerBackend::setEffectVolume(float volume) {
    m_effectVolume = volume;
    if (!m_open) return;
    // Effects already sounding change at once, each keeping its own gain.
    for (size_t i = 0; i < m_channels.size(); ++i) applyChannelVolume(static_cast<int>(i));
}

}  // namespace engine
