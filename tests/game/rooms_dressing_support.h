#pragma once
// Shared steps of the dressing-room tests: the room pushed over the hub, its group tiles
// and its shelf of pieces tapped by a finger, and the catalogue read back.
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ListView.h"
#include "game/dialogs/LeveUnLockDialog.h"
#include "game/dog/DogNames.h"
#include "game/screens/HuanYiJianLayer.h"
#include "rooms_test_support.h"

class DressingTest : public RoomsTest {
  protected:
    HuanYiJianLayer* open() { return openRoom<HuanYiJianLayer>(); }
    DogSpine* dog() { return DogSpine::getInstance(); }
    engine::SkeletonAnimation* node() { return dog()->getDogNode(); }

    // The catalogue position of the group of a kind (1 hats, 2 clothes, 3 shoes).
    int groupOf(int kind) {
        const auto& groups = shop()->getFashionList();
        for (size_t g = 0; g < groups.size(); ++g)
            if (groups[g].ID == kind) return int(g);
        return -1;
    }
    const FashionItem& item(int group, int j) { return shop()->getFashionList()[group].Items[j]; }
    int itemCount(int group) { return int(shop()->getFashionList()[group].Items.size()); }
    void own(int group, int j, int count = 1) {
        shop()->alertFashionItemAt(group, j, count - item(group, j).Count);
    }
    // The first piece of the group with (or without) a gem price at or below a level.
    int firstItem(int group, bool gems, int maxLevel = 1000) {
        for (int j = 0; j < itemCount(group); ++j)
            if ((item(group, j).CoinType == 1) == gems && item(group, j).Level_limit <= maxLevel)
                return j;
        return -1;
    }
    // Up to `level` the way play gets there: each level's experience filled in turn.
    void levelUpTo(int level) {
        while (game()->getLevel() < level) {
            int before = game()->getLevel();
            game()->alterExperienceValue(game()->getMaxExperience() - game()->getExperienceValue());
            if (game()->getLevel() == before) break;
        }
        // Each level raises the needs' limits; a cared-for dog is full again (and so shows
        // no sore spots for the missing health).
        game()->alterHungerValue(game()->getMaxHunger());
        game()->alterHygieneValue(game()->getMaxHygiene());
        game()->alterMoodValue(game()->getMaxMood());
        game()->alterHealthyValue(game()->getMaxHealthy());
        game()->alterStrengthValue(game()->getMaxStrength());
        // The hub greets each new level with its dialog; these tests skip the greetings.
        engine::Node* top = PZGameManager::getInstance()->getTopNode();
        std::vector<engine::Node*> greetings;
        for (engine::Node* child : top->getChildren())
            if (dynamic_cast<LeveUnLockDialog*>(child)) greetings.push_back(child);
        for (engine::Node* dialog : greetings) dialog->removeFromParent();
    }

    void tapGroup(HuanYiJianLayer* room, int group) {
        engine::Widget* tile = room->groupTile(group);
        ASSERT_NE(tile, nullptr) << "no tile for group " << group;
        driver->tapAt(centre(tile));
        driver->frames(2);
    }
    void tapItem(HuanYiJianLayer* room, int j) {
        engine::Widget* tile = room->showItem(j);
        ASSERT_NE(tile, nullptr) << "no tile for item " << j;
        driver->frames(2);
        driver->tapAt(centre(tile));
        driver->frames(2);
    }
    bool badge(HuanYiJianLayer* room, int j, const char* name) {
        engine::Widget* tile = room->itemTile(j);
        engine::Node* child = tile ? tile->getChildByName(name) : nullptr;
        return child && child->isVisible();
    }
    template <class T>
    T* topDialog() {
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(node)) return dialog;
        return nullptr;
    }
    // Whether the dog's slot shows this sprite frame's picture ("" asks for nothing shown).
    bool wears(const std::string& slot, const std::string& frame) {
        engine::Slot* s = node() ? node()->findSlot(slot) : nullptr;
        bool shows = s && s->visible && s->attachment;
        if (frame.empty()) return !shows;
        engine::SpriteFrame* f = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
        if (!shows || !f || !f->getTexture() ||
            s->attachment->type != engine::AttachmentType::Region)
            return false;
        const auto* region = static_cast<const engine::RegionAttachment*>(s->attachment);
        float tw = float(f->getTexture()->pixelsWide());
        return region->region.texture == f->getTexture() &&
               std::abs(region->region.u - f->getRect().origin.x / tw) < 1e-4f;
    }
};
