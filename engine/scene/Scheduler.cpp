/*
 * Runs per-frame updates and then timed jobs on each call of update(). New entries wait in
 * m_newJobs and m_newUpdates, and removed ones are only flagged; compact() merges and drops them
 * outside the two loops, so the indices used there stay valid. Pausing is kept apart from the
 * entries, in a set of target pointers checked when an entry's turn comes. Targets are not owned,
 * so they must be unscheduled before they go away if their callbacks use them.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times add up in floats; a job due "now" must not slip a frame for a rounding error.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

struct Scheduler::Job {
    void* target;
    std::string key;
    Callback callback;
    float interval;
    unsigned repeat;  // runs left after the next one, or kRepeatForever
    float delay;
    bool waitingForDelay;
    // Time gathered towards the next run; it may start from a remainder of the previous one.
    float elapsed = 0;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    void* target;
    int priority;
    uint64_t serial;
    Callback callback;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Flagged entries are passed over, so a key removed during a tick can be scheduled again within
// it. The pointer may dangle after the next compact().
Scheduler::Job* Scheduler::findJob(const std::string& key, const void* target) const {
    for (auto* list : {&m_jobs, &m_newJobs})
        for (auto& job : *list)
            if (!job->removed && job->target == target && job->key == key) return job.get();
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    for (auto* list : {&m_updates, &m_newUpdates})
        for (auto& entry : *list)
            if (!entry->removed && entry->target == target) return entry.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) return;
    if (paused) m_paused.insert(target);
    interval = std::max(0.0f, interval);
    // The job keeps its callback, repeat count, delay and elapsed time; the new callback is
    // discarded.
    if (Job* existing = findJob(key, target)) {
        existing->interval = interval;
        return;
    }
    auto job = std::make_shared<Job>();
    job->target = target;
    job->key = key;
    job->callback = std::move(callback);
    job->interval = interval;
    job->repeat = repeat;
    job->delay = std::max(0.0f, delay);
    job->waitingForDelay = delay > 0;
    m_newJobs.push_back(std::move(job));
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

// With interval 0 and repeat 0 the first run is also the last. If the key is still pending, its
// original callback and delay stay in force.
void Scheduler::scheduleOnce(Callback callback, void* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    // During a tick the flag alone prevents further runs; the entry is erased when update() ends.
    if (Job* job = findJob(key, target)) job->removed = true;
    if (!m_ticking) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findJob(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    if (!callback) return;
    if (paused) m_paused.insert(target);
    if (UpdateEntry* existing = findUpdate(target)) existing->removed = true;
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    // A replacement gets a fresh serial and so goes behind others of equal priority. If replaced
    // during a tick before its turn, the target gets no update until the next tick.
    entry->serial = ++m_serial;
    entry->callback = std::move(callback);
    m_newUpdates.push_back(std::move(entry));
    if (!m_ticking) compact();
}

void Scheduler::unscheduleUpdate(void* target) {
    if (UpdateEntry* entry = findUpdate(target)) entry->removed = true;
    if (!m_ticking) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&m_jobs, &m_newJobs})
        for (auto& job : *list)
            if (job->target == target) job->removed = true;
    for (auto* list : {&m_updates, &m_newUpdates})
        for (auto& entry : *list)
            if (entry->target == target) entry->removed = true;
    // Targets are compared by address, so a leftover pause would also hold back a new object
    // created at the same address.
    m_paused.erase(target);
    if (!m_ticking) compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_jobs, &m_newJobs})
        for (auto& job : *list) job->removed = true;
    for (auto* list : {&m_updates, &m_newUpdates})
        for (auto& entry : *list) entry->removed = true;
    m_paused.clear();
    if (!m_ticking) compact();
}

// The pause belongs to the target, not to its entries: it also holds work scheduled later, and
// unschedule() and unscheduleUpdate() do not lift it.
void Scheduler::pauseTarget(void* target) {
    m_paused.insert(target);
}
void Scheduler::resumeTarget(void* target) {
    m_paused.erase(target);
}
bool Scheduler::isTargetPaused(const void* target) const {
    return m_paused.count(target) != 0;
}

// Must not run while update() is looping, hence the m_ticking checks in its callers. Dropping
// comes before merging, so work added and removed within one tick never joins. Only new entries
// call for a sort, as erasing keeps the order.
void Scheduler::compact() {
    auto dropRemoved = [](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& e) { return e->removed; }),
                   list.end());
    };
    dropRemoved(m_jobs);
    dropRemoved(m_newJobs);
    dropRemoved(m_updates);
    dropRemoved(m_newUpdates);
    if (!m_newJobs.empty()) {
        m_jobs.insert(m_jobs.end(), m_newJobs.begin(), m_newJobs.end());
        m_newJobs.clear();
    }
    if (!m_newUpdates.empty()) {
        m_updates.insert(m_updates.end(), m_newUpdates.begin(), m_newUpdates.end());
        m_newUpdates.clear();
        std::stable_sort(m_updates.begin(), m_updates.end(), [](auto& a, auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->serial < b->serial;
        });
    }
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    // Whatever was added before this tick joins now; whatever is added during it waits.
    compact();
    m_ticking = true;

    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        std::shared_ptr<UpdateEntry> entry = m_updates[i];  // survives its own removal
        if (entry->removed || isTargetPaused(entry->target)) continue;
        entry->callback(dt);
    }

    const size_t jobCount = m_jobs.size();
    for (size_t i = 0; i < jobCount; ++i) {
        std::shared_ptr<Job> job = m_jobs[i];
        if (job->removed || isTargetPaused(job->target)) continue;
        job->elapsed += dt;
        float due = job->waitingForDelay ? job->delay : job->interval;
        if (job->elapsed + kTimeEpsilon < due) continue;
        // The callback gets the accumulated time, saved before the remainder is worked out. With
        // delay 1, interval 0.5 and frames of 0.4, it runs with 1.2 leaving 0.2, then with 0.6
        // leaving 0.1.
        float elapsed = job->elapsed;
        if (job->waitingForDelay) {
            job->waitingForDelay = false;
            job->elapsed -= job->delay;
            // The delay counts as the first wait: the next run is one interval later.
            if (job->elapsed < 0) job->elapsed = 0;
        } else {
            job->elapsed = due > 0 ? job->elapsed - due : 0;
            if (job->elapsed < 0) job->elapsed = 0;
        }
        // One run per frame: a backlog longer than an interval is dropped, not replayed.
        if (job->interval > 0 && job->elapsed >= job->interval) job->elapsed = 0;
        // Without this, an every-frame job would add the overshoot of its delay to the next
        // elapsed time.
        if (job->interval == 0) job->elapsed = 0;
        // A repeat of 2 gives three runs, counting 2, 1, 0. The job is flagged before its last
        // callback, so that a callback scheduling the same key gets a new job instead of just
        // changing the interval of this finished one.
        bool last = job->repeat == 0;
        if (!last && job->repeat != kRepeatForever) --job->repeat;
        if (last) job->removed = true;
        job->callback(elapsed);  // `job` keeps the callback alive even if it unschedules itself
    }

    m_ticking = false;
    compact();
}

}  // namespace engine
