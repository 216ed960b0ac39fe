/*
 * Builds larger actions out of smaller ones by turning the composite's own progress into time and
 * handing each child its share of it. Every composite retains its children until its destructor.
 * Starting resets the bookkeeping, update starts and finishes children as their time comes, and
 * stop ends those still running, so a composite must be started before it is updated.
 * RepeatForever has no duration: it steps its inner action directly and restarts it.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Boundaries between parts are sums of float times; treat "within a hair" as reached.
constexpr float kTimeEpsilon = 1e-5f;

// Retains the non-null entries in order, so later loops over the stored list need no null test. An
// action listed twice is retained twice, which releaseAll balances by releasing it twice.
bool collect(const std::vector<FiniteTimeAction*>& in, std::vector<FiniteTimeAction*>& out) {
    for (FiniteTimeAction* a : in) {
        if (!a) continue;
        a->retain();
        out.push_back(a);
    }
    return true;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

// The copies are not retained here. The create call that receives the list does that through
// collect.
template <class T>
std::vector<FiniteTimeAction*> cloneAll(const std::vector<T*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (T* a : actions) copies.push_back(a->clone());
    return copies;
}
}  // namespace

// ---------------------------------------------------------------- DelayTime

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const {
    return create(m_duration);
}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

// Records where each part begins as a running sum: durations 1, 2 and 0.5 give starts 0, 1 and 3
// and a total of 3.5. An empty list lasts 0.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    collect(actions, m_actions);
    float total = 0;
    for (FiniteTimeAction* a : m_actions) {
        m_starts.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

Sequence::~Sequence() {
    releaseAll(m_actions);
}

// No part is started here. Each is started by update when its turn comes, so a MoveBy reads the
// position that the parts before it left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_next = 0;
    m_started = 0;
}

// With parts of 1 and 2 seconds, progress 0.5 gives t = 1.5: the first part gets 1.0 and is
// stopped, then the second is started and gets (1.5 - 1) / 2 = 0.25, all in one call.
void Sequence::update(float progress) {
    float t = progress * m_duration;
    // At full progress the remaining parts are all run to their end, whatever rounding there is in
    // t.
    bool end = progress >= 1.0f;
    while (m_next < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_next];
        float start = m_starts[m_next];
        if (!end && t + kTimeEpsilon < start) break;
        // The two counters are equal only while the current part has not been started, so a part
        // spread over many frames is started once.
        if (m_started == m_next) {
            action->startWithTarget(m_target);
            ++m_started;
        }
        float length = action->getDuration();
        bool finished = end || t + kTimeEpsilon >= start + length;
        // The length test keeps a zero-length part away from the division.
        action->update(finished || length <= 0 ? 1.0f : (t - start) / length);
        if (!m_target) return;  // the sequence was stopped from inside (e.g. its node removed)
        if (!finished) break;
        // Advance before stopping: if that call leads back into Sequence::stop, the part no longer
        // counts as running and is not stopped twice.
        ++m_next;
        action->stop();
    }
}

void Sequence::stop() {
    // Only a started, unfinished part is still running.
    if (m_next < m_started) m_actions[m_next]->stop();
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    return create(cloneAll(m_actions));
}

// Reverses both the order and the parts themselves. One part whose reverse is null makes the whole
// result null.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

// Durations 1 and 3 give 3; an empty list gives 0.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    collect(actions, m_actions);
    float longest = 0;
    for (FiniteTimeAction* a : m_actions) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    releaseAll(m_actions);
}

// Unlike in a Sequence, all parts start together. The flags are rebuilt on each start, so the
// action can run again.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

// With parts of 1 and 3 seconds, progress 0.5 gives t = 1.5: the first gets 1.0 and is stopped,
// the second gets 0.5. A finished part is skipped on later frames.
void Spawn::update(float progress) {
    float t = progress * m_duration;
    bool end = progress >= 1.0f;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* action = m_actions[i];
        float length = action->getDuration();
        bool finished = end || t + kTimeEpsilon >= length;
        action->update(finished || length <= 0 ? 1.0f : t / length);
        // A lost target means the spawn was stopped from inside this part. Its flag was still
        // false then, so Spawn::stop has covered it already.
        if (!m_target) return;
        if (finished) {
            m_finished[i] = true;
            action->stop();
        }
    }
}

// The size test covers a stop before the first start, when there are no flags yet.
void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    return create(cloneAll(m_actions));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : m_actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

// Four rounds of 0.5 seconds last 2. With times at 0 the duration is 0 and update runs no round.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    m_inner = action;
    m_inner->retain();
    m_times = times;
    return initWithDuration(action->getDuration() * float(times));
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    m_innerRunning = false;
}

// With 4 rounds of 0.5 seconds, progress 0.6 gives t = 1.2: two rounds are completed and the third
// gets (1.2 - 1.0) / 0.5 = 0.4. Each round starts the inner action afresh, so relative moves add
// up.
void Repeat::update(float progress) {
    float length = m_inner->getDuration();
    float t = progress * m_duration;
    bool end = progress >= 1.0f;
    while (m_done < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
        float finishAt = float(m_done + 1) * length;
        // A length of zero counts as finished here, so the division below is reached only with a
        // positive length.
        bool finished = end || length <= 0 || t + kTimeEpsilon >= finishAt;
        if (!finished) {
            m_inner->update((t - float(m_done) * length) / length);
            return;
        }
        m_inner->update(1.0f);
        if (!m_target) return;
        m_inner->stop();
        m_innerRunning = false;
        ++m_done;
        // Zero-length parts all happen at once only when the whole repeat ends.
        if (length <= 0 && !end) return;
    }
}

// Clearing the flag lets a second call leave the inner action alone.
void Repeat::stop() {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? create(r, m_times) : nullptr;
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    m_inner = action;
    m_inner->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

// The inner action starts at once, because step assumes it is already running.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

// If a one-second inner action ends 0.3 seconds into a frame's surplus, it is restarted and
// stepped by 0.3, so the rhythm does not drift with the frame rate. The loop tests the target
// again because the inner step may have stopped this action.
void RepeatForever::step(float dt) {
    if (!m_target) return;
    m_inner->step(dt);
    // Carry the time past the end of one round into the next; a very short inner action
    // runs a bounded number of rounds per frame.
    for (int rounds = 0; m_target && m_inner->isDone() && rounds < 64; ++rounds) {
        float overrun = m_inner->getOverrun();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // With no time left, or an inner action of no length, one restart per frame is enough.
        // Otherwise a zero-length action would be done again at once and use up all the rounds.
        if (overrun <= 0 || m_inner->getDuration() <= 0) break;
        m_inner->step(overrun);
    }
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine
