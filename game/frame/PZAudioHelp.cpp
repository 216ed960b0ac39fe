/*
 * Holds the sound settings in static fields, saves changes to the store and passes playback on to
 * the audio engine. Init loads the saved settings; after that the setters keep field, engine and
 * store in step. Music and effects each need their own switch on and the mute off. Silenced music
 * is paused so that it can resume, while silenced effects are stopped or never started.
 */
#include "game/frame/PZAudioHelp.h"

#include "engine/audio/AudioEngine.h"
#include "game/state/PZSQLiteData.h"

bool PZAudioHelp::b_AudioMute = false;
bool PZAudioHelp::b_MusicEnable = true;
bool PZAudioHelp::b_EffectEnable = true;
int PZAudioHelp::m_Music_Vol = 100;
int PZAudioHelp::m_Effect_Vol = 100;

namespace {
engine::AudioEngine& audio() {
    return engine::AudioEngine::instance();
}
PZSQLiteData* store() {
    return PZSQLiteData::getInstance();
}
}  // namespace

void PZAudioHelp::Init() {
    PZSQLiteData* data = store();
    // The field's present value is the fallback for a key the store lacks.
    b_AudioMute = data->get("audio_mute", b_AudioMute);
    b_MusicEnable = data->get("music_enable", b_MusicEnable);
    b_EffectEnable = data->get("effect_enable", b_EffectEnable);
    m_Music_Vol = data->get("music_vol", m_Music_Vol);
    m_Effect_Vol = data->get("effect_vol", m_Effect_Vol);
    // The fields already hold these values, so both calls set the engine and return before writing
    // to the store.
    SetMusicVolume(m_Music_Vol);
    SetEffectVolume(m_Effect_Vol);
}

void PZAudioHelp::SetMusicVolume(int percent) {
    // Runs before the equality check because Init relies on it. The float divisor keeps the
    // fraction: 80 gives 0.8, not 0.
    audio().setMusicVolume(percent / 100.0f);
    if (percent == m_Music_Vol) return;
    m_Music_Vol = percent;
    store()->set("music_vol", percent);
}

void PZAudioHelp::SetEffectVolume(int percent) {
    audio().setEffectVolume(percent / 100.0f);
    if (percent == m_Effect_Vol) return;
    m_Effect_Vol = percent;
    store()->set("effect_vol", percent);
}

void PZAudioHelp::SetMusicEnable(bool on) {
    if (on == b_MusicEnable) return;
    b_MusicEnable = on;
    // Switching music on under mute only records the choice; SetAudioMute(false) resumes it later.
    if (!on)
        audio().pauseMusic();
    else if (!b_AudioMute)
        audio().resumeMusic();
    store()->set("music_enable", on);
}

void PZAudioHelp::SetEffectEnable(bool on) {
    if (on == b_EffectEnable) return;
    b_EffectEnable = on;
    if (!on) audio().stopAllEffects();
    store()->set("effect_enable", on);
}

void PZAudioHelp::SetAudioMute(bool mute) {
    if (mute == b_AudioMute) return;
    b_AudioMute = mute;
    if (mute) {
        audio().stopAllEffects();
        audio().pauseMusic();
    } else if (b_MusicEnable) {
        // The mute never touches the music switch, so music the player turned off stays paused
        // here.
        audio().resumeMusic();
    }
    store()->set("audio_mute", mute);
}

void PZAudioHelp::PlayMusic(const std::string& path, bool loop) {
    audio().stopMusic(true);
    audio().playMusic(path, loop);
    // The track is started even when silenced, so a later resume has it to continue.
    if (!b_MusicEnable || b_AudioMute) audio().pauseMusic();
}

void PZAudioHelp::StopMusic(bool release) {
    audio().stopMusic(release);
}
void PZAudioHelp::PauseMusic() {
    audio().pauseMusic();
}

void PZAudioHelp::ResumeMusic() {
    if (b_MusicEnable && !b_AudioMute) audio().resumeMusic();
}

void PZAudioHelp::PreloadMusic(const std::string& path) {
    audio().preloadMusic(path);
}
bool PZAudioHelp::IsMusicPlaying() {
    return audio().isMusicPlaying();
}

unsigned int PZAudioHelp::PlayEffect(const std::string& path, bool loop) {
    // Callers may keep this id and pass it to StopEffect, which ignores it.
    if (!b_EffectEnable || b_AudioMute) return kNoEffect;
    return audio().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void PZAudioHelp::StopEffect(unsigned int id) {
    if (id != kNoEffect) audio().stopEffect(id);
}
void PZAudioHelp::PauseEffect(unsigned int id) {
    if (id != kNoEffect) audio().pauseEffect(id);
}
void PZAudioHelp::ResumeEffect(unsigned int id) {
    if (id != kNoEffect) audio().resumeEffect(id);
}
void PZAudioHelp::StopAllEffect() {
    audio().stopAllEffects();
}
void PZAudioHelp::PauseAllEffect() {
    audio().pauseAllEffects();
}
void PZAudioHelp::ResumeAllEffect() {
    audio().resumeAllEffects();
}
void PZAudioHelp::PreloadEffect(const std::string& path) {
    audio().preloadEffect(path);
}
void PZAudioHelp::UnloadEffect(const std::string& path) {
    audio().unloadEffect(path);
}
void PZAudioHelp::End() {
    audio().end();
}

void PZAudioHelp::ResetForTests() {
    // Resets the fields alone; the engine's volumes and the stored settings stay as they were.
    b_AudioMute = false;
    b_MusicEnable = true;
    b_EffectEnable = true;
    m_Music_Vol = 100;
    m_Effect_Vol = 100;
}
