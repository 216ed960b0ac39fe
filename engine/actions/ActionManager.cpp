/*
 * Keeps one element for each target node, holding its retained actions, and steps them once a
 * frame. m_elements owns the elements and sets their order, m_byTarget finds one by node, and
 * m_running tells whether an action is held, so additions and removals must keep the three in
 * agreement. Actions can call back into the manager while they run, so a removal takes the action
 * off the lists before its stop() is called, and emptied elements stay in place until update() has
 * ended.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    if (!target) return nullptr;
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    if (!target) return nullptr;
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

// The caller must already have taken the action out of its element's list. The reference is given
// up last, because release() may destroy the action that stop() is still using.
void ActionManager::finish(Action* action, bool callStop) {
    m_running.erase(action);
    if (callStop) action->stop();
    action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (m_running.count(action)) {
        log("ActionManager: an action can run on one node at a time");
        return;
    }
    Element* element = find(target);
    if (!element) {
        m_elements.push_back(std::make_unique<Element>());
        element = m_elements.back().get();
        element->target = target;
        // Only the action that creates the element decides this; for a node that already has one,
        // the paused argument is ignored.
        element->paused = paused;
        m_byTarget[target] = element;
    }
    // This reference is given back in finish() or removeAllActions(). The action is listed before
    // it starts, so code run by startWithTarget() can already find it.
    action->retain();
    m_running.insert(action);
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    // Must come before finish(), and element must not be touched after it: a stop() that re-enters
    // may tidy the element away.
    element.actions.erase(element.actions.begin() + ptrdiff_t(index));
    // Stopped early: the action may put its node back in order (stop() may re-enter us).
    finish(action, true);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !m_running.count(action)) return;
    // setTarget() can point an action at another node, so the original target is what leads to the
    // element. The scan below serves when that node has no element.
    if (Element* e = find(action->getOriginalTarget())) {
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it != e->actions.end()) removeAt(*e, size_t(it - e->actions.begin()));
    } else {
        for (auto& e : m_elements) {
            auto it = std::find(e->actions.begin(), e->actions.end(), action);
            if (it != e->actions.end()) {
                removeAt(*e, size_t(it - e->actions.begin()));
                // stop() may have added or erased elements, which would leave this loop with a
                // stale iterator.
                break;
            }
        }
    }
    eraseEmpty();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<Action*> actions;
    // With the list taken out first, a stop() that adds a new action to this node does not lose it
    // to the loop below.
    actions.swap(e->actions);
    eraseEmpty();
    for (Action* a : actions) finish(a, true);
}

void ActionManager::forgetTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<Action*> actions;
    actions.swap(e->actions);
    // The address may be reused by a new node before update() tidies up.
    m_byTarget.erase(e->target);
    e->target = nullptr;
    eraseEmpty();
    for (Action* a : actions) {
        // The node is being destroyed, so the action must not reach it while it is released.
        a->setTarget(nullptr);
        finish(a, false);
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i]->getTag() == tag) {
            removeAt(*e, i);
            break;
        }
    }
    eraseEmpty();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<Action*> tagged;
    // Going backwards keeps the lower indexes right after each erase, but gathers the newest
    // first. With tags 5, 7, 5 and a search for 5, index 2 is taken, then 0; the reversed loop
    // below then stops 0 before 2.
    for (size_t i = e->actions.size(); i-- > 0;) {
        if (e->actions[i]->getTag() == tag) {
            tagged.push_back(e->actions[i]);
            e->actions.erase(e->actions.begin() + ptrdiff_t(i));
        }
    }
    eraseEmpty();
    for (auto it = tagged.rbegin(); it != tagged.rend(); ++it) finish(*it, true);
}

void ActionManager::removeAllActions() {
    std::vector<std::unique_ptr<Element>> elements;
    // The manager is emptied before the first release, so a destructor that calls back finds no
    // actions left.
    elements.swap(m_elements);
    m_byTarget.clear();
    m_running.clear();
    for (auto& e : elements) {
        for (Action* a : e->actions) {
            a->setTarget(nullptr);
            a->release();
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? e->actions.size() : 0;
}

// The state lives in the element, so pausing a node that has none is not remembered.
void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* e = find(target);
    return e && e->paused;
}

void ActionManager::eraseEmpty() {
    if (m_updating) return;  // update() tidies up when it is done
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [this](auto& e) {
                                        if (!e->actions.empty()) return false;
                                        auto it = m_byTarget.find(e->target);
                                        // The entry goes only when it leads to this very element.
                                        // A forgotten element has a null target and finds no
                                        // entry.
                                        if (it != m_byTarget.end() && it->second == e.get())
                                            m_byTarget.erase(it);
                                        return true;
                                    }),
                     m_elements.end());
}

// Must not be called from an action's step: the scratch lists and m_updating serve one pass at a
// time.
void ActionManager::update(float dt) {
    m_updating = true;
    // Targets and actions added while stepping wait for the next frame.
    std::vector<Node*>& targets = m_targetScratch;
    targets.clear();
    for (auto& e : m_elements) targets.push_back(e->target);

    for (Node* target : targets) {
        // A node in the list may have been destroyed since it was gathered, so the pointer is only
        // a lookup key until an element is found for it.
        Element* e = find(target);
        if (!e || e->paused) continue;
        // An action may remove its own node; keep the node alive until its actions are stepped.
        RefPtr<Node> keepTarget(target);
        // These references keep an action alive when it is removed during its own step, as
        // isDone() is asked afterwards.
        std::vector<RefPtr<Action>>& actions = m_actionScratch;
        actions.assign(e->actions.begin(), e->actions.end());
        for (auto& action : actions) {
            // Looked up again for each action, since the previous one may have paused the node or
            // dropped its element.
            e = find(target);
            if (!e || e->paused) break;
            if (std::find(e->actions.begin(), e->actions.end(), action.get()) == e->actions.end())
                continue;  // stopped by an earlier action this frame
            action->step(dt);
            if (!action->isDone()) continue;
            e = find(target);
            if (!e) break;
            auto it = std::find(e->actions.begin(), e->actions.end(), action.get());
            // The action removed itself while stepping and has been finished already; a second
            // finish() would release it twice.
            if (it == e->actions.end()) continue;
            e->actions.erase(it);
            finish(action.get(), true);
        }
        actions.clear();
    }
    // Lowered first, as eraseEmpty() does nothing while it is set.
    m_updating = false;
    eraseEmpty();
}

}  // namespace engine
