/*
 * Plays skeleton clips as shared entries linked into a queue per track. Each frame, update() moves
 * the clocks, hands over to queued entries and records listener calls in m_pending; apply() then
 * poses the skeleton and delivers those calls. Entries that leave a track pass through endEntry(),
 * which notes their clips in m_slotResets for the next apply() and parks them in m_retired. The
 * m_updating and m_delivering flags make nested deliverEvents() calls return at once.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {
// Gives SkeletonEvent::name() something to return by reference when the event has no data.
const std::string kEmpty;
// A listener that keeps setting animations from inside itself could loop for ever.
constexpr size_t kMaxDeliveriesPerCall = 10000;
// Loop boundaries handled per update; a tiny looping animation cannot stall a frame.
constexpr int kMaxLoopsPerUpdate = 64;
}  // namespace

const std::string& SkeletonEvent::name() const {
    return data ? data->name : kEmpty;
}

// At track time 2.5 a one-second clip shows 0.5 when looping and holds at 1 otherwise. An exact
// multiple of the duration wraps to 0, and a negative time shows the start.
float TrackEntry::animationTime() const {
    float d = m_animation ? m_animation->duration : 0;
    if (d <= 0) return 0;
    if (m_loop) return std::fmod(std::max(m_trackTime, 0.f), d);
    return std::clamp(m_trackTime, 0.f, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : m_data(std::move(data)) {}

AnimationState::~AnimationState() = default;

// A stored 0 still counts as an entry, so it overrides the default mix and gives a hard cut for
// this pair. Negative and non-finite durations are stored as 0.
void AnimationState::setMix(const std::string& from, const std::string& to, float duration) {
    m_mixes[{from, to}] = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
}

// The pair has a direction: a mix set from walk to run says nothing about run to walk.
float AnimationState::getMix(const std::string& from, const std::string& to) const {
    auto it = m_mixes.find({from, to});
    return it == m_mixes.end() ? m_defaultMix : it->second;
}

// The track list grows only after both track and name have been accepted, so a failed call changes
// nothing. With a non-null result, callers may index m_tracks[track] directly. The clip pointer
// stays valid because m_data shares ownership of the skeleton data.
std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, const std::string& name,
                                                      bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        log("skeleton: track %d is out of range", track);
        return nullptr;
    }
    const SkeletonClip* animation = m_data ? m_data->findAnimation(name) : nullptr;
    if (!animation) {
        log("skeleton: no animation \"%s\"", name.c_str());
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->m_animation = animation;
    entry->m_track = track;
    entry->m_loop = loop;
    if (size_t(track) >= m_tracks.size()) m_tracks.resize(size_t(track) + 1);
    return entry;
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    auto entry = makeEntry(track, name, loop);
    if (!entry) return nullptr;
    std::shared_ptr<TrackEntry> current = m_tracks[size_t(track)];
    if (current) {
        current->m_next.reset();  // its queue goes with it
        // Must run before m_mixingFrom is reset below, because it also records the slots of the
        // clip that was still fading out.
        endEntry(current);
        float mix = getMix(current->animationName(), name);
        // An entry that has not started, or is still waiting out its delay, has shown no pose, so
        // there is nothing to fade from.
        if (current->m_started && current->m_delay <= 0 && mix > 0) {
            entry->m_mixDuration = mix;
            // Keeps a crossfade to two entries. If B is still fading in from A when C is set, C
            // fades from B alone and the chain cannot grow.
            current->m_mixingFrom.reset();
            entry->m_mixingFrom = current;
        }
    }
    m_tracks[size_t(track)] = entry;
    // The new entry is already in place, so an End listener that calls getCurrent() finds it. When
    // this runs inside a listener, the call returns and the outer delivery loop picks up the
    // queued End.
    deliverEvents();
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop,
                                         float delay) {
    auto entry = makeEntry(track, name, loop);
    if (!entry) return nullptr;
    if (!std::isfinite(delay)) delay = 0;
    std::shared_ptr<TrackEntry> last = m_tracks[size_t(track)];
    // With nothing to follow, the entry becomes current at once and update() counts its delay
    // down.
    if (!last) {
        entry->m_delay = std::max(0.f, delay);
        m_tracks[size_t(track)] = entry;
        return entry.get();
    }
    while (last->m_next) last = last->m_next;
    float mix = getMix(last->animationName(), name);
    // Fixed now because the delay below depends on it; a later setMix() does not alter entries
    // already queued.
    entry->m_mixDuration = mix;
    // A two-second clip played once, with delay 0 and mix 0.5, hands over at 2 + 0 - 0.5 = 1.5. A
    // one-second loop at track time 2.3 ends its current pass at 3, so delay -0.1 and mix 0.5 give
    // 2.4.
    if (delay <= 0) {
        float d = last->m_animation->duration;
        float end = last->m_trackTime;
        if (d > 0)
            end = last->m_loop ? d * (std::floor(last->m_trackTime / d) + 1)
                               : std::max(d, last->m_trackTime);
        delay = std::max(0.f, end + delay - mix);
    }
    entry->m_delay = delay;
    last->m_next = entry;
    return entry.get();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || size_t(track) >= m_tracks.size()) return nullptr;
    return m_tracks[size_t(track)].get();
}

// End is queued only for entries that had a Start, so listeners see the two in pairs. The caller
// still has to take the entry off its track.
void AnimationState::endEntry(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->m_started) queue(Kind::End, entry);
    m_slotResets.emplace_back(entry->m_track, entry->m_animation);
    if (auto& from = entry->m_mixingFrom) {
        m_slotResets.emplace_back(entry->m_track, from->m_animation);
    }
    m_retired.push_back(entry);
}

// The track is emptied before delivery, so an End listener sees it free and may set a new
// animation. m_mixingFrom is dropped only after endEntry() has read it.
void AnimationState::clearTrack(int track) {
    if (track < 0 || size_t(track) >= m_tracks.size()) return;
    std::shared_ptr<TrackEntry> current = std::move(m_tracks[size_t(track)]);
    m_tracks[size_t(track)].reset();
    if (!current) return;
    current->m_next.reset();
    endEntry(current);
    current->m_mixingFrom.reset();
    deliverEvents();
}

void AnimationState::clearTracks() {
    // Raising the flag makes the delivery inside each clearTrack() a no-op, so End calls go out
    // after all tracks are empty. Restoring the old value matters when a listener called this: the
    // flag then stays up and the outer loop delivers.
    bool wasDelivering = m_delivering;
    m_delivering = true;  // one delivery for all tracks
    for (size_t i = 0; i < m_tracks.size(); ++i) clearTrack(int(i));
    m_delivering = wasDelivering;
    deliverEvents();
}

void AnimationState::queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, int loops,
                           SkeletonEvent event) {
    m_pending.push_back({kind, entry, loops, std::move(event)});
}

// Keys must be sorted by time, since the loop stops at the first one past the range. The start is
// included and the end normally is not, so updates covering 0 to 0.1 and 0.1 to 0.2 fire a key at
// 0.1 once, in the second.
void AnimationState::fireEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to,
                                bool inclusive) {
    for (const EventKey& key : entry->m_animation->events) {
        if (key.time < from) continue;
        if (key.time > to || (!inclusive && key.time == to)) break;
        SkeletonEvent e;
        e.data = &m_data->events[size_t(key.event)];
        e.time = key.time;
        e.intValue = key.intValue;
        e.floatValue = key.floatValue;
        e.stringValue = key.stringValue;
        queue(Kind::Event, entry, 0, std::move(e));
    }
}

// Queues the events and completions the entry passes between two track times.
void AnimationState::advance(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
    float d = entry->m_animation->duration;
    // A looping clip of zero length also takes this path, as the loop arithmetic below divides by
    // d. m_completed keeps the end from being reported again while the track time runs on.
    if (!entry->m_loop || d <= 0) {
        if (entry->m_completed) return;
        bool reachesEnd = to >= d;
        fireEvents(entry, from, reachesEnd ? d : to, reachesEnd);
        if (reachesEnd) {
            entry->m_completed = true;
            entry->m_loops = 1;
            queue(Kind::Complete, entry, 1);
        }
        return;
    }
    // For a one-second loop going from 0.8 to 2.3, this fires keys from 0.8 to 1 and completes
    // loop 1, fires the whole second pass and completes loop 2, then fires keys from 0 up to 0.3.
    float loopIndex = std::floor(from / d);
    float local = from - loopIndex * d;
    for (int guard = 0; guard < kMaxLoopsPerUpdate; ++guard) {
        float loopEnd = (loopIndex + 1) * d;
        if (to < loopEnd) {
            fireEvents(entry, local, to - loopIndex * d, false);
            return;
        }
        fireEvents(entry, local, d, true);  // a key at the very end belongs to this loop
        entry->m_loops += 1;
        queue(Kind::Complete, entry, entry->m_loops);
        loopIndex += 1;
        local = 0;
        // Landing exactly on a boundary stops here. The next update starts from that time with
        // local 0, so keys at time 0 fire then and only once.
        if (to == loopEnd) return;
    }
}

void AnimationState::update(float dt) {
    // Entries retired earlier are released here, except when a listener calls update(), since the
    // delivery in progress may still have handed out pointers to them.
    if (!m_delivering) m_retired.clear();
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    dt *= m_timeScale;
    m_updating = true;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        // A shared copy is needed because a hand-over below overwrites m_tracks[i] while the old
        // entry is still in use.
        std::shared_ptr<TrackEntry> entry = m_tracks[i];
        if (!entry) continue;
        float step = dt * entry->m_timeScale;
        if (entry->m_delay > 0) {
            entry->m_delay -= step;
            if (entry->m_delay > 0) continue;
            // Time left over from the delay is played: a delay of 0.1 and a step of 0.25 leave
            // 0.15 for the entry itself.
            step = -entry->m_delay;
            entry->m_delay = 0;
        }
        if (!entry->m_started) {
            entry->m_started = true;
            queue(Kind::Start, entry);
        }
        // The outgoing entry moves by the new entry's step and does not go through advance(), so
        // it fires no events or completions while it fades.
        if (auto& from = entry->m_mixingFrom) {
            from->m_trackTime += step;
            entry->m_mixTime += step;
            if (entry->m_mixTime >= entry->m_mixDuration) {
                // These two lines must precede the reset, because `from` is a reference to the
                // very pointer being cleared.
                m_slotResets.emplace_back(int(i), from->m_animation);
                m_retired.push_back(from);
                from.reset();
            }
        }
        float t0 = entry->m_trackTime, t1 = t0 + step;
        // Hand over to queued entries whose time has come, possibly several in one step.
        while (entry->m_next && t1 >= entry->m_next->m_delay) {
            std::shared_ptr<TrackEntry> next = entry->m_next;
            // If the chosen moment has already passed, the switch happens at t0, so the old
            // entry's clock never runs backwards.
            float switchAt = std::max(next->m_delay, t0);
            advance(entry, t0, switchAt);
            entry->m_trackTime = switchAt;
            entry->m_next.reset();  // `next` keeps whatever was queued behind it
            endEntry(entry);
            if (next->m_mixDuration > 0) {
                entry->m_mixingFrom.reset();
                next->m_mixingFrom = entry;
            }
            // A queued entry's delay was a time on the previous clock. It has to be zero now, or
            // apply() would treat the entry as still waiting.
            next->m_delay = 0;
            next->m_started = true;
            queue(Kind::Start, next);
            m_tracks[i] = next;
            // Converts the rest of the step from the old entry's clock to the new one's. Going
            // from 0.9 to 1.2 with a switch at 1.0 leaves 0.2; at old scale 1 and new scale 2 that
            // becomes 0.4. The lower bound avoids dividing by zero.
            float overflow =
                (t1 - switchAt) * next->m_timeScale / std::max(entry->m_timeScale, 1e-6f);
            entry = next;
            t0 = 0;
            t1 = overflow;
        }
        advance(entry, t0, t1);
        entry->m_trackTime = t1;
    }
    m_updating = false;
}

void AnimationState::apply(Skeleton& skeleton) {
    // The order matters: setup pose first, then resets of finished clips, then the tracks from low
    // to high, so that later ones build on earlier ones.
    skeleton.setBonesToSetupPose();
    // Mesh shapes and flip-book frames are posed afresh each time, like bones.
    for (Slot& slot : skeleton.slots()) {
        slot.deform.clear();
        slot.sequenceIndex = -1;
    }
    std::vector<int>& order = skeleton.drawOrder();
    for (size_t s = 0; s < order.size(); ++s) order[s] = int(s);

    // Slots that a finished animation keyed go back to their setup look, unless what now
    // plays on that track keys them too.
    for (auto& [track, animation] : m_slotResets) {
        // An empty track gives null, so all slots the finished clip keyed are reset.
        const TrackEntry* now = getCurrent(track);
        for (size_t s = 0; s < animation->keyedSlots.size(); ++s) {
            if (!animation->keyedSlots[s]) continue;
            bool stillKeyed = false;
            for (const TrackEntry* e = now; e && !stillKeyed; e = e->m_mixingFrom.get())
                stillKeyed = e->m_animation->keysSlot(int(s), 3);
            if (!stillKeyed) skeleton.setSlotToSetupPose(int(s));
        }
    }
    // Resets pile up over several updates if apply() is not called in between, and are used up
    // together here.
    m_slotResets.clear();

    for (const auto& entry : m_tracks) {
        if (!entry || !entry->m_started || entry->m_delay > 0) continue;
        float alpha = 1;
        // The outgoing clip is applied first with the remaining weight: 0.1 seconds into a 0.4
        // second mix, it gets 0.75 and the new clip 0.25. A mix duration of zero or less gives the
        // new clip full weight.
        if (const auto& from = entry->m_mixingFrom) {
            alpha = entry->m_mixDuration > 0
                        ? std::clamp(entry->m_mixTime / entry->m_mixDuration, 0.f, 1.f)
                        : 1.f;
            from->m_animation->apply(skeleton, from->animationTime(), 1 - alpha,
                                     entry->m_animation);
        }
        entry->m_animation->apply(skeleton, entry->animationTime(), alpha);
    }
    deliverEvents();
}

void AnimationState::deliverEvents() {
    if (m_delivering || m_updating) return;
    m_delivering = true;
    size_t delivered = 0;
    // Indexing, with the size read again each time, lets calls queued by listeners be delivered in
    // this same pass. Iterators could be invalidated when the vector grows.
    for (size_t i = 0; i < m_pending.size(); ++i) {
        if (++delivered > kMaxDeliveriesPerCall) {
            log("skeleton: listeners keep starting animations; the rest of this frame's calls "
                "are dropped");
            break;
        }
        Pending p = m_pending[i];  // a copy: listeners may queue more
        // The copy shares ownership, so the entry outlives both calls even if the first listener
        // clears the track. The entry's own listener runs before the state-wide one.
        TrackEntry* e = p.entry.get();
        switch (p.kind) {
            case Kind::Start:
                if (e->m_onStart) e->m_onStart(e);
                if (m_onStart) m_onStart(e);
                break;
            case Kind::End:
                if (e->m_onEnd) e->m_onEnd(e);
                if (m_onEnd) m_onEnd(e);
                break;
            case Kind::Complete:
                if (e->m_onComplete) e->m_onComplete(e, p.loops);
                if (m_onComplete) m_onComplete(e, p.loops);
                break;
            case Kind::Event:
                if (e->m_onEvent) e->m_onEvent(e, p.event);
                if (m_onEvent) m_onEvent(e, p.event);
                break;
        }
    }
    m_pending.clear();
    m_delivering = false;
}

}  // namespace engine
