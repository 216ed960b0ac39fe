/*
 * Loads sound tables into two maps and turns a sound's name into a file, played as looping music
 * or as a single effect. The constructor fills the common map, initGameSoundMap the game's, and
 * find searches them in that order.
 */
#include "game/minigames/Game_Config.h"

#include "game/frame/PZAudioHelp.h"
#include "game/tables/PZTableFile.h"

Game_Config* Game_Config::m_Instance = nullptr;

Game_Config::Game_Config() {
    initSoundMap(m_CommonMap, kCommonSoundFile);
}

Game_Config* Game_Config::getInstance() {
    if (!m_Instance) m_Instance = new Game_Config();
    return m_Instance;
}

void Game_Config::Release() {
    delete m_Instance;
    m_Instance = nullptr;
}

void Game_Config::initGameSoundMap(const std::string& path) {
    // Cleared before reading, so an unreadable file leaves no sounds of the previous game behind.
    m_GameMap.clear();
    initSoundMap(m_GameMap, path);
}

void Game_Config::initSoundMap(SoundMap& map, const std::string& path) {
    Json::Value rows;
    if (!PZTableFile::Read(path, rows)) return;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        SmallGameSoundItem& item = map[PZTableFile::Text(rows[i], "SoundName")];
        item.MusicFile = PZTableFile::Text(rows[i], "MusicFile");
        item.IosFile = PZTableFile::Text(rows[i], "IosFile");
        item.AndroidFile = PZTableFile::Text(rows[i], "AndroidFile");
        item.IsMusic = PZTableFile::Flag(rows[i], "IsMusic");
    }
}

const SmallGameSoundItem* Game_Config::find(const std::string& name) const {
    auto it = m_CommonMap.find(name);
    if (it != m_CommonMap.end()) return &it->second;
    it = m_GameMap.find(name);
    return it != m_GameMap.end() ? &it->second : nullptr;
}

std::string Game_Config::getSoundFile(const std::string& name, bool* isMusic) const {
    const SmallGameSoundItem* item = find(name);
    if (isMusic) *isMusic = item && item->IsMusic;
    // The extension is added here, so the table holds names without one: "a/" and "b" give
    // "a/b.ogg". PlaySmallGameSound takes the empty string as the sign to play nothing.
    return item ? item->AndroidFile + item->MusicFile + ".ogg" : std::string();
}

unsigned int Game_Config::PlaySmallGameSound(const std::string& name) {
    bool music = false;
    std::string file = getSoundFile(name, &music);
    if (file.empty()) return PZAudioHelp::kNoEffect;
    if (music) {
        PZAudioHelp::PlayMusic(file, true);
        return PZAudioHelp::kNoEffect;
    }
    return PZAudioHelp::PlayEffect(file, false);
}

unsigned int Game_Config::Play(const std::string& name) {
    // Reads m_Instance instead of calling getInstance, so a late sound does not build the tables
    // again after Release.
    return m_Instance ? m_Instance->PlaySmallGameSound(name) : PZAudioHelp::kNoEffect;
}
