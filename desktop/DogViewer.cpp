/*
 * Shows the game's dog by itself, either in a window that steps through its animations or as one
 * saved picture of many posed dogs. runDogViewer checks the options, loads the skin sheet in the
 * launch callback and hands over to one of three builders: the interactive scene, the contact
 * sheet or the wardrobe sheet. The builders share makeDog and the helpers that dress a dog, and
 * order matters there: dressing makes both pairs of shoes visible, so the shoe pose is chosen
 * afterwards. For the sheets a frame hook saves the picture and quits.
 */
#include "desktop/DogViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "game/dog/DogNames.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZStdHelp.h"
#include "game/tables/PZTableFile.h"

namespace desktop {
namespace {

using engine::Color4B;
using engine::Label;
using engine::Node;
using engine::SkeletonAnimation;
using engine::Vec2;

const char* kDogJson = "Spine/Dog/dog.json";
const char* kDogAtlas = "Spine/Dog/dog.atlas";
const Color4B kBackdrop(0xFF, 0xF8, 0xEC, 0xFF);  // the panels' cream
const Color4B kInk(0x5B, 0x3A, 0x29, 0xFF);       // the outline brown

// One outfit: a frame per piece, "" for none.
struct Outfit {
    const char* label;
    const char* hat;
    const char* cap;
    const char* pacifier;
    const char* clothes;
    const char* shoes1;
    const char* shoes2;
};

// Index 0 has to stay the bare entry: makeDog and wear use front() to undress a dog, and
// sheetCells starts its outfit cells at 1. Cells and the viewer refer to outfits by index, so
// reordering changes what they show; the cell labelled "outfit 2 seated" relies on index 2.
const std::vector<Outfit>& outfits() {
    static const std::vector<Outfit> list = {
        {"no outfit", "", "", "", "", "", ""},
        {"outfit 1", "dog_maozi_01.png", "", "", "dog_yifu_01.png", "dog_xiezi1_01.png",
         "dog_xiezi2_01.png"},
        {"outfit 2", "dog_maozi_02.png", "", "", "dog_yifu_02.png", "dog_xiezi1_02.png",
         "dog_xiezi2_02.png"},
        {"outfit 3", "dog_maozi_03.png", "", "", "dog_yifu_03.png", "dog_xiezi1_03.png",
         "dog_xiezi2_03.png"},
        {"outfit 4", "dog_maozi_04.png", "", "", "dog_yifu_04.png", "dog_xiezi1_04.png",
         "dog_xiezi2_04.png"},
        {"outfit 5", "dog_maozi_05.png", "", "", "dog_yifu_05.png", "dog_xiezi1_01.png",
         "dog_xiezi2_01.png"},
        {"outfit 6", "dog_maozi_06.png", "", "", "dog_yifu_06.png", "dog_xiezi1_02.png",
         "dog_xiezi2_02.png"},
        {"sleep 1", "", "woshi_maozi_01.png", "woshi_naizui_01.png", "", "", ""},
        {"sleep 2", "", "woshi_maozi_02.png", "woshi_naizui_02.png", "", "", ""},
        {"sleep 3", "", "woshi_maozi_03.png", "woshi_naizui_03.png", "", "", ""},
        {"shower cap", "", "scene_bath_showercap.png", "", "", "", ""},
        {"frog cap", "", "scene_bath_frogcap.png", "", "", "", ""},
        {"bubble cap", "", "scene_bath_bubblecap.png", "", "", "", ""},
    };
    return list;
}

// The shoe pose the game shows for an act.
bool isSeated(const std::string& animation) {
    return DogSpine::IsSeatedAnimation(animation);
}

// Dresses a dog node the way the game's controller does: a frame on the slot's
// attachment, or the slot hidden and emptied.
void putOn(SkeletonAnimation* dog, const char* slot, const char* attachment, const char* frame) {
    // The frame may be empty but not null, since its first character is read. The other branch
    // shows the slot again because an earlier outfit may have hidden it.
    if (!*frame) {
        dog->setAttachment(slot, "");
        dog->setSlotVisible(slot, false);
        return;
    }
    dog->setSlotVisible(slot, true);
    dog->setAttachmentSpriteFrame(slot, attachment, frame);
}

// Sets each of the eight slots, also those the outfit leaves empty, so that nothing of the
// previous outfit stays on. shoes1 goes to the standing slots and shoes2 to the seated ones, left
// and right.
void dress(SkeletonAnimation* dog, const Outfit& o) {
    using namespace DogNames;
    putOn(dog, kMaoZiSlot, kMaoZiAttachment, o.hat);
    putOn(dog, kWoShiMaoZiSlot, kWoShiMaoZiAttachment, o.cap);
    putOn(dog, kNaiZuiSlot, kNaiZuiAttachment, o.pacifier);
    putOn(dog, kYiFuSlot, kYiFuAttachment, o.clothes);
    putOn(dog, kXieZi1Left, kXieZi1Attachment, o.shoes1);
    putOn(dog, kXieZi1Right, kXieZi1Attachment, o.shoes1);
    putOn(dog, kXieZi2Left, kXieZi2Attachment, o.shoes2);
    putOn(dog, kXieZi2Right, kXieZi2Attachment, o.shoes2);
}

// Must run after dress, whose attachments it reads. A slot with no attachment stays hidden in both
// poses, so a barefoot dog is unaffected, and a skeleton without the slot is tolerated.
void showShoePose(SkeletonAnimation* dog, bool seated) {
    using namespace DogNames;
    for (const char* slot : {kXieZi1Left, kXieZi1Right})
        dog->setSlotVisible(slot,
                            !seated && dog->findSlot(slot) && dog->findSlot(slot)->attachment);
    for (const char* slot : {kXieZi2Left, kXieZi2Right})
        dog->setSlotVisible(slot, seated && dog->findSlot(slot) && dog->findSlot(slot)->attachment);
}

void showMarks(SkeletonAnimation* dog, bool shown) {
    for (const std::string& slot : DogNames::markSlots()) dog->setSlotVisible(slot, shown);
}

// Every animation of the skeleton, the ones the game names first in their table order,
// then any others the art has.
std::vector<std::string> animationList(SkeletonAnimation* dog) {
    // Table names this skeleton lacks are dropped. The second loop adds a clip only if its name
    // isn't listed yet, so one the table named isn't repeated.
    std::vector<std::string> names;
    for (const std::string& name : DogNames::allAnimations())
        if (dog->hasAnimation(name)) names.push_back(name);
    for (const auto& clip : dog->skeleton().data().animations)
        if (std::find(names.begin(), names.end(), clip.name) == names.end())
            names.push_back(clip.name);
    return names;
}

// Gives a dog in a known state, with no marks and nothing worn. Returns null when the skeleton
// can't be made, and each caller checks for that.
SkeletonAnimation* makeDog() {
    SkeletonAnimation* dog = SkeletonAnimation::createWithJsonFile(kDogJson, kDogAtlas, 1.0f);
    if (!dog) return nullptr;
    showMarks(dog, false);
    dress(dog, outfits().front());
    return dog;
}

Label* makeLabel(const std::string& text, float size) {
    Label* label = Label::createWithTTF(text, "", size);
    if (!label) return nullptr;
    label->setTextColor(kInk);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    return label;
}

// ---------------------------------------------------------------- contact sheet

struct SheetCell {
    std::string label;
    std::string animation;
    int outfit = 0;
    bool marks = false;
};

std::vector<SheetCell> sheetCells(SkeletonAnimation* probe) {
    std::vector<SheetCell> cells;
    for (const std::string& name : animationList(probe)) cells.push_back({name, name, 0, false});
    for (size_t i = 1; i < outfits().size(); ++i)
        cells.push_back({outfits()[i].label, "stand", int(i), false});
    cells.push_back({"outfit 2 seated", "ku02", 2, false});
    cells.push_back({"marks", "stand", 0, true});
    return cells;
}

// Columns and rows for n cells on a sheet of the given shape, cells about 5:6.
void gridFor(size_t n, float width, float height, int& columns, int& rows) {
    // Adds columns while cells stay at least 0.7 times as wide as tall, rounding rows up so that
    // the last cells fit. For 60 cells on 1600 x 1800, 8 columns need (60 + 7) / 8 = 8 rows, cells
    // 200 x 225, ratio 0.89; 9 columns need 7 rows, cells 178 x 257, ratio 0.69, so the loop stops
    // and 8 columns remain.
    columns = 1;
    for (int c = 1; c <= int(n); ++c) {
        int r = int((n + size_t(c) - 1) / size_t(c));
        float cw = width / float(c), ch = height / float(r);
        if (cw / ch < 0.7f) break;  // cells would be too tall and thin
        columns = c;
    }
    rows = int((n + size_t(columns) - 1) / size_t(columns));
}

bool launchContactSheet(DesktopApp& app) {
    (void)app;
    engine::Director* director = engine::Director::getInstance();
    engine::Size frame = director->getFrameSize();
    // Design size equals frame size, so one unit is one pixel and the cell arithmetic below needs
    // no conversion.
    director->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(1.0f / 60.0f);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kBackdrop, frame.width, frame.height));

    SkeletonAnimation* probe = makeDog();
    if (!probe) {
        std::fprintf(stderr, "The dog (%s) could not be read.\n", kDogJson);
        return false;
    }
    std::vector<SheetCell> cells = sheetCells(probe);
    int columns = 1, rows = 1;
    gridFor(cells.size(), frame.width, frame.height, columns, rows);
    float cellW = frame.width / float(columns), cellH = frame.height / float(rows);
    // Cells of 200 x 225 give a label of 225 * 0.075 = 16.9. The scale is then the smaller of (225
    // - 30.4) / 400 = 0.49 and 200 / 300 = 0.67, so here the height decides.
    float labelSize = std::clamp(cellH * 0.075f, 10.0f, 22.0f);
    // The standing dog is about 340 tall and 260 wide; leave room for the label and hops.
    float scale = std::min((cellH - labelSize * 1.8f) / 400.0f, cellW / 300.0f);

    for (size_t i = 0; i < cells.size(); ++i) {
        const SheetCell& cell = cells[i];
        // Cells fill from left to right and rows from the top down. The y axis points up, so top
        // is the upper edge of the row and top - cellH its lower edge.
        float x = float(int(i) % columns) * cellW;
        float top = frame.height - float(int(i) / columns) * cellH;
        // A faint frame around each cell.
        auto* edge = engine::LayerColor::create(Color4B(0xE8, 0xCF, 0xA8, 0xFF), cellW - 2, 1);
        edge->setPosition(Vec2(x + 1, top - cellH));
        scene->addChild(edge);

        SkeletonAnimation* dog = makeDog();
        if (!dog) continue;
        dress(dog, outfits()[size_t(cell.outfit)]);
        showMarks(dog, cell.marks);
        showShoePose(dog, isSeated(cell.animation));
        dog->setScale(scale);
        dog->setPosition(Vec2(x + cellW / 2, top - cellH + labelSize * 1.8f + 8 * scale));
        if (engine::TrackEntry* entry = dog->setAnimation(0, cell.animation, false)) {
            // Halfway through, less the one frame the first draw advances.
            float half = entry->animation()->duration * 0.5f - director->getAnimationInterval();
            // A clip of 2 seconds is set to 1 - 1/60 = 0.983 and reaches 1.0 with the first
            // update. A clip shorter than two frames would give a negative time, so it starts at
            // 0.
            entry->setTrackTime(std::max(0.0f, half));
        }
        scene->addChild(dog);
        if (Label* label = makeLabel(cell.label, labelSize)) {
            label->setPosition(Vec2(x + cellW / 2, top - cellH + labelSize));
            // Above every dog: a hop or a lift may reach into the row below.
            scene->addChild(label, 10);
        }
    }
    director->runWithScene(scene);
    std::printf("dog viewer: %zu cells in %d x %d\n", cells.size(), columns, rows);
    return true;
}

// ---------------------------------------------------------------- wardrobe sheet

// One piece of the dressing room's catalogue, as the room puts it on the dog.
struct WardrobeItem {
    std::string label;  // its "Type"
    std::string icon;
    int kind = 0;  // the group's ID: 1 hat, 2 clothes, 3 shoes
    // skin1 holds the frame for a hat, for clothes or for the standing shoes; skin2 is used for
    // the seated shoes alone.
    std::string skin1, skin2;
};

// The catalogue in the order the room lists it: groups in file order, each group's
// items in file order. `which` keeps one kind ("hats", "clothes", "shoes") or all.
std::vector<WardrobeItem> wardrobeItems(const std::string& which) {
    Json::Value groups, rows;
    PZTableFile::Read("Conf/Shop_FashionGroup.json", groups);
    PZTableFile::Read("Conf/Shop_Fashion.json", rows);
    // Any other word, "all" included, gives 0, and 0 switches the group filter below off.
    const int wanted = which == "hats" ? 1 : which == "clothes" ? 2 : which == "shoes" ? 3 : 0;
    std::vector<WardrobeItem> items;
    for (const Json::Value& group : groups) {
        const int id = PZTableFile::Int(group, "ID");
        if (wanted && id != wanted) continue;
        for (const Json::Value& row : rows) {
            // Joins rows to groups by ID, so a row whose Group matches no listed group is left
            // out. Scanning the rows again for each group is what keeps the items in group order.
            if (PZTableFile::Int(row, "Group") != id) continue;
            items.push_back({PZTableFile::Text(row, "Type"), PZTableFile::Text(row, "IconImage"),
                             id, PZTableFile::Text(row, "SpineSkinFileName1"),
                             PZTableFile::Text(row, "SpineSkinFileName2")});
        }
    }
    return items;
}

void wear(SkeletonAnimation* dog, const WardrobeItem& item) {
    using namespace DogNames;
    // Undressing first clears the pieces of the other kinds, so the dog wears this item alone. An
    // empty skin name just leaves its slot hidden.
    dress(dog, outfits().front());
    switch (item.kind) {
        case 1:
            putOn(dog, kMaoZiSlot, kMaoZiAttachment, item.skin1.c_str());
            break;
        case 2:
            putOn(dog, kYiFuSlot, kYiFuAttachment, item.skin1.c_str());
            break;
        case 3:
            putOn(dog, kXieZi1Left, kXieZi1Attachment, item.skin1.c_str());
            putOn(dog, kXieZi1Right, kXieZi1Attachment, item.skin1.c_str());
            putOn(dog, kXieZi2Left, kXieZi2Attachment, item.skin2.c_str());
            putOn(dog, kXieZi2Right, kXieZi2Attachment, item.skin2.c_str());
            break;
        default:
            break;
    }
}

// The poses that try an outfit hardest, each at the moment it is most stretched: hops
// and twirls, kicks, leaps, a squashed head, lying down, sitting, dangling and popping
// up at a slant.
struct WardrobePose {
    const char* label;
    const char* animation;
    float seconds;
    Vec2 lift =
        Vec2(0, 0);  // how far the act carries the dog away from its feet, taken back in the cell
};
const WardrobePose kWardrobePoses[] = {
    {"stand", "stand", 1.0f},        {"hello hop", "dazhaohu", 0.3f},
    {"twirl", "tiaowu02", 0.6f},     {"kick", "tiaowu03", 1.25f},
    {"leap", "jingxia01", 0.45f},    {"bark", "houjiao", 0.3f},
    {"bonked", "beida", 0.1f},       {"dizzy", "yun", 0.9f},
    {"asleep", "shuijiao", 1.5f},    {"bad dream", "emeng", 1.75f},
    {"seated", "ku02", 0.45f},       {"toilet", "kanbaozhi", 1.5f},
    {"dangling", "tuozhuai2", 0.2f}, {"pop-up", "xuanguan01", 1.0f, Vec2(30, 222)},
};

// Builds a table with one row per catalogue item: the icon in column 0, then one dog per entry of
// kWardrobePoses. An empty catalogue is refused before the layout, which divides the frame's
// height by the number of items.
bool launchWardrobeSheet(const std::string& which) {
    engine::Director* director = engine::Director::getInstance();
    engine::Size frame = director->getFrameSize();
    director->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(1.0f / 60.0f);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Images/RewardIcon.plist");
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kBackdrop, frame.width, frame.height));

    SkeletonAnimation* probe = makeDog();
    if (!probe) {
        std::fprintf(stderr, "The dog (%s) could not be read.\n", kDogJson);
        return false;
    }
    std::vector<WardrobeItem> items = wardrobeItems(which);
    if (items.empty()) {
        std::fprintf(stderr, "The dressing room's catalogue (Conf/Shop_Fashion.json) is empty.\n");
        return false;
    }
    // The extra column holds the icon, so 14 poses on a 2400 wide sheet make cells 160 wide. Seven
    // items on a height of 1400 give cells 200 tall, a label of 15 and a scale of min(173 / 540,
    // 160 / 300) = 0.32.
    const int columns = 1 + int(std::size(kWardrobePoses));
    const int rows = int(items.size());
    float cellW = frame.width / float(columns), cellH = frame.height / float(rows);
    float labelSize = std::clamp(cellH * 0.075f, 10.0f, 18.0f);
    // Room for the highest leap (80) and the tallest hat, which reaches 445 above the feet.
    float scale = std::min((cellH - labelSize * 1.8f) / 540.0f, cellW / 300.0f);

    for (int r = 0; r < rows; ++r) {
        const WardrobeItem& item = items[size_t(r)];
        float top = frame.height - float(r) * cellH;
        auto* edge = engine::LayerColor::create(Color4B(0xE8, 0xCF, 0xA8, 0xFF), frame.width, 1);
        edge->setPosition(Vec2(0, top - cellH));
        scene->addChild(edge);
        // The shop's icon first, with the item's name.
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(item.icon)) {
            float side = std::min(cellW, cellH - labelSize * 2.0f) * 0.8f;
            icon->setScale(side / std::max(1.0f, icon->getContentSize().height));
            icon->setPosition(Vec2(cellW / 2, top - cellH / 2 + labelSize * 0.5f));
            scene->addChild(icon);
        }
        if (Label* label = makeLabel(item.label, labelSize)) {
            label->setPosition(Vec2(cellW / 2, top - cellH + labelSize));
            scene->addChild(label, 10);
        }
        for (int c = 1; c < columns; ++c) {
            const WardrobePose& pose = kWardrobePoses[c - 1];
            float x = float(c) * cellW;
            SkeletonAnimation* dog = makeDog();
            // A pose the skeleton doesn't have leaves its cell blank, label included, and the
            // columns after it keep their places.
            if (!dog || !dog->hasAnimation(pose.animation)) continue;
            wear(dog, item);
            showShoePose(dog, isSeated(pose.animation));
            dog->setScale(scale);
            // The lift is in the dog's own units, so it is scaled too: at 0.32 the pop-up's (30,
            // 222) moves the dog 9.6 left and 71 down, back into its cell.
            dog->setPosition(Vec2(x + cellW / 2, top - cellH + labelSize * 1.8f + 8 * scale) -
                             pose.lift * scale);
            if (engine::TrackEntry* entry = dog->setAnimation(0, pose.animation, false)) {
                // Cut to the clip's length, then moved back one frame because the first update
                // adds it: 1.25 in a clip of 1 second becomes 1.0, then 0.983.
                float at = std::min(pose.seconds, entry->animation()->duration);
                entry->setTrackTime(std::max(0.0f, at - director->getAnimationInterval()));
            }
            scene->addChild(dog);
            if (Label* label = makeLabel(pose.label, labelSize)) {
                label->setPosition(Vec2(x + cellW / 2, top - cellH + labelSize));
                scene->addChild(label, 10);
            }
        }
    }
    director->runWithScene(scene);
    std::printf("dog viewer: %d items in %d poses\n", rows, columns - 1);
    return true;
}

// ---------------------------------------------------------------- window

class DogViewerScene {
  public:
    // Must succeed before the other methods run: they use m_dog unchecked, and step takes a
    // remainder by the number of names, which is why an empty list fails here. The listeners keep
    // a bare this, so the object has to outlive the running scene.
    bool build() {
        engine::Director* director = engine::Director::getInstance();
        engine::Size design =
            DesktopApp::widenedDesignSize(engine::Size(640, 960), director->getFrameSize());
        director->setDesignResolutionSize(design.width, design.height,
                                          engine::ResolutionPolicy::ShowAll);
        director->setAnimationInterval(1.0f / 60.0f);
        m_scene = engine::Scene::create();
        m_scene->addChild(engine::LayerColor::create(kBackdrop, design.width, design.height));

        m_dog = makeDog();
        if (!m_dog) {
            std::fprintf(stderr, "The dog (%s) could not be read.\n", kDogJson);
            return false;
        }
        m_names = animationList(m_dog);
        if (m_names.empty()) {
            std::fprintf(stderr, "The dog has no animations.\n");
            return false;
        }
        // Where the rooms put it: a container scaled 1.2, feet on its bottom edge.
        Node* room = Node::create();
        // Dividing by the scale makes the room as wide as the design once enlarged: 640 / 1.2 =
        // 533.3 units, which cover 640 again. The dog stands at half that inner width.
        room->setContentSize(engine::Size(design.width / 1.2f, 700));
        room->setScale(1.2f);
        room->setPosition(Vec2(0, design.height * 0.18f));
        room->addChild(m_dog, -1);
        m_dog->setPosition(Vec2(room->getContentSize().width / 2, 0));
        m_scene->addChild(room);

        m_title = makeLabel("", 40);
        m_detail = makeLabel("", 24);
        Label* help = makeLabel("Right, Space or a click: next   Left: back", 20);
        Label* help2 = makeLabel("Up / Down: outfit   M: marks   S: shoe pose", 20);
        if (m_title) {
            m_title->setPosition(Vec2(design.width / 2, design.height - 60));
            m_scene->addChild(m_title);
        }
        if (m_detail) {
            m_detail->setPosition(Vec2(design.width / 2, design.height - 110));
            m_scene->addChild(m_detail);
        }
        if (help) {
            help->setPosition(Vec2(design.width / 2, 70));
            m_scene->addChild(help);
        }
        if (help2) {
            help2->setPosition(Vec2(design.width / 2, 40));
            m_scene->addChild(help2);
        }

        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { onKey(key); };
        auto* touch = engine::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        touch->onTouchEnded = [this](engine::Touch*, engine::Event*) { step(1); };
        engine::EventDispatcher* events = director->getEventDispatcher();
        events->addEventListenerWithSceneGraphPriority(keys, m_scene);
        events->addEventListenerWithSceneGraphPriority(touch, m_scene);

        // Start on the idle the dog shows most.
        auto stand = std::find(m_names.begin(), m_names.end(), "stand");
        if (stand != m_names.end()) m_index = int(stand - m_names.begin());
        // Called before the scene starts, so its first frame already has a pose, an outfit and a
        // title.
        play();
        director->runWithScene(m_scene);
        return true;
    }

  private:
    void onKey(engine::KeyCode key) {
        using engine::KeyCode;
        if (key == KeyCode::Right || key == KeyCode::Space || key == KeyCode::Enter) {
            step(1);
        } else if (key == KeyCode::Left) {
            step(-1);
        } else if (key == KeyCode::Up || key == KeyCode::Down) {
            int n = int(outfits().size());
            // Down adds n - 1 instead of subtracting 1, which avoids a negative remainder: with 13
            // outfits, Down from 0 gives 12 and Up from 12 gives 13 % 13 = 0.
            m_outfit = (m_outfit + (key == KeyCode::Up ? 1 : n - 1)) % n;
            play();
        } else if (key == KeyCode::M) {
            m_marks = !m_marks;
            play();
        } else if (key == KeyCode::S) {
            m_seatedOverride = !m_seatedOverride;
            play();
        }
    }

    void step(int by) {
        int n = int(m_names.size());
        // by % n has the sign of by, so n is added before the outer remainder. With 40 names, -1
        // from index 0 gives (0 - 1 + 40) % 40 = 39, and 1 from index 39 gives 80 % 40 = 0.
        m_index = (m_index + by % n + n) % n;
        // The swapped shoe pose belongs to one animation, so moving on returns to the next one's
        // own pose. The outfit and the marks carry over.
        m_seatedOverride = false;
        play();
    }

    // Applies the whole state from scratch, whichever part changed, so a new outfit also starts
    // the clip again.
    void play() {
        const std::string& name = m_names[size_t(m_index)];
        dress(m_dog, outfits()[size_t(m_outfit)]);
        showMarks(m_dog, m_marks);
        // Acts as an exclusive or: without the override the animation decides, with it the answer
        // is reversed, so a standing clip gets the seated shoes and a seated clip the standing
        // ones.
        bool seated = isSeated(name) != m_seatedOverride;
        showShoePose(m_dog, seated);
        // The viewer repeats the animation so it can be watched; the game replays it.
        m_dog->setAnimation(0, name, true);
        char title[128];
        std::snprintf(title, sizeof title, "%s  (%d/%d)", name.c_str(), m_index + 1,
                      int(m_names.size()));
        if (m_title) m_title->setString(title);
        std::string detail = std::string(outfits()[size_t(m_outfit)].label) +
                             (m_marks ? ", marks shown" : "") + (seated ? ", seated shoes" : "");
        if (m_detail) m_detail->setString(detail);
        std::printf("dog viewer: %s\n", title);
        std::fflush(stdout);
    }

    engine::Scene* m_scene = nullptr;
    SkeletonAnimation* m_dog = nullptr;
    // Either label may be null if it couldn't be made, so play checks both.
    Label* m_title = nullptr;
    Label* m_detail = nullptr;
    // Not empty once build has succeeded; m_index stays within it.
    std::vector<std::string> m_names;
    int m_index = 0;
    int m_outfit = 0;
    bool m_marks = false;
    bool m_seatedOverride = false;
};

// Has to run before a dog is dressed, because outfits name their pieces by sprite frame.
void loadSkinSheet() {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(DogNames::kSkinSheet);
}

}  // namespace

// Exit codes: 2 for options that don't go together, 1 for a sheet that wasn't written, otherwise
// what the app returns.
int runDogViewer(DesktopOptions options) {
    const bool sheet = !options.contactSheet.empty();
    if (sheet && !options.headless) {
        std::fprintf(stderr, "woofdales: --contact-sheet needs --headless\n");
        return 2;
    }
    if (!options.wardrobe.empty() && !sheet) {
        std::fprintf(stderr, "woofdales: --wardrobe needs --contact-sheet\n");
        return 2;
    }
    // A contact sheet needs room: unless another size was asked for, a big sheet.
    if (sheet && options.width == DesktopOptions().width &&
        options.height == DesktopOptions().height) {
        // A size equal to the default pair counts as not asked for; changing the width or the
        // height keeps both as given. A single kind of clothing has fewer rows than the whole
        // catalogue, hence the lower sheet.
        options.width = options.wardrobe.empty() ? 1600 : 2400;
        options.height = options.wardrobe.empty() ? 1800 : options.wardrobe == "all" ? 3200 : 1400;
    }
    // Frame 0 draws the sheet and frame 1 gives the hook its chance to save it, so one frame would
    // not be enough.
    if (sheet) options.frames = 2;
    DesktopApp app(options);
    // Held here until run returns, since the scene's listeners point back at the viewer.
    auto viewer = std::make_shared<DogViewerScene>();
    if (sheet) {
        app.setLaunch([wardrobe = options.wardrobe](DesktopApp& a) {
            loadSkinSheet();
            return wardrobe.empty() ? launchContactSheet(a) : launchWardrobeSheet(wardrobe);
        });
        const std::string out = options.contactSheet;
        // Shared with the hook, so this function can tell after run whether the picture was saved.
        // It stays false when the launch fails or the file can't be written.
        auto done = std::make_shared<bool>(false);
        app.setFrameHook([out, done](DesktopApp& a, uint64_t frame, double) {
            // Frame 0 has been drawn once frame 1 begins.
            if (frame == 1 && !*done) {
                *done = a.saveScreenshot(out);
                a.requestQuit();
            }
        });
        int code = app.run();
        if (!*done) {
            std::fprintf(stderr, "woofdales: the contact sheet %s was not written\n", out.c_str());
            return 1;
        }
        return code;
    }
    app.setLaunch([viewer](DesktopApp&) {
        loadSkinSheet();
        return viewer->build();
    });
    return app.run();
}

}  // namespace desktop
