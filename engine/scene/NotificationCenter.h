#pragma once
// The engine's own notification centre: observers register a handler for a name
// under a target pointer; posting a name calls every handler registered for it, in
// order of registration. One observer per (target, name): registering again replaces it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

struct Notification {
    const std::string& name;
    Ref* object;  // the Ref payload, if the poster gave one
    void* data;   // the raw payload (the Ref payload too, when that was given)
};

class NotificationCenter {
  public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter* getInstance();

    void addObserver(void* target, const std::string& name, Handler handler);
    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name) {
        addObserver(target, name,
                    [target, method](const Notification& n) { (target->*method)(n.object); });
    }
    template <class T>
    void addObserver(T* target, void (T::*method)(void*), const std::string& name) {
        addObserver(target, name,
                    [target, method](const Notification& n) { (target->*method)(n.data); });
    }
    void removeObserver(void* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(void* target);
    bool hasObserver(const void* target, const std::string& name) const;
    size_t getObserverCount() const;

    void postNotification(const std::string& name) { post(name, nullptr, nullptr); }
    void postNotification(const std::string& name, Ref* object) { post(name, object, object); }
    void postNotificationWithData(const std::string& name, void* data) {
        post(name, nullptr, data);
    }

    // Forgets every observer.
    void reset();

  private:
    struct Observer {
        void* target;
        std::string name;
        std::shared_ptr<Handler> handler;
        bool removed = false;
    };
    void post(const std::string& name, Ref* object, void* data);

    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
