/*
 * Shows a short notice when the store reports that saving fails, and fades it out early when
 * saving works again. Two notifications drive it, SaveTrouble to tell and SaveRecovered to
 * dismiss; a tap also dismisses it. The panel's visibility is the state that isShowing and dismiss
 * go by.
 */
#include "game/screens/SaveTroubleTip.h"

#include "engine/actions/Actions.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/state/PZSQLiteData.h"

SaveTroubleTip* SaveTroubleTip::m_Instance = nullptr;

SaveTroubleTip::~SaveTroubleTip() {
    if (m_Instance == this) m_Instance = nullptr;
}

void SaveTroubleTip::onCreate() {
    m_Instance = this;
    if (!loadFormFile("CCB/UI_SaveTip.csb", true)) return;
    m_Panel = find("@Panel_SaveTip");
    // Hidden before the store is asked below, since that may call tell at once.
    if (m_Panel) m_Panel->setVisible(false);
    onTap("@Panel_SaveTip", [this](engine::Widget*) { dismiss(); });
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::SaveTrouble, [this] { tell(); });
    center->observe(this, Notify::SaveRecovered, [this] { dismiss(); });
    // The store may have refused a write before the overlays were made.
    if (PZSQLiteData* store = PZSQLiteData::Instance(); store && store->hasUnsavedChanges()) tell();
}

void SaveTroubleTip::onDestroy() {
    if (m_Instance == this) m_Instance = nullptr;
}

bool SaveTroubleTip::isShowing() const {
    return m_Panel && m_Panel->isVisible();
}

void SaveTroubleTip::tell() {
    // dismiss does not clear m_Told, so further trouble after a recovery is not announced again.
    if (m_Told || !m_Panel) return;
    m_Told = true;
    PZSounds::Play("Base_Enter");
    m_Panel->stopAllActions();
    m_Panel->setVisible(true);
    // Opacity and scale are set afresh because a fade leaves the panel transparent and the pop-in
    // starts from 0.6.
    m_Panel->setOpacity(255);
    m_Panel->setScale(0.6f);
    m_Panel->runAction(
        engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
                                 engine::DelayTime::create(kShowSeconds),
                                 engine::FadeOut::create(0.4f), engine::Hide::create()));
}

void SaveTroubleTip::dismiss() {
    if (!isShowing()) return;
    // Drops the rest of the timed sequence. The closing Hide matters: a panel merely faded to
    // nothing would still count as showing.
    m_Panel->stopAllActions();
    m_Panel->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.25f), engine::Hide::create()));
}
