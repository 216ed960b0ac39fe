#pragma once
// The game's own observer registry. Whoever changes a shared value posts its
// name; every object that registered for the name is called with the payload.
// Targets are identity keys only and are never dereferenced here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Ref;
}

// How a notice is used while part of the game is still to come; the content check
// holds every other notice to being both posted and observed.
enum class PZNoticeUse {
    Both,
    PostedForLater,    // posted now; its observers come with screens still to be built
    ObservedForLater,  // observed now; what posts it comes later (minigames, host, dialogs)
};

// A notice: its name and, as the template argument, the payload's type (void for
// none). Every notice is declared once, in game/frame/PZNotifications.h.
template <class Payload>
struct PZNotice {
    const char* name;
    PZNoticeUse use = PZNoticeUse::Both;
};

class PZNotificationCenter {
  public:
    using Callback = std::function<void(void* payload)>;

    static PZNotificationCenter* getInstance();
    // Destroys the centre with all entries; the next getInstance() makes a fresh one.
    static void purgeNotification();

    // Ignored when (target, name) is already registered: the first callback stays.
    void addNotification(void* target, Callback callback, const std::string& name);
    // Delivers to every entry of that name, newest registration first.
    void postNotification(const std::string& name, void* payload = nullptr);

    void removeNotification(void* target, const std::string& name);
    void removeNotification(void* target);
    void removeNotification(const std::string& name);
    // Avoids the string overload swallowing string literals.
    void removeNotification(const char* name) { removeNotification(std::string(name)); }

    // The typed calls: the payload's type comes with the notice, so a post and its
    // observers cannot disagree on it.
    template <class P>
    requires(!std::is_void_v<P>) void post(const PZNotice<P>& notice, P* payload) {
        postNotification(notice.name, static_cast<void*>(payload));
    }
    void post(const PZNotice<void>& notice) { postNotification(notice.name, nullptr); }
    // A notice of the engine's own centre (the plain tips), with its object.
    static void postEngine(const PZNotice<engine::Ref>& notice, engine::Ref* object);
    template <class P>
    requires(!std::is_void_v<P>) void observe(
        void* target, const PZNotice<P>& notice,
        std::type_identity_t<std::function<void(P*)>> callback) {
        addNotification(
            target,
            [callback = std::move(callback)](void* payload) {
                if (callback) callback(static_cast<P*>(payload));
            },
            notice.name);
    }
    void observe(void* target, const PZNotice<void>& notice, std::function<void()> callback) {
        addNotification(
            target,
            [callback = std::move(callback)](void*) {
                if (callback) callback();
            },
            notice.name);
    }
    template <class P>
    void forget(void* target, const PZNotice<P>& notice) {
        removeNotification(target, std::string(notice.name));
    }

    // Number of entries, for checks.
    size_t size() const { return m_entries.size(); }
    ~PZNotificationCenter() = default;

  private:
    struct Entry {
        void* target = nullptr;
        std::string name;
        Callback callback;
        // Cleared when the entry is removed, so a post in progress skips it.
        bool alive = true;
    };

    PZNotificationCenter() = default;
    template <class Pred>
    void removeWhere(Pred pred);
    // Frees removed entries once no post is delivering any more.
    void compact();

    static PZNotificationCenter* m_Instance;
    // Live entries in registration order. Removed entries leave this list at
    // once; while a post is delivering they wait in m_removed, so the post's
    // delivery list never points at freed memory.
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::unique_ptr<Entry>> m_removed;
    // Depth of posts in progress: a purge inside a callback is deferred until
    // the outermost post has returned.
    int m_postDepth = 0;
    bool m_purgePending = false;
};
