#pragma once
// The hospital: the marks that low health leaves on the dog are treated here.
// Thorns are pulled out with the tweezers (the jaw closes on the thorn and a
// little dish carries it away), scars are dabbed with alcohol and cuts are
// covered with a band-aid. Each treatment uses one tool, clears the mark and
// raises health by the tool's value. Tools are bought or unlocked from a panel
// that slides in from the right. A tutorial step of its own runs here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/frame/PZSlidePanel.h"
#include "game/frame/PZUILayer.h"

namespace engine {
class ImageView;
class ListView;
class Node;
class Widget;
}  // namespace engine

class YiYuanLayer : public PZUILayer {
  public:
    // The tools in catalogue order.
    static constexpr int kTweezers = 0;
    static constexpr int kAlcohol = 1;
    static constexpr int kBandAid = 2;
    static constexpr int kToolCount = 3;
    // How long the alcohol and the band-aid stay on a mark.
    static constexpr float kAlcoholSeconds = 2.0f;
    static constexpr float kBandAidSeconds = 3.0f;

    // One mark of a tool's kind showing on the dog, and where it can be reached.
    struct Part {
        int Slot = 0;       // the mark's number on the dog (1, 2, ...)
        engine::Rect Rect;  // world rectangle of its hit panel
    };
    // What dragging one tool means: its picture, where it is held, the point of it
    // that must touch a mark, what a treatment does, and the marks it can treat.
    struct GroupPart {
        std::string ToolImage;
        engine::Vec2 Anchor;
        engine::Vec2 HotPoint;
        std::function<void(int part)> Handler;
        std::vector<Part> Parts;
    };

    PZ_CREATE_FUNC(YiYuanLayer)

    void onCreate() override;
    void onDestroy() override;
    void onUpdate(float dt) override;
    void onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) override;

    void initItems();
    void actionToShowItem(float seconds);
    void actionToHideItem(float seconds);
    void onItemTouchAction(engine::Widget* tile, UITouchType type);

    void onBaShuZhiAction(int part);
    void onYaoShuiAction(int part);
    void onChuangKeTieAction(int part);

    void onNotifyHospitalChange(int* toolIndex);
    void onNotifyLevelChange();

    void showGuide1();
    // Where a finger must be for the tool's point to touch `point` (world space).
    engine::Vec2 fingerPointFor(int tool, const engine::Vec2& point) const;

    // The wound-table group and the dog's slot name pattern of a tool ("" for none).
    static int GroupOfTool(int tool);
    static const char* SlotFormatOfTool(int tool);
    static const char* HitPanelOfTool(int tool);
    static int SlotCountOfTool(int tool);
    // The tool point that must touch a mark, for a tool image of `size` held at `touch`.
    static engine::Vec2 HotPointAt(const engine::Vec2& touch, const engine::Vec2& anchor,
                                   const engine::Vec2& hotPoint, const engine::Size& size);

    engine::ListView* getListView() const { return m_ListView; }
    const GroupPart& getGroupPart(int tool) const { return m_Groups[tool]; }
    engine::Widget* tileOf(int tool) const;
    bool isDragging() const { return m_Dragging; }
    bool isTreatmentCredited() const { return m_TreatmentCredited; }

  private:
    void buildGroupPart(int tool);
    // Marks the wound rows of a kind and slot as treated and drops the part.
    int takePart(int tool, int part);
    void treat(int tool, int part);
    void tapTool(int tool);
    // A picture laid on a mark that keeps to the mark while the dog moves.
    engine::Node* stickOnMark(const std::string& frame, const std::string& slot,
                              const engine::Vec2& anchor, float scale, const engine::Vec2& at);
    void unstick(engine::Node* node);
    engine::Vec2 markWorldCentre(const std::string& slot, const engine::Vec2& fallback) const;
    void sparkleAt(const engine::Vec2& world);
    void carryThornAway(engine::Node* thorn, const engine::Vec2& toolPosition,
                        const engine::Size& toolSize);
    void showGuideHand();
    void giveTutorialMarks();
    void continueGuideWhenStill();
    bool anyMarkLeft() const;

    PZSlidePanel m_ToolPanel;
    engine::ListView* m_ListView = nullptr;
    engine::ImageView* m_ImageMoved = nullptr;
    engine::ImageView* m_ImagePan = nullptr;
    engine::Node* m_Root = nullptr;
    GroupPart m_Groups[kToolCount];
    bool m_Dragging = false;
    bool m_TreatmentCredited = false;
    int m_DragTool = -1;
    engine::Widget* m_DragTile = nullptr;
    // The tutorial's line has been shown in this visit (it is read once).
    bool m_GuideLineShown = false;
    bool m_GuideEndLineShown = false;
    struct Stuck {
        engine::Node* node;  // held by its parent; forgotten when it goes
        std::string slot;
    };
    std::vector<Stuck> m_Stuck;
    // Scars dabbed but not yet faded: hidden at once if the room goes first.
    std::vector<int> m_PendingScars;
    // False once the room is gone, for callbacks that outlive it (the guide's).
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
