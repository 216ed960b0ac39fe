#pragma once
// The guide overlay: a dark backdrop, tutorial texts with a "next" button, a
// pointing hand that taps or drags, and the need bubble over the dog's head that
// takes the player to whatever the dog wants. One instance on the overlay node.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/dog/DogNeed.h"
#include "game/frame/PZUILayer.h"

namespace engine {
class ImageView;
class Layout;
}  // namespace engine

class GuideLayer : public PZUILayer {
  public:
    // What the dog wants (game/dog/DogNeed.h); each value has its bubble image and the
    // place a tap on the bubble leads to.
    using DogNeedType = ::DogNeedType;
    using enum ::DogNeedType;

    PZ_CREATE_FUNC(GuideLayer)
    // Makes the overlay and puts it on the scene manager's overlay node (when there is
    // one); the static pointer then names it.
    static GuideLayer* CreateInstance();
    static GuideLayer* getInstance() { return m_Instance; }
    static GuideLayer* m_Instance;
    ~GuideLayer() override;

    void onCreate() override;
    void onDestroy() override;

    // Hides the backdrop, the bubble, the hand, the text panel and the touch window.
    void setAllUnVisible();
    void showBalckBackGround();
    void showTipInfo(const std::vector<std::string>& texts, std::function<void()> callback);
    void showTipInfo();

    void updateNeedIcon(const std::string& image);
    void showDogNeed(DogNeedType need, bool withHand);
    // Offers the dog's need: outside the tutorial, and only while the bubble is showing,
    // the bubble switches to this need.
    void reCheckDogGuid(DogNeedType need);
    void checkDogGuide();

    void showHandClickAction(const engine::Vec2& point);
    void showHandMoveAction(const engine::Vec2& from, const engine::Vec2& to);
    // A dialog's tutorial step: everything else hidden, the dark backdrop, the guide raised
    // over the open dialogs (its z-order kept until backUnderDialogs) and the hand tapping
    // at the world point.
    void pointOverDialogs(const engine::Vec2& point);
    void backUnderDialogs();
    bool isOverDialogs() const { return m_RaisedOverDialogs; }

    DogNeedType getCurrentNeed() const { return m_CurrentNeed; }
    const std::vector<std::string>& getPendingTexts() const { return m_Texts; }
    bool isNeedShown() const;

    // The bubble picture of a need ("" for NeedRandomGame, which becomes a game).
    static const char* NeedImage(DogNeedType need);
    // The needs the periodic check may offer when nothing is low.
    static std::vector<DogNeedType> IdleCandidates(int hygienePercent);
    // Where a tap on the bubble of that need leads.
    static void GoToNeed(DogNeedType need);

  private:
    void advanceText();
    void setPassThrough(bool on);

    engine::Widget* m_Black = nullptr;
    engine::Widget* m_Need = nullptr;
    engine::Widget* m_Hand = nullptr;
    engine::Widget* m_TextPanel = nullptr;
    engine::Widget* m_Touch = nullptr;
    engine::Widget* m_Next = nullptr;
    DogNeedType m_CurrentNeed = NeedFood;
    std::vector<std::string> m_Texts;
    std::function<void()> m_Callback;
    bool m_RaisedOverDialogs = false;
    int m_ZOrderUnderDialogs = 0;
};
