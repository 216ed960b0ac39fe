#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonCache.h"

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
    SkeletonCache::instance().purge();
}

bool SkeletonAnimation::init(std::shared_ptr<const SkeletonData> data) {
    if (!data || !Node::init()) return false;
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
    auto replacement = std::make_shared<RegionAttachment>();
    if (const RegionAttachment* original = m_skeleton->attachmentFor(i, attachment)) {
        *replacement = *original;
    } else {
        replacement->name = attachment;
        replacement->path = attachment;
    }
    Texture* texture = frame->getTexture();
    float tw = float(std::max(1, texture->pixelsWide()));
    float th = float(std::max(1, texture->pixelsHigh()));
    const Rect& rect = frame->getRect();
    Size original = frame->getOriginalSize();
    TextureRegion& r = replacement->region;
    r.texture = texture;
    r.rotated = frame->isRotated();
    float onPageW = r.rotated ? rect.size.height : rect.size.width;
    float onPageH = r.rotated ? rect.size.width : rect.size.height;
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
    r.offsetY = (original.height - rect.size.height) / 2 + frame->getOffset().y;
    float scale = m_skeleton->data().scale;
    replacement->width = original.width * scale;
    replacement->height = original.height * scale;
    replacement->updateGeometry();
    m_skeleton->replaceAttachment(i, attachment, std::move(replacement));
    m_skeleton->setAttachment(i, attachment);
    return true;
}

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
    m_skeleton->updateWorldTransform();
}

Rect SkeletonAnimation::getSkeletonBounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 quad[4];
    for (int slot : m_skeleton->drawOrder()) {
        const Slot& s = m_skeleton->slots()[size_t(slot)];
        if (!s.visible || !m_skeleton->slotQuad(slot, quad)) continue;
        for (const Vec2& p : quad) {
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    m_state->update(dt);
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color3B tint = getDisplayedColor();
    Color4F nodeColor(tint.r / 255.f, tint.g / 255.f, tint.b / 255.f,
                      getDisplayedOpacity() / 255.f);
    const std::vector<Slot>& slots = m_skeleton->slots();
    const std::vector<Bone>& bones = m_skeleton->bones();
    Vertex quad[4];
    for (int index : m_skeleton->drawOrder()) {
        const Slot& slot = slots[size_t(index)];
        const RegionAttachment* a = slot.attachment;
        if (!slot.visible || !a || !a->region.texture) continue;
        Color4F c = slot.color * a->color * nodeColor;
        if (c.a <= 0) continue;
        Color4B color = c.toColor4B();
        AffineTransform m = nodeToWorld * bones[size_t(slot.data->bone)].world;
        for (int k = 0; k < 4; ++k) {
            quad[k].position = m.apply(a->corners[k]);
            quad[k].uv = a->uvs[k];
            quad[k].color = color;
        }
        BlendMode blend =
            slot.data->blend == SlotBlend::Additive ? BlendMode::Additive : BlendMode::Normal;
        renderer.drawQuad(a->region.texture.get(), blend, quad);
    }
}

}  // namespace engine
