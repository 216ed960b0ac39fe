/*
 * Loads seven JSON tables once, at construction, and answers lookups from them, with a set answer
 * for a missing row or an empty table. Levels and dirt spots are sorted after loading because
 * their lookups rely on the order; the other lists keep file order. Wounds alone touch saved
 * state: loading reads their visibility from the store, and alertWoundItemAt writes changes back
 * under the same key.
 */
#include "game/tables/PZDataData.h"

#include <algorithm>

#include "game/frame/PZStdHelp.h"
#include "game/state/PZGameData.h"
#include "game/state/PZSQLiteData.h"
#include "game/tables/PZTableFile.h"

using PZTableFile::Flag;
using PZTableFile::Int;
using PZTableFile::Text;

// Each loader returns early when its file cannot be read and leaves only its own container empty,
// so the lookups must cope with empty tables.
PZDataData::PZDataData() {
    initWoundFromFile();
    initLevelInfoFromFile();
    initWuGouFromFile();
    initSoundFromFile();
    initRateFromFile();
    initGuideFromFile();
    initMessageFromFile();
}

// Built from the table ID, padded to two digits: 7 gives wound_item_07_visible. Changing the
// format or renumbering wounds would cut players off from their stored visibility.
std::string PZDataData::woundKey(int id) {
    return PZStdHelp::makeString("wound_item_%02d_visible", id);
}

void PZDataData::initWoundFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Data_Wound.json", rows)) return;
    std::map<int, int> nextPosition = {{1, 1}, {2, 1}, {3, 1}};
    m_WoundList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        WoundItem& item = m_WoundList[i];
        item.ID = Int(rows[i], "ID");
        item.Group = Int(rows[i], "Group");
        // Groups other than the three kinds start counting at 0.
        item.PosInGroup = nextPosition[item.Group]++;
        item.Visible =
            PZSQLiteData::getInstance()->get(woundKey(item.ID), Flag(rows[i], "Visible"));
        item.EffectValue = Int(rows[i], "EffectValue");
    }
}

void PZDataData::initLevelInfoFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Data_LevelInfo.json", rows)) return;
    m_LevelList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        const Json::Value& row = rows[i];
        LevelInfoItem& item = m_LevelList[i];
        item.Level = Int(row, "Level");
        item.MaxExperience = Int(row, "MaxExperience");
        item.MaxHunger = Int(row, "MaxHunger");
        item.DescHunger = Int(row, "DescHunger");
        item.MaxHygiene = Int(row, "MaxHygiene");
        item.DescHygiene = Int(row, "DescHygiene");
        item.MaxMood = Int(row, "MaxMood");
        item.DescMood = Int(row, "DescMood");
        item.MaxHealthy = Int(row, "MaxHealthy");
        item.DescHealthy = Int(row, "DescHealthy");
        item.MaxStrength = Int(row, "MaxStrength");
        item.DescStrength = Int(row, "DescStrength");
    }
    // getLevelInfoData picks rows by position and never compares Level, so the rows must ascend
    // and the levels should run from 1 without gaps or repeats.
    std::stable_sort(
        m_LevelList.begin(), m_LevelList.end(),
        [](const LevelInfoItem& a, const LevelInfoItem& b) { return a.Level < b.Level; });
}

void PZDataData::initWuGouFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Data_XiZhao.json", rows)) return;
    m_WuGouList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        m_WuGouList[i].ID = Int(rows[i], "ID");
        m_WuGouList[i].MinValue = Int(rows[i], "MinValue");
        m_WuGouList[i].Count = Int(rows[i], "Count");
    }
    // Ascending thresholds let getWuGouCountFor walk back from the highest. The sort is stable, so
    // of rows with equal MinValue the later one in the file is found first.
    std::stable_sort(
        m_WuGouList.begin(), m_WuGouList.end(),
        [](const WuGouItem& a, const WuGouItem& b) { return a.MinValue < b.MinValue; });
}

void PZDataData::initSoundFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Sound_Sound.json", rows)) return;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        // A later row of the same name overwrites the earlier one.
        SoundItem& item = m_SoundMap[Text(rows[i], "SoundName")];
        item.MusicFile = Text(rows[i], "MusicFile");
        item.IosFile = Text(rows[i], "IosFile");
        item.AndroidFile = Text(rows[i], "AndroidFile");
        item.IsMusic = Flag(rows[i], "IsMusic");
    }
}

void PZDataData::initRateFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Data_Rate.json", rows)) return;
    m_RateList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        m_RateList[i].RateTimes = Int(rows[i], "RateTimes");
        m_RateList[i].NeedGameTimes = Int(rows[i], "NeedGameTimes");
    }
}

void PZDataData::initGuideFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Data_Guide.json", rows)) return;
    m_GuideList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        m_GuideList[i].Group = Text(rows[i], "Group");
        m_GuideList[i].Index = Int(rows[i], "Index");
        m_GuideList[i].Info = Text(rows[i], "Info");
    }
}

void PZDataData::initMessageFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Data_Message.json", rows)) return;
    m_MessageList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        m_MessageList[i].ID = Int(rows[i], "ID");
        m_MessageList[i].Title_en = Text(rows[i], "Title_en");
        m_MessageList[i].Title_zh = Text(rows[i], "Title_zh");
    }
}

// position is an index into the wound list, not a wound ID. One out of range is ignored, and an
// unchanged flag returns before the store is written.
void PZDataData::alertWoundItemAt(int position, bool visible) {
    if (position < 0 || position >= static_cast<int>(m_WoundList.size())) return;
    WoundItem& item = m_WoundList[static_cast<size_t>(position)];
    if (item.Visible == visible) return;
    item.Visible = visible;
    PZSQLiteData::getInstance()->set(woundKey(item.ID), visible);
}

LevelInfoItem PZDataData::fallbackLevel(int level) {
    // Without a level table the dog keeps full-sized needs that never fall,
    // and levels still come at a steady pace.
    LevelInfoItem item;
    item.Level = level;
    item.MaxExperience = 100;
    item.MaxHunger = item.MaxHygiene = item.MaxMood = item.MaxHealthy = item.MaxStrength = 100;
    return item;
}

void PZDataData::getLevelInfoData(int level, LevelInfoItem& out) const {
    if (m_LevelList.empty()) {
        out = fallbackLevel(level);
        return;
    }
    size_t n = m_LevelList.size();
    // Tested first, because the cast below would turn a negative level into a huge number and pick
    // the last row. With 20 rows, level 0 gives the first row, 5 gives index 4 and 25 gives the
    // last.
    if (level < 1) {
        out = m_LevelList.front();
    } else if (n < static_cast<size_t>(level)) {
        out = m_LevelList.back();
    } else {
        out = m_LevelList[static_cast<size_t>(level) - 1];
    }
}

int PZDataData::getWuGouCount() const {
    PZGameData* game = PZGameData::getInstance();
    return getWuGouCountFor(game ? game->getHygieneValue() : 0);
}

// Finds the highest threshold that hygiene reaches. With MinValue 0, 30 and 60, hygiene 45 fails
// 60 and stops at 30. A value below every threshold gets the lowest row's count.
int PZDataData::getWuGouCountFor(int hygiene) const {
    if (m_WuGouList.empty()) return 0;
    for (auto it = m_WuGouList.rbegin(); it != m_WuGouList.rend(); ++it) {
        if (it->MinValue <= hygiene) return it->Count;
    }
    return m_WuGouList.front().Count;
}

// AndroidFile goes directly in front of MusicFile, so any separator must come from the table. An
// unknown name gives an empty string.
std::string PZDataData::getSoundFileName(const std::string& name) const {
    auto it = m_SoundMap.find(name);
    if (it == m_SoundMap.end()) return "";
    return it->second.AndroidFile + it->second.MusicFile + ".ogg";
}

// Compares neighbouring rows to find where rated falls. With RateTimes 0, 1 and 3, rated 2 lies
// between the last two rows and takes the NeedGameTimes of the row with 1; rated 3 or more takes
// the last row. Loading does not sort these rows, so the file must list them in ascending order.
int PZDataData::getNextRateTimes(int rated) const {
    if (m_RateList.empty()) return kFallbackRateGames;
    for (size_t i = 0; i + 1 < m_RateList.size(); ++i) {
        if (m_RateList[i].RateTimes <= rated && m_RateList[i + 1].RateTimes > rated)
            return m_RateList[i].NeedGameTimes;
    }
    return m_RateList.back().NeedGameTimes;
}

// The first row matching both group and index wins. Without a match out is left as it was, so
// callers must check the result.
bool PZDataData::getGuideStrings(const std::string& group, int index,
                                 std::vector<std::string>& out) const {
    for (const GuideItem& item : m_GuideList) {
        if (item.Group == group && item.Index == index) {
            PZStdHelp::SplitString(item.Info, "|||", out);
            return true;
        }
    }
    return false;
}

// Of rows sharing an ID the first in the file answers; an unknown ID gives an empty string.
std::string PZDataData::getMessageContentByID(int id) const {
    for (const MessageItem& item : m_MessageList) {
        if (item.ID == id) return item.Title_en;
    }
    return "";
}
