#pragma once
// Plays animations on numbered tracks. Each track has a current entry and a queue
// behind it; a new entry crossfades from the previous one over the mix duration set
// for that pair (0 by default). Higher tracks are applied over lower ones.
//
// Listener calls (start, complete, end, event) are queued while the state advances
// and delivered after the pose is applied, so a listener may freely set, add or
// clear animations; what it starts plays from the next update.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

struct SkeletonEvent {
    const SkeletonEventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& name() const;
};

class TrackEntry;
using TrackListener = std::function<void(TrackEntry* entry)>;
using TrackCompleteListener = std::function<void(TrackEntry* entry, int loopCount)>;
using TrackEventListener = std::function<void(TrackEntry* entry, const SkeletonEvent& event)>;

class TrackEntry {
  public:
    int trackIndex() const { return m_track; }
    const SkeletonClip* animation() const { return m_animation; }
    const std::string& animationName() const { return m_animation->name; }
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    // Seconds on this entry's own clock since it started (keeps running past the end).
    float trackTime() const { return m_trackTime; }
    void setTrackTime(float t) { m_trackTime = std::isfinite(t) ? t : 0.f; }
    // The time inside the animation that is shown: wrapped when looping, held at the end.
    float animationTime() const;
    // While queued: when to start, in seconds of the previous entry's clock.
    float delay() const { return m_delay; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = std::isfinite(s) ? s : 1.f; }
    float mixDuration() const { return m_mixDuration; }
    void setMixDuration(float d) { m_mixDuration = d; }
    float mixTime() const { return m_mixTime; }
    // True once a non-looping entry has reached its end.
    bool isComplete() const { return m_completed; }
    int loopsCompleted() const { return m_loops; }
    TrackEntry* next() const { return m_next.get(); }

    void setStartListener(TrackListener l) { m_onStart = std::move(l); }
    void setEndListener(TrackListener l) { m_onEnd = std::move(l); }
    void setCompleteListener(TrackCompleteListener l) { m_onComplete = std::move(l); }
    void setEventListener(TrackEventListener l) { m_onEvent = std::move(l); }

  private:
    friend class AnimationState;
    const SkeletonClip* m_animation = nullptr;
    int m_track = 0;
    bool m_loop = false;
    float m_trackTime = 0;
    float m_delay = 0;
    float m_timeScale = 1;
    float m_mixDuration = 0;
    float m_mixTime = 0;
    bool m_started = false;
    bool m_completed = false;
    int m_loops = 0;
    std::shared_ptr<TrackEntry> m_next;
    std::shared_ptr<TrackEntry> m_mixingFrom;
    TrackListener m_onStart, m_onEnd;
    TrackCompleteListener m_onComplete;
    TrackEventListener m_onEvent;
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();

    // Replaces the track's current entry and drops its queue. Null (and a log line) for an
    // unknown animation; the track is then left as it was.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues behind the track's last entry. A delay <= 0 counts from the end of that entry
    // (the end of its current loop when it loops), less the mix into the new one; a
    // positive delay counts from its start. On an empty track it starts after `delay`.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    void setMix(const std::string& from, const std::string& to, float duration);
    float getMix(const std::string& from, const std::string& to) const;
    void setDefaultMix(float duration) { m_defaultMix = duration; }
    float defaultMix() const { return m_defaultMix; }

    void setTimeScale(float s) { m_timeScale = std::isfinite(s) ? s : 1.f; }
    float timeScale() const { return m_timeScale; }

    void setStartListener(TrackListener l) { m_onStart = std::move(l); }
    void setEndListener(TrackListener l) { m_onEnd = std::move(l); }
    void setCompleteListener(TrackCompleteListener l) { m_onComplete = std::move(l); }
    void setEventListener(TrackEventListener l) { m_onEvent = std::move(l); }

    // Advances every track by dt seconds; listener calls wait for apply().
    void update(float dt);
    // Poses the skeleton's bones and slots (call updateWorldTransform afterwards), then
    // delivers the queued listener calls.
    void apply(Skeleton& skeleton);
    // Delivers queued listener calls now (apply() does it).
    void deliverEvents();

    static constexpr int kMaxTracks = 16;

  private:
    enum class Kind { Start, End, Complete, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        int loops = 0;
        SkeletonEvent event;
    };

    std::shared_ptr<TrackEntry> makeEntry(int track, const std::string& name, bool loop);
    void advance(const std::shared_ptr<TrackEntry>& entry, float from, float to);
    void fireEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool inclusive);
    void endEntry(const std::shared_ptr<TrackEntry>& entry);
    void queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, int loops = 0,
               SkeletonEvent event = {});

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<std::shared_ptr<TrackEntry>> m_tracks;
    // Entries that left their track stay alive until the next update, so pointers handed
    // out earlier in this frame remain valid.
    std::vector<std::shared_ptr<TrackEntry>> m_retired;
    std::vector<Pending> m_pending;
    // Animations whose slot keys must fall back to the setup pose on the next apply.
    std::vector<std::pair<int, const SkeletonClip*>> m_slotResets;
    std::map<std::pair<std::string, std::string>, float> m_mixes;
    float m_defaultMix = 0;
    float m_timeScale = 1;
    bool m_delivering = false;
    bool m_updating = false;
    TrackListener m_onStart, m_onEnd;
    TrackCompleteListener m_onComplete;
    TrackEventListener m_onEvent;
};

}  // namespace engine
