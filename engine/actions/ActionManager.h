#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every node's actions: update(dt) steps each action of each unpaused target in order of addition, stops and
// drops finished ones. A target is retained while it has actions. Adding and removing actions (even the running
// one, or all of a target's) from inside an action's step is safe: removed actions are not stepped again, added
// ones start stepping next frame.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

    std::size_t getTargetCount() const { return index.size(); }

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // retained; null = removed during update
        bool paused = false;
        bool removed = false;
        bool hasHoles = false;
    };

    Element* find(const Node* target) const;
    void removeAt(Element* e, std::size_t i);
    void releaseElementIfEmpty(Element* e);
    void purge();

    std::vector<Element*> elements;
    std::unordered_map<const Node*, Element*> index;
    bool updating = false;
    Element* current = nullptr;
    bool purgeNeeded = false;
};

}  // namespace engine
