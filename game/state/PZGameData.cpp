/*
 * Holds the dog's needs, progress, money, outfit and tutorial position in memory and writes
 * changes to the store as they are made. The constructor restores plain values; InitOnce then
 * builds the tables, which call back into getInstance, and loads the level row that supplies the
 * limits and decay rates. After that startTimer can run the decay. A need changes through
 * stepNeed, which also turns gains into experience and so may raise the level and replace the
 * limits in the middle of a call. Needs, money, experience and nickname are announced by notices,
 * while outfit, last room and tutorial position are stored silently.
 */
#include "game/state/PZGameData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZNotifications.h"
#include "game/state/PZItemData.h"
#include "game/state/PZSQLiteData.h"
#include "game/state/PZSaturate.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZShopData.h"

namespace {

// These values index m_Timers, and onUpdata walks them from kHunger to kStrength, so a new need
// must lie between the two and the array must grow with it.
enum Timer { kHunger, kHygiene1, kHygiene2, kMood, kHealthy, kStrength };

// Lives outside the pet state, so a player set here stays in force after Release.
PZGameData::EffectPlayer g_effectPlayer;

PZSQLiteData* store() {
    return PZSQLiteData::getInstance();
}

// Key and target together identify the scheduled callback, so unschedule must be given the same
// pair as schedule.
const char* const kDecayKey = "pzgamedata_decay";

// The decay runs once a second on the engine's frame scheduler, for ever.
void hookDecayToScheduler(PZGameData* game, bool run) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (!scheduler) return;
    // Removing the old entry first serves both uses: it is the whole of stopping, and it keeps a
    // restart from leaving two ticks running.
    scheduler->unschedule(kDecayKey, game);
    if (run) {
        // The callback holds a bare pointer to the game, which is why Release stops the timer
        // before letting the object go.
        scheduler->schedule([game](float dt) { game->onUpdata(dt); }, game, 1.0f,
                            engine::Scheduler::kRepeatForever, 0.0f, false, kDecayKey);
    }
}

}  // namespace

PZGameData* PZGameData::m_Instance = nullptr;

void PZGameData::setEffectPlayer(EffectPlayer player) {
    g_effectPlayer = std::move(player);
}

// Makes only the bare state; the table getters answer nullptr until InitOnce has run.
PZGameData* PZGameData::getInstance() {
    if (!m_Instance) {
        // Set before the tables load: they ask for the level while they build.
        m_Instance = new PZGameData();
    }
    return m_Instance;
}

void PZGameData::Release() {
    if (!m_Instance) return;
    PZGameData* game = m_Instance;
    // The tick goes first, so no decay can run against half-freed tables.
    game->stopTimer();
    game->m_ShopData.reset();
    game->m_ConfData.reset();
    game->m_DataData.reset();
    game->m_ItemData.reset();
    PZNotificationCenter::getInstance()->removeNotification(game);
    // Cleared only after the tables are gone: a getInstance call made while they are being
    // destroyed finds this object instead of creating a fresh one.
    m_Instance = nullptr;
    game->release();
}

PZGameData::PZGameData() {
    PZSQLiteData* s = store();
    m_IsNeedGuide = s->get("need_guide", true);
    // A stored step outside the enum is pulled to the nearest end, so 12 becomes 9 (Farewell) and
    // -1 becomes 0 (Hello).
    m_GuideStep =
        std::clamp(s->get("guide_step", 0), int(TutorialStep_Hello), int(TutorialStep_Farewell));
    // The toy step is due again when the game was closed on it.
    m_IsNeedGuideToy = m_IsNeedGuide && m_GuideStep == TutorialStep_Toy;
    m_Level = s->get("level", 1);
    if (m_Level < 1) m_Level = 1;  // a damaged store never gives level 0
    m_YiFuFileName = s->get("yifu", std::string());
    m_XieZi1FileName = s->get("xiezi1", std::string());
    m_XieZi2FileName = s->get("xiezi2", std::string());
    m_MaoZiFileName = s->get("maozi", std::string());
    m_ShuiMaoFileName = s->get("shuimao", std::string());
    m_NaiZuiFileName = s->get("naizui", std::string());
    m_WoShiBedFileName = s->get("woshibed", std::string("caihong"));
    m_Nickname = s->get("nickname", std::string("SmallDog"));
    m_LastScene = s->get("lastscene", 1);
    if (m_IsNeedGuide) {
        // During the tutorial the step decides the room and the stored one is ignored. The toilet
        // step's 9 is kept, because the remapping below applies only once the tutorial is over.
        m_LastScene = GuideStepScene(m_GuideStep);
    } else if (m_LastScene >= 7 && m_LastScene <= 9) {
        // A stored 8, for example, opens as 6. Only the member changes here, not the store.
        m_LastScene = 6;
    }
    // A damaged or edited store never gives a need or experience below nothing.
    m_HungerValue = std::max(0, s->get("hunger", 100));
    m_Hygiene1 = std::max(0, s->get("hygiene1", 50));
    m_Hygiene2 = std::max(0, s->get("hygiene2", 50));
    m_MoodValue = std::max(0, s->get("mood", 100));
    m_HealthyValue = std::max(0, s->get("healthy", 100));
    m_StrengthValue = std::max(0, s->get("strength", 100));
    m_ExperienceValue = std::max(0, s->get("experience", 0));
}

// Defined here because the header only forward-declares some of the table types, and unique_ptr
// needs the complete types to delete them.
PZGameData::~PZGameData() = default;

void PZGameData::InitOnce() {
    if (m_InitDone) return;
    // Set before the tables are built, so a nested call from one of them returns at once instead
    // of building them again.
    m_InitDone = true;
    m_ItemData = std::make_unique<PZItemData>();
    m_ConfData = std::make_unique<PZConfData>();
    m_ShopData = std::make_unique<PZShopData>();
    m_DataData = std::make_unique<PZDataData>();
    // A missing type table reads the counts as -1; money never goes below 0.
    m_Stone = std::max(0, m_ItemData->getItemValue(1, 0));
    m_Gold = std::max(0, m_ItemData->getItemValue(2, 0));
    // Needs m_DataData, and must come before startTimer, whose delays are worked out from this
    // row.
    m_DataData->getLevelInfoData(m_Level, m_LevelInfo);
    m_RateTimes = store()->get("ratetimes", 0);
    // The default depends on m_RateTimes, so that count has to be read first.
    m_LeftTimesToRate = store()->get("lefttimestorate", m_DataData->getNextRateTimes(m_RateTimes));
    // Registered with this object as owner; Release removes it by the same owner.
    PZNotificationCenter::getInstance()->observe(this, Notify::Offer,
                                                 [this](int* gold) { onNotifyOfferCoin(gold); });
}

void PZGameData::onNotifyOfferCoin(int* gold) {
    if (gold) alterGold(*gold);
}

// ---- decay ----

float PZGameData::callDelayTime(int rate) {
    // A rate of 0 (or a nonsensical negative one) never decays.
    if (rate <= 0) return std::numeric_limits<float>::infinity();
    // The rate is points lost per minute: a rate of 4 gives 15 seconds for each point.
    return 60.0f / static_cast<float>(rate);
}

float PZGameData::laterInterval(int which) const {
    switch (which) {
        case kHunger:
            return callDelayTime(m_LevelInfo.DescHunger);
        case kHygiene1:
        case kHygiene2:
            // Two halves share one rate, so each falls half as often and together they lose
            // DescHygiene points a minute.
            return 2.0f * callDelayTime(m_LevelInfo.DescHygiene);
        case kMood:
            return callDelayTime(m_LevelInfo.DescMood);
        case kHealthy:
            return callDelayTime(m_LevelInfo.DescHealthy);
        default:
            return callDelayTime(m_LevelInfo.DescStrength);
    }
}

void PZGameData::startTimer() {
    stopTimer();
    m_Timers[kHunger] = callDelayTime(m_LevelInfo.DescHunger);
    m_Timers[kHygiene1] = callDelayTime(m_LevelInfo.DescHygiene);
    // The second half starts one delay later so that the halves take turns. With DescHygiene 6 the
    // delay is 10 seconds: the first half falls at 10, 30 and 50 seconds, the second at 20, 40 and
    // 60.
    m_Timers[kHygiene2] = 2.0f * callDelayTime(m_LevelInfo.DescHygiene);
    m_Timers[kMood] = callDelayTime(m_LevelInfo.DescMood);
    m_Timers[kHealthy] = callDelayTime(m_LevelInfo.DescHealthy);
    m_Timers[kStrength] = callDelayTime(m_LevelInfo.DescStrength);
    m_TimerRunning = true;
    // Starting again gives each need its full delay; time already waited is not carried over.
    hookDecayToScheduler(this, true);
}

void PZGameData::stopTimer() {
    if (!m_TimerRunning) return;
    m_TimerRunning = false;
    hookDecayToScheduler(this, false);
}

void PZGameData::onUpdata(float dt) {
    for (int which = kHunger; which <= kStrength; ++which) {
        float& timer = m_Timers[which];
        // Infinity minus dt is still infinity, so without this check a need that once had rate 0
        // would never start to fall again.
        if (std::isinf(timer)) {
            // The need did not decay at the old level; pick up a rate the new level may have.
            timer = laterInterval(which);
            continue;
        }
        timer -= dt;
        // At most one point falls per need and tick. After a long dt the timer stays below zero
        // and the rest follows on later ticks.
        if (timer > 0.0f) continue;
        switch (which) {
            case kHunger:
                alterHungerValue(-1);
                break;
            case kHygiene1:
                alterHygieneValue1(-1);
                break;
            case kHygiene2:
                alterHygieneValue2(-1);
                break;
            case kMood:
                alterMoodValue(-1);
                break;
            case kHealthy:
                alterHealthyValue(-1);
                break;
            default:
                alterStrengthValue(-1);
                break;
        }
        // Added rather than assigned, to keep the overshoot: 0.4 seconds left and a tick of 1.0
        // give -0.6, and an interval of 15 then leaves 14.4.
        timer += laterInterval(which);
    }
}

// ---- needs ----

int PZGameData::stepNeed(int& value, int max, int delta, const char* key) {
    // Summed in 64 bits so that a large delta cannot overflow before it is clamped.
    int64_t next = static_cast<int64_t>(value) + delta;
    if (next < 0) next = 0;
    // A negative limit counts as 0. A value already above the limit drops to it here, even when
    // delta is positive.
    if (next > max) next = max < 0 ? 0 : max;
    // The change applied, not the one asked for: 95 raised by 10 under a limit of 100 gives 5.
    int change = static_cast<int>(next - value);
    value = static_cast<int>(next);
    store()->set(key, value);
    // Each point gained is a point of experience, while losses cost none. This comes after the
    // value is stored because it may raise the level and reload m_LevelInfo; max was passed by
    // value and is unaffected.
    if (change > 0) alterExperienceValue(change);
    return change;
}

int PZGameData::alterNeedAndPost(int& value, int max, int delta, const char* key,
                                 const PZNotice<void>& notice) {
    if (delta == 0) return 0;
    int change = stepNeed(value, max, delta, key);
    // A need already at its limit stays silent. Level and experience notices raised by the gain
    // have been posted before this one.
    if (change != 0) PZNotificationCenter::getInstance()->post(notice);
    return change;
}

// For a value held by the caller. No notice is posted for the value itself, but gains still earn
// experience.
int PZGameData::alterValue(int& value, int max, int delta, const std::string& key) {
    if (delta == 0) return 0;
    return stepNeed(value, max, delta, key.c_str());
}

int PZGameData::alterHungerValue(int delta) {
    return alterNeedAndPost(m_HungerValue, m_LevelInfo.MaxHunger, delta, "hunger",
                            Notify::HungerChange);
}

int PZGameData::alterHygieneValue1(int delta) {
    // Each half has its own limit, half of MaxHygiene, so one full half cannot make up for the
    // other.
    return alterNeedAndPost(m_Hygiene1, m_LevelInfo.MaxHygiene / 2, delta, "hygiene1",
                            Notify::HygieneChange);
}

int PZGameData::alterHygieneValue2(int delta) {
    return alterNeedAndPost(m_Hygiene2, m_LevelInfo.MaxHygiene / 2, delta, "hygiene2",
                            Notify::HygieneChange);
}

int PZGameData::alterHygieneValue(int delta) {
    // Division drops the odd point: 5 gives each half 2, and 1 or -1 changes nothing.
    int half = delta / 2;
    if (half == 0) return 0;
    // The limit is read again for the second half, since the gain from this one may have raised
    // the level.
    int change = stepNeed(m_Hygiene1, m_LevelInfo.MaxHygiene / 2, half, "hygiene1");
    change =
        PZSaturate::Add(change, stepNeed(m_Hygiene2, m_LevelInfo.MaxHygiene / 2, half, "hygiene2"));
    if (change != 0) PZNotificationCenter::getInstance()->post(Notify::HygieneChange);
    return change;
}

int PZGameData::alterMoodValue(int delta) {
    return alterNeedAndPost(m_MoodValue, m_LevelInfo.MaxMood, delta, "mood", Notify::MoodChange);
}

int PZGameData::alterHealthyValue(int delta) {
    return alterNeedAndPost(m_HealthyValue, m_LevelInfo.MaxHealthy, delta, "healthy",
                            Notify::HealthyChange);
}

int PZGameData::alterStrengthValue(int delta) {
    return alterNeedAndPost(m_StrengthValue, m_LevelInfo.MaxStrength, delta, "strength",
                            Notify::StrengthChange);
}

namespace {
int percent(int value, int max) {
    if (max <= 0) return 0;
    // The product is 64-bit to avoid overflow, and the result is rounded down: 199 of 200 gives
    // 99, so 100 appears only when the need is full.
    return static_cast<int>(static_cast<int64_t>(value) * 100 / max);
}
}  // namespace

int PZGameData::getHungerPercent() const {
    return percent(m_HungerValue, m_LevelInfo.MaxHunger);
}
int PZGameData::getHygienePercent() const {
    return percent(getHygieneValue(), m_LevelInfo.MaxHygiene);
}
int PZGameData::getMoodPercent() const {
    return percent(m_MoodValue, m_LevelInfo.MaxMood);
}
int PZGameData::getHealthyPercent() const {
    return percent(m_HealthyValue, m_LevelInfo.MaxHealthy);
}
int PZGameData::getStrengthPercent() const {
    return percent(m_StrengthValue, m_LevelInfo.MaxStrength);
}

// ---- progress ----

void PZGameData::alterExperienceValue(int delta) {
    if (delta == 0) return;
    m_ExperienceValue = PZSaturate::Add(m_ExperienceValue, delta);
    // A row without a positive experience target would level up on every
    // change; such a row keeps the dog where it is. The last level there is
    // keeps its experience full.
    if (m_LevelInfo.MaxExperience > 0 && m_ExperienceValue >= m_LevelInfo.MaxExperience &&
        m_Level < PZSaturate::kMax) {
        // The old target is taken off before the next row replaces it, and the surplus carries
        // over: 95 plus 30 against a target of 100 leaves 25. One call raises the level by one at
        // most.
        m_ExperienceValue -= m_LevelInfo.MaxExperience;
        m_Level += 1;
        store()->set("level", m_Level);
        if (m_DataData) m_DataData->getLevelInfoData(m_Level, m_LevelInfo);
        // Posted after the new row is loaded, so observers read the new limits.
        PZNotificationCenter::getInstance()->post(Notify::LevelChange);
    }
    store()->set("experience", m_ExperienceValue);
    PZNotificationCenter::getInstance()->post(Notify::ExperienceChange);
}

bool PZGameData::alterMoneyAndPost(int& money, int itemType, int delta,
                                   const PZNotice<void>& notice) {
    if (delta == 0) return true;
    int64_t next = static_cast<int64_t>(money) + delta;
    // All or nothing: spending 50 from a balance of 30 returns false with no sound, no notice and
    // the balance untouched.
    if (next < 0) return false;
    if (delta < 0 && m_DataData) {
        std::string file = m_DataData->getSoundFileName("Base_Use_Gem");
        if (g_effectPlayer) {
            g_effectPlayer(file);
        } else {
            PZAudioHelp::PlayEffect(file, false);
        }
    }
    // A balance past the 32-bit range stays at the largest amount.
    money = next > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(next);
    // Before InitOnce has made the item table the balance changes in memory only, and InitOnce
    // then overwrites it with the stored count.
    if (m_ItemData) m_ItemData->saveItemValue(itemType, money);
    PZNotificationCenter::getInstance()->post(notice);
    return true;
}

bool PZGameData::alterGold(int delta) {
    return alterMoneyAndPost(m_Gold, 2, delta, Notify::GoldChange);
}

bool PZGameData::alterStone(int delta) {
    return alterMoneyAndPost(m_Stone, 1, delta, Notify::StoneChange);
}

bool PZGameData::alterItemCount(int type, int delta) {
    // Types 1 and 2 are the two currencies and must match the item types used by alterStone and
    // alterGold; other types go to the shop's counts.
    if (type == 1) return alterStone(delta);
    if (type == 2) return alterGold(delta);
    return m_ShopData ? m_ShopData->alertShopItemCount(type, delta) : false;
}

void PZGameData::setNickname(const std::string& name) {
    m_Nickname = name;
    store()->set("nickname", name);
    PZNotificationCenter::getInstance()->post(Notify::NicknameChange);
}

void PZGameData::setLastScene(int scene) {
    if (scene == m_LastScene) return;
    m_LastScene = scene;
    store()->set("lastscene", scene);
}

void PZGameData::setOutfit(std::string& field, const std::string& name, const char* key) {
    // An unchanged name skips the store write. No notice is posted for a change either, so whoever
    // shows the outfit must be refreshed by the caller.
    if (field == name) return;
    field = name;
    store()->set(key, name);
}

void PZGameData::setMaoZiFileName(const std::string& n) {
    setOutfit(m_MaoZiFileName, n, "maozi");
}
void PZGameData::setXieZi1FileName(const std::string& n) {
    setOutfit(m_XieZi1FileName, n, "xiezi1");
}
void PZGameData::setXieZi2FileName(const std::string& n) {
    setOutfit(m_XieZi2FileName, n, "xiezi2");
}
void PZGameData::setYiFuFileName(const std::string& n) {
    setOutfit(m_YiFuFileName, n, "yifu");
}
void PZGameData::setShuiMaoFileName(const std::string& n) {
    setOutfit(m_ShuiMaoFileName, n, "shuimao");
}
void PZGameData::setNaiZuiFileName(const std::string& n) {
    setOutfit(m_NaiZuiFileName, n, "naizui");
}
void PZGameData::setWoShiBedFileName(const std::string& n) {
    setOutfit(m_WoShiBedFileName, n, "woshibed");
}

bool PZGameData::getIsFistInGame() {
    // Reading uses the flag up: the first call answers true and later ones false. It is not
    // stored, so a new instance starts with true again.
    bool first = m_FirstInGame;
    m_FirstInGame = false;
    return first;
}

void PZGameData::setGuideStep(int step) {
    // Repeating the current step or asking for an earlier one does nothing; after Hospital (6), a
    // request for DuckGame (5) is ignored.
    if (step <= m_GuideStep || step > TutorialStep_Farewell) return;
    m_GuideStep = step;
    store()->set("guide_step", step);
}

int PZGameData::GuideStepScene(int step) {
    // These numbers share their meaning with the stored "lastscene", because the constructor puts
    // the result straight into m_LastScene.
    switch (step) {
        case TutorialStep_Feed:
            return 4;  // dining room
        case TutorialStep_Toilet:
            return 9;  // the bathroom's toilet
        case TutorialStep_Sleep:
            return 3;  // bedroom
        case TutorialStep_Hospital:
            return 2;
        case TutorialStep_Gift:
        case TutorialStep_Tasks:
        case TutorialStep_Farewell:
            return 0;  // the hub
        default:
            return 1;  // the living room: hello, the toy, the duck pond's bubble
    }
}

void PZGameData::setNeedGuideEnd() {
    // The stored step stays as it is; with this flag off, the next launch uses the last room and
    // leaves the toy step off.
    m_IsNeedGuide = false;
    store()->set("need_guide", false);
}

bool PZGameData::takeTutorialReward(const std::string& name) {
    if (hasTakenTutorialReward(name)) return false;
    // Remembered before the caller pays, so closing the game in between cannot lead to a second
    // payment.
    store()->set("guide_reward_" + name, true);
    return true;
}

bool PZGameData::hasTakenTutorialReward(const std::string& name) const {
    return store()->get("guide_reward_" + name, false);
}

void PZGameData::descLeftTimeToRate() {
    // May pass below 0; the prompt then stays due until haveShowRate sets a new count.
    m_LeftTimesToRate = PZSaturate::Add(m_LeftTimesToRate, -1);
    store()->set("lefttimestorate", m_LeftTimesToRate);
}

void PZGameData::haveShowRate(bool counted) {
    if (counted) {
        // Raised before the lookup below, which picks the next wait by this count. An uncounted
        // showing gets the wait for the same count again.
        m_RateTimes = PZSaturate::Add(m_RateTimes, 1);
        store()->set("ratetimes", m_RateTimes);
    }
    m_LeftTimesToRate =
        m_DataData ? m_DataData->getNextRateTimes(m_RateTimes) : PZDataData::kFallbackRateGames;
    store()->set("lefttimestorate", m_LeftTimesToRate);
}
