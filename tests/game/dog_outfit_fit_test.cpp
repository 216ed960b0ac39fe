// Every piece of the dressing room's catalogue fits the built dog in every frame of every
// act: the hat's band rests on the head, the top lies on the body, the shoes cover the
// feet (standing) or the soles (seated), and the part under each piece is drawn whenever
// the game shows the piece. Each picture has its slot's canvas, so it sits where the rig
// placed that slot.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dog_test_support.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/tables/PZShopData.h"

namespace {

using engine::AffineTransform;
using engine::Vec2;

// A point of a picture's canvas (x right, y down from its top-left corner) to skeleton
// space, through the region the slot shows now.
bool canvasToSkeleton(const engine::Skeleton& skeleton, int slot, AffineTransform& out) {
    const engine::Slot& s = skeleton.slots()[size_t(slot)];
    if (!s.attachment || s.attachment->type != engine::AttachmentType::Region) return false;
    const auto& region = static_cast<const engine::RegionAttachment&>(*s.attachment);
    float r = region.rotation * float(M_PI) / 180.0f;
    AffineTransform place{std::cos(r) * region.scaleX,
                          std::sin(r) * region.scaleX,
                          -std::sin(r) * region.scaleY,
                          std::cos(r) * region.scaleY,
                          region.x,
                          region.y};
    AffineTransform canvas{1, 0, 0, -1, -region.width / 2, region.height / 2};
    out = skeleton.bones()[size_t(s.data->bone)].world * place * canvas;
    return true;
}

struct Ellipse {
    Vec2 centre;
    float rx, ry;
    bool holds(Vec2 p) const {
        float dx = (p.x - centre.x) / rx, dy = (p.y - centre.y) / ry;
        return dx * dx + dy * dy <= 1.0f;
    }
};

// One piece's fit: points of its canvas that must land inside a shape drawn on the part
// under it (in that part's canvas).
struct Fit {
    const char* piece;  // slot of the piece
    const char* under;  // slot of the body part it sits on
    std::vector<Vec2> points;
    Ellipse shape;
};

// The shapes follow the pictures (assets/spine/Dog/dogart.py, assets/sheets/SpineSkin).
const std::vector<Fit>& standingFits() {
    static const std::vector<Fit> fits = {
        // the hat's band, where it meets the crown of the head (head canvas 200 x 168)
        {DogNames::kMaoZiSlot, "head", {{72, 135}, {168, 135}, {120, 124}}, {{100, 84}, 98, 80}},
        // the top's neck, shoulders, sides and hem on the body (body canvas 160 x 140)
        {DogNames::kYiFuSlot,
         "body",
         {{88, 18}, {34, 26}, {142, 26}, {14, 76}, {162, 76}, {88, 114}},
         {{80, 70}, 84, 74}},
        // the shoes' middle and toes over the paws (foot canvas 64 x 38)
        {DogNames::kXieZi1Left, "foot_l", {{37, 25}, {14, 30}, {60, 30}}, {{32, 19}, 31, 18}},
        {DogNames::kXieZi1Right, "foot_r", {{37, 25}, {14, 30}, {60, 30}}, {{32, 19}, 31, 18}},
    };
    return fits;
}
const std::vector<Fit>& seatedFits() {
    // the seated shoes on the soles turned to the viewer (sole canvas 60 x 60)
    static const std::vector<Fit> fits = {
        {DogNames::kXieZi2Left, "sole_l", {{34, 34}, {16, 34}, {52, 34}}, {{30, 30}, 30, 30}},
        {DogNames::kXieZi2Right, "sole_r", {{34, 34}, {16, 34}, {52, 34}}, {{30, 30}, 30, 30}},
    };
    return fits;
}

class DogOutfitFitTest : public DogTest {
  protected:
    bool useFixtureSkeleton() const override { return false; }
    void SetUp() override {
        DogTest::SetUp();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(DogNames::kSkinSheet);
        data = engine::SkeletonCache::instance().get("Spine/Dog/dog.json", "Spine/Dog/dog.atlas",
                                                     1.0f);
        ASSERT_TRUE(data) << "the build makes Spine/Dog/dog.json";
        dogNode = engine::SkeletonAnimation::createWithData(data);
        ASSERT_TRUE(dogNode);
    }

    // The catalogue's pieces of one group kind (1 hats, 2 clothes, 3 shoes).
    std::vector<FashionItem> pieces(int kind) {
        std::vector<FashionItem> out;
        for (const FashionGroupItem& group :
             PZGameData::getInstance()->getShopData()->getFashionList())
            if (group.ID == kind) out.insert(out.end(), group.Items.begin(), group.Items.end());
        return out;
    }

    void putOn(const char* slot, const char* attachment, const std::string& frame) {
        dogNode->setSlotVisible(slot, true);
        ASSERT_TRUE(dogNode->setAttachmentSpriteFrame(slot, attachment, frame)) << frame;
    }

    // Checks every fit in every frame of every act, a thirtieth of a second apart.
    void checkEveryFrame(const std::string& what) {
        engine::Skeleton& skeleton = dogNode->skeleton();
        for (const auto& clip : data->animations) {
            const bool seated = DogSpine::IsSeatedAnimation(clip.name);
            const std::vector<Fit>& fits = seated ? seatedFits() : standingFits();
            // Seated, the hat and the top still have to fit.
            std::vector<Fit> all = fits;
            if (seated)
                for (const Fit& fit : standingFits())
                    if (std::string(fit.under) == "head" || std::string(fit.under) == "body")
                        all.push_back(fit);
            engine::TrackEntry* entry = dogNode->setAnimation(0, clip.name, false);
            ASSERT_NE(entry, nullptr) << clip.name;
            int misses = 0;
            for (float t = 0; t < clip.duration + 1e-4f && misses < 3; t += 1.0f / 30.0f) {
                entry->setTrackTime(std::min(t, clip.duration - 1e-3f));
                dogNode->update(0);
                for (const Fit& fit : all) {
                    int piece = data->findSlot(fit.piece), under = data->findSlot(fit.under);
                    ASSERT_GE(piece, 0) << fit.piece;
                    ASSERT_GE(under, 0) << fit.under;
                    AffineTransform pieceToSkeleton, underToSkeleton;
                    ASSERT_TRUE(canvasToSkeleton(skeleton, piece, pieceToSkeleton))
                        << what << " " << fit.piece;
                    if (!canvasToSkeleton(skeleton, under, underToSkeleton)) {
                        ADD_FAILURE() << what << ": " << clip.name << " at " << t << " s hides "
                                      << fit.under << " under " << fit.piece;
                        ++misses;
                        continue;
                    }
                    AffineTransform toUnder = underToSkeleton.inverted() * pieceToSkeleton;
                    for (Vec2 p : fit.points) {
                        Vec2 q = toUnder.apply(p);
                        if (fit.shape.holds(q)) continue;
                        ADD_FAILURE()
                            << what << ": in " << clip.name << " at " << t << " s, " << fit.piece
                            << " point (" << p.x << ", " << p.y << ") is off " << fit.under
                            << " at (" << q.x << ", " << q.y << ")";
                        ++misses;
                    }
                }
            }
        }
    }

    std::shared_ptr<const engine::SkeletonData> data;
    engine::RefPtr<engine::SkeletonAnimation> dogNode;
};

TEST_F(DogOutfitFitTest, EveryPictureHasItsSlotsCanvas) {
    struct Kind {
        int group;
        const char* slot;
        const char* attachment;
        bool second;  // the shoes' seated pair
    };
    const Kind kinds[] = {
        {1, DogNames::kMaoZiSlot, DogNames::kMaoZiAttachment, false},
        {2, DogNames::kYiFuSlot, DogNames::kYiFuAttachment, false},
        {3, DogNames::kXieZi1Left, DogNames::kXieZi1Attachment, false},
        {3, DogNames::kXieZi2Left, DogNames::kXieZi2Attachment, true},
    };
    const engine::Skin* skin = data->defaultSkin();
    ASSERT_NE(skin, nullptr);
    for (const Kind& kind : kinds) {
        const engine::Attachment* setup = skin->find(data->findSlot(kind.slot), kind.attachment);
        ASSERT_NE(setup, nullptr) << kind.slot;
        ASSERT_EQ(setup->type, engine::AttachmentType::Region);
        const auto& region = static_cast<const engine::RegionAttachment&>(*setup);
        std::vector<FashionItem> list = pieces(kind.group);
        ASSERT_FALSE(list.empty()) << "group " << kind.group;
        for (const FashionItem& piece : list) {
            const std::string& name =
                kind.second ? piece.SpineSkinFileName2 : piece.SpineSkinFileName1;
            engine::SpriteFrame* frame =
                engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name << " is on " << DogNames::kSkinSheet;
            EXPECT_FLOAT_EQ(frame->getOriginalSize().width, region.width) << name;
            EXPECT_FLOAT_EQ(frame->getOriginalSize().height, region.height) << name;
        }
    }
}

TEST_F(DogOutfitFitTest, EveryPieceFitsInEveryFrameOfEveryAct) {
    std::vector<FashionItem> hats = pieces(1), tops = pieces(2), shoes = pieces(3);
    ASSERT_FALSE(hats.empty());
    ASSERT_FALSE(tops.empty());
    ASSERT_FALSE(shoes.empty());
    // One full outfit at a time, until every piece has been worn.
    size_t outfits = std::max({hats.size(), tops.size(), shoes.size()});
    for (size_t i = 0; i < outfits; ++i) {
        const FashionItem& hat = hats[i % hats.size()];
        const FashionItem& top = tops[i % tops.size()];
        const FashionItem& pair = shoes[i % shoes.size()];
        ASSERT_NO_FATAL_FAILURE(
            putOn(DogNames::kMaoZiSlot, DogNames::kMaoZiAttachment, hat.SpineSkinFileName1));
        ASSERT_NO_FATAL_FAILURE(
            putOn(DogNames::kYiFuSlot, DogNames::kYiFuAttachment, top.SpineSkinFileName1));
        for (const char* slot : {DogNames::kXieZi1Left, DogNames::kXieZi1Right})
            ASSERT_NO_FATAL_FAILURE(
                putOn(slot, DogNames::kXieZi1Attachment, pair.SpineSkinFileName1));
        for (const char* slot : {DogNames::kXieZi2Left, DogNames::kXieZi2Right})
            ASSERT_NO_FATAL_FAILURE(
                putOn(slot, DogNames::kXieZi2Attachment, pair.SpineSkinFileName2));
        std::ostringstream what;
        what << hat.SpineSkinFileName1 << " + " << top.SpineSkinFileName1 << " + "
             << pair.SpineSkinFileName1;
        ASSERT_NO_FATAL_FAILURE(checkEveryFrame(what.str()));
    }
}

}  // namespace
