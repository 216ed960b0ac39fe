#include "game/frame/PZNotificationCenter.h"

#include <algorithm>

#include "engine/scene/NotificationCenter.h"

PZNotificationCenter* PZNotificationCenter::m_Instance = nullptr;

PZNotificationCenter* PZNotificationCenter::getInstance() {
    if (!m_Instance) m_Instance = new PZNotificationCenter();
    return m_Instance;
}

void PZNotificationCenter::purgeNotification() {
    if (!m_Instance) return;
    PZNotificationCenter* center = m_Instance;
    // Whatever happens next, the next getInstance() starts empty.
    m_Instance = nullptr;
    if (center->m_postDepth > 0) {
        // A callback purged the centre while it was delivering: the entries
        // stay (dead) until the delivery loop has unwound, then all is freed.
        for (auto& entry : center->m_entries) entry->alive = false;
        center->m_purgePending = true;
        return;
    }
    delete center;
}

void PZNotificationCenter::addNotification(void* target, Callback callback,
                                           const std::string& name) {
    for (const auto& entry : m_entries) {
        if (entry->target == target && entry->name == name) return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->name = name;
    entry->callback = std::move(callback);
    m_entries.push_back(std::move(entry));
}

void PZNotificationCenter::postNotification(const std::string& name, void* payload) {
    // The delivery list is taken before the first call, newest first, so an
    // observer added by a callback waits for the next post. Entries removed by
    // a callback are skipped: their targets may already be gone.
    std::vector<Entry*> delivery;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if ((*it)->name == name) delivery.push_back(it->get());
    }
    if (delivery.empty()) return;
    ++m_postDepth;
    for (Entry* entry : delivery) {
        if (entry->alive && entry->callback) entry->callback(payload);
    }
    --m_postDepth;
    if (m_postDepth > 0) return;
    if (m_purgePending) {
        delete this;
        return;
    }
    compact();
}

void PZNotificationCenter::compact() {
    m_removed.clear();
}

template <class Pred>
void PZNotificationCenter::removeWhere(Pred pred) {
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(),
                                      [&](const std::unique_ptr<Entry>& e) { return !pred(*e); });
    for (auto it = keep; it != m_entries.end(); ++it) {
        (*it)->alive = false;
        // A removed entry may still sit in a delivery list; free it only when
        // no post is running.
        if (m_postDepth > 0) m_removed.push_back(std::move(*it));
    }
    m_entries.erase(keep, m_entries.end());
}

void PZNotificationCenter::removeNotification(void* target, const std::string& name) {
    removeWhere([&](const Entry& e) { return e.target == target && e.name == name; });
}

void PZNotificationCenter::removeNotification(void* target) {
    removeWhere([&](const Entry& e) { return e.target == target; });
}

void PZNotificationCenter::removeNotification(const std::string& name) {
    removeWhere([&](const Entry& e) { return e.name == name; });
}

void PZNotificationCenter::postEngine(const PZNotice<engine::Ref>& notice, engine::Ref* object) {
    engine::NotificationCenter::getInstance()->postNotification(notice.name, object);
}
