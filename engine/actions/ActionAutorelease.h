#pragma once

namespace engine {

// Hands a freshly made action to the autorelease pool (the factories' common last step).
template <class T>
T* autoreleaseAction(T* action) {
    action->autorelease();
    return action;
}

}  // namespace engine
