/*
 * Loads the check-in, reward, task and level-gift tables from JSON and runs the features built on
 * them: a seven-day check-in cycle, a daily set of up to three tasks, weighted reward groups and
 * timed gifts. The constructor reads the tables before it restores progress from the store,
 * because restored ids are looked up in them. Progress is written back as it changes, and payouts
 * go through PZGameData::alterItemCount. getTaskIDs, setTaskProcess and finishTask first call
 * reCallTaskData, which replaces the task set when the date has moved on.
 */
#include "game/tables/PZConfData.h"

#include <algorithm>
#include <cmath>

#include "game/frame/PZNotifications.h"
#include "game/frame/PZStdHelp.h"
#include "game/state/PZGameData.h"
#include "game/state/PZItemData.h"
#include "game/state/PZSQLiteData.h"
#include "game/tables/PZTableFile.h"

using PZTableFile::Int;
using PZTableFile::Number;
using PZTableFile::Text;

namespace {

// A row weighing more than this many tickets is counted as this many, so a
// slip in the table cannot exhaust memory.
constexpr int kMaxTicketsPerRow = 10000;
// Used when a gift table is empty: no reward group, a gift every half hour.
const OnLineItem kNoOnLine = [] {
    OnLineItem item;
    item.TimeCount = 30;
    return item;
}();
const PingJiaItem kNoPingJia;
const ShareItem kNoShare;

PZSQLiteData* store() {
    return PZSQLiteData::getInstance();
}

// Gives 0 for an unknown type name, which payFromGroup treats as nothing to pay. PZGameData must
// already have its item data when the tables load, or every type becomes 0.
int typeNumber(const std::string& text) {
    PZItemData* items = PZGameData::getInstance()->getItemData();
    return items ? items->getItemTypeInt(text) : 0;
}

// Builds the store key of one task's field: task_process_%d with id 12 gives task_process_12.
std::string key(const char* format, int id) {
    return PZStdHelp::makeString(format, id);
}

// The first row whose inclusive range holds the level wins, and a level outside all ranges gets
// the last row: with rows 1-10 and 11-20, level 25 gets the second. The result is a reference into
// rows or to none, so both must outlive its use.
template <class T>
const T& rowForLevel(const std::vector<T>& rows, int level, const T& none) {
    if (rows.empty()) return none;
    for (const T& row : rows) {
        if (row.MiniLevel <= level && level <= row.MaxLevel) return row;
    }
    return rows.back();
}

}  // namespace

PZConfData::PZConfData() {
    initCheckInFromFile();
    initRewardFromFile();
    initPingJiaFromFile();
    initShareFromFile();
    initOnLineFromFile();
    initTaskFromFile();
    // The restore steps need the tables above. The task time and level must also be set before
    // reCallTaskData, which compares the date and may draw tasks for that level.
    restoreCheckIn();
    restoreOnline();
    m_LastTaskTime = store()->get("last_task_time", int64_t(0));
    // drawTasks filters by this copy of the level instead of asking for the current one.
    m_TaskLevel = currentLevel();
    reCallTaskData(true);
}

int PZConfData::currentLevel() {
    return PZGameData::getInstance()->getLevel();
}

void PZConfData::initCheckInFromFile() {
    // Touching each key creates an empty list, so all seven days exist even when the file cannot
    // be read.
    for (int day = 1; day <= 7; ++day) m_CheckInDayMap[day];
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Conf_CheckIn.json", rows)) return;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        int id = Int(rows[i], "ID");
        // An id is listed under each day it appears on, while its details come from its first row.
        // Listing it twice for one day doubles its share in that day's random pick.
        m_CheckInDayMap[Int(rows[i], "Day")].push_back(id);
        if (m_CheckInMap.count(id)) continue;
        CheckInItem item;
        item.Type = typeNumber(Text(rows[i], "Type"));
        item.Value = Int(rows[i], "Value");
        item.RewardIcon = Text(rows[i], "RewardIcon");
        m_CheckInMap.emplace(id, item);
    }
}

void PZConfData::initRewardFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Conf_Reward.json", rows)) return;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        RewardItem item;
        item.ID = Int(rows[i], "ID");
        item.Type = typeNumber(Text(rows[i], "RewardType"));
        item.MiniReward = Int(rows[i], "MiniReward");
        item.MaxReward = Int(rows[i], "MaxReward");
        item.Probability = static_cast<float>(Number(rows[i], "Probability"));
        item.RewardIcon = Text(rows[i], "RewardIcon");
        // Rows of one group stay together in file order; getRewardItem draws among them.
        m_RewardMap[Int(rows[i], "RewardGroup")].push_back(item);
    }
}

namespace {
// The rating and sharing tables have the same rows: a level range and one gift.
template <class Row>
void readLevelGiftRows(const char* path, std::vector<Row>& list) {
    Json::Value rows;
    if (!PZTableFile::Read(path, rows)) return;
    // File order is kept because rowForLevel depends on it, both for overlapping ranges and for
    // its last-row fallback.
    list.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        list[i].ID = Int(rows[i], "ID");
        list[i].MiniLevel = Int(rows[i], "MiniLevel");
        list[i].MaxLevel = Int(rows[i], "MaxLevel");
        list[i].GiftType1 = Int(rows[i], "GiftType1");
    }
}
}  // namespace

void PZConfData::initPingJiaFromFile() {
    readLevelGiftRows("Conf/Conf_PingJia.json", m_PingJiaList);
}

void PZConfData::initShareFromFile() {
    readLevelGiftRows("Conf/Conf_Share.json", m_ShareList);
}

void PZConfData::initOnLineFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Conf_OnLineTime.json", rows)) return;
    m_OnLineList.resize(rows.size());
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        OnLineItem& item = m_OnLineList[i];
        item.ID = Int(rows[i], "ID");
        item.MiniLevel = Int(rows[i], "MiniLevel");
        item.MaxLevel = Int(rows[i], "MaxLevel");
        item.Cumulation = Int(rows[i], "Cumulation");
        item.TimeCount = Int(rows[i], "TimeCount");
        item.GiftType1 = Int(rows[i], "GiftType1");
        item.GiftType2 = Int(rows[i], "GiftType2");
        item.GiftType3 = Int(rows[i], "GiftType3");
    }
}

void PZConfData::initTaskFromFile() {
    Json::Value rows;
    if (!PZTableFile::Read("Conf/Conf_Task.json", rows)) return;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        TaskItem item;
        item.ID = Int(rows[i], "ID");
        item.MiniLevel = Int(rows[i], "MiniLevel");
        item.MaxLevel = Int(rows[i], "MaxLevel");
        item.TaskMax = Int(rows[i], "TaskMax");
        item.IconImage = Text(rows[i], "IconImage");
        item.TaskType = Text(rows[i], "TaskType");
        item.GiftType = Int(rows[i], "GiftType");
        item.TitleImage = Text(rows[i], "TitleImage");
        item.CarryOut = Int(rows[i], "CarryOut");
        // The first row of an id wins. The id is also part of the store keys for progress and
        // reward, so renumbering a task in the table cuts it off from its saved state.
        m_TaskMap.emplace(item.ID, item);
    }
}

void PZConfData::restoreCheckIn() {
    // checkin_days counts the check-ins made, checkin_times the seven-day cycles whose gifts have
    // been drawn.
    m_CheckInTimes = store()->get("checkin_times", 0);
    m_CheckInDays = store()->get("checkin_days", 0);
    m_LastCheckInTime = store()->get("last_checkin_time", int64_t(0));
    std::string ids = store()->get("checkin_ids", std::string());
    if (ids.empty()) return;
    std::vector<std::string> parts;
    PZStdHelp::SplitString(ids, "|", parts);
    // A list without exactly seven parts is ignored as a whole, so the days never mix stored and
    // unstored ids.
    if (parts.size() != 7) return;
    for (size_t i = 0; i < 7; ++i) {
        m_CheckInIDs[i] = static_cast<int>(PZSQLiteData::decodeInteger(parts[i]));
    }
}

void PZConfData::restoreOnline() {
    m_NextOnlineTime = store()->get("next_onlinetime", int64_t(0));
    // 0 is the default for a key never stored, so it marks the first start; storing the time below
    // ends that state.
    if (m_NextOnlineTime == 0) {
        // The first start makes the first gift due at once.
        m_NextOnlineTime = PZStdHelp::GetNowTime();
        store()->set("next_onlinetime", m_NextOnlineTime);
    }
}

// ---- check-in ----

bool PZConfData::canCheckIn() const {
    // Both times go through TimeToDate, so dates are compared and not hours elapsed. With the
    // clock set back to an earlier date the answer is false.
    return TimeToDate(m_LastCheckInTime) < TimeToDate(PZStdHelp::GetNowTime());
}

int PZConfData::getNowDay() const {
    // Before today's check-in this names the day about to be paid, afterwards the day just paid.
    // With 9 check-ins made it gives 3 while one is due (9 % 7 + 1), otherwise 2 (8 % 7 + 1).
    int d = canCheckIn() ? m_CheckInDays : m_CheckInDays - 1;
    // A negative count (a damaged store) still lands on a day of the cycle.
    int mod = d % 7;
    // The remainder of a negative number is negative in C++: -1 becomes 6 here and so day 7.
    if (mod < 0) mod += 7;
    return mod + 1;
}

// More than a getter: at the start of a cycle it draws and stores the seven gifts. checkIn does
// not draw, so this has to be called before the first check-in of a cycle.
const std::vector<int>& PZConfData::getCheckInIDs() {
    // Allows one draw per cycle. After 7 check-ins and 1 draw, 7 / 7 == 1 lets the next draw
    // through; that raises the count to 2, so later calls return the same ids until 14 check-ins
    // are made.
    if (canCheckIn() && m_CheckInDays % 7 == 0 && m_CheckInDays / 7 == m_CheckInTimes) {
        std::string joined;
        for (int day = 1; day <= 7; ++day) {
            const std::vector<int>& ids = m_CheckInDayMap[day];
            int id = 0;  // a day without rows pays nothing
            if (!ids.empty()) {
                // The very first cycle is fixed, each day taking its first id in file order; later
                // cycles pick at random.
                id =
                    m_CheckInDays == 0
                        ? ids.front()
                        : ids[static_cast<size_t>(PZStdHelp::random(static_cast<int>(ids.size())))];
            }
            m_CheckInIDs[static_cast<size_t>(day - 1)] = id;
            if (day > 1) joined += "|";
            joined += PZStdHelp::IntToString(id);
        }
        // Stored in day order, so a restart in mid-cycle keeps the same gifts; restoreCheckIn
        // splits on the same separator.
        store()->set("checkin_ids", joined);
        ++m_CheckInTimes;
        store()->set("checkin_times", m_CheckInTimes);
    }
    return m_CheckInIDs;
}

bool PZConfData::checkIn() {
    if (!canCheckIn()) return false;
    int slot = m_CheckInDays % 7;
    if (slot < 0) slot += 7;
    CheckInItem item;
    // The day's id was fixed when the cycle was drawn; one that is missing from the table leaves
    // item at its defaults.
    auto it = m_CheckInMap.find(m_CheckInIDs[static_cast<size_t>(slot)]);
    if (it != m_CheckInMap.end()) item = it->second;
    // Type 2 pays a fifth extra, rounded down: 104 becomes 104 + 20 = 124.
    int amount = item.Type == 2 ? item.Value + item.Value / 5 : item.Value;
    PZGameData::getInstance()->alterItemCount(item.Type, amount);
    m_LastCheckInTime = PZStdHelp::GetNowTime();
    store()->set("last_checkin_time", m_LastCheckInTime);
    // Belongs with the time set above: canCheckIn turns false as the count grows by one, so
    // getNowDay still names the day just paid.
    ++m_CheckInDays;
    store()->set("checkin_days", m_CheckInDays);
    return true;
}

// ---- reward groups ----

RewardItem PZConfData::getRewardItem(int group, int& amount) const {
    // A weighted draw: each row puts as many tickets in a list as the whole part of its weight,
    // and one ticket is taken. Weights 50, 30 and 20.9 make 100 tickets, so the third row wins 20
    // times in 100. An unknown group or one without tickets returns a default row with amount 0.
    amount = 0;
    auto found = m_RewardMap.find(group);
    if (found == m_RewardMap.end()) return RewardItem();
    const std::vector<RewardItem>& rows = found->second;
    std::vector<int> tickets;
    for (size_t i = 0; i < rows.size(); ++i) {
        float weight = rows[i].Probability;
        if (!(weight >= 1.0f)) continue;  // below one ticket, negative or not a number
        // The cap is tested before the cast, since converting a float too large for int is
        // undefined. Each ticket holds its row's index.
        int count = weight >= kMaxTicketsPerRow ? kMaxTicketsPerRow : static_cast<int>(weight);
        tickets.insert(tickets.end(), static_cast<size_t>(count), static_cast<int>(i));
    }
    if (tickets.empty()) return RewardItem();
    PZStdHelp::Shuffle(tickets);
    const RewardItem& row = rows[static_cast<size_t>(
        tickets[static_cast<size_t>(PZStdHelp::random(static_cast<int>(tickets.size())))])];
    amount = PZStdHelp::random(row.MiniReward, row.MaxReward);
    return row;
}

// Has to follow the same rules as the draw in getRewardItem: weights below 1 count nothing, others
// are cut to whole tickets and capped.
int PZConfData::getRewardTicketCount(int group) const {
    auto found = m_RewardMap.find(group);
    if (found == m_RewardMap.end()) return 0;
    int total = 0;
    for (const RewardItem& row : found->second) {
        if (row.Probability >= 1.0f)
            total += row.Probability >= kMaxTicketsPerRow ? kMaxTicketsPerRow
                                                          : static_cast<int>(row.Probability);
    }
    return total;
}

// Searches all groups for the id. The pointer leads into m_RewardMap and holds only while that
// table is unchanged; null tells restoreTasks to draw the reward again.
const RewardItem* PZConfData::getRewardItem(int id) const {
    for (const auto& [group, rows] : m_RewardMap) {
        for (const RewardItem& row : rows) {
            if (row.ID == id) return &row;
        }
    }
    return nullptr;
}

// Returns the first row of type 2 it meets, the type that earns the bonus in checkIn, or null when
// no group has one.
const RewardItem* PZConfData::getRewardGoldItem() const {
    for (const auto& [group, rows] : m_RewardMap) {
        for (const RewardItem& row : rows) {
            if (row.Type == 2) return &row;
        }
    }
    return nullptr;
}

// Draws from the group, pays at once and returns the entry to show. The entry carries icon and
// amount even if the row's type is 0 and nothing is paid.
ItemTipStu PZConfData::payFromGroup(int group) {
    int amount = 0;
    RewardItem row = getRewardItem(group, amount);
    ItemTipStu entry;
    entry.Icon = row.RewardIcon;
    entry.Count = amount;
    if (row.Type != 0 && amount != 0) PZGameData::getInstance()->alterItemCount(row.Type, amount);
    return entry;
}

// ---- tasks ----

void PZConfData::reCallTaskData(bool restore) {
    // On the same date the running set stays, and the constructor's call with restore set reads it
    // back from the store. A later date, or a stored set that cannot be used, leads to a new draw.
    // The >= also keeps the set when the clock was moved back.
    int64_t last = TimeToDate(m_LastTaskTime);
    int64_t today = TimeToDate(PZStdHelp::GetNowTime());
    if (last >= today) {
        if (!restore) return;
        if (restoreTasks()) return;
    }
    drawTasks();
}

// Works in two passes: all ids are checked before any member changes, so a false return leaves
// nothing half restored for drawTasks.
bool PZConfData::restoreTasks() {
    std::vector<std::string> parts;
    PZStdHelp::SplitString(store()->get("tasks_id", std::string()), ",", parts);
    if (parts.size() != 3) return false;
    std::vector<int> ids;
    for (const std::string& part : parts) {
        int id = static_cast<int>(PZSQLiteData::decodeInteger(part));
        // A task that left the table cannot be shown or finished: draw afresh.
        if (!m_TaskMap.count(id)) return false;
        ids.push_back(id);
    }
    m_TaskIDs.clear();
    for (int id : ids) {
        m_TaskIDs.push_back(id);
        TaskItem& task = m_TaskMap[id];
        task.Process = store()->get(key("task_process_%d", id), 0);
        task.RewardID = store()->get(key("task_reward_id_%d", id), 0);
        task.RewardCount = store()->get(key("task_reward_count_%d", id), 0);
        task.IsReceived = store()->get(key("task_recevie_%d", id), false);
        // Type and icon are not stored but looked up by the reward's id, so table edits to them
        // reach tasks already running.
        const RewardItem* reward = getRewardItem(task.RewardID);
        if (reward) {
            task.RewardType = reward->Type;
            task.RewardIcon = reward->RewardIcon;
        } else {
            // The stored reward left the table: draw the task's reward again.
            drawTaskReward(task);
        }
    }
    return true;
}

void PZConfData::drawTaskReward(TaskItem& task) {
    int amount = 0;
    RewardItem reward = getRewardItem(task.GiftType, amount);
    task.RewardID = reward.ID;
    task.RewardType = reward.Type;
    task.RewardIcon = reward.RewardIcon;
    task.RewardCount = amount;
    // The amount must be stored because it came from a random draw; type and icon can be found
    // again from the id.
    store()->set(key("task_reward_id_%d", task.ID), task.RewardID);
    store()->set(key("task_reward_count_%d", task.ID), task.RewardCount);
}

void PZConfData::drawTasks() {
    std::vector<int> eligible;
    std::vector<int> others;
    // Splits the tasks by level so that fitting ones are used first. The chosen tasks start from
    // zero progress with a fresh reward, and the new task time keeps the set until the date moves
    // on.
    for (const auto& [id, task] : m_TaskMap) {
        if (task.MiniLevel <= m_TaskLevel && m_TaskLevel <= task.MaxLevel)
            eligible.push_back(id);
        else
            others.push_back(id);
    }
    PZStdHelp::Shuffle(eligible);
    // After the shuffle, cutting the list to three is the random choice.
    if (eligible.size() > 3) eligible.resize(3);
    if (eligible.size() < 3) {
        // Too few tasks for this level: fill up with tasks of other levels.
        PZStdHelp::Shuffle(others);
        // With 2 fitting tasks and 5 others, both fitting ones stay and one other joins. A table
        // of fewer than three tasks gives a shorter set.
        for (size_t i = 0; i < others.size() && eligible.size() < 3; ++i)
            eligible.push_back(others[i]);
    }
    m_TaskIDs = eligible;
    m_LastTaskTime = PZStdHelp::GetNowTime();
    store()->set("last_task_time", m_LastTaskTime);
    std::string joined;
    for (int id : m_TaskIDs) {
        TaskItem& task = m_TaskMap[id];
        task.Process = 0;
        task.IsReceived = false;
        store()->set(key("task_process_%d", id), 0);
        drawTaskReward(task);
        store()->set(key("task_recevie_%d", id), false);
        if (!joined.empty()) joined += ",";
        joined += PZStdHelp::IntToString(id);
    }
    // Joined like 4,9,12, the form restoreTasks splits again.
    store()->set("tasks_id", joined);
}

// May draw a new set first, and returns the live list rather than a copy, so its contents can
// change with a later task call.
std::vector<int>& PZConfData::getTaskIDs() {
    reCallTaskData(false);
    return m_TaskIDs;
}

const TaskItem* PZConfData::getTask(int taskID) const {
    auto it = m_TaskMap.find(taskID);
    return it == m_TaskMap.end() ? nullptr : &it->second;
}

void PZConfData::setTaskProcess(const std::string& taskType, int delta) {
    reCallTaskData(false);
    for (int id : m_TaskIDs) {
        TaskItem& task = m_TaskMap[id];
        if (task.TaskType != taskType) continue;
        if (task.Process < task.TaskMax) {
            // Progress stops at TaskMax: 8 of 10 plus 5 gives 10.
            task.Process = std::min(task.TaskMax, task.Process + delta);
            store()->set(key("task_process_%d", id), task.Process);
            PZNotificationCenter::getInstance()->post(Notify::TaskProcess);
        }
        // Only the first task of this type in the set is considered, even when it is already full.
        return;
    }
}

void PZConfData::getTaskReward(int taskID, std::vector<ItemTipStu>& out) {
    // Reset to one blank entry first, so the caller finds an element even for an unknown id.
    out.assign(1, ItemTipStu());
    auto it = m_TaskMap.find(taskID);
    if (it == m_TaskMap.end()) return;
    TaskItem& task = it->second;
    out[0].Icon = task.RewardIcon;
    out[0].Count = task.RewardCount;
    PZGameData::getInstance()->alterItemCount(task.RewardType, task.RewardCount);
    task.IsReceived = true;
    store()->set(key("task_recevie_%d", taskID), true);
    // Posted after the payout and the stored flag, with a pointer to the caller's list as its
    // data.
    PZNotificationCenter::getInstance()->post(Notify::ReceiveTask, &out);
}

// ---- gifts by level ----

const OnLineItem& PZConfData::getNowOnLineItem() const {
    // The level is asked for on each call, so the row follows a level-up.
    return rowForLevel(m_OnLineList, currentLevel(), kNoOnLine);
}

const PingJiaItem& PZConfData::getRateItem() const {
    return rowForLevel(m_PingJiaList, currentLevel(), kNoPingJia);
}

const ShareItem& PZConfData::getShareItem() const {
    return rowForLevel(m_ShareList, currentLevel(), kNoShare);
}

void PZConfData::getOnlineReward(std::vector<ItemTipStu>& out) {
    OnLineItem row = getNowOnLineItem();
    // Counted from now and not from the previous due time, so gifts missed while away do not pile
    // up. A TimeCount of 30 adds 1800.
    m_NextOnlineTime = PZStdHelp::GetNowTime() + static_cast<int64_t>(row.TimeCount) * 60;
    store()->set("next_onlinetime", m_NextOnlineTime);
    out.assign(3, ItemTipStu());
    // Each group is drawn on its own, and one that pays nothing still fills its place, so out has
    // three entries.
    out[0] = payFromGroup(row.GiftType1);
    out[1] = payFromGroup(row.GiftType2);
    out[2] = payFromGroup(row.GiftType3);
}

// One draw from the group in the current level's row; an empty table falls back to kNoPingJia.
void PZConfData::getRateReward(ItemTipStu& out) {
    out = payFromGroup(getRateItem().GiftType1);
}

void PZConfData::getShareReward(ItemTipStu& out) {
    out = payFromGroup(getShareItem().GiftType1);
}

// ---- finishing one task at once ----

bool PZConfData::finishTask(int taskID) {
    // The set may change here, so a task from an earlier date is refused unless it was drawn
    // again.
    reCallTaskData(false);
    if (std::find(m_TaskIDs.begin(), m_TaskIDs.end(), taskID) == m_TaskIDs.end()) return false;
    TaskItem& task = m_TaskMap[taskID];
    // A full or already paid task is refused, so no second notification goes out for it.
    if (task.IsReceived || task.Process >= task.TaskMax) return false;
    // Only fills the progress; the reward is paid separately by getTaskReward.
    task.Process = task.TaskMax;
    store()->set(key("task_process_%d", taskID), task.Process);
    PZNotificationCenter::getInstance()->post(Notify::TaskProcess);
    return true;
}
