#pragma once
// The bathroom: four views of one screen, switched in place. The entrance leads to
// the bath (a sponge foams the dog's dirt spots, the shower rinses them, toys float
// in the tub, bath caps go on the dog), to washing up at the sink (a cup of water,
// a toothbrush that scrubs stains off the teeth, an electric brush) and to the
// toilet (the dog is dragged onto the seat, reads the paper behind a half door
// while hygiene fills, the toilet flushes). Items are used one at a time and
// bought or unlocked from the same lists. The toilet's part of the tutorial runs
// here.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/frame/PZSlidePanel.h"
#include "game/frame/PZUILayer.h"

namespace engine {
class ImageView;
class ListView;
class Node;
class SkeletonAnimation;
class Widget;
}  // namespace engine

class WeiShengJianLayer : public PZUILayer {
  public:
    // The views, by their GameScene value.
    static constexpr int kViewEntrance = 6;
    static constexpr int kViewBath = 7;
    static constexpr int kViewWashing = 8;
    static constexpr int kViewToilet = 9;
    // Washing item types with a behaviour of their own.
    static constexpr int kWashCup = 401;
    static constexpr int kWashToothbrush = 402;
    static constexpr int kWashElectricBrush = 403;
    // Bath group IDs.
    static constexpr int kGroupSponge = 1;
    static constexpr int kGroupToy = 2;
    static constexpr int kGroupCap = 3;
    // A dirt spot's state lives in its layout's opacity.
    static constexpr int kSpotDirty = 255;
    static constexpr int kSpotFoamed = 128;
    static constexpr int kSpotClean = 0;
    // Three door clicks within this many seconds of the first open the door.
    static constexpr double kKnockWindow = 6.0;
    // The electric brush buzzes this long before the dog spits.
    static constexpr float kBrushSeconds = 2.8f;
    // After the flush the toilet view stays this long before the entrance comes back.
    static constexpr float kFlushShowSeconds = 1.2f;

    enum DoorSpineAni {
        DoorClose = 0,
        DoorCloseStand = 1,
        DoorOpen = 2,
        DoorOpenStand = 3,
        DoorKnock = 4
    };

    // A touch target: the dirt-spot number (1 to 5 for the bath's spots), its widget
    // and its world rectangle when the list was built.
    struct DestPart {
        int number = 0;
        engine::Widget* node = nullptr;
        engine::Rect rect;
    };

    PZ_CREATE_FUNC(WeiShengJianLayer)

    void onCreate() override;
    void onDestroy() override;
    void onUpdate(float dt) override;
    void onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) override;

    // Switches to a view (6 to 9); other values do nothing.
    void gotoScene(int view);
    int getView() const { return m_View; }

    void initCeSuo();
    void initXiShu();
    void initXiZao();
    void initGroupItemsXiZhao(int groupPosition);
    void playDoorSpine(DoorSpineAni ani);
    void onDoorClick();
    void onCeSuoTouchAction(engine::Widget* panel, UITouchType type);
    void onUpdateCeSuoData(float dt);
    void startCeSuoUpdate();
    void stopCeSuoUpdate();
    void onXiShuTouchAction(engine::Widget* entry, UITouchType type);
    void onLongTouTouchAction(engine::Widget* shower, UITouchType type);
    void onXiZhaoHaiMianAction(engine::Widget* item, UITouchType type);
    void onXiZhaoToyAction(engine::Widget* item);
    void onXiZhaoYuMaoAction(engine::Widget* item);
    void actionToShowItem(float seconds);
    void actionToHideItem(float seconds);
    void stopXiZhaoSoundEffect();
    void showGuide1();
    void showGuide2();

    void onNotifyWashChange(int* position);
    void onNotifyBatheChange(int* code);
    void onNotifyLevelChange(void* payload);
    void onNotifyPlayTuShui(void* payload);

    // --- for tests and the screenshots ---
    engine::ListView* getFirstList() const { return m_List1; }
    engine::ListView* getSecondList() const { return m_List2; }
    const std::vector<DestPart>& getTargets() const { return m_Targets; }
    const std::vector<DestPart>& getFoams() const { return m_Foams; }
    const engine::Rect& getMouthRect() const { return m_MouthRect; }
    engine::SkeletonAnimation* getDoorSpine() const { return m_DoorSpine; }
    engine::SkeletonAnimation* getTuShuiSpine() const { return m_TuShuiSpine; }
    unsigned int getLoopSound() const { return m_LoopSound; }
    bool isTeethBusy() const { return m_TeethBusy; }
    bool isFilling() const { return m_Filling; }
    bool isDogOnToilet() const { return m_DogOnToilet; }
    int getKnockCount() const { return m_KnockCount; }
    int getGroupPosition() const { return m_GroupPos; }
    int getGroupID() const { return m_GroupID; }
    float getHygieneStep() const { return m_HygieneStep; }
    // The position of the washing item of that type, -1 when the catalog lacks it.
    static int WashIndexOfType(int type);
    // The bath group position of that ID, -1 when there is none.
    static int BatheGroupOfID(int id);
    // The shower's position for a drag by `delta` from home, kept on the screen with
    // its top edge at most at the top of the design area.
    engine::Vec2 showerPositionFor(const engine::Vec2& delta) const;
    // The rinse area under the shower at its present position.
    engine::Rect waterRect() const;

  private:
    struct ListItem {
        int count = 0;
        int levelLimit = 0;
    };

    void buildFoamList();
    void refreshEntry(engine::Widget* entry, const ListItem& item);
    engine::Widget* entryOf(engine::ListView* list, int tag) const;
    void fillEntry(engine::Widget* entry, engine::Widget* image, const std::string& icon,
                   int coinType, int coin, int level);
    void tapToBuy(int group, int index);
    void creditWash();
    void gainHygiene(int gained);
    void onTeethStroke(const engine::Vec2& tip);
    void spitAfterWash(int washIndex, bool clearSpots);
    void startBrush(int washIndex);
    void finishBrush(bool spit);
    void nudgeTarget();
    void flush();
    void showHints();
    void syncDirtSpots();
    void setShowerWater(bool on);
    void stopShower();
    void dropDogOnToilet();
    void dogBackOutside();
    engine::Vec2 dogPointInWorld() const;
    engine::Vec2 tipOf(const engine::Vec2& touch) const;
    void playLoop(const std::string& soundName);

    void registerHandlers();

    int m_View = 0;
    PZSlidePanel m_ItemPanel;
    // The room's own clock (seconds of frames), for the knock window.
    double m_Clock = 0;

    bool m_Washed = false;
    int m_GroupPos = -1;
    int m_GroupID = 0;
    engine::SkeletonAnimation* m_DoorSpine = nullptr;
    engine::SkeletonAnimation* m_TuShuiSpine = nullptr;
    engine::SkeletonAnimation* m_BrushSpine = nullptr;
    engine::ImageView* m_ImageTouchMove = nullptr;
    engine::Widget* m_ItemModel = nullptr;   // "@Image_Item", one reference held
    engine::Widget* m_GroupModel = nullptr;  // "@Panel_ItemGroup", one reference held
    engine::ListView* m_List1 = nullptr;
    engine::ListView* m_List2 = nullptr;
    std::vector<DestPart> m_Targets;
    std::vector<DestPart> m_Foams;

    // washing up
    bool m_TeethBusy = false;
    bool m_TeethDragging = false;
    bool m_TeethTouched = false;
    int m_WashIndex = -1;
    int m_BrushIndex = -1;  // the electric brush now buzzing, -1 none
    int m_BrushSerial = 0;  // which brush a pending finish belongs to
    bool m_IgnoreRelease = false;
    engine::Rect m_MouthRect;

    // bath
    unsigned int m_LoopSound = 0xFFFFFFFFu;
    bool m_ShowerActive = false;
    engine::Vec2 m_ShowerHome;
    float m_ShowerTopY = 0;
    bool m_SpongeDragging = false;
    bool m_FoamMade = false;
    float m_SyncTimer = 0;

    // toilet
    int m_KnockCount = 0;
    double m_KnockTime = -1e9;
    bool m_DogDragging = false;
    bool m_DogOnToilet = false;
    bool m_Filling = false;
    bool m_Flushing = false;
    engine::Vec2 m_DragOffset;
    float m_HygieneStep = 0;
    float m_HygieneAccrual = 0;
    unsigned m_GuideLineRead = 0;
};
