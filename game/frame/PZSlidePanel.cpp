/*
 * Moves a panel between two x positions and keeps its arrow button in step. Showing, hiding and
 * toggling end in slideTo, which sets the button's flip on arrival; that flip is the stored record
 * of in or out.
 */
#include "game/frame/PZSlidePanel.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"

PZSlidePanel::PZSlidePanel(engine::Widget* panel, engine::Widget* button, float shownX,
                           float hiddenX)
    : m_Panel(panel), m_Button(button), m_ShownX(shownX), m_HiddenX(hiddenX) {}

void PZSlidePanel::show(float seconds, std::function<void()> arrived) {
    slideTo(m_ShownX, true, seconds, std::move(arrived));
}

void PZSlidePanel::hide(float seconds, std::function<void()> arrived) {
    slideTo(m_HiddenX, false, seconds, std::move(arrived));
}

void PZSlidePanel::toggle(float seconds) {
    if (isShown())
        hide(seconds);
    else
        show(seconds);
}

bool PZSlidePanel::isShown() const {
    return m_Button && m_Button->isFlippedX();
}

bool PZSlidePanel::isMoving() const {
    // Counts whatever action runs on the panel, so an unrelated animation on it also makes slideTo
    // ignore a request.
    return m_Panel && m_Panel->getNumberOfRunningActions() > 0;
}

void PZSlidePanel::slideTo(float x, bool shown, float seconds, std::function<void()> then) {
    if (!m_Panel || !m_Button || isMoving()) return;
    engine::Widget* button = m_Button;
    button->setTouchEnabled(false);
    // Captures the button and not this, so the helper object may be reassigned while a slide runs.
    auto arrived = [button, shown, then = std::move(then)] {
        button->setFlippedX(shown);
        button->setTouchEnabled(true);
        if (then) then();
    };
    engine::Vec2 target(x, m_Panel->getPosition().y);
    // Without a duration `arrived` runs before slideTo returns.
    if (seconds <= 0) {
        m_Panel->setPosition(target);
        arrived();
        return;
    }
    m_Panel->runAction(engine::Sequence::create(
        engine::EaseBackInOut::create(engine::MoveTo::create(seconds, target)),
        engine::CallFunc::create(arrived)));
}
