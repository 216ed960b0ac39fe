/*
 * Keeps one list of observers and calls those matching a posted name synchronously, in list order.
 * Removal both erases an observer and sets its flag, because a post() in progress still holds it
 * in its own copy.
 */
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace engine {

// The instance is never deleted here, so it remains usable from static destructors at exit.
NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

// An empty handler leaves an existing registration as it was. A replacement is appended at the
// end, so it loses its former place in the delivery order. The target is a bare pointer and is not
// kept alive.
void NotificationCenter::addObserver(void* target, const std::string& name, Handler handler) {
    if (!handler) return;
    removeObserver(target, name);
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->handler = std::make_shared<Handler>(std::move(handler));
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
                           [&](auto& o) { return o->target == target && o->name == name; });
    if (it == m_observers.end()) return;
    (*it)->removed = true;
    m_observers.erase(it);
}

int NotificationCenter::removeAllObservers(void* target) {
    int removed = 0;
    for (auto& o : m_observers) {
        if (o->target == target) {
            o->removed = true;
            ++removed;
        }
    }
    m_observers.erase(
        std::remove_if(m_observers.begin(), m_observers.end(), [](auto& o) { return o->removed; }),
        m_observers.end());
    return removed;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](auto& o) { return o->target == target && o->name == name; });
}

size_t NotificationCenter::getObserverCount() const {
    return m_observers.size();
}

void NotificationCenter::post(const std::string& name, Ref* object, void* data) {
    // Observers may come and go while a notification is delivered: work on a copy
    // and skip whoever was removed meanwhile.
    std::vector<std::shared_ptr<Observer>> observers;
    // An observer added by a handler is not in this copy and first hears the next post, even when
    // it replaces one that is.
    for (auto& o : m_observers)
        if (o->name == name) observers.push_back(o);
    Notification notification{name, object, data};
    for (auto& o : observers) {
        if (o->removed) continue;
        std::shared_ptr<Handler> handler = o->handler;
        (*handler)(notification);
    }
}

void NotificationCenter::reset() {
    // Flagging before clearing stops a post() in progress from calling the rest.
    for (auto& o : m_observers) o->removed = true;
    m_observers.clear();
}

}  // namespace engine
