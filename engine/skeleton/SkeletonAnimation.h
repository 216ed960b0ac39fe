#pragma once
// The animated skeleton node: a posed Skeleton driven by an AnimationState, advanced
// every frame and drawn through the renderer's batching. The skeleton's origin sits at
// the node's position (its content size is zero, so the anchor point does not move it).
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace engine {

class SpriteFrame;

class SkeletonAnimation : public Node {
  public:
    // Null (with a log line) when the skeleton JSON cannot be read. A missing atlas only
    // leaves the skeleton without pictures.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonPath,
                                                 const std::string& atlasPath, float scale = 1);
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);
    // Forgets every cached skeleton; nodes alive keep theirs.
    static void purgeCache();

    bool init() override { return false; }  // a skeleton needs data
    bool init(std::shared_ptr<const SkeletonData> data);

    // --- animation ---
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const { return m_state->getCurrent(track); }
    void clearTracks() { m_state->clearTracks(); }
    void clearTrack(int track = 0) { m_state->clearTrack(track); }
    void setMix(const std::string& from, const std::string& to, float duration) {
        m_state->setMix(from, to, duration);
    }
    void setDefaultMix(float duration) { m_state->setDefaultMix(duration); }
    void setTimeScale(float scale) { m_state->setTimeScale(scale); }
    float getTimeScale() const { return m_state->timeScale(); }
    bool hasAnimation(const std::string& name) const;

    void setStartListener(TrackListener l) { m_state->setStartListener(std::move(l)); }
    void setEndListener(TrackListener l) { m_state->setEndListener(std::move(l)); }
    void setCompleteListener(TrackCompleteListener l) {
        m_state->setCompleteListener(std::move(l));
    }
    void setEventListener(TrackEventListener l) { m_state->setEventListener(std::move(l)); }
    // The complete listener in the (track index, loop count) form; null clears it.
    void setTrackCompleteListener(std::function<void(int track, int loopCount)> l);

    // --- slots ---
    Slot* findSlot(const std::string& name) { return m_skeleton->findSlot(name); }
    // False when there is no such slot.
    bool setSlotVisible(const std::string& slot, bool visible);
    bool isSlotVisible(const std::string& slot) const;
    // Shows the named attachment on the slot ("" shows nothing). False when the slot or
    // the attachment is unknown; the slot then shows nothing.
    bool setAttachment(const std::string& slot, const std::string& attachment);
    // Replaces the picture of (slot, attachment) on this node with a sprite frame from the
    // sprite-frame cache, keeping the attachment's place, turn and scale (or centring it on
    // the slot's bone when the skin has no such attachment), and shows it on the slot.
    // When the cache lacks the frame the slot shows nothing and the result is false.
    bool setAttachmentSpriteFrame(const std::string& slot, const std::string& attachment,
                                  const std::string& frameName);
    bool setAttachmentSpriteFrame(const std::string& slot, const std::string& attachment,
                                  SpriteFrame* frame);
    // Wears the named skin; slots keep showing the same attachment names in its pictures.
    bool setSkin(const std::string& name) { return m_skeleton->setSkin(name); }
    // Wears several skins at once (later ones win where they share an attachment), as
    // for a character dressed from parts. False when a name is unknown.
    bool setSkins(const std::vector<std::string>& names) { return m_skeleton->setSkins(names); }

    // --- bones ---
    Bone* findBone(const std::string& name) { return m_skeleton->findBone(name); }
    // The bone's origin in this node's space, and in world space; (0, 0) when unknown.
    Vec2 getBonePosition(const std::string& name) const;
    Vec2 getBoneWorldPosition(const std::string& name) const;

    void setToSetupPose();
    // The box around every shown picture, in this node's space.
    Rect getSkeletonBounds() const;

    Skeleton& skeleton() { return *m_skeleton; }
    AnimationState& state() { return *m_state; }

    // Entering a scene (again) keeps the skeleton ticking even after a cleanup, as when
    // one node is moved from screen to screen.
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    SkeletonRenderer m_renderer;
};

}  // namespace engine
