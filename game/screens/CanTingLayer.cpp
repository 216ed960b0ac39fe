#include "game/screens/CanTingLayer.h"
#include "game/screens/Random4IconLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetFoodDialog.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZSounds.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"

using PZGameAccess::Shop;
using PZGameAccess::TutorialRunning;

namespace {

// The tutorial's staged first meal: the puppy made hungry, then filled up, and
// the toilet made its next need. Paid once across launches.
const char* const kTutorialMeal = "CanTing.meal";

const FoodItem* foodAt(int index) {
    PZShopData* data = Shop();
    return data ? PZGameAccess::At(data->getFoodList(), index) : nullptr;
}

// The food a slot holds (-1 for the shopping cart of an empty slot).
int foodOfSlot(engine::Widget* slot) {
    engine::Widget* image = engine::seekWidgetByName(slot, "Image_Item");
    return image ? image->getTag() : -1;
}

}  // namespace

int CanTingLayer::PagePercent(int page, int pageCount) {
    if (pageCount < 2) return 0;
    return page * 100 / (pageCount - 1);
}

void CanTingLayer::onEntered() {
    // The shelf's top stands at about 250 on the shortest phones.
    Random4IconLayer::SetSpot(Random4IconLayer::kSpotX, 335);
}

void CanTingLayer::onExited() {
    Random4IconLayer::ResetSpot();
}

void CanTingLayer::onCreate() {
    m_FeedCounted = false;
    m_Dragging = false;
    m_Page = 0;
    m_PageCount = 0;

    if (!loadFormFile("CCB/UI_CanTing.csb", true)) return;
    m_ListView = find<engine::ListView>("@ListView");
    m_ItemModel = find("@Panel_Item");
    if (m_ItemModel) m_ItemModel->removeFromParentAndCleanup(false);
    if (m_ListView) m_ListView->removeAllItems();

    if (engine::Widget* end = find("@Panel_FoodEnd")) {
        m_DropRect = PZEngineHelper::GetNodeWordRect(end);
        end->removeFromParentAndCleanup(true);
    }
    m_ImageFood = find<engine::ImageView>("@Image_Food");
    PZEngineHelper::SetNodeVisible(m_ImageFood, false);

    DogSpine* dog = DogSpine::getInstance();
    dog->initDogSpine(find("@Panel_Dog"));
    if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->setUIType(CommonUILayer::Hunger);

    for (int step : {-1, 1})
        onTap(
            step < 0 ? "@Button_Left" : "@Button_Right",
            [this, step](engine::Widget*) {
                PZSounds::Play("Base_Button");
                scrollToPage(m_Page + step, 0.3f);
            },
            kPressSquash);
    onTap("@Panel_Dog", [](engine::Widget* panel) {
        DogSpine::getInstance()->onClickDog(panel->getTouchEndPosition(), true, false);
    });
    onTouch("@Panel_Item",
            [this](engine::Widget* slot, UITouchType type) { onTouchSlot(slot, type); });

    // A new player has no gold and no food yet: give the tutorial one bowl to
    // feed, or its hand would point at an empty slot.
    if (TutorialRunning()) {
        PZShopData* data = Shop();
        bool owned = false;
        if (data)
            for (const FoodItem& food : data->getFoodList()) owned = owned || food.Count > 0;
        if (data && !owned) data->alertFoodItemAt(0, 1);
    }

    initLayer();
    PZNotificationCenter::getInstance()->observe(
        this, Notify::FoodChange, [this](int* index) { onNotifyFoodItemChange(index); });

    if (PZGameAccess::Data()->getIsFistInGame()) {
        delayExecute(this, 2.0f, [] {
            DogSpine* d = DogSpine::getInstance();
            if (d->getAniName() == d->getDefaultAniName()) d->runDogAni("dazhaohu");
        });
    }
    // The dog's end callback outlives the room until the next screen takes the dog.
    dog->m_AniEndCallback = [room = engine::WeakRef<CanTingLayer>(this)](const std::string& name) {
        CanTingLayer* self = room.get();
        if (!self) return;
        if (name == "duzie") {
            DogSpine::getInstance()->appendAniName("duzie");
        } else if (name == "dage" && TutorialRunning()) {
            self->showGuide2();
        }
    };
    if (TutorialRunning()) {
        // The tutorial says the puppy is hungry: its bar shows it, so the first meal
        // visibly fills it up. That staged meal (and the experience it brings) is paid
        // once: a tutorial started again at a later launch feeds as play does.
        PZGameData* game = PZGameAccess::Data();
        int hungry = game->getMaxHunger() / 4;
        if (!game->hasTakenTutorialReward(kTutorialMeal) && game->getHungerValue() > hungry) {
            game->alterHungerValue(hungry - game->getHungerValue());
            dog->reCheckDogDefaultAniName();
            dog->runDogDefaultAni();
        }
        showGuide1();
    }
}

void CanTingLayer::onDestroy() {
    m_ItemModel = nullptr;
}

void CanTingLayer::initLayer() {
    if (!m_ListView || !m_ItemModel) return;
    m_ListView->removeAllItems();
    struct Entry {
        int index;
        int count;
        std::string icon;
    };
    std::vector<Entry> entries;
    if (PZShopData* data = Shop()) {
        const auto& foods = data->getFoodList();
        for (int i = 0; i < static_cast<int>(foods.size()); ++i)
            if (foods[i].Count > 0) entries.push_back({i, foods[i].Count, foods[i].IconImage});
    }
    m_PageCount = PageCountFor(static_cast<int>(entries.size()));
    for (int s = 0; s < kSlotsPerPage * m_PageCount; ++s) {
        engine::Widget* slot = m_ItemModel->clone();
        if (!slot) continue;
        m_ListView->pushBackCustomItem(slot);
        slot->setTag(s);
        engine::Node* image = engine::seekWidgetByName(slot, "Image_Item");
        bool food = s < static_cast<int>(entries.size());
        if (food) {
            PZEngineHelper::UpdateImageView(image, entries[s].icon, true);
            if (image) image->setTag(entries[s].index);
            PZEngineHelper::SetTextBelow(slot, "AtlasLabel_Count",
                                         PZCountText::ForBadge(entries[s].count));
        } else {
            PZEngineHelper::UpdateImageView(image, "ui_tubiao_gouwu.png", true);
            if (image) image->setTag(-1);
        }
        PZEngineHelper::SetVisibleBelow(slot, "Panel_Count", food);
    }
    if (m_Page >= m_PageCount) m_Page = m_PageCount - 1;
    m_Page = std::clamp(m_Page, 0, m_PageCount - 1);
    updataPageDir();
    m_ListView->doLayout();
    m_ListView->jumpToPercentHorizontal(static_cast<float>(PagePercent(m_Page, m_PageCount)));
}

void CanTingLayer::onNotifyFoodItemChange(int* foodIndex) {
    if (!foodIndex || !m_ListView) return;
    const FoodItem* food = foodAt(*foodIndex);
    if (food && food->Count > 0) {
        for (engine::Widget* slot : m_ListView->getItems()) {
            engine::Node* image = engine::seekWidgetByName(slot, "Image_Item");
            if (image && image->getTag() == *foodIndex) {
                PZEngineHelper::SetTextBelow(slot, "AtlasLabel_Count",
                                             PZCountText::ForBadge(food->Count));
                return;
            }
        }
    }
    initLayer();
}

void CanTingLayer::updataPageDir() {
    PZEngineHelper::SetNodeVisible(find("@Button_Left"), m_Page > 0);
    PZEngineHelper::SetNodeVisible(find("@Button_Right"), m_Page < m_PageCount - 1);
}

void CanTingLayer::scrollToPage(int page, float seconds) {
    m_Page = std::clamp(page, 0, std::max(0, m_PageCount - 1));
    updataPageDir();
    if (!m_ListView) return;
    float percent = static_cast<float>(PagePercent(m_Page, m_PageCount));
    if (seconds <= 0)
        m_ListView->jumpToPercentHorizontal(percent);
    else
        m_ListView->scrollToPercentHorizontal(percent, seconds, false);
}

void CanTingLayer::onCancelEatFood() {
    m_Dragging = false;
    PZEngineHelper::SetNodeVisible(m_ImageFood, false);
    DogSpine::getInstance()->runDogDefaultAni();
}

void CanTingLayer::onUIEvent(engine::Ref*, const std::string&, UITouchType) {
    // Any touch in the room keeps the dog from getting bored.
    DogSpine::getInstance()->resetCheckNoOP();
}

// A slot is dragged onto the dog's mouth to feed it; a tap on the cart opens the shop.
void CanTingLayer::onTouchSlot(engine::Widget* slot, UITouchType type) {
    int foodIndex = foodOfSlot(slot);
    switch (type) {
        case UITouchType::Began:
            if (foodIndex >= 0 && m_ImageFood) {
                const FoodItem* food = foodAt(foodIndex);
                if (!food) return;
                m_Dragging = true;
                m_ImageFood->stopAllActions();
                m_ImageFood->setVisible(true);
                m_ImageFood->setPosition(engine::Vec2(-200, -200));
                PZEngineHelper::UpdateImageView(m_ImageFood, food->IconImage, true);
                DogSpine::getInstance()->runDogAni("duzie");
            }
            break;
        case UITouchType::Moved:
            if (m_Dragging && m_ImageFood && m_ImageFood->getParent())
                m_ImageFood->setPosition(
                    m_ImageFood->getParent()->convertToNodeSpace(slot->getTouchMovePosition()));
            break;
        case UITouchType::Ended:
            if (foodIndex < 0)
                PZGameManager::ShowOnTop(GetFoodDialog::create());
            else
                onCancelEatFood();  // released on the slot itself: nothing is eaten
            break;
        case UITouchType::Canceled:
            if (m_Dragging) {
                m_Dragging = false;
                if (foodIndex >= 0 && m_DropRect.containsPoint(slot->getTouchEndPosition()))
                    feed(foodIndex);
                else
                    onCancelEatFood();
            }
            break;
    }
}

void CanTingLayer::feed(int foodIndex) {
    const FoodItem* food = foodAt(foodIndex);
    if (!food || !m_ImageFood) {
        onCancelEatFood();
        return;
    }
    if (!m_FeedCounted) {
        m_FeedCounted = true;
        if (PZConfData* conf = PZGameAccess::Conf()) conf->setTaskProcess("Feed", 1);
    }
    DogSpine::getInstance()->runDogAni(food->IsFood ? "chi01" : "heyinliao");
    // The hand has been followed: it goes at once, not when the bite is taken.
    if (TutorialRunning())
        if (GuideLayer* guide = GuideLayer::m_Instance) {
            guide->setAllUnVisible();
            guide->showBalckBackGround();
        }
    // The bite stays at the mouth while the dog eats, as a picture of its own: the
    // dragged picture is free at once for the next drag, which must not cancel this
    // meal (every drop that lands is eaten once).
    engine::Node* bite = m_ImageFood->clone();
    engine::Node* parent = m_ImageFood->getParent();
    PZEngineHelper::SetNodeVisible(m_ImageFood, false);
    if (!bite || !parent) return;
    bite->setName("Image_Bite");
    parent->addChild(bite, m_ImageFood->getLocalZOrder());
    bite->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::CallFunc::create([this, foodIndex] {
            PZGameData* game = PZGameAccess::Data();
            const FoodItem* eaten = foodAt(foodIndex);
            if (!eaten) return;
            int amount = eaten->EffectValue;
            if (PZShopData* data = Shop()) data->alertFoodItemAt(foodIndex, -1);
            const bool tutorial = game->getIsNeedGuide();
            if (tutorial) {
                // The tutorial's first meal fills the bowl up and makes the toilet the
                // next need, once (see kTutorialMeal); the meal is eaten, so a game
                // closed now opens on the toilet, not on a second meal.
                if (game->takeTutorialReward(kTutorialMeal)) {
                    amount = game->getMaxHunger();
                    game->alterHygieneValue(game->getMaxHygiene() / 5 - game->getHygieneValue());
                }
                game->setGuideStep(TutorialStep_Toilet);
                if (GuideLayer* guide = GuideLayer::m_Instance) {
                    guide->setAllUnVisible();
                    guide->showBalckBackGround();
                }
            }
            int gained = game->alterHungerValue(amount);
            DogSpine* dog = DogSpine::getInstance();
            dog->reCheckDogDefaultAniName();
            if (CommonUILayer::m_Instance) CommonUILayer::m_Instance->showTips(gained);
            // A level reached on this meal raises the bowl's size: the tutorial's full meal
            // still ends with the burp that leads on.
            if (game->getHungerPercent() >= 100 || tutorial) dog->appendAniName("dage");
        }),
        engine::RemoveSelf::create(true)));
}

void CanTingLayer::showGuide1() {
    GuideLayer* guide = GuideLayer::m_Instance;
    if (!guide) return;
    guide->setAllUnVisible();
    // The guide's line is read first; any tap then brings the hand that shows the drag.
    auto showHand = [this, room = engine::WeakRef<CanTingLayer>(this)] {
        GuideLayer* g = GuideLayer::m_Instance;
        if (!room || !g) return;
        g->setAllUnVisible();
        engine::Widget* first = m_ListView ? m_ListView->getItem(0) : nullptr;
        if (!first) return;
        engine::Size size = first->getContentSize();
        engine::Vec2 from =
            first->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)) -
            engine::Vec2(0, 20);
        engine::Vec2 to(m_DropRect.midX(), m_DropRect.midY());
        g->showHandMoveAction(from, to);
    };
    std::vector<std::string> texts;
    if (PZDataData* data = PZGameAccess::Tables()) data->getGuideStrings("CanTing", 1, texts);
    if (texts.empty())
        showHand();
    else
        guide->showTipInfo(texts, showHand);
}

void CanTingLayer::showGuide2() {
    PZGameAccess::Data()->setGuideStep(TutorialStep_Toilet);
    GuideLayer* guide = GuideLayer::m_Instance;
    if (!guide) return;
    guide->setAllUnVisible();
    guide->showBalckBackGround();
    delayExecute(this, 1.0f, [] {
        if (GuideLayer* g = GuideLayer::m_Instance) g->showDogNeed(GuideLayer::NeedToilet, true);
    });
}
