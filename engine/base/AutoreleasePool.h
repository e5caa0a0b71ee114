#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease(); the director drains it at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added so far (objects added while draining wait for the next drain).
    void drain();
    std::size_t size() const { return objects.size(); }

private:
    std::vector<Ref*> objects;
    std::vector<Ref*> draining;  // kept between drains so a frame's drain does not allocate
    bool isDraining = false;
};

}  // namespace engine
