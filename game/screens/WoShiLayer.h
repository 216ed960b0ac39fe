#pragma once
// The bedroom: the player switches the desk lamp off and a tired dog sleeps,
// regaining strength every second, faster with a better bed, sleep cap and
// pacifier bought from a panel that slides in from the right. A rested dog
// refuses to sleep and switches the light back on; a sleeping dog wakes and
// does the same once its strength is full. A strength potion fills strength
// at once for one gem. The tutorial puts the dog to bed here.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/frame/PZSlidePanel.h"
#include "game/frame/PZUILayer.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class WoShiLayer : public PZUILayer {
  public:
    // Group kinds of the bedroom catalogue (a group's ID is its kind).
    static constexpr int kKindPacifier = 1;
    static constexpr int kKindSleepCap = 2;
    static constexpr int kKindBed = 3;
    // A rested dog (this strength percent or more) will not sleep.
    static constexpr int kRestedPercent = 51;
    // Strength per second for everyone, and the tutorial's fast sleep.
    static constexpr float kBaseRate = 1.0f;
    static constexpr float kTutorialRate = 15.0f;
    // The dog switches the light on; the room is lit this long after.
    static constexpr float kLightOnDelay = 0.8f;

    PZ_CREATE_FUNC(WoShiLayer)

    void onCreate() override;
    void onDestroy() override;
    // Any touch in the room keeps the dog from getting bored.
    void onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) override;

    void initGroupList();
    void initGroupItems(int group);
    void actionToShowItem(float seconds);
    void actionToHideItem(float seconds);

    // What choosing an owned item of each kind does, by its scene image.
    void onBedClick(const std::string& sceneImage);
    void onMaoZiClick(const std::string& sceneImage);
    void onNaiZuiClick(const std::string& sceneImage);

    // The regain, run every second: `seconds` of play since the last run.
    void updateStrengt(float seconds);

    void onNotifyBedroomChange(int* code);
    void onNotifyLevelChange();

    void showGuide1();
    void showGuide2();

    // An item's strength per second ("EffectValue" over "UseTimes").
    static float ItemRate(float effectValue, int useTimes);
    // Taps on the lamp (also made by a tap on a dog that should wake), the potion,
    // the dog, a group tile and an item tile.
    void onLampClick();
    void onPotionClick();
    void onDogClick(engine::Widget* panel);
    void onGroupClick(int group);
    void onItemClick(int item);

    // For the tests and the screenshots.
    engine::ListView* getGroupList() const { return m_GroupList; }
    engine::ListView* getItemList() const { return m_ItemList; }
    int getSelectedGroup() const { return m_SelectedGroup; }
    const std::vector<float>& getRates() const { return m_Rates; }
    float getRemainder() const { return m_Remainder; }
    float getRatePerSecond() const;
    bool isLightOff() const;
    bool isPanelShown() const;
    engine::Widget* groupTile(int group) const;
    engine::Widget* itemTile(int item) const;

  private:
    // The darkness and everything that follows it: the lamp's look, its glow,
    // the moonlit dog and blanket.
    void setLightOff(bool off);
    void lightOnLater();
    void updateItemBadge(int group, int item);
    void chooseItem(int group, int item);
    void buyItem(int group, int item);
    void shake(engine::Node* node);
    bool isChosen(int kind, const std::string& sceneImage) const;
    void showGuideLine(int step, std::function<void()> then);
    void startStars();

    engine::ListView* m_GroupList = nullptr;
    engine::ListView* m_ItemList = nullptr;
    engine::RefPtr<engine::Widget> m_ItemModel;  // the item template, out of the tree
    PZSlidePanel m_Panel;
    int m_SelectedGroup = -1;
    bool m_SleepCredited = false;
    // Group position -> what choosing one of its items does.
    std::map<int, std::function<void(const std::string&)>> m_GroupHandlers;
    // One rate per group and the base rate last; strength per second is their sum.
    std::vector<float> m_Rates;
    float m_Remainder = 0.0f;
    bool m_GuideLineShown = false;
};
