#pragma once
// The minigames' sound table, alive only while the player is inside the minigame
// area: the common sounds of every minigame screen, and the sounds of the game that
// runs now. Sounds are asked for by name; a row marked as music loops as the
// background track, every other row plays once as an effect.
#include <map>
#include <string>

struct SmallGameSoundItem {
    std::string MusicFile;
    std::string IosFile;  // kept, never used
    std::string AndroidFile;
    bool IsMusic = false;
};

class Game_Config {
  public:
    using SoundMap = std::map<std::string, SmallGameSoundItem>;

    static constexpr const char* kCommonSoundFile = "SmallGame/Common/Conf_Common_Sound.json";

    // Made (and the common table read) on first use.
    static Game_Config* getInstance();
    // nullptr outside the minigame area.
    static Game_Config* Instance() { return m_Instance; }
    static void Release();

    // The running game's table: replaces the one before.
    void initGameSoundMap(const std::string& path);
    // Reads a sound table into map (a later row of the same name wins); a missing or
    // broken file adds nothing.
    static void initSoundMap(SoundMap& map, const std::string& path);

    // Plays a sound by name: the common table first, then the game's; unknown names
    // play nothing. Answers the effect id (PZAudioHelp::kNoEffect for music or none).
    unsigned int PlaySmallGameSound(const std::string& name);
    // The same through the area's table, when the area is open (nothing otherwise).
    static unsigned int Play(const std::string& name);
    // The file a name plays ("" when unknown) and whether it is music.
    std::string getSoundFile(const std::string& name, bool* isMusic = nullptr) const;

    const SoundMap& getCommonMap() const { return m_CommonMap; }
    const SoundMap& getGameMap() const { return m_GameMap; }

  private:
    Game_Config();
    const SmallGameSoundItem* find(const std::string& name) const;

    SoundMap m_CommonMap;
    SoundMap m_GameMap;

    static Game_Config* m_Instance;
};
