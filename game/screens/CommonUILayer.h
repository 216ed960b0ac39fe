#pragma once
// The status bar over the hub and every room: level, experience, gold, gems, the
// task button with its reminder, the home/back button and, in a room, the bar of
// the need that room serves. One instance for the whole run.
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZUILayer.h"

namespace engine {
class ImageView;
class LoadingBar;
class TextAtlas;
}  // namespace engine

class CommonUILayer : public PZUILayer {
  public:
    enum UIType {
        Plain = 0,
        Hub = 1,
        Hunger = 2,
        Hygiene = 3,
        Mood = 4,
        Health = 5,
        Strength = 6,
    };

    PZ_CREATE_FUNC(CommonUILayer)
    static CommonUILayer* CreateInstance();
    static CommonUILayer* m_Instance;
    ~CommonUILayer() override;

    void onCreate() override;
    void onUpdate(float dt) override;

    void setUIType(int type);
    int getUIType() const { return m_UIType; }
    // The box of the need bar on the screen, while a room shows one.
    bool needBarWorldBox(engine::Rect& box) const;
    // The name of the need notice the bar follows ("" when none).
    std::string getObservedName() const;
    void showTips(int n);

    engine::Vec2 getLeveNodePos() const;
    engine::Vec2 getBackNodePos() const;
    engine::Vec2 getTaskNodePos() const;

    void onNotifyLevelChange();
    void onNotifyStoneChange();
    void onNotifyGoldChange();
    void onNotifyExpChange();
    void notifyInfoDataChange();

    // The need bar's percent: current x 100 / maximum, 100 for a maximum of 0.
    static int PercentOf(int current, int maximum);
    // The experience bar's height inside a parent of that height.
    static int ExperienceHeight(int experience, int maximum, int parentHeight);
    // Whether one of today's tasks is done and not yet collected.
    static bool HasTaskToCollect();

  private:
    engine::Vec2 worldPositionOf(const char* name) const;
    // The home button: back to the hub from a room, to the title from the hub.
    void goHome();

    engine::TextAtlas* m_TipLabel = nullptr;
    engine::ImageView* m_UIIcon = nullptr;
    engine::LoadingBar* m_LoadingBar = nullptr;
    int m_UIType = Plain;
    const PZNotice<void>* m_Observed = nullptr;  // one of the need rows' notices
    std::function<int()> m_CurrentValue;
    std::function<int()> m_MaxValue;
};
