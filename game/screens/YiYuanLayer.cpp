/*
 * Lets the player heal the dog's thorns, scars and cuts by dragging a tool from a sliding panel
 * onto a mark. At creation the marks the dog shows are gathered by tool in m_Groups. A drag looks
 * for the part under the tool's hot point, and treat then runs that tool's handler, spends one
 * tool, raises health and moves the tutorial on. The handler drops the part and its wound row at
 * once, while pictures listed in m_Stuck play on and follow the dog. Marks must be on the dog
 * before initItems runs.
 */
#include "game/screens/YiYuanLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZItemTile.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"

using PZGameAccess::Shop;
using PZGameAccess::TutorialRunning;

namespace {

// Null when there is no shop data. Callers give up on null instead of assuming that the tool
// exists.
const HospitalItem* toolAt(int index) {
    PZShopData* data = Shop();
    return data ? PZGameAccess::At(data->getHospitalList(), index) : nullptr;
}

// The tools and the marks they treat, in catalogue order.
struct ToolKind {
    // The room turns a wound's Group into a tool index by subtracting 1, so row i of kKinds has to
    // carry group i + 1: the thorn row at index 0 has group 1.
    int group;              // wound-table group
    // Slots are numbered from 1, so number 2 in "ci_%02d" makes "ci_02". markWorldCentre uses the
    // result both as the slot's name and as its attachment's name.
    const char* slot;       // the dog's slots of that kind
    const char* panel;      // the hit panels over them, "<panel>_<n>"
    int slots;              // how many the dog has
    const char* image;      // picture while dragged ("" = the tool's icon)
    // Both points are fractions of the picture's width and height, not pixels, so they still hold
    // when the picture's size changes.
    engine::Vec2 anchor;    // where the picture is held
    engine::Vec2 hotPoint;  // the point that must touch a mark
    // Member pointers let buildGroupPart and giveTutorialMarks treat the three kinds with the same
    // code.
    bool (DogSpine::*isVisible)(int) const;
    void (DogSpine::*setVisible)(int, bool);
};
// A row's index is the tool index shared by m_Groups, the tile tags and the shop catalogue. Moving
// a row means moving its counterpart in all of them.
const ToolKind kKinds[YiYuanLayer::kToolCount] = {
    {1,
     "ci_%02d",
     "Panel_Ci",
     4,
     "ui_yiyuan_niezi_1_01.png",
     {0.8f, 0.5f},
     {0.0f, 0.25f},
     &DogSpine::isCiVisible,
     &DogSpine::setCiVisible},
    {2,
     "shangba_%02d",
     "Panel_ShangBa",
     4,
     "",
     {0.5f, 0.3f},
     {0.5f, 1.0f},
     &DogSpine::isShangBaVisible,
     &DogSpine::setShangBaVisible},
    {3,
     "shangkou_%02d",
     "Panel_ShangKou",
     3,
     "",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     &DogSpine::isShangKouVisible,
     &DogSpine::setShangKouVisible},
};
// Null for an index outside the table. A catalogue entry beyond the three kinds still gets a tile,
// but this null keeps it from being dragged or bought here.
const ToolKind* kindOf(int tool) {
    return tool >= 0 && tool < YiYuanLayer::kToolCount ? &kKinds[tool] : nullptr;
}

constexpr const char* kJawFrame = "ui_yiyuan_niezi_1_03.png";
constexpr const char* kThornFrame = "ui_yiyuan_ci_01.png";
constexpr const char* kJawName = "Jaw";
constexpr const char* kThornName = "CiSprite";
// The jaw's angle doubles as state: 10 is open and 0 is closed on a thorn. The drag code takes 5
// or less as closed.
constexpr float kJawOpen = 10.0f;
// A held thorn's tag is its part index plus this base: part 2 is tagged 12, and the release
// subtracts 10 to get 2 back.
constexpr int kThornTagBase = 10;
// How big the alcohol and the band-aid look on a mark.
constexpr float kOnMarkScale = 0.75f;

engine::Vec2 rectCentre(const engine::Rect& r) {
    return {r.midX(), r.midY()};
}

engine::Vec2 worldCentreOf(engine::Node* node) {
    if (!node) return {};
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace

// ---- the tool table ----

int YiYuanLayer::GroupOfTool(int tool) {
    // An index outside the table gives 0, which is the group of no row in kKinds.
    const ToolKind* kind = kindOf(tool);
    return kind ? kind->group : 0;
}
const char* YiYuanLayer::SlotFormatOfTool(int tool) {
    const ToolKind* kind = kindOf(tool);
    return kind ? kind->slot : "";
}
const char* YiYuanLayer::HitPanelOfTool(int tool) {
    const ToolKind* kind = kindOf(tool);
    return kind ? kind->panel : "";
}
int YiYuanLayer::SlotCountOfTool(int tool) {
    const ToolKind* kind = kindOf(tool);
    return kind ? kind->slots : 0;
}

// Shifts the touch by the distance between the held point and the working point. With anchor (0.8,
// 0.5), hot point (0, 0.25) and a 100 by 40 picture the shift is (-80, -10), so a touch at (300,
// 200) works at (220, 190).
engine::Vec2 YiYuanLayer::HotPointAt(const engine::Vec2& touch, const engine::Vec2& anchor,
                                     const engine::Vec2& hotPoint, const engine::Size& size) {
    return {touch.x + (hotPoint.x - anchor.x) * size.width,
            touch.y + (hotPoint.y - anchor.y) * size.height};
}

// ---- creation ----

void YiYuanLayer::onCreate() {
    // Both flags start fresh with the room, so a new visit can credit the treatment task once
    // more.
    m_TreatmentCredited = false;
    m_Dragging = false;
    PZFormNode* form = loadFormFile("CCB/UI_YiYuan.csb", true);
    if (!form) return;
    m_Root = form->getRootWidget();
    engine::Widget* dogPanel = find("@Panel_Dog");
    // The hit panels are tinted in the layout so they can be placed by eye; in the
    // room they are invisible.
    if (dogPanel)
        for (engine::Node* child : dogPanel->getChildren())
            if (auto* layout = dynamic_cast<engine::Layout*>(child))
                layout->setBackGroundColorType(engine::Layout::BackGroundColorType::None);
    // The list has to be found before the panel is built, because its x sets the travel: with a
    // width of 640 and the list at 500 the panel slides 140. Without a list the travel is 0.
    m_ListView = find<engine::ListView>("@ListView_1");
    // The tool panel slides out to the right until only its arrow shows.
    m_ToolPanel = PZSlidePanel(
        find("@Panel_Items"), find("@Button_Dir"), 0,
        m_ListView ? PZGameManager::m_RealDesignSize.width - m_ListView->getPosition().x : 0);
    m_ImageMoved = find<engine::ImageView>("@Image_Moved");
    m_ImagePan = find<engine::ImageView>("@Image_Pan");
    PZEngineHelper::SetNodeVisible(m_ImageMoved, false);
    PZEngineHelper::SetNodeVisible(m_ImagePan, false);

    DogSpine* dog = DogSpine::getInstance();
    // The dog is one shared object that outlives the room. It is attached to this room's panel
    // here, and what is taken off it below has to be put back in onDestroy.
    dog->initDogSpine(dogPanel);
    // Treated bare: no clothes, hat or shoes (the way home dresses the dog again).
    dog->changeYiFu("");
    dog->changeMaoZi("");
    dog->setXieZiVisible(false);

    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setUIType(CommonUILayer::Health);
    // During the tutorial the panel stays out, since the guiding hand points at a tile inside it.
    // The arrow button is blocked for the same reason.
    onTap("@Image_BG", [this](engine::Widget*) {
        if (!TutorialRunning()) actionToHideItem(0.3f);
    });
    onTap("@Panel_Dog", [](engine::Widget* panel) {
        DogSpine::getInstance()->onClickDog(panel->getTouchEndPosition(), true, true);
    });
    onTap(
        "@Button_Dir",
        [this](engine::Widget*) {
            if (TutorialRunning()) return;
            PZSounds::Play("Base_Button");
            m_ToolPanel.toggle(0.3f);
        },
        kPressSquash);
    onTouch("@Panel_Item",
            [this](engine::Widget* tile, UITouchType type) { onItemTouchAction(tile, type); });
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::HospitalChange,
                    [this](int* index) { onNotifyHospitalChange(index); });
    center->observe(this, Notify::LevelChange, [this] { onNotifyLevelChange(); });

    if (TutorialRunning()) {
        // Has to come before initItems: buildGroupPart lists the marks the dog shows at that
        // moment, and a mark given later would have no part to hit.
        giveTutorialMarks();
        // The tutorial's tool for each sore spot must be at hand: a new player has no
        // gold to buy one, so a tool that is used up and cannot be paid is given.
        PZGameData* game = PZGameAccess::Data();
        if (PZDataData* data = game->getDataData())
            for (const WoundItem& wound : data->getWoundList()) {
                int tool = wound.Group - 1;
                const HospitalItem* item = toolAt(tool);
                if (wound.Visible && item && item->Count <= 0 && game->getGold() < item->CoinValue)
                    Shop()->alertHosptialItemAt(tool, 1);
            }
        // The delay lets initItems, further down, fill m_Groups first. Run at once, showGuide1
        // would find no parts and go straight to its closing step.
        delayExecute(this, 0.01f, [this] {
            DogSpine* d = DogSpine::getInstance();
            d->setDefaultAniName("ganou");
            d->runDogDefaultAni();
            showGuide1();
        });
    }

    actionToShowItem(0);
    initItems();

    if (PZGameAccess::Data()->getIsFistInGame()) {
        delayExecute(this, 2.0f, [] {
            DogSpine* d = DogSpine::getInstance();
            // After two seconds the player may have set off another animation, so the greeting
            // plays only if the dog is still in its default one.
            if (d->getAniName() == d->getDefaultAniName()) d->runDogAni("dazhaohu");
        });
    }
}

// The guide's text callback holds its own copy of m_Alive. Clearing the shared flag makes a late
// callback return before it touches this layer.
void YiYuanLayer::onDestroy() {
    *m_Alive = false;
    m_Stuck.clear();
    // The game is closing (the scene manager goes last, after the dog and the pet
    // state): nothing to put back, and asking for them would only make them again.
    if (!PZGameManager::Instance()) return;
    DogSpine* dog = DogSpine::getInstance();
    // A scar still under the alcohol is healed already: it does not come back.
    for (int slot : m_PendingScars) dog->setShangBaVisible(slot, false);
    m_PendingScars.clear();
    // Whichever way the room closes, the dog leaves dressed (the home button does the
    // same; doing it twice changes nothing).
    PZGameData* game = PZGameAccess::Data();
    dog->changeMaoZi(game->getMaoZiFileName());
    dog->setXieZiVisible(true);
    dog->changeYiFu(game->getYiFuFileName());
}

// ---- tools list and panel ----

void YiYuanLayer::initItems() {
    engine::Widget* model = find("@Panel_Item");
    PZShopData* data = Shop();
    if (!m_ListView || !model || !data) return;
    // Taking the template out of the tree drops its parent's reference. This one keeps it alive
    // until the loop has finished cloning it.
    engine::RefPtr<engine::Widget> keep(model);
    model->removeFromParentAndCleanup(false);
    m_ListView->removeAllItems();
    const auto& tools = data->getHospitalList();
    for (int e = 0; e < static_cast<int>(tools.size()); ++e) {
        engine::Widget* tile = model->clone();
        if (!tile) continue;
        // The tile joins the list before the badge update at the end of the pass, because that
        // update looks the tile up in the list.
        m_ListView->pushBackCustomItem(tile);
        // onItemTouchAction reads the tool index back from this tag.
        tile->setTag(e);
        PZEngineHelper::UpdateImageView(engine::seekWidgetByName(tile, "Image"), tools[e].IconImage,
                                        true);
        PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Coin", std::to_string(tools[e].CoinValue));
        PZEngineHelper::SetTextBelow(tile, "AtlasLabel_Level",
                                     std::to_string(tools[e].Level_limit));
        buildGroupPart(e);
        int index = e;
        onNotifyHospitalChange(&index);
    }
    m_ListView->doLayout();
    m_ListView->jumpToTop();
}

// Prepares what a drag of this tool needs: picture, hold and hot points, handler and the marks
// left to treat. Parts holds just the visible slots, so a part index is not a slot number: with
// scars 1, 3 and 4 showing, parts 0, 1 and 2 carry slots 1, 3 and 4.
void YiYuanLayer::buildGroupPart(int tool) {
    const ToolKind* kind = kindOf(tool);
    const HospitalItem* item = toolAt(tool);
    if (!kind || !item) return;
    GroupPart& group = m_Groups[tool];
    group.ToolImage = *kind->image ? kind->image : item->IconImage;
    group.Anchor = kind->anchor;
    group.HotPoint = kind->hotPoint;
    switch (tool) {
        case kTweezers:
            group.Handler = [this](int part) { onBaShuZhiAction(part); };
            break;
        case kAlcohol:
            group.Handler = [this](int part) { onYaoShuiAction(part); };
            break;
        default:
            group.Handler = [this](int part) { onChuangKeTieAction(part); };
            break;
    }
    // Starting from an empty list keeps a second call from listing the same mark twice.
    group.Parts.clear();
    DogSpine* dog = DogSpine::getInstance();
    engine::Widget* dogPanel = find("@Panel_Dog");
    for (int n = 1; n <= kind->slots; ++n) {
        if (!(dog->*kind->isVisible)(n)) continue;
        std::string name = PZStdHelp::makeString(std::string(kind->panel) + "_%d", n);
        engine::Node* panel = dogPanel ? dogPanel->getChildByName(name) : nullptr;
        if (!panel) continue;  // a layout without that panel: the mark cannot be reached
        // The rectangle is measured once, from the layout's panel. Hit tests therefore use a fixed
        // area, while pictures stuck on a mark follow the dog's pose through markWorldCentre.
        group.Parts.push_back({n, PZEngineHelper::GetNodeWordRect(panel)});
    }
}

engine::Widget* YiYuanLayer::tileOf(int tool) const {
    return PZItemTile::Find(m_ListView, tool);
}

// Takes a pointer because it also answers the notification. initItems and onNotifyLevelChange call
// it directly with the address of a local index, and null is ignored.
void YiYuanLayer::onNotifyHospitalChange(int* toolIndex) {
    if (!toolIndex) return;
    const HospitalItem* tool = toolAt(*toolIndex);
    engine::Widget* tile = tileOf(*toolIndex);
    if (!tool || !tile) return;
    PZItemTile::ShowBadges(tile, tool->Count, tool->Level_limit, PZGameAccess::Data()->getLevel());
}

void YiYuanLayer::onNotifyLevelChange() {
    PZShopData* data = Shop();
    if (!data) return;
    // A tool with limit 5 has its badges redrawn when the level becomes 5. Tiles with other limits
    // are left as they are.
    int level = PZGameAccess::Data()->getLevel();
    for (int i = 0; i < static_cast<int>(data->getHospitalList().size()); ++i)
        if (data->getHospitalList()[i].Level_limit == level) onNotifyHospitalChange(&i);
}

void YiYuanLayer::actionToShowItem(float seconds) {
    m_ToolPanel.show(seconds);
}

void YiYuanLayer::actionToHideItem(float seconds) {
    m_ToolPanel.hide(seconds);
}

// ---- touches ----

void YiYuanLayer::onUIEvent(engine::Ref*, const std::string&, UITouchType) {
    // Any touch in the room keeps the dog from getting bored.
    DogSpine::getInstance()->resetCheckNoOP();
}

// One drag runs from Began to Ended or Canceled, with m_Dragging and m_DragTile naming its owner.
// Tweezers pull the thorn while moving and are credited on release; the other two tools are judged
// by where they are let go.
void YiYuanLayer::onItemTouchAction(engine::Widget* tile, UITouchType type) {
    const int tool = tile->getTag();
    const HospitalItem* item = toolAt(tool);
    const ToolKind* kind = kindOf(tool);
    if (!item || !kind || !m_ImageMoved) return;
    GroupPart& group = m_Groups[tool];

    switch (type) {
        case UITouchType::Began: {
            // A second finger cannot start another drag. With none of the tool left no drag starts
            // either, so the release below arrives with m_Dragging false and becomes a tap that
            // buys.
            if (item->Count <= 0 || m_Dragging) return;
            m_Dragging = true;
            m_DragTool = tool;
            m_DragTile = tile;
            m_ImageMoved->stopAllActions();
            // m_ImageMoved is shared by all the tools, so the jaw, thorn, tag and opacity of the
            // previous drag are cleared before the new picture goes in.
            m_ImageMoved->removeAllChildren();
            m_ImageMoved->setTag(0);
            m_ImageMoved->setOpacity(255);
            PZEngineHelper::UpdateImageView(m_ImageMoved, group.ToolImage, true);
            if (tool == kTweezers) {
                // Read after the new picture is set, because the jaw is placed by that picture's
                // size.
                engine::Size size = m_ImageMoved->getContentSize();
                if (engine::Sprite* jaw = engine::Sprite::createWithSpriteFrameName(kJawFrame)) {
                    jaw->setAnchorPoint(engine::Vec2(1, 0.5f));
                    jaw->setPosition(engine::Vec2(size.width, size.height * 0.5f));
                    jaw->setRotation(kJawOpen);
                    m_ImageMoved->addChild(jaw, -2, kJawName);
                }
            }
            m_ImageMoved->setAnchorPoint(group.Anchor);
            // Parked away from the room until the first Moved event gives it a real position, so
            // it does not flash at its last place.
            m_ImageMoved->setPosition(engine::Vec2(-200, -200));
            m_ImageMoved->setVisible(true);
            break;
        }
        case UITouchType::Moved: {
            if (!m_Dragging || tile != m_DragTile) return;
            engine::Vec2 touch = tile->getTouchMovePosition();
            if (engine::Node* parent = m_ImageMoved->getParent())
                m_ImageMoved->setPosition(parent->convertToNodeSpace(touch));
            engine::Vec2 hot =
                HotPointAt(touch, group.Anchor, group.HotPoint, m_ImageMoved->getContentSize());
            if (tool == kAlcohol) {
                // Tag 1 means the alcohol sound has been played, which limits it to once per drag
                // however many scars the bottle passes over.
                if (m_ImageMoved->getTag() != 0) return;
                for (const Part& part : group.Parts)
                    if (part.Rect.containsPoint(hot)) {
                        m_ImageMoved->setTag(1);
                        PZSounds::Play("Hospital_Alcohol");
                        break;
                    }
            } else if (tool == kTweezers) {
                engine::Node* jaw = m_ImageMoved->getChildByName(kJawName);
                // The closed jaw also ends the search, so one drag pulls at most one thorn.
                if (!jaw || jaw->getRotation() <= 5) return;  // a thorn is held already
                for (int i = 0; i < static_cast<int>(group.Parts.size()); ++i) {
                    if (!group.Parts[i].Rect.containsPoint(hot)) continue;
                    DogSpine* dog = DogSpine::getInstance();
                    dog->runDogAni(PZStdHelp::random(100) > 50 ? "teng01" : "teng02");
                    PZSounds::Play("Hospital_Cure_Pliers");
                    // The dog's thorn disappears now, but its part stays in group.Parts until the
                    // release. The index kept in the thorn's tag therefore still fits when treat
                    // receives it.
                    dog->setCiVisible(group.Parts[i].Slot, false);
                    jaw->setRotation(0);
                    engine::Size size = m_ImageMoved->getContentSize();
                    if (engine::Sprite* thorn =
                            engine::Sprite::createWithSpriteFrameName(kThornFrame)) {
                        thorn->setPosition(engine::Vec2(size.width * 0.1f, size.height * 0.5f));
                        thorn->setRotation(-45);
                        m_ImageMoved->addChild(thorn, -1, kThornName);
                        thorn->setTag(i + kThornTagBase);
                    }
                    break;
                }
            }
            break;
        }
        case UITouchType::Ended:
        case UITouchType::Canceled: {
            if (!m_Dragging) {
                // A cancelled touch on an empty tool buys nothing; a real release is needed.
                if (type == UITouchType::Ended && item->Count <= 0) tapTool(tool);
                return;
            }
            // Another finger leaving a different tile must not end the drag that is still going
            // on.
            if (tile != m_DragTile) return;
            m_ImageMoved->setVisible(false);
            int part = -1;
            // The pulled thorn decides, not the place of release, so letting go far from the dog
            // or having the touch cancelled still counts as a treatment.
            if (tool == kTweezers) {
                if (engine::Node* thorn = m_ImageMoved->getChildByName(kThornName))
                    part = thorn->getTag() - kThornTagBase;
            } else {
                engine::Vec2 hot = HotPointAt(tile->getTouchEndPosition(), group.Anchor,
                                              group.HotPoint, m_ImageMoved->getContentSize());
                // Where two rectangles overlap, the part listed first wins.
                for (int i = 0; i < static_cast<int>(group.Parts.size()); ++i)
                    if (group.Parts[i].Rect.containsPoint(hot)) {
                        part = i;
                        break;
                    }
            }
            // The drag is closed before treat runs, so the tutorial steps and handlers it calls
            // find no drag in progress.
            m_Dragging = false;
            m_DragTool = -1;
            m_DragTile = nullptr;
            if (part >= 0 && part < static_cast<int>(group.Parts.size())) {
                treat(tool, part);
            } else if (type == UITouchType::Ended) {
                // Let go on the tile itself: a tap, which answers with a sound.
                PZSounds::Play("Base_Button");
            }
            break;
        }
    }
}

// Completes one treatment. The handler goes first because it removes the part, and the anyMarkLeft
// tests below must see the list without it.
void YiYuanLayer::treat(int tool, int part) {
    const HospitalItem* item = toolAt(tool);
    PZShopData* data = Shop();
    if (!item || !data) return;
    int effect = item->EffectValue;
    m_Groups[tool].Handler(part);
    data->alertHosptialItemAt(tool, -1);
    PZGameData* game = PZGameAccess::Data();
    int gained = game->alterHealthyValue(effect);
    DogSpine* dog = DogSpine::getInstance();
    dog->reCheckDogDefaultAniName();
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->showTips(gained);
    // The task is credited for the first treatment of a visit; later ones still give health but no
    // further progress.
    if (!m_TreatmentCredited) {
        m_TreatmentCredited = true;
        if (PZConfData* conf = game->getConfData()) conf->setTaskProcess("Treatment", 1);
    }
    // Every sore spot treated: a happy puppy.
    if (!anyMarkLeft()) dog->appendAniName("manyi");
    // The tutorial moves on to the next spot, or on once the last one has healed.
    if (TutorialRunning()) {
        if (anyMarkLeft()) {
            showGuide1();
        } else {
            // Nothing left to treat: the hand goes now, not when the tool's show is over.
            if (GuideLayer* guide = GuideLayer::m_Instance) {
                guide->setAllUnVisible();
                guide->showBalckBackGround();
            }
            // The last mark is off the lists already, but its dish, bottle or plaster may still be
            // on screen, so the next guide step waits for it.
            continueGuideWhenStill();
        }
    }
}

// Asks the parts, not the wound table, so a mark whose hit panel the layout lacks does not hold
// the room back.
bool YiYuanLayer::anyMarkLeft() const {
    for (const GroupPart& group : m_Groups)
        if (!group.Parts.empty()) return true;
    return false;
}

// Reached when none of the tool is left. Below the level limit it offers an unlock, otherwise it
// tries to buy, and a failed purchase opens the gold dialog.
void YiYuanLayer::tapTool(int tool) {
    const HospitalItem* item = toolAt(tool);
    PZShopData* data = Shop();
    if (!item || !data) return;
    PZSounds::Play("Base_Button");
    if (PZGameAccess::Data()->getLevel() < item->Level_limit) {
        GetUnLockItemDialog* offer = GetUnLockItemDialog::create();
        if (PZGameManager::ShowOnTop(offer))
            offer->initDialog(
                item->CoinValue,
                [tool] {
                    // Accepting the offer adds three of the tool. The callback keeps just the
                    // index and asks for the shop again, so it does not depend on this layer or on
                    // the item pointer.
                    if (PZShopData* s = Shop()) s->alertHosptialItemAt(tool, 3);
                },
                item->IconImage);
    } else if (!data->buyHosptialItem(tool)) {
        PZGameManager::ShowOnTop(GetGoldDialog::create());
    }
    // A purchase changes what the hand should show: with a tool now in stock it turns from a tap
    // on the tile into a drag to the mark.
    if (TutorialRunning()) showGuide1();
}

// ---- treatments ----

int YiYuanLayer::takePart(int tool, int part) {
    GroupPart& group = m_Groups[tool];
    // Returns 0 for a bad index. Slots start at 1, so 0 cannot be mistaken for a real one.
    if (part < 0 || part >= static_cast<int>(group.Parts.size())) return 0;
    int slot = group.Parts[part].Slot;
    int kind = GroupOfTool(tool);
    if (PZDataData* data = PZGameAccess::Data()->getDataData()) {
        const auto& wounds = data->getWoundList();
        // Finds the wound row by group and slot: part 1 of scars holding slots 1 and 3 clears the
        // row with Group 2 and PosInGroup 3.
        for (int row = 0; row < static_cast<int>(wounds.size()); ++row)
            if (wounds[row].Group == kind && wounds[row].PosInGroup == slot)
                data->alertWoundItemAt(row, false);
    }
    // Later parts move down by one, so an index or rectangle taken from the list before this call
    // must not be looked up again after it.
    group.Parts.erase(group.Parts.begin() + part);
    return slot;
}

void YiYuanLayer::onBaShuZhiAction(int part) {
    // The centre is read before takePart erases the part it comes from.
    engine::Vec2 where = m_Groups[kTweezers].Parts.size() > size_t(part) && part >= 0
                             ? rectCentre(m_Groups[kTweezers].Parts[part].Rect)
                             : engine::Vec2();
    if (takePart(kTweezers, part) == 0) return;
    PZSounds::Play("Hospital_Cure_Pliers");
    sparkleAt(where);
    if (!m_ImageMoved) return;
    engine::Node* thorn = m_ImageMoved->getChildByName(kThornName);
    if (engine::Node* jaw = m_ImageMoved->getChildByName(kJawName)) jaw->setRotation(kJawOpen);
    // The tweezers' picture is hidden by now, so the thorn has to leave it to remain visible.
    carryThornAway(thorn, m_ImageMoved->getPosition(), m_ImageMoved->getContentSize());
}

// The dish slides in under the tweezers' tip, the thorn drops into it and the dish
// slides away again.
void YiYuanLayer::carryThornAway(engine::Node* thorn, const engine::Vec2& toolPosition,
                                 const engine::Size& toolSize) {
    if (!m_ImagePan || !m_Root) return;
    engine::Size pan = m_ImagePan->getContentSize();
    engine::Size screen = PZGameManager::m_RealDesignSize;
    // The dish stays on the screen however near an edge the tweezers were let go.
    float y = std::max(toolPosition.y - 120, pan.height / 2 + 10);
    // 0.8 is the tweezers' anchor, so x starts at the picture's left edge, where the tip is. With
    // a dish 200 wide on a 640 screen it is held between 110 and 530. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    float x = std::clamp(toolPosition.x - 0.8f * toolSize.width, pan.width / 2 + 10,
                         std::max(pan.width / 2 + 10, screen.width - pan.width / 2 - 10));
    engine::Vec2 start(-150, y);
    // A second thorn may come while the dish is still out. Stopping its actions keeps the earlier
    // run's ending from hiding the dish halfway through the new one.
    m_ImagePan->stopAllActions();
    m_ImagePan->removeAllChildren();
    m_ImagePan->setPosition(start);
    m_ImagePan->setVisible(true);

    // The thorn stays where the tweezers let it go while the dish comes.
    engine::RefPtr<engine::Node> held(thorn);
    // Changing parents changes the coordinate space, so the position goes through world space to
    // keep the thorn where it was. The held reference keeps it alive between the two parents.
    if (thorn && thorn->getParent()) {
        engine::Vec2 world = thorn->getParent()->convertToWorldSpace(thorn->getPosition());
        thorn->removeFromParentAndCleanup(false);
        thorn->setPosition(m_Root->convertToNodeSpace(world));
        m_Root->addChild(thorn, 11);
    }
    engine::ImageView* dish = m_ImagePan;
    engine::Node* root = m_Root;
    auto drop = [dish, root, held] {
        engine::Node* t = held.get();
        // The thorn may be missing or may have left the root in the meantime; the dish then makes
        // its trip empty.
        if (!t || t->getParent() != root) return;
        engine::Vec2 world = root->convertToWorldSpace(t->getPosition());
        engine::RefPtr<engine::Node> keep(t);
        t->removeFromParentAndCleanup(false);
        t->setPosition(dish->convertToNodeSpace(world));
        dish->addChild(t, 1);
        engine::Size size = dish->getContentSize();
        t->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.2f, engine::Vec2(size.width / 2, size.height / 2)),
            engine::CallFunc::create([] { PZSounds::Play("Hospital_Plate_Branches"); }),
            engine::EaseBackInOut::create(engine::RotateTo::create(0.2f, 45))));
    };
    // The dish takes 0.25 s to arrive, waits 0.9 s and takes 0.25 s to leave. The thorn's fall and
    // turn use 0.4 s of the wait, so it lies still for 0.5 s. Hiding the dish at the end is also
    // what continueGuideWhenStill watches for.
    dish->runAction(engine::Sequence::create(
        engine::EaseBackInOut::create(engine::MoveTo::create(0.25f, engine::Vec2(x, y))),
        engine::CallFunc::create(drop), engine::DelayTime::create(0.4f + 0.5f),
        engine::EaseBackInOut::create(engine::MoveTo::create(0.25f, start)),
        engine::CallFunc::create([dish] {
            dish->setVisible(false);
            dish->removeAllChildren();
        })));
}

void YiYuanLayer::onYaoShuiAction(int part) {
    const GroupPart& group = m_Groups[kAlcohol];
    if (part < 0 || part >= static_cast<int>(group.Parts.size())) return;
    // Copied before takePart removes the part. It places the splash, and the bottle too if the
    // scar cannot be found in the skeleton.
    engine::Vec2 at = rectCentre(group.Parts[part].Rect);
    int slot = takePart(kAlcohol, part);
    std::string slotName = PZStdHelp::makeString(SlotFormatOfTool(kAlcohol), slot);
    // The hot point becomes the bottle's anchor, so the spot that had to touch the scar stays on
    // it and the dabbing turns around it.
    engine::Node* bottle = stickOnMark(group.ToolImage, slotName, group.HotPoint, 1.0f, at);
    // The wound row is cleared already but the dog still shows the scar. Listing the slot lets
    // onDestroy hide it if the room closes before the bottle is done.
    m_PendingScars.push_back(slot);
    if (m_Root)
        PZEngineHelper::RunEffectAt("Effect/effect_yiyuan_jiujing.plist", m_Root,
                                    m_Root->convertToNodeSpace(at));
    if (!bottle) return;
    // A few dabs, then the bottle fades and the scar is gone.
    bottle->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::RotateTo::create(0.25f, -8),
                                                        engine::RotateTo::create(0.25f, 8)),
                               4),
        engine::FadeOut::create(0.2f), engine::CallFunc::create([this, bottle, slot, slotName] {
            // Runs after four dabs of 0.5 s and a 0.2 s fade, 2.2 s in all. The slot then leaves
            // m_PendingScars, as nothing is left for onDestroy to hide.
            DogSpine::getInstance()->setShangBaVisible(slot, false);
            m_PendingScars.erase(std::remove(m_PendingScars.begin(), m_PendingScars.end(), slot),
                                 m_PendingScars.end());
            // The mark is located again because the dog may have moved. If it cannot be found the
            // zero fallback makes sparkleAt do nothing.
            sparkleAt(markWorldCentre(slotName, engine::Vec2()));
            unstick(bottle);
        })));
}

void YiYuanLayer::onChuangKeTieAction(int part) {
    const GroupPart& group = m_Groups[kBandAid];
    if (part < 0 || part >= static_cast<int>(group.Parts.size())) return;
    engine::Vec2 at = rectCentre(group.Parts[part].Rect);
    int slot = takePart(kBandAid, part);
    PZSounds::Play("Hospital_Band Aid");
    // Unlike a scar under the alcohol, the cut is hidden at once, so it needs no pending list.
    DogSpine::getInstance()->setShangKouVisible(slot, false);
    std::string slotName = PZStdHelp::makeString(SlotFormatOfTool(kBandAid), slot);
    engine::Node* plaster =
        stickOnMark(group.ToolImage, slotName, engine::Vec2(0.5f, 0.5f), kOnMarkScale, at);
    if (!plaster) return;
    // Replaces the scale set by stickOnMark so that the plaster can pop up from 0.2 to 0.75. The
    // pop's 0.2 s is taken off the wait, so the fade starts kBandAidSeconds after it was put on.
    plaster->setScale(0.2f);
    plaster->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, kOnMarkScale)),
        engine::DelayTime::create(kBandAidSeconds - 0.2f), engine::FadeOut::create(0.2f),
        engine::CallFunc::create([this, plaster, slotName] {
            sparkleAt(markWorldCentre(slotName, engine::Vec2()));
            unstick(plaster);
        })));
}

// ---- pictures on the marks ----

engine::Node* YiYuanLayer::stickOnMark(const std::string& frame, const std::string& slot,
                                       const engine::Vec2& anchor, float scale,
                                       const engine::Vec2& at) {
    if (!m_Root) return nullptr;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    picture->setAnchorPoint(anchor);
    picture->setScale(scale);
    picture->setPosition(m_Root->convertToNodeSpace(markWorldCentre(slot, at)));
    // Over the dog, under the tool panel's dragged tool.
    m_Root->addChild(picture, 8);
    // From here on onUpdate moves the picture with the mark, so it has to be removed through
    // unstick and not straight from its parent.
    m_Stuck.push_back({picture, slot});
    return picture;
}

void YiYuanLayer::unstick(engine::Node* node) {
    // The entry goes before the node does, so onUpdate cannot reach a removed picture.
    m_Stuck.erase(std::remove_if(m_Stuck.begin(), m_Stuck.end(),
                                 [node](const Stuck& s) { return s.node == node; }),
                  m_Stuck.end());
    if (node) node->removeFromParentAndCleanup(true);
}

// Where a mark's picture is now: its attachment's centre in the dog's current pose, so
// what lies on a mark moves with the dog.
engine::Vec2 YiYuanLayer::markWorldCentre(const std::string& slot,
                                          const engine::Vec2& fallback) const {
    // Gives the fallback whenever a link is missing: dog node, slot, a region attachment named
    // like the slot, or a valid bone index.
    DogSpine* dog = DogSpine::getInstance();
    engine::SkeletonAnimation* node = dog ? dog->getDogNode() : nullptr;
    if (!node || !node->getParent()) return fallback;
    engine::Skeleton& skeleton = node->skeleton();
    engine::Slot* s = skeleton.findSlot(slot);
    if (!s || !s->data) return fallback;
    const auto* mark =
        dynamic_cast<const engine::RegionAttachment*>(skeleton.attachmentFor(s->data->index, slot));
    if (!mark || s->data->bone < 0 || s->data->bone >= static_cast<int>(skeleton.bones().size()))
        return fallback;
    // The midpoint of corners 0 and 3 is in the bone's space: (10, 20) and (30, 40) give (20, 30).
    // The bone's transform then takes it to skeleton space and the node to world space.
    engine::Vec2 centre((mark->corners[0].x + mark->corners[3].x) / 2,
                        (mark->corners[0].y + mark->corners[3].y) / 2);
    engine::Vec2 inSkeleton = skeleton.bones()[size_t(s->data->bone)].world.apply(centre);
    return node->convertToWorldSpace(inSkeleton);
}

void YiYuanLayer::onUpdate(float) {
    if (!m_Root) return;
    for (const Stuck& stuck : m_Stuck) {
        // The picture's present place is passed as the fallback, so it stays put when its mark
        // cannot be located.
        engine::Vec2 world = m_Root->convertToWorldSpace(stuck.node->getPosition());
        stuck.node->setPosition(m_Root->convertToNodeSpace(markWorldCentre(stuck.slot, world)));
    }
}

void YiYuanLayer::sparkleAt(const engine::Vec2& world) {
    // Exactly (0, 0) stands for an unknown place, as the callers pass an empty point when they
    // have none.
    if (!m_Root || (world.x == 0 && world.y == 0)) return;
    PZEngineHelper::RunEffectAt("Effect/effect_yiyuan_zhiyu.plist", m_Root,
                                m_Root->convertToNodeSpace(world));
}

// ---- tutorial ----

// The finger's place that puts the tool's point on `point`: where the tutorial's hand
// ends its drag, so a player who follows it treats the mark.
engine::Vec2 YiYuanLayer::fingerPointFor(int tool, const engine::Vec2& point) const {
    const GroupPart& group = m_Groups[tool];
    // The dragged picture may still show another tool, so the size comes from this tool's own
    // frame. Without a frame the size is zero and the finger's place is the mark itself.
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::instance().getSpriteFrameByName(group.ToolImage);
    engine::Size size = frame ? frame->getOriginalSize() : engine::Size();
    // Measured from a touch at the origin, the hot point is the bare offset. With an offset of
    // (-80, -10) a mark at (220, 190) needs the finger at (300, 200).
    engine::Vec2 offset = HotPointAt(engine::Vec2(), group.Anchor, group.HotPoint, size);
    return {point.x - offset.x, point.y - offset.y};
}

// A new player reaches the hospital because the tutorial says the puppy got hurt: when
// no mark shows yet, it gets one thorn, one scar and one cut. Health is lowered to what
// the marks leave, so each treatment visibly gives some back.
void YiYuanLayer::giveTutorialMarks() {
    PZGameData* game = PZGameAccess::Data();
    PZDataData* data = game->getDataData();
    if (!data) return;
    const auto& wounds = data->getWoundList();
    // Settled before the loop below changes rows; otherwise the first mark given would stop the
    // other kinds from getting theirs.
    bool any = false;
    for (const WoundItem& wound : wounds) any = any || wound.Visible;
    DogSpine* dog = DogSpine::getInstance();
    int missing = 0;
    for (int row = 0; row < static_cast<int>(wounds.size()); ++row) {
        const WoundItem& wound = wounds[row];
        const ToolKind* kind = kindOf(wound.Group - 1);
        if (!kind) continue;
        if (!any && wound.PosInGroup == 1) {
            data->alertWoundItemAt(row, true);
            (dog->*kind->setVisible)(1, true);
        }
        if (wound.Visible) missing += wound.EffectValue;
    }
    // With a maximum of 100 and marks worth 10 each, three marks give a target of 70: health of 90
    // drops by 20, while 50 is left alone. The target does not go below 1.
    int target = std::max(1, game->getMaxHealthy() - missing);
    if (game->getHealthyValue() > target) game->alterHealthyValue(target - game->getHealthyValue());
}

// The lowest kind of mark still shown (thorns, then scars, then cuts) is treated first:
// the hand taps its tool to buy one, or drags the tool onto the mark. With every mark
// treated the tutorial goes on: to the living room's toy step when that is still due,
// else home.
void YiYuanLayer::showGuide1() {
    GuideLayer* guide = GuideLayer::m_Instance;
    if (!guide) return;
    guide->setAllUnVisible();
    std::vector<std::string> texts;
    PZGameData* game = PZGameAccess::Data();
    // Step 1 is the text for treating and step 2 the closing one. Each has its own flag, so its
    // text is shown once while the hand is refreshed on later calls.
    int step = anyMarkLeft() ? 1 : 2;
    bool& shown = step == 1 ? m_GuideLineShown : m_GuideEndLineShown;
    if (!shown)
        if (PZDataData* data = game->getDataData()) data->getGuideStrings("YiYuan", step, texts);
    if (texts.empty()) {
        showGuideHand();
        return;
    }
    shown = true;
    guide->showTipInfo(texts, [this, alive = m_Alive] {
        if (!*alive) return;
        if (GuideLayer* g = GuideLayer::m_Instance) g->setAllUnVisible();
        showGuideHand();
    });
}

void YiYuanLayer::showGuideHand() {
    GuideLayer* guide = GuideLayer::m_Instance;
    if (!guide) return;
    guide->setAllUnVisible();
    // Groups start at 1, so 0 means no treatable mark was found. With scars and cuts left the
    // result is 2, which is tool index 1.
    int lowest = 0;
    if (PZDataData* data = PZGameAccess::Data()->getDataData())
        for (const WoundItem& wound : data->getWoundList()) {
            int tool = wound.Group - 1;
            // A shown row whose mark the room cannot reach is skipped, so the hand
            // never points at nothing.
            if (!wound.Visible || tool < 0 || tool >= kToolCount || m_Groups[tool].Parts.empty())
                continue;
            if (lowest == 0 || wound.Group < lowest) lowest = wound.Group;
        }
    if (lowest == 0) {
        guide->showBalckBackGround();
        if (PZGameAccess::Data()->getIsNeedGuideToy()) {
            DogSpine* dog = DogSpine::getInstance();
            dog->reCheckDogDefaultAniName();
            dog->runDogDefaultAni();
            guide->showDogNeed(GuideLayer::NeedToy, true);
        } else if (CommonUILayer* bar = CommonUILayer::m_Instance) {
            // Healed: the hub's gift is next, even if the game closes on the way home.
            PZGameAccess::Data()->setGuideStep(TutorialStep_Gift);
            guide->showHandClickAction(bar->getBackNodePos());
        }
        return;
    }
    int tool = lowest - 1;
    const HospitalItem* item = toolAt(tool);
    engine::Widget* tile = tileOf(tool);
    if (!item || !tile) return;
    engine::Vec2 from = worldCentreOf(tile);
    // front() is valid here, because the loop above passes over tools without parts.
    engine::Vec2 mark = rectCentre(m_Groups[tool].Parts.front().Rect);
    // With no tool in stock, or a mark off the left side of the screen, the hand taps the tile
    // instead of showing a drag.
    if (item->Count <= 0 || mark.x < 0)
        guide->showHandClickAction(from);
    else
        guide->showHandMoveAction(from, fingerPointFor(tool, mark));
}

// After the last treatment the tutorial waits for the tool's little show to end (the
// dish gone, nothing left on a mark) before it darkens the room again.
void YiYuanLayer::continueGuideWhenStill() {
    // Removes a wait already running under this key, so there is a single check every 0.1 s.
    unschedule("YiYuan.guide");
    schedule(
        [this](float) {
            // m_Stuck covers the bottle and the plaster; the visible dish covers the thorn.
            bool busy = !m_Stuck.empty() || (m_ImagePan && m_ImagePan->isVisible());
            if (busy) return;
            unschedule("YiYuan.guide");
            if (TutorialRunning()) showGuide1();
        },
        0.1f, "YiYuan.guide");
}
