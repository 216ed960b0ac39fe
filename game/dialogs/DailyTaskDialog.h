#pragma once
// The daily tasks: today's three tasks with their progress and reward, each with its
// one action: go where the task is done, finish it at once for gems, or collect the
// reward of a finished task. The list follows every change of progress and the turn of
// the UTC day while the dialog is open. During the tutorial it points the guide's hand
// at the task to collect and then at the close button. Opened by the status bar's
// task button.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/frame/PZUILayer.h"

struct TaskItem;

class DailyTaskDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(DailyTaskDialog)

    // Where a task's "go" leads: a room (its GameScene) or the minigame area.
    struct Place {
        int gameScene = -1;      // -1: not a room
        int smallGameType = -1;  // -1: not the minigames
    };
    // The number of the message "You need more gems.", the answer to a skip too dear.
    static constexpr int kMessageNeedGems = 2;

    void onCreate() override;
    void onDestroy() override;
    // The back key closes it as its close button does, when it is the dialog on top and
    // the tutorial's hand is not pointing into it.
    void onBackKeyClick() override;

    void initListLayout();
    void onNotifyTaskProcess();
    void onNotifyTaskRecive();
    void updateToCheck(float dt);
    void showGuide1();
    void showGuide2();

    // Today's list in display order: complete and not collected first, then in progress,
    // then collected; by ascending ID within each. Sorts the list in place.
    static void SortForDisplay(std::vector<int>& ids, const std::map<int, TaskItem>& tasks);
    // The vertical step between items spreading n items of height h over a list of height l.
    static int ItemStep(int listHeight, int itemHeight, int count);
    // The bar's percent: progress * 100 / max, 0 for a max of 0, within 0 to 100.
    static int ProgressPercent(int progress, int max);
    static Place PlaceOf(const std::string& taskType);
    // "New tasks in 5:12:33": the time left until the UTC day turns.
    static std::string RefreshText(int64_t now);

    // The item of a task in the list, or nullptr.
    engine::Widget* itemOf(int taskID) const;
    int64_t getDay() const { return m_Day; }
    bool isGuideRaised() const { return m_GuideRaised; }

  private:
    // The task whose item holds this button; 0 for none.
    int taskOf(engine::Widget* button) const;
    void fillItem(engine::Widget* item, const TaskItem& task);
    void go(int taskID);
    void skip(int taskID);
    void collect(int taskID);
    void close();
    void pointGuideAt(engine::Widget* widget);

    engine::RefPtr<engine::Widget> m_Template;  // "@Panel_Item", out of the list
    int64_t m_Day = 0;
    bool m_GuideRaised = false;
    bool m_Closing = false;  // on its way out (closed or gone somewhere): no second leave
};
