#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after another. Time left over when one ends goes to the next in the same frame, so a chain advances the same for any frame length; instant actions in it run in order.
class Sequence : public ActionInterval {
public:
    // Null arguments (nullptr, or a failed create) are skipped; with no actions left the result is null.
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions... rest) {
        return createWithVector({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions; }

private:
    std::vector<FiniteTimeAction*> actions;  // retained
    std::vector<double> ends;                // cumulative end time of each action
    std::size_t current = 0;                 // index of the running action
    bool currentStarted = false;
};

}  // namespace engine
