#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects.push_back(object); }

void AutoreleasePool::drain() {
    // A destructor that drains again leaves its objects for the outer drain's next round.
    if (isDraining) return;
    isDraining = true;
    draining.swap(objects);
    for (Ref* object : draining) object->release();
    draining.clear();
    isDraining = false;
}

}  // namespace engine
