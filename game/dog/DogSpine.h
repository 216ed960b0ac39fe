#pragma once
// The dog: the one skeleton node that draws the puppy in every room. The node is made
// once and moved into whichever screen shows the dog. The controller picks what the dog
// plays (an idle animation chosen from its needs, reactions queued behind it, tap
// reactions, the bored-then-crying sequence when the player leaves it alone), plays the
// sound of each animation, dresses it by swapping slot attachments, and shows its thorns,
// wounds, scars and dirt from the pet state.
//
// The rooms never drive the node's animation themselves; they go through runDogAni,
// appendAniName, runDogDefaultAni and reCheckDogDefaultAniName.
#include <deque>
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/dog/DogNeed.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

// The five need percentages the dog reacts to.
struct DogNeeds {
    int hunger = 100;
    int hygiene = 100;
    int mood = 100;
    int health = 100;
    int strength = 100;

    // The pet state's current percentages.
    static DogNeeds current();
    bool allAtLeast(int percent) const;
    bool allAtMost(int percent) const;
    bool anyBelow(int percent) const;
    bool anyAbove(int percent) const;
};

// The idle animation the needs ask for, and the bubble that goes with it.
struct DogDefaultChoice {
    std::string animation = "stand";
    bool hasNeed = false;
    DogNeedType need = NeedFood;
};

class DogSpine {
  public:
    static DogSpine* getInstance();
    // The dog when it exists, without making one (for clean-up code that can run
    // after the game has released it).
    static DogSpine* existingInstance() { return m_Instance; }
    static void Release();

    virtual ~DogSpine();

    // The name last played.
    virtual const std::string& getAniName() const { return m_AniName; }
    // The idle animation that plays whenever nothing is queued.
    virtual const std::string& getDefaultAniName() const { return m_DefaultAniName; }
    virtual void setDefaultAniName(const std::string& name) { m_DefaultAniName = name; }
    // While false the wound and dirt refreshers leave the dog alone.
    virtual bool getCanUpdateItem() const { return m_CanUpdateItem; }
    virtual void setCanUpdateItem(bool can) { m_CanUpdateItem = can; }

    // The skeleton node (for placing bubbles, hands and fly-to effects). When the dog's
    // skeleton cannot be read this is an empty skeleton that draws and plays nothing.
    engine::SkeletonAnimation* getDogNode() const { return m_DogNode.get(); }
    // Moves the dog into a screen: the container is scaled to 1.2 and the dog stands
    // centred on its bottom edge, playing its default animation.
    void initDogSpine(engine::Node* container);

    // --- animations ---
    void runDogAni(const std::string& name);
    void appendAniName(const std::string& name);
    std::string getNextAniName() const;
    void runDogDefaultAni();
    void reCheckDogDefaultAniName();
    // The one play step: the animation once, the shoe pose, its sound.
    void _SetAnimate(const std::string& name);
    const std::deque<std::string>& getAniQueue() const { return m_AniQueue; }
    static DogDefaultChoice chooseDefaultAni(const DogNeeds& needs);

    // Called with the finished animation's name each time one ends, before the next
    // starts; set by the screen showing the dog right after initDogSpine.
    std::function<void(const std::string&)> m_AniEndCallback;

    // --- idle escalation (the hub calls checkNoOP once a second) ---
    void checkNoOP(float dt);
    void resetCheckNoOP();
    bool isRunNoOPAction() const { return m_NoOPLimit > 10; }
    float getNoOPTime() const { return m_NoOPTime; }
    int getNoOPLimit() const { return m_NoOPLimit; }

    // --- taps (point in world space) ---
    void onClickDog(const engine::Vec2& point, bool allowHead, bool allowBody);
    void onClickDogHeader();
    void onClickDogBody();

    // --- dressing: a frame is a sprite-frame name, "" takes the piece off ---
    void changeMaoZi(const std::string& frame);
    void changeYuMao(const std::string& frame);
    void changeShuiMao(const std::string& frame);
    void changeNaiZui(const std::string& frame);
    void changeYiFu(const std::string& frame);
    void changeXieZi(const std::string& frame1, const std::string& frame2);
    void updateXieZi(bool standingPose);
    void setXieZiVisible(bool visible);
    bool getXieZiVisible() const { return m_XieZiVisible; }
    void addSprite(const std::string& slot, const std::string& attachment,
                   const std::string& frame);
    // The outfit saved in the pet state (the dressing room's choice): hat, clothes and both
    // pairs of shoes, the shoes shown.
    void dressFromSave();
    // The same saved outfit on another skeleton of the dog (a screen that shows a dog of its
    // own), in the standing pose.
    static void DressFromSave(engine::SkeletonAnimation* node);
    // The acts the dog sits down for: they show the seated shoes on its soles.
    static bool IsSeatedAnimation(const std::string& name);

    // --- marks, numbered from 1 ---
    void setCiVisible(int n, bool visible);
    void setShangKouVisible(int n, bool visible);
    void setShangBaVisible(int n, bool visible);
    void setWuGouVisible(int n, bool visible);
    bool isCiVisible(int n) const;
    bool isShangKouVisible(int n) const;
    bool isShangBaVisible(int n) const;
    bool isWuGouVisible(int n) const;
    // Shows just enough wounds, in table order, to account for the missing health.
    void updateHospitalItem();
    // Shows dirt spots at random until as many show as the hygiene asks for.
    void updateWashItem();

    unsigned int getSoundId() const { return m_SoundId; }

  private:
    DogSpine();
    DogSpine(const DogSpine&) = delete;
    DogSpine& operator=(const DogSpine&) = delete;

    void onAnimationComplete();
    void setSlotShown(const std::string& slot, bool visible);
    bool isSlotShown(const std::string& slot) const;
    bool hasParent() const;
    void playNow(const std::string& name);

    std::string m_AniName;
    std::string m_DefaultAniName = "stand";
    bool m_CanUpdateItem = true;
    unsigned int m_SoundId = 0xFFFFFFFFu;
    bool m_XieZiVisible = true;
    float m_NoOPTime = 0.0f;
    int m_NoOPLimit = 10;
    std::deque<std::string> m_AniQueue;
    // Held here across screens; each screen showing the dog is its parent for a while.
    engine::RefPtr<engine::SkeletonAnimation> m_DogNode;

    static DogSpine* m_Instance;
};
