#pragma once
// The dog's state and the player's progress: the needs and their decay, the
// experience and level, gold and gems, the outfit, the last room, the tutorial
// flags and the rating counters. It owns the item, shop, incentive and pet
// tables. Every change is stored at once and then announced.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/tables/PZDataData.h"

class PZConfData;
class PZItemData;
class PZShopData;

// The tutorial's steps in the order a new player meets them. The step reached is kept,
// so a game closed during the tutorial opens again where the player left it.
enum TutorialStep {
    TutorialStep_Hello = 0,  // living room: say hello to the puppy
    TutorialStep_Feed,       // dining room: the first meal
    TutorialStep_Toilet,     // bathroom: the toilet
    TutorialStep_Sleep,      // bedroom: a nap
    TutorialStep_Toy,        // living room: the toy mouse
    TutorialStep_DuckGame,   // living room: the duck pond's bubble, then the game
    TutorialStep_Hospital,   // hospital: the hurt puppy
    TutorialStep_Gift,       // hub: the online gift
    TutorialStep_Tasks,      // hub: the task button and the day's tasks
    TutorialStep_Farewell,   // hub: the last lines
};

class PZGameData : public engine::Ref {
  public:
    static PZGameData* getInstance();
    // The pet state when it exists, without making one (for clean-up code that can
    // run after the game has released it).
    static PZGameData* existingInstance() { return m_Instance; }
    static void Release();

    void InitOnce();
    void startTimer();
    void stopTimer();
    bool isTimerRunning() const { return m_TimerRunning; }
    // One decay tick: dt seconds have passed since the previous one.
    void onUpdata(float dt);
    static float callDelayTime(int rate);

    virtual int getLevel() const { return m_Level; }
    virtual int getGold() const { return m_Gold; }
    virtual int getStone() const { return m_Stone; }
    virtual bool getIsNeedGuide() const { return m_IsNeedGuide; }
    virtual bool getIsNeedGuideToy() const { return m_IsNeedGuideToy; }
    virtual void setIsNeedGuideToy(bool value) { m_IsNeedGuideToy = value; }
    virtual int getExperienceValue() const { return m_ExperienceValue; }
    virtual int getHungerValue() const { return m_HungerValue; }
    virtual int getMoodValue() const { return m_MoodValue; }
    virtual int getHealthyValue() const { return m_HealthyValue; }
    virtual int getStrengthValue() const { return m_StrengthValue; }
    virtual const std::string& getNickname() const { return m_Nickname; }
    virtual int getLastScene() const { return m_LastScene; }
    virtual const std::string& getMaoZiFileName() const { return m_MaoZiFileName; }
    virtual const std::string& getXieZi1FileName() const { return m_XieZi1FileName; }
    virtual const std::string& getXieZi2FileName() const { return m_XieZi2FileName; }
    virtual const std::string& getYiFuFileName() const { return m_YiFuFileName; }
    virtual const std::string& getShuiMaoFileName() const { return m_ShuiMaoFileName; }
    virtual const std::string& getNaiZuiFileName() const { return m_NaiZuiFileName; }
    virtual const std::string& getWoShiBedFileName() const { return m_WoShiBedFileName; }

    // Needs; each returns the change actually applied.
    int alterHungerValue(int delta);
    int alterHygieneValue1(int delta);
    int alterHygieneValue2(int delta);
    int alterHygieneValue(int delta);
    int alterMoodValue(int delta);
    int alterHealthyValue(int delta);
    int alterStrengthValue(int delta);
    int alterValue(int& value, int max, int delta, const std::string& key);

    int getHygieneValue() const {
        int64_t sum = int64_t(m_Hygiene1) + m_Hygiene2;
        return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
    }
    int getHygiene1() const { return m_Hygiene1; }
    int getHygiene2() const { return m_Hygiene2; }
    int getHungerPercent() const;
    int getHygienePercent() const;
    int getMoodPercent() const;
    int getHealthyPercent() const;
    int getStrengthPercent() const;

    int getMaxExperience() const { return m_LevelInfo.MaxExperience; }
    int getMaxHunger() const { return m_LevelInfo.MaxHunger; }
    int getDescHunger() const { return m_LevelInfo.DescHunger; }
    int getMaxHygiene() const { return m_LevelInfo.MaxHygiene; }
    int getDescHygiene() const { return m_LevelInfo.DescHygiene; }
    int getMaxMood() const { return m_LevelInfo.MaxMood; }
    int getDescMood() const { return m_LevelInfo.DescMood; }
    int getMaxHealthy() const { return m_LevelInfo.MaxHealthy; }
    int getDescHealthy() const { return m_LevelInfo.DescHealthy; }
    int getMaxStrength() const { return m_LevelInfo.MaxStrength; }
    int getDescStrength() const { return m_LevelInfo.DescStrength; }
    const LevelInfoItem& getLevelInfo() const { return m_LevelInfo; }

    // Progress.
    void alterExperienceValue(int delta);
    bool alterGold(int delta);
    bool alterStone(int delta);
    bool alterItemCount(int type, int delta);
    void setNickname(const std::string& name);
    void setLastScene(int scene);
    void setMaoZiFileName(const std::string& name);
    void setXieZi1FileName(const std::string& name);
    void setXieZi2FileName(const std::string& name);
    void setYiFuFileName(const std::string& name);
    void setShuiMaoFileName(const std::string& name);
    void setNaiZuiFileName(const std::string& name);
    void setWoShiBedFileName(const std::string& name);

    // Tutorial.
    bool getIsFistInGame();
    void setNeedGuideEnd();
    int getGuideStep() const { return m_GuideStep; }
    // Moves the tutorial on to `step` and keeps it ("guide_step"); never back.
    void setGuideStep(int step);
    // Where a tutorial resumed on that step opens (a GameScene value).
    static int GuideStepScene(int step);
    // A reward of the tutorial (a staged need filled up, a gift) is paid once, even
    // when the unfinished tutorial starts again at the next launch: the first call
    // for a name answers true and remembers it (key "guide_reward_<name>"), every
    // later one, in this run or another, false.
    bool takeTutorialReward(const std::string& name);
    bool hasTakenTutorialReward(const std::string& name) const;

    // Rating prompt.
    bool canShowRate() const { return m_LeftTimesToRate <= 0; }
    void descLeftTimeToRate();
    void haveShowRate(bool counted);
    int getRateTimes() const { return m_RateTimes; }
    int getLeftTimesToRate() const { return m_LeftTimesToRate; }

    PZConfData* getConfData() const { return m_ConfData.get(); }
    PZItemData* getItemData() const { return m_ItemData.get(); }
    PZShopData* getShopData() const { return m_ShopData.get(); }
    PZDataData* getDataData() const { return m_DataData.get(); }

    // Seconds left until each need next falls (hunger, hygiene1, hygiene2,
    // mood, health, strength), for checks.
    float getTimer(int which) const { return m_Timers[which]; }

    // Spending plays "Base_Use_Gem" through the audio facade; a player set here
    // takes the sound file instead (tests listen this way). Empty restores the facade.
    using EffectPlayer = std::function<void(const std::string& file)>;
    static void setEffectPlayer(EffectPlayer player);

  private:
    PZGameData();
    ~PZGameData() override;
    void onNotifyOfferCoin(int* gold);
    int alterNeedAndPost(int& value, int max, int delta, const char* key,
                         const PZNotice<void>& notice);
    int stepNeed(int& value, int max, int delta, const char* key);
    bool alterMoneyAndPost(int& money, int itemType, int delta, const PZNotice<void>& notice);
    void setOutfit(std::string& field, const std::string& name, const char* key);
    void refreshTimer(int which);
    float laterInterval(int which) const;

    static PZGameData* m_Instance;

    int m_Level = 0;
    int m_Gold = 0;
    int m_Stone = 0;
    bool m_IsNeedGuide = false;
    bool m_IsNeedGuideToy = false;
    int m_GuideStep = TutorialStep_Hello;
    int m_ExperienceValue = 0;
    int m_HungerValue = 0;
    int m_MoodValue = 0;
    int m_HealthyValue = 0;
    int m_StrengthValue = 0;
    std::string m_Nickname;
    int m_LastScene = 0;
    std::string m_MaoZiFileName;
    std::string m_XieZi1FileName;
    std::string m_XieZi2FileName;
    std::string m_YiFuFileName;
    std::string m_ShuiMaoFileName;
    std::string m_NaiZuiFileName;
    std::string m_WoShiBedFileName;
    bool m_FirstInGame = true;
    bool m_InitDone = false;
    int m_RateTimes = 0;
    int m_LeftTimesToRate = 0;
    int m_Hygiene1 = 0;
    int m_Hygiene2 = 0;
    float m_Timers[6] = {0, 0, 0, 0, 0, 0};
    bool m_TimerRunning = false;
    LevelInfoItem m_LevelInfo;
    // Made once by InitOnce, freed by Release (shop, conf, tables, items, in that order).
    std::unique_ptr<PZConfData> m_ConfData;
    std::unique_ptr<PZItemData> m_ItemData;
    std::unique_ptr<PZShopData> m_ShopData;
    std::unique_ptr<PZDataData> m_DataData;
};
