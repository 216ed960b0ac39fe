#pragma once
// The living room: the dog is cheered up with toys. Each toy used plays a short
// scene (a mouse, a ghost, a firecracker, a light bulb that makes the room dark,
// a dance), the dog reacts, one toy is used up and mood rises by the toy's
// value. Toys are bought or unlocked from a panel that slides in from the
// right. The middle of the tutorial runs here.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/frame/PZSlidePanel.h"
#include "game/frame/PZUILayer.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class KeTingLayer : public PZUILayer {
  public:
    // Toy type numbers with a scene of their own.
    static constexpr int kToyMouse = 701;
    static constexpr int kToyGhost = 702;
    static constexpr int kToyFirecracker = 703;
    static constexpr int kToyLightBulb = 704;
    static constexpr int kToyDance = 705;
    // How long the room stays dark for the light bulb.
    static constexpr float kDarkSeconds = 4.0f;

    PZ_CREATE_FUNC(KeTingLayer)

    void onCreate() override;
    void onDestroy() override;
    void onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) override;

    void initLayer();
    void actionToShowToy(float seconds);
    void actionToHideToy(float seconds);
    bool canNewAction() const;
    void onToyItemClick(int toyTypeId);

    void onNotifyToyChange(int* toyIndex);
    void onNotifyLevelChange();
    void onNotifyDaZhaHuEnd();
    void onNotifyExitFromSmallGame();

    void showGuide1();
    void showGuide2();
    void showGuideToy1();
    void showGuideToy2();
    void showGuideHealthy1();

    engine::ListView* getListView() const { return m_ListView; }
    bool isDark() const;
    // The tile of a toy in the list, or nullptr.
    engine::Widget* tileOf(int toyIndex) const;

  private:
    void raiseDarkRoom(bool dark);
    void showGuideLine(int step, std::function<void()> then);
    // A tap on the toy's tile: uses an owned toy, else offers the unlock or buys one.
    void onTapToy(int toyIndex);
    void useToy(int toyIndex);
    void playToySpine(const std::string& dir, const std::string& name, const char* stage,
                      int toyTypeId);
    void onToySceneRemoved(int toyTypeId);
    void turnLightOff();
    void turnLightOn();
    // The room as it was before the dark: status bar, guide, marks, mark refresh.
    void restoreAfterDark();
    void continueTutorial();

    engine::ListView* m_ListView = nullptr;
    PZSlidePanel m_ToyPanel;
    // The tutorial lines shown and read in this visit, one bit a step.
    unsigned m_GuideLinesShown = 0;
    unsigned m_GuideLinesRead = 0;
    bool m_ToyCredited = false;
    // Marks on the dog before the room went dark, by slot kind and number.
    std::map<std::string, bool> m_SavedMarks;
    bool m_Dark = false;
};
