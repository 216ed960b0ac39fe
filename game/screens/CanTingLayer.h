#pragma once
// The dining room: the owned foods and drinks in a paged list, three slots a
// page, with a shopping cart in every empty slot. Dragging an item onto the
// dog's mouth feeds it: the dog eats or drinks, one item is used up and
// hunger rises by the item's value.
#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/frame/PZUILayer.h"

namespace engine {
class ImageView;
class ListView;
class Widget;
}  // namespace engine

class CanTingLayer : public PZUILayer {
  public:
    static constexpr int kSlotsPerPage = 3;

    PZ_CREATE_FUNC(CanTingLayer)

    void onCreate() override;
    // The random icon floats clear of the food shelf while the room is open.
    void onEntered() override;
    void onExited() override;
    void onDestroy() override;
    void onUIEvent(engine::Ref* sender, const std::string& name, UITouchType type) override;

    void initLayer();
    void onNotifyFoodItemChange(int* foodIndex);
    void updataPageDir();
    void scrollToPage(int page, float seconds);
    void onCancelEatFood();
    void showGuide1();
    void showGuide2();

    // The list's horizontal percent for a page.
    static int PagePercent(int page, int pageCount);
    // Pages for a number of owned foods: always one free slot, at least one page.
    static int PageCountFor(int entries) { return (entries + kSlotsPerPage) / kSlotsPerPage; }

    int getPage() const { return m_Page; }
    int getPageCount() const { return m_PageCount; }
    bool isDragging() const { return m_Dragging; }
    const engine::Rect& getDropRect() const { return m_DropRect; }
    engine::ListView* getListView() const { return m_ListView; }

  private:
    void feed(int foodIndex);
    void onTouchSlot(engine::Widget* slot, UITouchType type);

    engine::ListView* m_ListView = nullptr;
    engine::RefPtr<engine::Widget> m_ItemModel;  // the slot template, out of the tree
    engine::Rect m_DropRect;
    engine::ImageView* m_ImageFood = nullptr;
    bool m_Dragging = false;
    bool m_FeedCounted = false;
    int m_Page = 0;
    int m_PageCount = 0;
};
