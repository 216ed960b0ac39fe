#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

#include "engine/skeleton/Atlas.h"

namespace engine {

Attachment* Skin::find(int slot, const std::string& name) const {
    if (slot < 0 || size_t(slot) >= attachments.size()) return nullptr;
    auto& map = attachments[size_t(slot)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

void Skin::setAttachment(int slot, const std::string& name, std::shared_ptr<Attachment> a) {
    if (slot < 0) return;
    if (size_t(slot) >= attachments.size()) attachments.resize(size_t(slot) + 1);
    attachments[size_t(slot)][name] = std::move(a);
}

void Skin::addSkin(const Skin& other) {
    if (attachments.size() < other.attachments.size()) attachments.resize(other.attachments.size());
    for (size_t s = 0; s < other.attachments.size(); ++s)
        for (const auto& [name, a] : other.attachments[s]) attachments[s][name] = a;
    auto merge = [](std::vector<int>& into, const std::vector<int>& from) {
        for (int i : from)
            if (std::find(into.begin(), into.end(), i) == into.end()) into.push_back(i);
    };
    merge(bones, other.bones);
    merge(ik, other.ik);
    merge(transforms, other.transforms);
    merge(paths, other.paths);
}

const SkeletonClip* SkeletonData::findAnimation(const std::string& name) const {
    int i = m_animationNames.find(animations, name);
    return i < 0 ? nullptr : &animations[size_t(i)];
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    int i = m_skinNames.find(skins, name);
    return i < 0 ? nullptr : &skins[size_t(i)];
}

}  // namespace engine
