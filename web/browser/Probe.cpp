#include "web/browser/Probe.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZGameManager.h"
#include "game/host/HostRegistry.h"
#include "game/screens/CanTingLayer.h"
#include "web/browser/WebApp.h"

namespace web {
namespace {

std::string g_answer;

bool shownInTree(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Depth first in drawing order, so the last match is the one drawn on top.
void collect(engine::Node* node, const std::string& name, std::vector<engine::Widget*>& out) {
    node->sortAllChildren();
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == name)
            if (auto* widget = dynamic_cast<engine::Widget*>(child)) out.push_back(widget);
        collect(child, name, out);
    }
}

// "NAME" is the topmost shown widget of that name; "NAME#N" the N-th shown one in
// drawing order (list items share a name).
engine::Widget* findShown(const std::string& query) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    std::string name = query;
    int index = -1;
    if (size_t hash = query.rfind('#'); hash != std::string::npos) {
        name = query.substr(0, hash);
        index = std::atoi(query.c_str() + hash + 1);
    }
    std::vector<engine::Widget*> found;
    collect(scene, name, found);
    std::vector<engine::Widget*> shown;
    for (engine::Widget* widget : found)
        if (widget->isRunning() && shownInTree(widget)) shown.push_back(widget);
    if (shown.empty()) return nullptr;
    if (index < 0) return shown.back();
    return size_t(index) < shown.size() ? shown[size_t(index)] : nullptr;
}

// A rectangle of the design space as {"x","y","w","h"} (centre and size) in CSS
// pixels of the page.
const char* answerRect(engine::Vec2 a, engine::Vec2 b) {
    WebApp* app = WebApp::instance();
    engine::Director* director = engine::Director::getInstance();
    a = director->convertToUI(a);
    b = director->convertToUI(b);
    const CanvasLayout& layout = app->layout();
    const double toCss = layout.pixelWidth > 0 ? layout.width / layout.pixelWidth : 1.0;
    const double left = std::min(a.x, b.x) * toCss + layout.left;
    const double top = std::min(a.y, b.y) * toCss + layout.top;
    const double w = std::abs(b.x - a.x) * toCss, h = std::abs(b.y - a.y) * toCss;
    char text[160];
    std::snprintf(text, sizeof text, "{\"x\":%.2f,\"y\":%.2f,\"w\":%.2f,\"h\":%.2f}", left + w / 2,
                  top + h / 2, w, h);
    g_answer = text;
    return g_answer.c_str();
}

}  // namespace

bool probeIsShown(const std::string& name) {
    return findShown(name) != nullptr;
}

}  // namespace web

extern "C" {

// {"x","y","w","h"}: the widget's centre and size in CSS pixels of the page, or
// "null" when it is not shown. "@CanTing.mouth" is where the dining room takes food.
EMSCRIPTEN_KEEPALIVE const char* woof_probe_widget(const char* name) {
    using namespace web;
    WebApp* app = WebApp::instance();
    if (!app || !app->isRunning() || !name) return "null";
    if (std::string(name) == "@CanTing.mouth") {
        PZGameManager* manager = PZGameManager::Instance();
        auto* dining = manager && !manager->getNodeList().empty()
                           ? dynamic_cast<CanTingLayer*>(manager->getNodeList().back())
                           : nullptr;
        if (!dining) return "null";
        const engine::Rect& r = dining->getDropRect();
        return answerRect(engine::Vec2(r.minX(), r.minY()), engine::Vec2(r.maxX(), r.maxY()));
    }
    engine::Widget* widget = findShown(name);
    if (!widget) return "null";
    const engine::Size& size = widget->getContentSize();
    return answerRect(widget->convertToWorldSpace(engine::Vec2(0, 0)),
                      widget->convertToWorldSpace(engine::Vec2(size.width, size.height)));
}

EMSCRIPTEN_KEEPALIVE const char* woof_probe_stats() {
    using namespace web;
    WebApp* app = WebApp::instance();
    if (!app) return "null";
    const FrameStats& s = app->stats();
    const CanvasLayout& l = app->layout();
    engine::Size design = engine::Director::getInstance()->getDesignResolutionSize();
    char text[360];
    std::snprintf(text, sizeof text,
                  "{\"running\":%s,\"frames\":%llu,\"busyMs\":%.3f,\"firstTitleMs\":%.1f,"
                  "\"pixelWidth\":%d,\"pixelHeight\":%d,\"cssWidth\":%.1f,\"cssHeight\":%.1f,"
                  "\"designWidth\":%.1f,\"designHeight\":%.1f,\"touches\":%d}",
                  app->isRunning() ? "true" : "false", (unsigned long long)s.frames, s.busyMs,
                  s.firstTitleMs, l.pixelWidth, l.pixelHeight, l.width, l.height, design.width,
                  design.height, int(app->touchesDown()));
    g_answer = text;
    return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void woof_probe_reset_stats() {
    if (web::WebApp* app = web::WebApp::instance()) app->resetStats();
}

// The stored text of a key ("" when missing), read through the host as the game reads it.
EMSCRIPTEN_KEEPALIVE const char* woof_probe_value(const char* key) {
    web::g_answer = HostRegistry::instance().callString(
        "getItem", "(Ljava/lang/String;)Ljava/lang/String;", {std::string(key ? key : "")});
    return web::g_answer.c_str();
}

}  // extern "C"

extern "C" {

// Calls one of the host methods the game calls, as the game would: no argument
// ("()V") or one text ("(Ljava/lang/String;)V"). 1 when the host has it.
EMSCRIPTEN_KEEPALIVE int woof_probe_call(const char* method, const char* text) {
    const std::string name = method ? method : "";
    if (text && *text)
        return HostRegistry::instance().callVoid(name, "(Ljava/lang/String;)V", {std::string(text)})
                   ? 1
                   : 0;
    return HostRegistry::instance().callVoid(name, "()V") ? 1 : 0;
}

}  // extern "C"
