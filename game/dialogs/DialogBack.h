#pragma once
// The phone's back key closes the dialog on top, and only that one: every open layer
// hears the key, so a dialog under another one lets it pass.
namespace engine {
class Node;
}

namespace DialogBack {

// Whether the dialog is drawn above everything else its parent holds.
bool IsOnTop(const engine::Node* dialog);

}  // namespace DialogBack
