#pragma once
// Read-only tables about the dog and the game's resources: levels, wounds,
// dirt spots, sounds, the rating schedule, guide texts and messages. The only
// state that changes is whether each wound shows; it is kept in the store.
#include <map>
#include <string>
#include <vector>

struct WoundItem {
    int ID = 0;
    int PosInGroup = 0;  // 1, 2, 3 ... within its group, in file order
    int Group = 0;       // 1 thorn, 2 scar, 3 open cut
    bool Visible = false;
    int EffectValue = 0;  // health this wound stands for
};

struct LevelInfoItem {
    int Level = 0;
    int MaxExperience = 0;
    int MaxHunger = 0;
    int DescHunger = 0;
    int MaxHygiene = 0;
    int DescHygiene = 0;
    int MaxMood = 0;
    int DescMood = 0;
    int MaxHealthy = 0;
    int DescHealthy = 0;
    int MaxStrength = 0;
    int DescStrength = 0;
};

struct WuGouItem {
    int ID = 0;
    int MinValue = 0;
    int Count = 0;
};

struct SoundItem {
    std::string MusicFile;
    std::string IosFile;
    std::string AndroidFile;
    bool IsMusic = false;
};

struct RateItem {
    int RateTimes = 0;
    int NeedGameTimes = 0;
};

struct GuideItem {
    std::string Group;
    int Index = 0;
    std::string Info;
};

struct MessageItem {
    int ID = 0;
    std::string Title_en;
    std::string Title_zh;
};

class PZDataData {
  public:
    PZDataData();
    virtual ~PZDataData() = default;

    virtual const std::vector<WoundItem>& getWoundList() const { return m_WoundList; }
    // Shows or hides the wound at that list position and keeps it in the store.
    void alertWoundItemAt(int position, bool visible);
    // The row of that level; levels past the table use the last row.
    void getLevelInfoData(int level, LevelInfoItem& out) const;
    // Dirt spots for the dog's current hygiene.
    int getWuGouCount() const;
    int getWuGouCountFor(int hygiene) const;
    std::string getSoundFileName(const std::string& name) const;
    int getNextRateTimes(int rated) const;
    bool getGuideStrings(const std::string& group, int index, std::vector<std::string>& out) const;
    std::string getMessageContentByID(int id) const;

    const std::vector<LevelInfoItem>& getLevelList() const { return m_LevelList; }
    const std::vector<WuGouItem>& getWuGouList() const { return m_WuGouList; }
    const std::map<std::string, SoundItem>& getSoundMap() const { return m_SoundMap; }
    const std::vector<RateItem>& getRateList() const { return m_RateList; }
    const std::vector<GuideItem>& getGuideList() const { return m_GuideList; }
    const std::vector<MessageItem>& getMessageList() const { return m_MessageList; }

    // What the level and rating lookups answer when their tables are empty.
    static LevelInfoItem fallbackLevel(int level);
    static constexpr int kFallbackRateGames = 10;

    static std::string woundKey(int id);

  private:
    void initWoundFromFile();
    void initLevelInfoFromFile();
    void initWuGouFromFile();
    void initSoundFromFile();
    void initRateFromFile();
    void initGuideFromFile();
    void initMessageFromFile();

    std::vector<WoundItem> m_WoundList;
    std::vector<LevelInfoItem> m_LevelList;
    std::vector<WuGouItem> m_WuGouList;
    std::map<std::string, SoundItem> m_SoundMap;
    std::vector<RateItem> m_RateList;
    std::vector<GuideItem> m_GuideList;
    std::vector<MessageItem> m_MessageList;
};
