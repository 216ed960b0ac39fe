#pragma once
// The outdoor hub: four pages scrolled sideways with the house's rooms, a bar per
// room, the online gift, the minigame entry and the page arrows. Rooms are pushed
// over it. It keeps the dog's marks and idle play in step with the pet state,
// turns minigame results into rewards and runs the first tutorial steps.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/frame/PZUILayer.h"
#include "game/tables/PZConfData.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine
struct SmallGameResult;

class HuWaiLayer : public PZUILayer {
  public:
    struct SmallGameRwardItem {
        std::string Icon;
        int ItemType = 0;
        int Count = 0;
    };

    static constexpr int kPageCount = 4;

    PZ_CREATE_FUNC(HuWaiLayer)
    static HuWaiLayer* m_Instance;
    ~HuWaiLayer() override;

    void onCreate() override;
    void onExited() override;
    void onUpdate(float dt) override;
    void onBackKeyClick() override;
    void onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) override;

    // Both answer whether the player got there (false for a room not built yet).
    static bool GoToGameScene(int scene);
    bool gotoGameScene(int scene);
    // A dialog sends the player to a room or into the minigames; a place not built yet
    // answers with the coming-soon notice.
    void onNotifyGoToGameScene(int scene);
    void onNotifyGoToSmallGame(int smallGameType);
    static void playerGameMusic();
    // The music key of a scene ("" for none).
    static const char* MusicKeyFor(int scene);

    void updataToPage(int page);
    int getPage() const { return m_Page; }
    void updateMasterStates();
    void addRwardItem(const std::string& icon, int itemType, int count);
    void clearSmallGameRward() { m_RwardList.clear(); }
    const std::vector<SmallGameRwardItem>& getRwardList() const { return m_RwardList; }
    // The entries the reward dialog shows for a list: one per record, then a
    // bonus of a fifth for every record above 4.
    static std::vector<ItemTipStu> BuildRewardEntries(const std::vector<SmallGameRwardItem>& list);
    // "%d:%02d:%02d" for a number of seconds.
    static std::string CountdownText(int64_t secs);

    void showGuide1();
    void showGuide2();
    void showGuide3();

    void onUpdateCheckOnline(float dt);
    void onUpdateCheckBodyItem(float dt);
    void checkDogNoOP(float dt);
    void checkGuideUpdate(float dt);
    void updateJianTouButtonAction(float dt);

    void onNotifyLevelChange();
    void onNotifySmallGameResult(SmallGameResult* result);
    void onGetGameDataLevel(int* level);
    void onNotifyExitFromSmallGame();
    void onBackFromOtherNode();
    void onTaskDialogClose();
    void onNotifyShowNormalTip(engine::Ref* object);

    bool isOnlineReady() const { return m_OnlineReady; }

  private:
    void bindTaps();
    void onTapOnlineGift();

    int m_Page = 2;
    bool m_OnlineReady = false;
    engine::Vec2 m_LeftStart;
    engine::Vec2 m_RightStart;
    std::vector<SmallGameRwardItem> m_RwardList;
    engine::SkeletonAnimation* m_Gift = nullptr;  // child of "@Panel_OnLine"
};
