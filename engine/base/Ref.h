#pragma once
// Intrusive reference counting. A new object starts with one reference owned by
// its creator; create() helpers hand that reference to the autorelease pool, so
// an object nobody retains is freed when the pool drains at the end of the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++m_refCount; }
    void release();
    // Gives one reference to the current autorelease pool.
    Ref* autorelease();
    uint32_t referenceCount() const { return m_refCount; }
    // Shared with every WeakRef to this object; false once the object is freed.
    std::shared_ptr<const bool> aliveToken() const;

  private:
    uint32_t m_refCount = 1;
    mutable std::shared_ptr<bool> m_alive;  // made for the first WeakRef
};

// Objects waiting for one release at the end of the frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& current();
    AutoreleasePool() = default;
    // What is still waiting at exit is released too, so caches can free it.
    ~AutoreleasePool() { drain(); }
    void add(Ref* object) { m_objects.push_back(object); }
    // Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

  private:
    std::vector<Ref*> m_objects;
};

// A weak handle for callbacks that may outlive what they act on (a screen's node in
// the dog's or the guide's callback): it holds no reference and answers the object
// while it exists, nullptr once it has been freed.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    explicit WeakRef(T* object)
        : m_object(object), m_alive(object ? object->aliveToken() : nullptr) {}
    T* get() const { return m_alive && *m_alive ? m_object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

  private:
    T* m_object = nullptr;
    std::shared_ptr<const bool> m_alive;
};

// RAII handle that holds one reference.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (m_ptr) m_ptr->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_ptr, o.m_ptr);
        return *this;
    }

    // Takes over a reference the caller already owns (no retain).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.m_ptr = p;
        return r;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& o) const { return m_ptr == o.m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_ptr, o.m_ptr); }

  private:
    T* m_ptr = nullptr;
};

// Allocates without throwing, runs init(args...), autoreleases on success; nullptr on failure.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
