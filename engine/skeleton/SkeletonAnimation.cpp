/*
 * Puts a skeleton into the scene as a node: each update advances the animation state, writes its
 * pose into the skeleton and rebuilds the world transforms, and drawing hands that pose to the
 * skeleton renderer with the node's transform and colour. Skeleton and state are built in init
 * from the same shared data, and the instance methods rely on both, so init has to succeed first.
 * Slot and attachment calls change the skeleton directly, while animation calls go to the state
 * and reach the skeleton when it is next applied.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/TintTextures.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonPath,
                                                         const std::string& atlasPath,
                                                         float scale) {
    auto data = SkeletonCache::instance().get(jsonPath, atlasPath, scale);
    if (!data) return nullptr;
    return createWithData(std::move(data));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    if (!data) return nullptr;
    return createAutoreleased<SkeletonAnimation>(std::move(data));
}

void SkeletonAnimation::purgeCache() {
    // Each Skeleton holds its own shared reference to its data, so emptying the cache does not
    // destroy the data under nodes that still use it.
    SkeletonCache::instance().purge();
    tint_textures::purge();
}

bool SkeletonAnimation::init(std::shared_ptr<const SkeletonData> data) {
    if (!data || !Node::init()) return false;
    // Takes a copy of the pointer; the state below gets the original by move, so this line has to
    // come first.
    m_skeleton = std::make_unique<Skeleton>(data);
    m_state = std::make_unique<AnimationState>(std::move(data));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    scheduleUpdate();
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    return m_state->setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                            float delay) {
    return m_state->addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::setTrackCompleteListener(std::function<void(int, int)> l) {
    // An empty function must not be wrapped: the lambda below would count as a set listener and
    // throw when it called the empty one.
    if (!l) {
        m_state->setCompleteListener(nullptr);
        return;
    }
    m_state->setCompleteListener(
        [l = std::move(l)](TrackEntry* e, int loops) { l(e->trackIndex(), loops); });
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return m_skeleton->data().findAnimation(name) != nullptr;
}

bool SkeletonAnimation::setSlotVisible(const std::string& slot, bool visible) {
    Slot* s = m_skeleton->findSlot(slot);
    if (!s) return false;
    s->visible = visible;
    return true;
}

// Reports only the game's switch: a slot that shows no attachment can still be true, and an
// unknown slot gives false.
bool SkeletonAnimation::isSlotVisible(const std::string& slot) const {
    int i = m_skeleton->data().findSlot(slot);
    return i >= 0 && m_skeleton->slots()[size_t(i)].visible;
}

bool SkeletonAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
    int i = m_skeleton->data().findSlot(slot);
    if (i < 0) return false;
    return m_skeleton->setAttachment(i, attachment);
}

bool SkeletonAnimation::setAttachmentSpriteFrame(const std::string& slot,
                                                 const std::string& attachment,
                                                 const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    // A missing frame is only logged here; the null goes on to the overload below, which empties
    // the slot and returns false.
    if (!frame)
        log("skeleton: no sprite frame \"%s\" for slot \"%s\"", frameName.c_str(), slot.c_str());
    return setAttachmentSpriteFrame(slot, attachment, frame);
}

bool SkeletonAnimation::setAttachmentSpriteFrame(const std::string& slot,
                                                 const std::string& attachment,
                                                 SpriteFrame* frame) {
    int i = m_skeleton->data().findSlot(slot);
    if (i < 0) return false;
    if (!frame || !frame->getTexture() || attachment.empty()) {
        m_skeleton->setAttachment(i, "");
        return false;
    }
    Texture* texture = frame->getTexture();
    // At least 1, so the divisions below never divide by zero.
    float tw = float(std::max(1, texture->pixelsWide()));
    float th = float(std::max(1, texture->pixelsHigh()));
    const Rect& rect = frame->getRect();
    Size original = frame->getOriginalSize();
    TextureRegion r;
    r.texture = texture;
    // Sheet frames are stored turned clockwise, which is 270 counter-clockwise.
    r.degrees = frame->isRotated() ? 270 : 0;
    // The rect keeps the upright size, so a turned frame covers the swapped size on the page. A
    // turned 40 x 100 frame at (10, 20) on a 200 x 200 page covers 100 x 40: u runs from 0.05 to
    // 0.55 and v from 0.1 to 0.3.
    float onPageW = frame->isRotated() ? rect.size.height : rect.size.width;
    float onPageH = frame->isRotated() ? rect.size.width : rect.size.height;
    r.u = rect.origin.x / tw;
    r.v = rect.origin.y / th;
    r.u2 = (rect.origin.x + onPageW) / tw;
    r.v2 = (rect.origin.y + onPageH) / th;
    r.width = rect.size.width;
    r.height = rect.size.height;
    r.originalWidth = original.width;
    r.originalHeight = original.height;
    // The frame's offset moves the trimmed centre away from the original centre.
    r.offsetX = (original.width - rect.size.width) / 2 + frame->getOffset().x;
    // With an original height of 100, a trimmed height of 60 and an offset of 5 this is 20 + 5 =
    // 25; without the offset the 40 trimmed away would split evenly.
    r.offsetY = (original.height - rect.size.height) / 2 + frame->getOffset().y;

    // Finds an earlier replacement before the skin's own attachment, so a repeated call builds on
    // the last replacement.
    const Attachment* original0 = m_skeleton->attachmentFor(i, attachment);
    std::shared_ptr<Attachment> replacement;
    if (original0 && original0->type == AttachmentType::Mesh) {
        // A mesh keeps its shape and takes the frame's picture.
        auto mesh =
            std::make_shared<MeshAttachment>(static_cast<const MeshAttachment&>(*original0));
        mesh->timelineAttachment =
            static_cast<const MeshAttachment&>(*original0).timelineAttachment;
        // The frame is a single picture, so the flip-book copied from the source is dropped.
        mesh->sequence.reset();
        mesh->region = r;
        mesh->updateUVs();
        replacement = std::move(mesh);
    } else {
        // An existing region is copied so that whatever is not overwritten below is kept;
        // otherwise a fresh one takes the attachment's name.
        auto region = std::make_shared<RegionAttachment>();
        if (original0 && original0->type == AttachmentType::Region) {
            *region = static_cast<const RegionAttachment&>(*original0);
        } else {
            region->name = attachment;
            region->path = attachment;
        }
        region->sequence.reset();
        region->region = r;
        // Sized from the untrimmed frame, with the trimming left to the region's offsets: an
        // original width of 200 at scale 0.5 gives 100. The geometry is updated only after both
        // sizes are set.
        float scale = m_skeleton->data().scale;
        region->width = original.width * scale;
        region->height = original.height * scale;
        region->updateGeometry();
        replacement = std::move(region);
    }
    // Stored before it is shown, because setAttachment looks the attachment up by name.
    m_skeleton->replaceAttachment(i, attachment, std::move(replacement));
    m_skeleton->setAttachment(i, attachment);
    return true;
}

// In skeleton space, as of the last world transform update. An unknown bone gives (0, 0), which a
// real bone can also have.
Vec2 SkeletonAnimation::getBonePosition(const std::string& name) const {
    int i = m_skeleton->data().findBone(name);
    if (i < 0) return Vec2();
    const AffineTransform& w = m_skeleton->bones()[size_t(i)].world;
    return Vec2(w.tx, w.ty);
}

Vec2 SkeletonAnimation::getBoneWorldPosition(const std::string& name) const {
    return convertToWorldSpace(getBonePosition(name));
}

void SkeletonAnimation::setToSetupPose() {
    m_skeleton->setToSetupPose();
    // Done at once so that bone positions and bounds read before the next update match the setup
    // pose. The animation state is untouched and poses the skeleton again on that update.
    m_skeleton->updateWorldTransform();
}

// The box around the points of the visible regions and meshes on active bones, in skeleton space;
// a zero rect when there are none.
Rect SkeletonAnimation::getSkeletonBounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<float> points;
    for (int slot : m_skeleton->drawOrder()) {
        const Slot& s = m_skeleton->slots()[size_t(slot)];
        if (!s.visible || !s.attachment || !m_skeleton->bones()[size_t(s.data->bone)].active)
            continue;
        if (s.attachment->type != AttachmentType::Region &&
            s.attachment->type != AttachmentType::Mesh)
            continue;
        if (!m_skeleton->slotVertices(slot, points)) continue;
        for (size_t k = 0; k + 1 < points.size(); k += 2) {
            float px = points[k], py = points[k + 1];
            // The first point seeds the box. Starting from zero instead would stretch points
            // between 50 and 80 into a box from 0 to 80.
            if (!any) {
                x0 = x1 = px;
                y0 = y1 = py;
                any = true;
            }
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        }
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The order matters: applying before advancing would show the previous frame's time, and world
// transforms are made from the local values that apply sets.
void SkeletonAnimation::update(float dt) {
    m_state->update(dt);
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color3B tint = getDisplayedColor();
    Color4F nodeColor(tint.r / 255.f, tint.g / 255.f, tint.b / 255.f,
                      getDisplayedOpacity() / 255.f);
    m_renderer.draw(renderer, *m_skeleton, nodeToWorld, nodeColor);
}

}  // namespace engine
