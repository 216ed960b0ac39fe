#pragma once
// Finding widgets anywhere below a node: depth first, a parent before its
// children, children in drawing order; the first match wins.
#include <string>

namespace engine {

class Node;
class Widget;

Widget* seekWidgetByName(Node* root, const std::string& name);
Widget* seekWidgetByTag(Node* root, int tag);

}  // namespace engine
