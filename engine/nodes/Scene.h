#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of a running tree: the size of the window in design pixels, placed at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
