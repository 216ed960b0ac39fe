/*
 * Carries out one-shot effects on a node: showing, hiding, placing or removing it, or calling a
 * function. The work is done in execute, and clone goes back through create with the stored
 * arguments. Effects on the node are skipped when there is no target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
// The opposite action, not a restored state: a node that was visible before Show is still hidden
// by the reverse.
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::execute() {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
void ToggleVisibility::execute() {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}
Place* Place::clone() const {
    return create(m_position);
}
void Place::execute() {
    if (m_target) m_target->setPosition(m_position);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createAutoreleased<CallFunc>(std::move(fn));
}
CallFunc* CallFunc::clone() const {
    return create(m_fn);
}
// An empty function is skipped, since calling an empty std::function throws.
void CallFunc::execute() {
    if (m_fn) m_fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createAutoreleased<CallFuncN>(std::move(fn));
}
CallFuncN* CallFuncN::clone() const {
    return create(m_fn);
}
// Only the function is tested; the target is passed on as it is, even when null.
void CallFuncN::execute() {
    if (m_fn) m_fn(m_target);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(m_cleanup);
}
// Removal with cleanup can stop this very action during the call, so nothing touches its state
// afterwards. Sequence, Spawn and Repeat check their target after each update for the same reason.
void RemoveSelf::execute() {
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace engine
