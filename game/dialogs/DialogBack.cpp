/*
 * Decides by child order whether a dialog is topmost; a null, detached or stopped one never is.
 */
#include "game/dialogs/DialogBack.h"

#include "engine/scene/Node.h"

namespace DialogBack {

bool IsOnTop(const engine::Node* dialog) {
    const engine::Node* parent = dialog ? dialog->getParent() : nullptr;
    if (!parent || !dialog->isRunning()) return false;
    const auto& children = parent->getChildren();
    return !children.empty() && children.back() == dialog;
}

}  // namespace DialogBack
