/*
 * Groups several actions into one interval action; both create forms gather their arguments in a
 * vector and hand it to createWithVector.
 */
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions... rest) {
        // The casts give pointers to different action classes one common type, which the braced
        // list needs. An argument that is not convertible to FiniteTimeAction fails to compile.
        return createWithVector({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions;  // retained
    std::vector<bool> finished;
};

}  // namespace engine
