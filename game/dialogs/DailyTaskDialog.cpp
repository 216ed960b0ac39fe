/*
 * Lists today's tasks and lets the player go to a task's place, finish it with gems or collect its
 * reward. The rows are clones of one template item, each tagged with its task ID; that tag links a
 * pressed button back to its task. Changes are made in PZConfData and initListLayout() then
 * rebuilds all rows, either directly, on a progress notice or when the day turns. During the
 * tutorial the dialog also steers the guide, first to a reward that is ready and then to the close
 * button.
 */
#include "game/dialogs/DailyTaskDialog.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "engine/scene/Node.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/DialogBack.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/PZPlatform.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"

namespace {

// The minigame area's selection screen (SmallGame_Select).
constexpr int kSmallGameSelect = 0;
// The guide waits for the dialog to have popped in before it points into it.
constexpr float kGuideDelay = 0.4f;

PZConfData* conf() {
    return PZGameAccess::Conf();
}

bool isComplete(const TaskItem& task) {
    return task.Process >= task.TaskMax;
}

}  // namespace

// ---- rules ----

void DailyTaskDialog::SortForDisplay(std::vector<int>& ids, const std::map<int, TaskItem>& tasks) {
    // Ready rewards rank 0, unfinished tasks and IDs without a task rank 1, collected ones rank 2.
    // If task 1 is collected, task 2 unfinished and task 3 ready, the order becomes 3, 2, 1.
    auto rank = [&tasks](int id) {
        auto it = tasks.find(id);
        if (it == tasks.end()) return 1;
        const TaskItem& task = it->second;
        if (task.IsReceived) return 2;
        return isComplete(task) ? 0 : 1;
    };
    // Equal ranks are ordered by ID, so rows of the same state keep a steady order between
    // rebuilds.
    std::stable_sort(ids.begin(), ids.end(), [&rank](int a, int b) {
        return std::make_tuple(rank(a), a) < std::make_tuple(rank(b), b);
    });
}

// Spreads the rows so that the last one ends at the list's bottom edge. For a list of 500 and
// items of 100, four rows get a step of 133 and the last ends at 499. Six rows get a step of 80,
// so they overlap but still fit. One row or none returns early, which avoids dividing by zero.
int DailyTaskDialog::ItemStep(int listHeight, int itemHeight, int count) {
    if (count <= 1) return itemHeight;
    return itemHeight + (listHeight - count * itemHeight) / (count - 1);
}

// The product is taken in 64 bits so that a large progress cannot overflow. 3 of 7 gives 42,
// progress beyond the maximum gives 100, and a maximum of zero or less gives 0.
int DailyTaskDialog::ProgressPercent(int progress, int max) {
    if (max <= 0) return 0;
    int64_t percent = static_cast<int64_t>(progress) * 100 / max;
    return static_cast<int>(std::clamp<int64_t>(percent, 0, 100));
}

// Each listed kind sets one of the two fields and leaves the other at -1, which go() and
// fillItem() read as no destination. A kind not in the table gets a default Place.
DailyTaskDialog::Place DailyTaskDialog::PlaceOf(const std::string& taskType) {
    static const struct {
        const char* type;
        Place place;
    } kPlaces[] = {
        {"Feed", {GameScene_CanTing, -1}},       {"Wash", {GameScene_WeiShengJian1, -1}},
        {"Toys", {GameScene_KeTing, -1}},        {"Sleep", {GameScene_WoShi, -1}},
        {"DressUp", {GameScene_HuanYiJian, -1}}, {"Treatment", {GameScene_YiYuan, -1}},
        {"PlayGames", {-1, kSmallGameSelect}},
    };
    for (const auto& entry : kPlaces)
        if (taskType == entry.type) return entry.place;
    return Place();
}

std::string DailyTaskDialog::RefreshText(int64_t now) {
    // The time left runs to 86400 seconds after the start of the day that TimeToDate() gives. With
    // 3725 seconds left the text ends in 1:02:05.
    int64_t left = std::clamp<int64_t>(PZConfData::TimeToDate(now) + 86400 - now, 0, 86400);
    char text[64];
    std::snprintf(text, sizeof text, "New tasks in %d:%02d:%02d", static_cast<int>(left / 3600),
                  static_cast<int>(left % 3600 / 60), static_cast<int>(left % 60));
    return text;
}

// ---- the dialog ----

void DailyTaskDialog::onCreate() {
    m_GuideRaised = false;
    loadFormFile("CCB/UI_DailyTask.csb", true);
    onTap(
        "@Button_Close", [this](engine::Widget*) { close(); }, kPressSquash);
    // The handler receives the pressed button and not a task, so taskOf() works out which row it
    // belongs to.
    onTap(
        "@Button_Skip", [this](engine::Widget* w) { skip(taskOf(w)); }, kPressSquash);
    onTap(
        "@Button_OK", [this](engine::Widget* w) { collect(taskOf(w)); }, kPressSquash);
    onTap(
        "@Button_Go", [this](engine::Widget* w) { go(taskOf(w)); }, kPressSquash);

    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::TaskProcess, [this] { onNotifyTaskProcess(); });
    center->observe(this, Notify::ReceiveTask,
                    [this](std::vector<ItemTipStu>*) { onNotifyTaskRecive(); });

    // The template leaves the list and is kept for cloning.
    if (engine::Widget* item = find("@Panel_Item")) {
        // The template must leave before the first initListLayout(), which empties the list and
        // then clones this item for each task.
        m_Template = item;
        item->removeFromParentAndCleanup(false);
    }
    schedule([this](float dt) { updateToCheck(dt); }, 1.0f, "DailyTask.day");
    initListLayout();
    // This is the day the list was drawn for, the baseline updateToCheck() compares with.
    m_Day = PZConfData::TimeToDate(PZStdHelp::GetNowTime());
    PZEngineHelper::SetTextBelow(getFormNode(), "Text_Refresh",
                                 RefreshText(PZStdHelp::GetNowTime()));
    PZSounds::Play("Base_Enter");
    runDialogInActionAt(PZGameManager::m_RealDesignSize.toVec2() / 2);
    // Outside the tutorial the guide is covered while the dialog is open. During it, the first
    // pointer waits until the pop-in has had time to finish, since it is placed at a button's
    // world position.
    if (PZGameAccess::TutorialRunning()) {
        // The guide points into this dialog, so it must not hide under it.
        scheduleOnce([this](float) { showGuide1(); }, kGuideDelay, "DailyTask.guide");
    } else {
        coverGuideWhileOpen();
    }
}

void DailyTaskDialog::onDestroy() {
    m_Template = nullptr;
}

void DailyTaskDialog::onBackKeyClick() {
    // Once the guide points into the dialog the back key is ignored, so the player leaves by the
    // buttons the tutorial shows.
    if (m_GuideRaised || !DialogBack::IsOnTop(this)) return;
    close();
}

void DailyTaskDialog::onNotifyTaskProcess() {
    // Progress can change a row's rank as well as its numbers, so the whole list is sorted and
    // rebuilt.
    initListLayout();
}

void DailyTaskDialog::onNotifyTaskRecive() {
    // Collecting rebuilds the list itself.
}

void DailyTaskDialog::updateToCheck(float) {
    int64_t now = PZStdHelp::GetNowTime();
    PZEngineHelper::SetTextBelow(getFormNode(), "Text_Refresh", RefreshText(now));
    int64_t today = PZConfData::TimeToDate(now);
    // Only a later day rebuilds the list. A clock moved back within the session changes the
    // countdown text but not the rows.
    if (today <= m_Day) return;
    initListLayout();
    m_Day = today;
}

void DailyTaskDialog::initListLayout() {
    PZConfData* data = conf();
    engine::Widget* list = find("@Panel_List");
    if (!data || !list || !m_Template) return;
    // The list of IDs is a reference, so the sort reorders PZConfData's own list. showGuide1()
    // later walks it in that same order.
    std::vector<int>& ids = data->getTaskIDs();
    const std::map<int, TaskItem>& tasks = data->getTaskMap();
    SortForDisplay(ids, tasks);

    list->removeAllChildren();
    int count = static_cast<int>(ids.size());
    // The step is computed from the number of IDs, so an ID without a task below leaves its slot
    // empty and the other rows keep their places.
    int step = ItemStep(PZEngineHelper::GetWidgetHeight(list),
                        PZEngineHelper::GetWidgetHeight(m_Template.get()), count);
    for (int i = 0; i < count; ++i) {
        auto task = tasks.find(ids[static_cast<size_t>(i)]);
        if (task == tasks.end()) continue;
        engine::Widget* item = m_Template->clone();
        if (!item) continue;
        list->addChild(item);
        // itemOf() and taskOf() rely on this tag being the task ID.
        item->setTag(task->first);
        PZEngineHelper::SetWidgetRelativeTop(item, static_cast<float>(i * step));
        fillItem(item, task->second);
    }
}

void DailyTaskDialog::fillItem(engine::Widget* item, const TaskItem& task) {
    using engine::seekWidgetByName;
    PZEngineHelper::UpdateImageView(seekWidgetByName(item, "Image_Icon"), task.IconImage, false);
    PZEngineHelper::UpdateImageView(seekWidgetByName(item, "Image_Title"), task.TitleImage, true);
    char progress[32];
    std::snprintf(progress, sizeof progress, "%d/%d", task.Process, task.TaskMax);
    PZEngineHelper::SetTextBelow(item, "Text_Process", progress);
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(seekWidgetByName(item, "LoadingBar")))
        bar->setPercent(static_cast<float>(ProgressPercent(task.Process, task.TaskMax)));
    PZEngineHelper::UpdateImageView(seekWidgetByName(item, "Image_RewardIcon"), task.RewardIcon,
                                    false);
    PZEngineHelper::SetTextBelow(item, "AtlasLabel_Num", PZCountText::ForCharMap(task.RewardCount));

    // The three states exclude each other: an unfinished task shows the skip button and perhaps
    // the go button, a ready one the collect button, and a collected one its mark.
    bool complete = isComplete(task);
    bool collected = task.IsReceived;
    bool inProgress = !collected && !complete;
    engine::Widget* skip = seekWidgetByName(item, "@Button_Skip");
    PZEngineHelper::SetNodeVisible(skip, inProgress);
    // The skip button shows the price in gems, cut off at zero just as skip() charges it.
    PZEngineHelper::SetTextBelow(skip, "Text", std::to_string(std::max(0, task.CarryOut)));
    PZEngineHelper::SetVisibleBelow(item, "@Button_OK", !collected && complete);
    PZEngineHelper::SetVisibleBelow(item, "Image_YLQ", collected);
    // A task of a kind the game has no place for cannot be gone to.
    Place place = PlaceOf(task.TaskType);
    bool somewhere = place.gameScene >= 0 || place.smallGameType >= 0;
    PZEngineHelper::SetVisibleBelow(item, "@Button_Go", inProgress && somewhere);
}

engine::Widget* DailyTaskDialog::itemOf(int taskID) const {
    engine::Widget* list = find("@Panel_List");
    if (!list) return nullptr;
    for (engine::Node* child : list->getChildren())
        if (child->getTag() == taskID) return dynamic_cast<engine::Widget*>(child);
    return nullptr;
}

int DailyTaskDialog::taskOf(engine::Widget* button) const {
    engine::Widget* list = find("@Panel_List");
    // The search climbs from the button to the row that is a direct child of the list, because the
    // button itself does not carry the ID.
    for (engine::Node* node = button; node; node = node->getParent())
        if (node->getParent() == list) return node->getTag();
    return 0;
}

void DailyTaskDialog::go(int taskID) {
    PZConfData* data = conf();
    const TaskItem* task = data ? data->getTask(taskID) : nullptr;
    if (!task || m_Closing) return;
    // Set before leaving, so a second tap on any button of the dialog cannot start another trip.
    m_Closing = true;
    PZSounds::Play("Base_Button");
    Place place = PlaceOf(task->TaskType);
    // Gone at once: the room or the minigames take the screen from here.
    setVisible(false);
    runDialogOutAction();
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    if (place.gameScene >= 0)
        center->post(Notify::GoToGameScene, &place.gameScene);
    else if (place.smallGameType >= 0)
        center->post(Notify::GoToSmallGame, &place.smallGameType);
}

void DailyTaskDialog::skip(int taskID) {
    if (m_Closing) return;
    PZSounds::Play("Base_Button");
    PZConfData* data = conf();
    PZGameData* game = PZGameAccess::Data();
    const TaskItem* task = data ? data->getTask(taskID) : nullptr;
    // The state is checked again before payment, so a finished or collected task never costs gems.
    if (!task || !game || task->IsReceived || isComplete(*task)) return;
    // A price below zero in a damaged table never pays the player.
    int price = std::max(0, task->CarryOut);
    // Payment comes before finishing. A refused payment ends here with the message, and the task
    // is unchanged.
    if (!game->alterStone(-price)) {
        NormalTipDialog::ShowMessage(kMessageNeedGems);
        return;
    }
    PZSounds::Play("Base_Use_Gem");
    // Finishing rebuilds the list through its notice. A task that is no longer today's
    // (the day turned a moment ago) gives the gems back.
    if (!data->finishTask(taskID)) {
        game->alterStone(price);
        initListLayout();
    }
}

// Takes the reward first, then shows it, then redraws the list so the row appears collected. The
// redraw is needed here because the handler for the reward notice does nothing.
void DailyTaskDialog::collect(int taskID) {
    PZConfData* data = conf();
    const TaskItem* task = data ? data->getTask(taskID) : nullptr;
    if (m_Closing || !task || task->IsReceived || !isComplete(*task)) return;
    PZSounds::Play("Base_Button");
    std::vector<ItemTipStu> rewards;
    data->getTaskReward(taskID, rewards);
    // Read once and used both for the share button and for the guide steps below.
    bool tutorial = PZGameAccess::TutorialRunning();
    ItemTipDialog* dialog = ItemTipDialog::create();
    if (dialog) {
        dialog->initLayer(rewards);
        dialog->setShowShareAndTitle(!tutorial && !PZPlatform::IsIOS(), true);
        PZGameManager::ShowOnTop(dialog);
    }
    initListLayout();
    if (tutorial) {
        // The guide is hidden while the reward dialog is on top, and it comes back at the close
        // button when the player dismisses the reward.
        PZNotificationCenter::getInstance()->post(Notify::GuideHideAll);
        // The reward dialog holds a weak reference, so if this dialog is gone by the time of the
        // click, the callback does nothing.
        if (dialog)
            dialog->setCallBackOnClick([self = engine::WeakRef<DailyTaskDialog>(this)] {
                if (DailyTaskDialog* tasks = self.get()) tasks->showGuide2();
            });
    }
}

void DailyTaskDialog::close() {
    if (m_Closing) return;
    m_Closing = true;
    closeDialog();
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    // A raised guide is hidden and put back under the dialogs before the closing is announced. The
    // flag is cleared so that this happens once.
    if (m_GuideRaised) {
        m_GuideRaised = false;
        center->post(Notify::GuideHideAll);
        center->post(Notify::GuideBackUnder);
    }
    center->post(Notify::TaskDialogClose);
}

void DailyTaskDialog::pointGuideAt(engine::Widget* widget) {
    // This also covers a delayed call that arrives after closing has begun, which must not raise
    // the guide again.
    if (!widget || m_Closing) return;
    engine::Vec2 at = widget->getWorldPosition();
    m_GuideRaised = true;
    PZNotificationCenter::getInstance()->post(Notify::GuidePointOver, &at);
}

void DailyTaskDialog::showGuide1() {
    PZConfData* data = conf();
    if (!data) return;
    // Ready tasks come first in the sorted list, so this normally finds the topmost row. The
    // pointer goes to that row's collect button, and collect() continues the guide from there.
    for (int id : data->getTaskIDs()) {
        const TaskItem* task = data->getTask(id);
        if (!task || task->IsReceived || !isComplete(*task)) continue;
        pointGuideAt(engine::seekWidgetByName(itemOf(id), "@Button_OK"));
        return;
    }
    // Nothing to collect yet: the tutorial still ends through the close button.
    showGuide2();
}

void DailyTaskDialog::showGuide2() {
    pointGuideAt(find("@Button_Close"));
}
