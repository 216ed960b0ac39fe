/*
 * Draws the seven-day reward cycle and lets the player take today's reward. initLayer() draws the
 * whole state from PZConfData and can be run again at any time, which checkDay() does when the
 * possibility of a check-in changes. Taking a reward runs takeReward(), then a short wait while
 * the stamp lands, then showReward(), which opens the reward dialog and sends this one away.
 * m_Closing blocks further input from the moment the reward is taken.
 */
#include "game/dialogs/DailyCheckInDialog.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/DialogBack.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/PZPlatform.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"

namespace {

const engine::Color3B kTakenGrey(166, 166, 166);
constexpr const char* kTodayBackground = "ui_qitiandenglu_dikuang_01.png";
constexpr const char* kOtherBackground = "ui_qitiandenglu_dikuang_02.png";
constexpr const char* kTodayMarker = "ui_qiandao_day.png";
constexpr int kPulseTag = 0x51d1;
// "You already checked in today. See you tomorrow!"
constexpr int kMessageComeBackTomorrow = 6;
// How long today's stamp is seen landing before the reward dialog opens.
constexpr float kStampSeconds = 0.45f;

PZConfData* conf() {
    return PZGameAccess::Conf();
}

// The stamp laid over a day's panel once it is taken; it sits beside the panel (not in
// it), so the grey of a taken day does not dull it.
engine::Widget* takenStamp(engine::Widget* panel, int day) {
    // The stamp is searched from the panel's parent, so a panel that is missing or detached yields
    // nullptr.
    if (!panel || !panel->getParent()) return nullptr;
    return engine::seekWidgetByName(panel->getParent(),
                                    PZStdHelp::makeString("Image_Taken_%d", day));
}

}  // namespace

std::string DailyCheckInDialog::AmountText(int value) {
    return value < 2 ? std::string() : PZCountText::ForCharMap(value);
}

void DailyCheckInDialog::onCreate() {
    loadFormFile("CCB/UI_DailyCheckIn.csb", true);
    onTap(
        "@Button_Close", [this](engine::Widget*) { close(); }, kPressSquash);
    setPressStyle("@Button_Get", kPressSquash);
    // Touch events are handled directly here because a cancelled press matters too: its squash has
    // displaced the pulse, which must be started again.
    onTouch("@Button_Get", [this](engine::Widget*, UITouchType type) {
        if (type == UITouchType::Ended)
            takeReward();
        else if (type == UITouchType::Canceled)
            runCheckinButtonAction();  // the press squash replaced the pulse
    });
    // The layout's scales are recorded before the first initLayer(), which writes them back to the
    // stamps, and before takeReward() animates one. A missing stamp gets 1.0. Index 0 stays unused
    // so that the day number is the index.
    for (int day = 1; day <= kCycleDays; ++day) {
        engine::Widget* stamp = takenStamp(dayPanel(day), day);
        m_StampScale[static_cast<size_t>(day)] = stamp ? stamp->getScale() : 1.0f;
    }
    // The button takes no touch once today is taken; the panel under it answers instead.
    onTap(
        "@Panel_GetTomorrow",
        [this](engine::Widget*) {
            // The message is for a day already taken. While a check-in is still possible a tap
            // here does nothing.
            PZConfData* data = conf();
            if (m_Closing || !data || data->canCheckIn()) return;
            PZSounds::Play("Base_Button");
            NormalTipDialog::ShowMessage(kMessageComeBackTomorrow);
        },
        kPressNone);
    initLayer();
    PZSounds::Play("Base_Enter");
    runDialogInActionAt(PZGameManager::m_RealDesignSize.toVec2() / 2);
    coverGuideWhileOpen();
    runCheckinButtonAction();
    schedule([this](float dt) { checkDay(dt); }, 1.0f, "DailyCheckIn.day");
}

void DailyCheckInDialog::onBackKeyClick() {
    if (DialogBack::IsOnTop(this)) close();
}

void DailyCheckInDialog::close() {
    if (m_Closing) return;
    m_Closing = true;
    closeDialog();
}

engine::Widget* DailyCheckInDialog::dayPanel(int day) const {
    return find(PZStdHelp::makeString("@Panel_Item_%d", day));
}

// Each day's panel is first reset and then given its state, so the result does not depend on what
// an earlier draw left behind. The ID list must hold an entry for each of the seven days, since it
// is indexed without a check. Today's panel is treated separately after the loop.
void DailyCheckInDialog::initLayer() {
    PZConfData* data = conf();
    if (!data) return;
    const std::vector<int>& ids = data->getCheckInIDs();
    const auto& rows = data->getCheckInMap();
    int today = data->getNowDay();
    // The value drawn is remembered, and checkDay() compares against it to decide whether a redraw
    // is needed.
    m_Due = data->canCheckIn();

    for (int day = 1; day <= kCycleDays; ++day) {
        engine::Widget* panel = dayPanel(day);
        if (!panel) continue;
        // Drawn afresh: a redraw after the day turned starts from the plain look.
        panel->setColor(engine::Color3B::white());
        PZEngineHelper::UpdateLayoutBgImage(panel, kOtherBackground);
        PZEngineHelper::SetVisibleBelow(panel, "Image_Day", false);
        PZEngineHelper::SetVisibleBelow(panel, "Text_Day", true);

        // Day 1 uses the ID at index 0. An ID without a row gives a default item, so the panel is
        // still drawn.
        auto row = rows.find(ids[static_cast<size_t>(day - 1)]);
        PZConfData::CheckInItem item = row == rows.end() ? PZConfData::CheckInItem() : row->second;
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(panel, "Image_Icon"),
                                        item.RewardIcon, false);
        engine::Widget* amount = engine::seekWidgetByName(panel, "AtlasLabel_Num");
        PZEngineHelper::SetNodeVisible(amount, item.Value >= 2);
        if (item.Value >= 2) PZEngineHelper::SetTextString(amount, AmountText(item.Value));

        // Days before today count as taken, whatever today's own state. With today = 3, days 1 and
        // 2 are greyed and stamped here, and day 3 gets its stamp from markTodayTaken() once it is
        // taken.
        bool taken = day < today;
        if (taken) panel->setColor(kTakenGrey);
        if (engine::Widget* stamp = takenStamp(panel, day)) {
            // A stamp may still be running its landing action or stand at another scale, so both
            // are cleared before it is shown or hidden.
            stamp->stopAllActions();
            stamp->setScale(m_StampScale[static_cast<size_t>(day)]);
            stamp->setVisible(taken);
        }
    }

    m_TodayPanel = dayPanel(today);
    PZEngineHelper::UpdateLayoutBgImage(m_TodayPanel, kTodayBackground);
    if (m_TodayPanel) {
        engine::Widget* marker = engine::seekWidgetByName(m_TodayPanel, "Image_Day");
        PZEngineHelper::UpdateImageView(marker, kTodayMarker, true);
        PZEngineHelper::SetNodeVisible(marker, true);
        // The marker says "Today" where the day's number stood.
        PZEngineHelper::SetVisibleBelow(m_TodayPanel, "Text_Day", false);
    }

    // Disabling the button is what lets the panel beneath it receive the tap and answer with the
    // message.
    if (engine::Widget* get = find("@Button_Get")) get->setEnabled(m_Due);
    engine::Widget* effect = find("@Panel_Effect");
    if (m_Due && effect && m_TodayPanel) {
        // Centred on today's panel and a little larger, whatever the panel's size.
        effect->setPosition(m_TodayPanel->getPosition());
        PZEngineHelper::SetWidgetSize(effect, m_TodayPanel->getContentSize().width + 28,
                                      m_TodayPanel->getContentSize().height + 28);
        effect->setVisible(true);
    } else {
        markTodayTaken();
        PZEngineHelper::SetNodeVisible(effect, false);
    }
}

// m_TodayPanel does not carry its day number, so the days are searched for the panel that matches,
// and that day names the stamp.
void DailyCheckInDialog::markTodayTaken() {
    if (!m_TodayPanel) return;
    m_TodayPanel->setColor(kTakenGrey);
    for (int day = 1; day <= kCycleDays; ++day)
        if (dayPanel(day) == m_TodayPanel)
            PZEngineHelper::SetNodeVisible(takenStamp(m_TodayPanel, day), true);
}

void DailyCheckInDialog::runCheckinButtonAction() {
    PZConfData* data = conf();
    engine::Widget* get = find("@Button_Get");
    if (!data || !get) return;
    // Any running pulse or press squash is stopped and the scale reset, so repeated calls never
    // stack two pulses or start from an odd size. When no check-in is possible the button is left
    // still at normal size.
    get->stopAllActions();
    get->setScale(1.0f);
    if (!data->canCheckIn()) return;
    using namespace engine;
    // The button rests for one second, then swells to 1.2, dips to 0.8 and settles at 1.0 in 0.3
    // seconds, so a round lasts 1.3 seconds.
    Action* pulse = RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.1f, 1.2f),
                         ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1.0f)));
    pulse->setTag(kPulseTag);
    get->runAction(pulse);
}

void DailyCheckInDialog::takeReward() {
    if (m_Closing) return;
    PZSounds::Play("Base_Button");
    PZConfData* data = conf();
    if (!data) return;
    // The check-in is recorded before anything is shown as taken. If it is refused, the dialog is
    // redrawn from the data and stays open.
    if (!data->checkIn()) {
        // No longer possible (the clock went back while the dialog was open): show it so.
        initLayer();
        runCheckinButtonAction();
        return;
    }
    PZSounds::Play("Base_Stamp");
    if (engine::Widget* get = find("@Button_Get")) {
        get->stopAllActions();
        get->setScale(1.0f);
        get->setEnabled(false);
    }
    m_Due = false;
    // From here on a second tap, the back key and checkDay() do nothing, so the dialog cannot
    // close or redraw before showReward() runs.
    m_Closing = true;
    markTodayTaken();
    // Today's stamp starts at 1.8 times its layout scale and drops to that scale in 0.2 seconds,
    // well within the 0.45 seconds before the reward appears.
    for (int day = 1; day <= kCycleDays; ++day) {
        engine::Widget* stamp =
            dayPanel(day) == m_TodayPanel ? takenStamp(m_TodayPanel, day) : nullptr;
        if (!stamp) continue;
        float scale = m_StampScale[static_cast<size_t>(day)];
        stamp->setScale(scale * 1.8f);
        stamp->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, scale)));
    }
    PZEngineHelper::SetNodeVisible(find("@Panel_Effect"), false);
    // The stamp lands, then the reward shows.
    scheduleOnce([this](float) { showReward(); }, kStampSeconds, "DailyCheckIn.reward");
}

void DailyCheckInDialog::showReward() {
    // Today's slot, now taken: the reward dialog shows its row's amount.
    PZConfData* data = conf();
    if (data) {
        const std::vector<int>& ids = data->getCheckInIDs();
        // getNowDay() counts from 1 and the ID list from 0, so day 3 reads index 2.
        int slot = data->getNowDay() - 1;
        const auto& rows = data->getCheckInMap();
        auto row = rows.find(ids[static_cast<size_t>(slot)]);
        // If the data or the row is missing, no reward dialog opens, but this dialog still leaves
        // through the call at the end.
        if (row != rows.end()) {
            if (ItemTipDialog* reward = ItemTipDialog::create()) {
                reward->initLayer(row->second.RewardIcon, row->second.Value, false);
                reward->setShowShareAndTitle(!PZPlatform::IsIOS(), true);
                PZGameManager::ShowOnTop(reward);
            }
        }
    }
    // The out action is called directly because m_Closing is already set, so close() would return
    // without doing anything.
    runDialogOutAction();
}

void DailyCheckInDialog::checkDay(float) {
    PZConfData* data = conf();
    // Most ticks end here: a redraw happens only when the possibility of a check-in differs from
    // what was last drawn.
    if (m_Closing || !data || data->canCheckIn() == m_Due) return;
    initLayer();
    runCheckinButtonAction();
}
