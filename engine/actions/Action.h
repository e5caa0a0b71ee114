#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on a target, steps it every frame while
// the target runs, and stops and drops it once it is done. A running action keeps its target alive.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ~Action() override;

    // A fresh copy of the action (not started).
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the target is forgotten afterwards.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the progress, t in [0, 1] (eased actions may pass values outside).
    virtual void update(float t);

    Node* getTarget() const { return target; }
    void setTarget(Node* t) { target = t; }
    Node* getOriginalTarget() const { return originalTarget; }
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }

protected:
    Action() = default;

    Node* target = nullptr;
    Node* originalTarget = nullptr;

private:
    int tag = kInvalidTag;
};

}  // namespace engine
