#pragma once
// The one gate to the audio player. It keeps the player's sound settings (music
// and effects on or off, a global mute, two volumes), stores every change at
// once, and enforces them on each play call so no other code checks them.
#include <string>

class PZAudioHelp {
  public:
    static constexpr unsigned int kNoEffect = 0xFFFFFFFFu;

    // Reads the stored settings (the current values are the defaults) and applies
    // both volumes to the player.
    static void Init();

    static void SetMusicVolume(int percent);
    static void SetEffectVolume(int percent);
    static int GetMusicVolume() { return m_Music_Vol; }
    static int GetEffectVolume() { return m_Effect_Vol; }
    static void SetMusicEnable(bool on);
    static void SetEffectEnable(bool on);
    static void SetAudioMute(bool mute);
    static bool IsMusicEnable() { return b_MusicEnable; }
    static bool IsEffectEnable() { return b_EffectEnable; }
    static bool IsAudioMute() { return b_AudioMute; }

    // The track is always started; while music is off or muted it waits paused.
    static void PlayMusic(const std::string& path, bool loop);
    static void StopMusic(bool release);
    static void PauseMusic();
    static void ResumeMusic();
    static void PreloadMusic(const std::string& path);
    static bool IsMusicPlaying();

    // kNoEffect (all ones) when effects are off or muted.
    static unsigned int PlayEffect(const std::string& path, bool loop);
    static void StopEffect(unsigned int id);
    static void PauseEffect(unsigned int id);
    static void ResumeEffect(unsigned int id);
    static void StopAllEffect();
    static void PauseAllEffect();
    static void ResumeAllEffect();
    static void PreloadEffect(const std::string& path);
    static void UnloadEffect(const std::string& path);
    static void End();

    // Back to the first-run values in memory (tests start each case from here).
    static void ResetForTests();

  private:
    static bool b_AudioMute;
    static bool b_MusicEnable;
    static bool b_EffectEnable;
    static int m_Music_Vol;
    static int m_Effect_Vol;
};
