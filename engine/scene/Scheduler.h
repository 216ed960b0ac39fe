#pragma once
// The frame scheduler: per-frame updates ordered by priority and timed jobs keyed
// by (target, key). Targets are plain pointers, so any object can schedule work.
//
// Jobs added during a tick start on the next tick; jobs removed during a tick do
// not run again, not even later in the same tick. A paused target's updates and
// jobs wait (its elapsed time does not grow) until it is resumed.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // Priority of the engine's own systems (the action manager), ahead of everything.
    static constexpr int kSystemPriority = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs callback(elapsed) every `interval` seconds (0 = every frame); after the first
    // run it repeats `repeat` more times (kRepeatForever: until unscheduled).
    // Timing: with delay > 0 the first run comes once `delay` has passed, later runs every
    // `interval`; with delay 0 the first run comes once `interval` has passed.
    // Scheduling an existing (target, key) again only changes its interval.
    // paused = true pauses the target (as pauseTarget); false leaves its state alone.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused,
                  const std::string& key);
    // One run after `delay` seconds (the next tick when 0).
    void scheduleOnce(Callback callback, void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Calls callback(dt) every frame; lower priorities first, equal ones in order of
    // scheduling. One update per target: scheduling again replaces priority and callback.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // Removes the target's jobs and update (its pause state too).
    void unscheduleAllForTarget(void* target);
    // Removes everything, including system updates.
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // dt is multiplied by the time scale (1 by default) before it reaches anyone.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // One tick: updates by priority, then timed jobs in order of scheduling.
    void update(float dt);

  private:
    struct Job;
    struct UpdateEntry;

    Job* findJob(const std::string& key, const void* target) const;
    UpdateEntry* findUpdate(const void* target) const;
    void compact();

    std::vector<std::shared_ptr<Job>> m_jobs;
    std::vector<std::shared_ptr<Job>> m_newJobs;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates;
    std::vector<std::shared_ptr<UpdateEntry>> m_newUpdates;
    std::unordered_set<const void*> m_paused;
    float m_timeScale = 1.0f;
    bool m_ticking = false;
    uint64_t m_serial = 0;
};

}  // namespace engine
