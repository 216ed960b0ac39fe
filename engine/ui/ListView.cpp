/*
 * Keeps an ordered list of items beside the scroll container's own children and lays them out in a
 * row or column. The order in m_items, not the child order, decides where an item sits. Because
 * items can also leave through the container, syncItems reconciles the two before the list is
 * indexed or measured. Adding an item sets m_layoutDirty; doLayout then sizes the container,
 * positions the items and records what it measured. Queries and scrolls run a pending layout
 * first, and visit repeats it when the measurements no longer match.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

ListView* ListView::create() {
    return createAutoreleased<ListView>();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    m_direction = Direction::Vertical;
    return true;
}

// A gravity that belongs to the other axis falls back to the centre of the new one: Left becomes
// CenterVertical in a horizontal list. A gravity that already fits the direction is kept.
void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    if (direction == Direction::Horizontal &&
        (m_gravity == Gravity::Left || m_gravity == Gravity::Right ||
         m_gravity == Gravity::CenterHorizontal))
        m_gravity = Gravity::CenterVertical;
    if (direction == Direction::Vertical &&
        (m_gravity == Gravity::Top || m_gravity == Gravity::Bottom ||
         m_gravity == Gravity::CenterVertical))
        m_gravity = Gravity::CenterHorizontal;
    doLayout();
}

// Const queries can call this because m_items is mutable. An item is live only while its parent is
// the inner container, so one moved to another parent is dropped as well as one removed.
void ListView::syncItems() const {
    // Items taken out some other way go; an item listed twice (taken out, then
    // added back as a child) keeps its first place.
    std::unordered_set<const Widget*> seen;
    seen.reserve(m_items.size());
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&](const RefPtr<Widget>& w) {
                                     return w->getParent() != m_inner ||
                                            !seen.insert(w.get()).second;
                                 }),
                  m_items.end());
}

void ListView::placePendingItems() const {
    // The cast lets const queries finish a layout that an earlier add postponed.
    if (m_layoutDirty) const_cast<ListView*>(this)->doLayout();
}

void ListView::setItemModel(Widget* model) {
    m_model = model;
}

void ListView::pushBackDefaultItem() {
    if (m_model) pushBackCustomItem(m_model->clone());
}

void ListView::insertDefaultItem(ssize_t index) {
    if (m_model) insertCustomItem(m_model->clone(), index);
}

// Adding items only marks the list for layout: the items are placed once, when
// the list is next drawn, scrolled or asked about its items, so that building a
// list of n items costs n steps rather than n layouts of up to n items.
void ListView::pushBackCustomItem(Widget* item) {
    // An item that already has a parent is refused, so one widget cannot be in two places.
    if (!item || item->getParent() || !m_inner) return;
    m_items.emplace_back(item);
    m_inner->addChild(item, item->getLocalZOrder(), item->getTag());
    m_layoutDirty = true;
}

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item || item->getParent() || !m_inner) return;
    // Stale entries go first, so the index counts only items still in the container.
    syncItems();
    // With 3 items, index 10 becomes 3 (append) and -1 becomes 0.
    index = std::clamp<ssize_t>(index, 0, ssize_t(m_items.size()));
    m_items.insert(m_items.begin() + index, RefPtr<Widget>(item));
    // Goes straight to the container; the list's own addChild would call adoptChild and append the
    // item a second time.
    m_inner->addChild(item, item->getLocalZOrder(), item->getTag());
    m_layoutDirty = true;
}

// The caller must read wasFree before the add, since afterwards the child has a parent either way.
// The parent check here confirms that the add took effect.
void ListView::adoptChild(Node* child, bool wasFree) {
    // A widget added as a child becomes the last item.
    auto* w = dynamic_cast<Widget*>(child);
    if (wasFree && w && w != m_inner && w->getParent() == m_inner) {
        m_items.emplace_back(w);
        m_layoutDirty = true;
    }
}

void ListView::addChild(Node* child, int localZ, int tag) {
    bool wasFree = child && !child->getParent();
    ScrollView::addChild(child, localZ, tag);
    adoptChild(child, wasFree);
}

void ListView::addChild(Node* child, int localZ, const std::string& name) {
    bool wasFree = child && !child->getParent();
    ScrollView::addChild(child, localZ, name);
    adoptChild(child, wasFree);
}

void ListView::removeItem(ssize_t index) {
    syncItems();
    if (index < 0 || index >= ssize_t(m_items.size())) return;
    // Holds the item through the erase, which drops the list's own reference, until the container
    // has let go of it.
    RefPtr<Widget> item = m_items[index];
    m_items.erase(m_items.begin() + index);
    m_inner->removeChild(item.get(), true);
    doLayout();
}

void ListView::removeLastItem() {
    // Syncing before the count is taken makes the last index that of a live item.
    syncItems();
    if (!m_items.empty()) removeItem(ssize_t(m_items.size()) - 1);
}

void ListView::removeAllItems() {
    removeAllChildren(true);
}

void ListView::removeAllChildren(bool cleanup) {
    // Cleared before the container is emptied; the layout that follows then measures nothing and
    // brings the container down to the view's size.
    m_items.clear();
    ScrollView::removeAllChildren(cleanup);
    doLayout();
}

Widget* ListView::getItem(ssize_t index) const {
    // Placing comes first so that the position read from the returned item is up to date. getIndex
    // and getItemCount depend on order alone and skip it.
    placePendingItems();
    syncItems();
    if (index < 0 || index >= ssize_t(m_items.size())) return nullptr;
    return m_items[index].get();
}

std::vector<Widget*> ListView::getItems() const {
    placePendingItems();
    syncItems();
    std::vector<Widget*> out;
    out.reserve(m_items.size());
    for (const auto& w : m_items) out.push_back(w.get());
    return out;
}

ssize_t ListView::getIndex(Widget* item) const {
    syncItems();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item) return ssize_t(i);
    return -1;
}

size_t ListView::getItemCount() const {
    syncItems();
    return m_items.size();
}

void ListView::setItemsMargin(float margin) {
    // A NaN or infinite margin would spread into every later position, so it counts as 0.
    m_margin = std::isfinite(margin) ? margin : 0;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    m_gravity = gravity;
    doLayout();
}

// Length along the list, using scaled sizes; a mirrored item (negative scale) takes the same room.
// Margins count only between items: three items of 50 with margin 10 give 170.
float ListView::itemsExtent() const {
    bool horizontal = m_direction == Direction::Horizontal;
    float total = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Widget* w = m_items[i].get();
        total += horizontal ? w->getContentSize().width * std::fabs(w->getScaleX())
                            : w->getContentSize().height * std::fabs(w->getScaleY());
        if (i + 1 < m_items.size()) total += m_margin;
    }
    return total;
}

void ListView::doLayout() {
    if (!m_inner) return;
    // Cleared before any work, so a placePendingItems call reached during the layout does not
    // start another one.
    m_layoutDirty = false;
    syncItems();
    bool horizontal = m_direction == Direction::Horizontal;
    float extent = itemsExtent();
    const Size& view = getContentSize();
    if (horizontal) {
        setInnerContainerSize(Size(extent, view.height));
    } else {
        setInnerContainerSize(Size(view.width, extent));
    }
    const Size& inner = m_inner->getContentSize();
    // Y grows upward, so a column starts at the container's top edge and works down. In a
    // container 100 high, two items of 40 with margin 10 and anchor 0.5 land at y 80 and 30. The
    // container may be larger than the extent, which leaves the spare room at the bottom.
    float cursor = horizontal ? 0 : inner.height;
    for (const auto& item : m_items) {
        Widget* w = item.get();
        Vec2 a = w->getAnchorPoint();
        float iw = w->getContentSize().width * std::fabs(w->getScaleX());
        float ih = w->getContentSize().height * std::fabs(w->getScaleY());
        Vec2 p;
        if (horizontal) {
            p.x = cursor + a.x * iw;
            switch (m_gravity) {
                case Gravity::Top:
                    p.y = inner.height - (1 - a.y) * ih;
                    break;
                case Gravity::Bottom:
                    p.y = a.y * ih;
                    break;
                default:
                    // The anchor shifts the position so that the item's box is centred, whatever
                    // the anchor is.
                    p.y = inner.height / 2 + (a.y - 0.5f) * ih;
                    break;
            }
            cursor += iw + m_margin;
        } else {
            p.y = cursor - (1 - a.y) * ih;
            switch (m_gravity) {
                case Gravity::Left:
                    p.x = a.x * iw;
                    break;
                case Gravity::Right:
                    p.x = inner.width - (1 - a.x) * iw;
                    break;
                default:
                    p.x = inner.width / 2 + (a.x - 0.5f) * iw;
                    break;
            }
            cursor -= ih + m_margin;
        }
        w->setPosition(p);
    }
    // visit compares against these two values to notice changes that did not set the dirty flag.
    m_laidOutExtent = extent;
    m_laidOutCount = m_items.size();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    // The cross size follows the view and the starting edge may have moved, so the items are
    // placed again.
    doLayout();
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    syncItems();
    // Items added, or changed in size since the last layout, move their neighbours.
    if (m_layoutDirty || m_items.size() != m_laidOutCount || itemsExtent() != m_laidOutExtent)
        doLayout();
    ScrollView::visit(renderer, parentToWorld);
}

Widget* ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* m = dynamic_cast<const ListView*>(model);
    if (!m) return;
    m_margin = m->m_margin;
    m_gravity = m->m_gravity;
    // The clone points at the same model item; the model itself is not cloned.
    m_model = m->m_model;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
    auto* m = dynamic_cast<const ListView*>(model);
    if (!m) return;
    // getItems lays the model out and returns list order, so the copies keep their places even
    // where child order differs.
    for (Widget* item : m->getItems())
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
    Vec2 p = m->m_inner->getPosition();
    // The pushes above only marked the list, so the range used for this clamp comes from the
    // container size held at this moment.
    setInnerContainerPosition(clampPosition(p));
}

}  // namespace engine
