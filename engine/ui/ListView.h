#pragma once
// A scroll view whose children are items in a row or a column, in order, with
// a margin between them; items can be pushed, inserted, removed, or cloned
// from a model item.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
  public:
    // Where items sit across the list: Left/Right/CenterHorizontal for a vertical
    // list, Top/Bottom/CenterVertical for a horizontal one.
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

    static ListView* create();
    bool init() override;

    void setDirection(Direction direction) override;

    // The item pushBackDefaultItem and insertDefaultItem clone (retained).
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return m_model.get(); }
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    // Index clamped to 0 .. item count.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    std::vector<Widget*> getItems() const;
    ssize_t getIndex(Widget* item) const;
    size_t getItemCount() const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }

    // Places the items now. Adding items only marks the list; it places them before
    // it is drawn or scrolled and when its items are asked for.
    void doLayout();
    void forceDoLayout() { doLayout(); }
    void refreshView() { doLayout(); }

    void addChild(Node* child, int localZ = 0, int tag = Node::kInvalidTag) override;
    void addChild(Node* child, int localZ, const std::string& name) override;
    void removeAllChildren(bool cleanup = true) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    std::string getDescription() const override { return "ListView"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    void prepareForScroll() override { doLayout(); }
    // Drops items that were taken out of the container some other way.
    void syncItems() const;
    void placePendingItems() const override;
    void adoptChild(Node* child, bool wasFree);
    float itemsExtent() const;

    mutable std::vector<RefPtr<Widget>> m_items;
    RefPtr<Widget> m_model;
    float m_margin = 0;
    Gravity m_gravity = Gravity::CenterHorizontal;
    float m_laidOutExtent = -1;
    size_t m_laidOutCount = 0;
    bool m_layoutDirty = false;
};

}  // namespace engine
