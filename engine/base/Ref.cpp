/*
 * Ends object lifetimes: release() deletes at zero, the destructor clears the flag that weak
 * handles share, and the pool owes one release per autorelease().
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() {
    if (m_alive) *m_alive = false;
}

std::shared_ptr<const bool> Ref::aliveToken() const {
    if (!m_alive) m_alive = std::make_shared<bool>(true);
    return m_alive;
}

void Ref::release() {
    assert(m_refCount > 0);
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    // Releasing can run destructors that autorelease more objects; swapping first keeps them from
    // growing the list being walked.
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
