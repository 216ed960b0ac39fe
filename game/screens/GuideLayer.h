#pragma once
// The guide overlay: the tutorial texts, the pointing hand and the need bubble above the
// dog's head. It is created once on the scene manager's overlay node and keeps a static
// pointer to itself.
//
// For now this is the overlay's frame only: it keeps the interface the dog and the rooms
// call and shows nothing. Its screen (the backdrop, bubble, hand and text panel of
// "CCB/UI_YinDao.csb") is built together with the hub.
#include "game/frame/PZUILayer.h"

class GuideLayer : public PZUILayer {
  public:
    // What the dog wants; each value has its bubble image and the place a tap on the
    // bubble leads to.
    enum DogNeedType {
        NeedFood = 0,
        NeedToilet = 1,
        NeedSleep = 2,
        NeedToy = 3,
        NeedPlayGames = 4,
        NeedDuckShooting = 5,
        NeedFishing = 6,
        NeedFruitCatching = 7,
        NeedSpaceFlight = 8,
        NeedRandomGame = 9,
        NeedBath = 10,
        NeedBrushTeeth = 11,
        NeedClothes = 12,
        NeedMedicine = 13,
    };

    PZ_CREATE_FUNC(GuideLayer)
    // Makes the overlay and puts it on the scene manager's overlay node (when there is
    // one); the static pointer then names it.
    static GuideLayer* CreateInstance();
    static GuideLayer* m_Instance;

    void onCreate() override;
    void cleanup() override;

    // Hides the backdrop, the bubble, the hand, the text panel and the touch window.
    void setAllUnVisible();
    // Offers the dog's need: outside the tutorial, and only while the bubble is showing,
    // the bubble switches to this need.
    void reCheckDogGuid(DogNeedType need);
    void showDogNeed(DogNeedType need, bool withHand);

    DogNeedType getCurrentNeed() const { return m_CurrentNeed; }

    ~GuideLayer() override;

  private:
    DogNeedType m_CurrentNeed = NeedFood;
    bool m_NeedShown = false;
};
