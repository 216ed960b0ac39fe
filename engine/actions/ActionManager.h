#pragma once
// Runs the actions of every node, once a frame. A paused target's actions wait.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now; it is stepped from the next update on.
    void addAction(Action* action, Node* target, bool paused);
    // Removing an action early calls its stop(), so it can put its node in order.
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    // For a node being destroyed: drops its actions without calling stop().
    void forgetTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    // Drops everything without calling stop() (used when tearing the engine down).
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        std::vector<Action*> actions;  // retained
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void eraseEmpty();
    void removeAt(Element& element, size_t index);

    std::vector<std::unique_ptr<Element>> m_elements;
    bool m_updating = false;
};

}  // namespace engine
