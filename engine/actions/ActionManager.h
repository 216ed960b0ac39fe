#pragma once
// Runs the actions of every node, once a frame. A paused target's actions wait.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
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
    // Drops an action this manager holds: bookkeeping, then stop() if asked, then release.
    void finish(Action* action, bool callStop);

    std::vector<std::unique_ptr<Element>> m_elements;  // in order of arrival
    // Lookups by target and the set of running actions keep a frame linear in
    // the number of actions, however many nodes run them.
    std::unordered_map<const Node*, Element*> m_byTarget;
    std::unordered_set<const Action*> m_running;
    std::vector<Node*> m_targetScratch;
    std::vector<RefPtr<Action>> m_actionScratch;
    bool m_updating = false;
};

}  // namespace engine
