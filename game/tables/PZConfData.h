#pragma once
// The daily incentives: a seven-day check-in cycle, three daily tasks, a gift
// after time online and the one-off gifts for rating and sharing. All of them
// pay through weighted reward groups. State is restored from the store at
// creation and stored at every change; days turn at midnight UTC.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One reward as shown to the player.
struct ItemTipStu {
    std::string Icon;
    int Count = 0;
    bool IsBonus = false;
};

struct RewardItem {
    int ID = 0;
    int Type = 0;  // item type number given
    int MiniReward = 0;
    int MaxReward = 0;
    float Probability = 0.0f;  // whole tickets within the group
    std::string RewardIcon;
};

struct PingJiaItem {
    int ID = 0;
    int MiniLevel = 0;
    int MaxLevel = 0;
    int GiftType1 = 0;
};

struct ShareItem {
    int ID = 0;
    int MiniLevel = 0;
    int MaxLevel = 0;
    int GiftType1 = 0;
};

struct OnLineItem {
    int ID = 0;
    int MiniLevel = 0;
    int MaxLevel = 0;
    int TimeCount = 0;  // minutes until the next gift
    int Cumulation = 0;
    int GiftType1 = 0;
    int GiftType2 = 0;
    int GiftType3 = 0;
};

struct TaskItem {
    int ID = 0;
    std::string TaskType;
    int MiniLevel = 0;
    int MaxLevel = 0;
    int TaskMax = 0;
    std::string IconImage;
    std::string TitleImage;
    int CarryOut = 0;
    int GiftType = 0;
    // Today's state.
    int Process = 0;
    int RewardID = 0;
    int RewardType = 0;
    int RewardCount = 0;
    std::string RewardIcon;
    bool IsReceived = false;
};

class PZConfData {
  public:
    struct CheckInItem {
        int Type = 0;
        int Value = 0;
        std::string RewardIcon;
    };

    PZConfData();
    virtual ~PZConfData() = default;

    virtual const std::map<int, CheckInItem>& getCheckInMap() const { return m_CheckInMap; }
    virtual const std::map<int, std::vector<RewardItem>>& getRewardMap() const {
        return m_RewardMap;
    }
    virtual const std::map<int, TaskItem>& getTaskMap() const { return m_TaskMap; }
    virtual const std::vector<OnLineItem>& getOnLineList() const { return m_OnLineList; }
    virtual int64_t getNextOnlineTime() const { return m_NextOnlineTime; }
    virtual const std::vector<PingJiaItem>& getPingJiaList() const { return m_PingJiaList; }
    virtual const std::vector<ShareItem>& getShareList() const { return m_ShareList; }

    // Check-in.
    bool canCheckIn() const;
    int getNowDay() const;
    const std::vector<int>& getCheckInIDs();
    bool checkIn();
    const std::map<int, std::vector<int>>& getCheckInDayMap() const { return m_CheckInDayMap; }
    int getCheckInDays() const { return m_CheckInDays; }
    int getCheckInTimes() const { return m_CheckInTimes; }

    // Reward groups. The draw answers an empty reward with amount 0 when the
    // group has no tickets.
    RewardItem getRewardItem(int group, int& amount) const;
    const RewardItem* getRewardItem(int id) const;
    const RewardItem* getRewardGoldItem() const;
    // Number of tickets a group holds (0 for an unknown group).
    int getRewardTicketCount(int group) const;

    // Daily tasks. The list may be sorted by the caller for display.
    std::vector<int>& getTaskIDs();
    void setTaskProcess(const std::string& taskType, int delta);
    void getTaskReward(int taskID, std::vector<ItemTipStu>& out);
    const TaskItem* getTask(int taskID) const;
    // Completes that one of today's tasks (the task dialog's gem skip, which must finish
    // the task it was bought for even when another of today's tasks has the same type);
    // false, and nothing changes, for a task not in today's list or already complete.
    bool finishTask(int taskID);

    // Gifts by level.
    const OnLineItem& getNowOnLineItem() const;
    const PingJiaItem& getRateItem() const;
    const ShareItem& getShareItem() const;
    void getOnlineReward(std::vector<ItemTipStu>& out);
    void getRateReward(ItemTipStu& out);
    void getShareReward(ItemTipStu& out);

    static int64_t TimeToDate(int64_t t) { return t / 86400 * 86400; }

  private:
    void initCheckInFromFile();
    void initRewardFromFile();
    void initPingJiaFromFile();
    void initShareFromFile();
    void initOnLineFromFile();
    void initTaskFromFile();
    void restoreCheckIn();
    void restoreOnline();
    void reCallTaskData(bool restore);
    bool restoreTasks();
    void drawTasks();
    void drawTaskReward(TaskItem& task);
    ItemTipStu payFromGroup(int group);
    static int currentLevel();

    std::map<int, CheckInItem> m_CheckInMap;
    std::map<int, std::vector<int>> m_CheckInDayMap;
    std::map<int, std::vector<RewardItem>> m_RewardMap;
    std::vector<PingJiaItem> m_PingJiaList;
    std::vector<ShareItem> m_ShareList;
    std::vector<OnLineItem> m_OnLineList;
    std::map<int, TaskItem> m_TaskMap;

    int m_CheckInTimes = 0;
    int m_CheckInDays = 0;
    int64_t m_LastCheckInTime = 0;
    std::vector<int> m_CheckInIDs = std::vector<int>(7, 0);
    int64_t m_NextOnlineTime = 0;
    int64_t m_LastTaskTime = 0;
    std::vector<int> m_TaskIDs;
    int m_TaskLevel = 1;
};
