/*
 * Runs the music and sound switches from raw touches. Touch down stores the knob's offset in its
 * tag, moves place the knob relative to that tag, and the end of the touch picks a side and slides
 * the knob there. The choice waits in m_Pending until the slide is over and apply passes it to the
 * audio settings; onDestroy applies whatever is still waiting.
 */
#include "game/dialogs/SettingDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "game/dialogs/DialogBack.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/host/PZPlatform.h"

namespace {

// A point of the touch in the knob's track, so a dialog still scaling in slides right.
float trackX(engine::Widget* knob, const engine::Vec2& world) {
    // Converting to the track's space undoes the dialog's scale: at half scale, 20 world units are
    // 40 track units.
    engine::Node* track = knob->getParent();
    return track ? track->convertToNodeSpace(world).x : world.x;
}

}  // namespace

void SettingDialog::onCreate() {
    loadFormFile("CCB/UI_Setting.csb", true);
    onTap(
        "@Button_Close", [this](engine::Widget*) { close(); }, kPressSquash);
    onTap(
        "@Button_Rate",
        [](engine::Widget*) {
            PZSounds::Play("Base_Button");
            PZPlatform::ShowRate();
        },
        kPressSquash);
    onTap(
        "@Button_Share",
        [](engine::Widget*) {
            PZSounds::Play("Base_Button");
            PZPlatform::ShowShare();
        },
        kPressSquash);
    for (const char* name : {"@Button_Music", "@Button_Sound"})
        onTouch(name, [this](engine::Widget* knob, UITouchType type) {
            switch (type) {
                case UITouchType::Began:
                    onButtonTouchDown(knob);
                    break;
                case UITouchType::Moved:
                    onButtonTouchMoved(knob);
                    break;
                case UITouchType::Ended:
                // A cancelled touch is settled like a finished one; otherwise the knob would stay
                // between the two ends.
                case UITouchType::Canceled:
                    onButtonTouchEnd(knob);
                    break;
            }
        });
    PZSounds::Play("Base_Enter");
    // The knobs start at the stored settings, placed directly without a slide.
    PlaceKnob(find("@Button_Music"), PZAudioHelp::IsMusicEnable());
    PlaceKnob(find("@Button_Sound"), PZAudioHelp::IsEffectEnable());
    coverGuideWhileOpen();
    runDialogInActionAt(engine::Vec2(PZGameManager::m_RealDesignSize.width / 2,
                                     PZGameManager::m_RealDesignSize.height / 2));
}

void SettingDialog::PlaceKnob(engine::Widget* knob, bool on) {
    if (!knob) return;
    knob->setBright(on);
    if (on)
        PZEngineHelper::SetWidgetRelativeLeft(knob, 0);
    else
        PZEngineHelper::SetWidgetRelativeRight(knob, 0);
}

float SettingDialog::SlideSeconds(float distance) {
    return std::fabs(distance) / kSlideSpeed;
}

int SettingDialog::LeftOf(engine::Widget* knob) {
    // Rounding gives whole units that can be compared exactly with the tag; an offset of 59.9
    // reads as 60, not 59.
    return static_cast<int>(std::lround(PZEngineHelper::GetWidgetRelativeLeft(knob)));
}

// The largest left offset: a track of 200 and a knob of 80 leave 120. The floor of 0 also keeps
// the upper bound given to std::clamp from dropping below its lower one.
int SettingDialog::TravelOf(engine::Widget* knob) {
    return std::max(0, PZEngineHelper::GetWidgetWidth(knob->getParent()) -
                           PZEngineHelper::GetWidgetWidth(knob));
}

void SettingDialog::onButtonTouchDown(engine::Widget* knob) {
    PZSounds::Play("Base_Button");
    // Both the moves and the tap test measure from this offset, so it must be stored before either
    // runs.
    knob->setTag(LeftOf(knob));
}

void SettingDialog::onButtonTouchMoved(engine::Widget* knob) {
    const int moved = static_cast<int>(trackX(knob, knob->getTouchMovePosition()) -
                                       trackX(knob, knob->getTouchBeganPosition()));
    // Adding to the starting offset, not the current one, keeps repeated move events from piling
    // up. From tag 0 with a travel of 120, a move of 150 stops at 120.
    const int left = std::clamp(knob->getTag() + moved, 0, TravelOf(knob));
    PZEngineHelper::SetWidgetRelativeLeft(knob, static_cast<float>(left));
}

void SettingDialog::onButtonTouchEnd(engine::Widget* knob) {
    // No touches while it slides.
    knob->setTouchEnabled(false);
    const int left = LeftOf(knob);
    const int travel = TravelOf(knob);
    const engine::Vec2& end = knob->getTouchEndPosition();
    const engine::Vec2& began = knob->getTouchBeganPosition();
    // The finger may drift a little, but the knob must be where it started. Pushing 5 units
    // against an end stop is still a tap; 5 units inward shift the knob and make it a drag.
    const bool tapped =
        std::abs(static_cast<int>(trackX(knob, end) - trackX(knob, began))) < kTapSlop &&
        left == knob->getTag();
    // A drag settles on whichever side of the track's middle the knob's position lies.
    bool toRight = knob->getPositionX() >
                   static_cast<float>(PZEngineHelper::GetWidgetWidth(knob->getParent()) / 2);
    // A tap that did not drag flips the switch, as a player expects of a switch.
    if (tapped) toRight = left < travel / 2;
    // The signed way to the chosen end: at offset 50 with a travel of 120 it is 70 to the right or
    // -50 to the left.
    const float distance = static_cast<float>(toRight ? travel - left : -left);
    const bool on = !toRight;
    // Noted before the slide starts, so that closing the dialog midway does not lose it.
    m_Pending[knob->getName()] = on;
    knob->stopAllActions();
    knob->setScale(1.0f);
    // The knob changes brightness on arrival; 0.1 s later apply stores the setting and lets
    // touches in again.
    knob->runAction(engine::Sequence::create(
        engine::MoveBy::create(SlideSeconds(distance), engine::Vec2(distance, 0)),
        engine::CallFunc::create([knob, on] { knob->setBright(on); }),
        engine::DelayTime::create(0.1f),
        engine::CallFunc::create([this, knob, on] { apply(knob, on); })));
}

void SettingDialog::apply(engine::Widget* knob, bool on) {
    Apply(knob->getName(), on);
    // Once applied, the entry must go, or onDestroy would apply it a second time.
    m_Pending.erase(knob->getName());
    knob->setTouchEnabled(true);
}

// Any name but the music knob's switches the effects, so a third knob would need a branch of its
// own.
void SettingDialog::Apply(const std::string& knobName, bool on) {
    if (knobName == "@Button_Music")
        PZAudioHelp::SetMusicEnable(on);
    else
        PZAudioHelp::SetEffectEnable(on);
}

void SettingDialog::onDestroy() {
    // Closed while a knob was still sliding: the player's choice still counts.
    for (const auto& [name, on] : m_Pending) Apply(name, on);
    m_Pending.clear();
}

void SettingDialog::close() {
    // The close button and the back key both end up here, and only the first of them starts the
    // closing.
    if (m_Closing) return;
    m_Closing = true;
    closeDialog();
}

void SettingDialog::onBackKeyClick() {
    // Outside the home screens (the minigame hall) every layer hears the key.
    if (DialogBack::IsOnTop(this)) onDialogBackKey();
}

void SettingDialog::onDialogBackKey() {
    close();
}
