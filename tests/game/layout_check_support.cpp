/*
 * Prepares the running game for each layout case and measures what is on display, returning the
 * problems as text and leaving the assertions to the caller. reset() clears the previous case, a
 * case then opens its screen, and CheckLayout walks the given roots, gathering named widgets and
 * number labels in one pass. It then tests edges, overlaps and text height in turn. Exceptions
 * come from marks in the shipped layout files, which are read once and looked up by widget name.
 * Boxes are taken in world space, so screens must have settled before the check runs.
 */
#include "layout_check_support.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/HuWaiLayer.h"

namespace fs = std::filesystem;

// The list lives inside the function because registrars in other source files fill it during
// static initialisation, whose order between files is not fixed. The first call creates it,
// whichever file comes first.
std::vector<LayoutCase>& LayoutCases() {
    static std::vector<LayoutCase> cases;
    return cases;
}

void LayoutStage::reset() {
    m_roots.clear();
    // Stops at one node, so the bottom screen survives and is what the next case starts from.
    PZGameManager* manager = PZGameManager::getInstance();
    while (manager->getNodeList().size() > 1) manager->PopSceneNode();
    if (engine::Node* top = manager->getTopNode()) {
        // Dialogs are collected first and removed afterwards, since removing a child inside the
        // loop would change the list being walked. Overlays stay, as later cases check them too.
        std::vector<engine::Node*> dialogs;
        for (engine::Node* child : top->getChildren())
            if (!manager->isOverlay(child)) dialogs.push_back(child);
        for (engine::Node* dialog : dialogs) dialog->removeFromParent();
    }
    // Cancels the hub's pending timer of this name so that it cannot fire in the middle of a later
    // case.
    if (HuWaiLayer::m_Instance) HuWaiLayer::m_Instance->unschedule("HuWai.levelup");
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setAllUnVisible();
    driver->advance(0.3);
}

bool LayoutStage::dialog(engine::Node* dialog, double settle) {
    // A null dialog never reaches ShowOnTop. On failure nothing is added to the roots, and the
    // false answer makes the test report the case as not come up.
    if (!dialog || !PZGameManager::ShowOnTop(dialog)) return false;
    driver->advance(settle);  // past the pop
    check(dialog);
    return true;
}

namespace {

// The body text size of the art direction, in design units.
constexpr float kBodyText = 26;
// Two boxes lie on each other when they share more than this on both axes.
constexpr float kOverlapSlack = 2;
// Rounding at the screen's edge.
constexpr float kEdgeSlack = 1;

// What one widget name is excused from. Marks belong to the name and not to a particular widget,
// so they hold wherever that name appears.
struct Marks {
    std::set<std::string> overlapsOk;
    bool offScreenOk = false;
};

// Walks a layout tree and merges marks by name: if one layout lets a name lie on X and another
// lets it lie on Y, both are allowed, and offScreenOk holds once any layout sets it. A mark
// without a name is passed over, but its children are still visited. Missing keys read as null,
// which loops zero times.
void collectMarks(const Json::Value& widget, std::map<std::string, Marks>& out) {
    if (!widget.isObject()) return;
    const Json::Value& mark = widget["layoutCheck"];
    if (mark.isObject() && widget["name"].isString()) {
        Marks& m = out[widget["name"].asString()];
        for (const Json::Value& n : mark["overlapsOk"])
            if (n.isString()) m.overlapsOk.insert(n.asString());
        m.offScreenOk =
            m.offScreenOk || (mark["offScreenOk"].isBool() && mark["offScreenOk"].asBool());
    }
    for (const Json::Value& child : widget["children"]) collectMarks(child, out);
}

// The marks of every layout the game ships, by widget name.
const std::map<std::string, Marks>& LayoutMarks() {
    // Built on the first lookup and kept for the whole run, so pointers into the map stay valid.
    static const std::map<std::string, Marks> marks = [] {
        std::map<std::string, Marks> out;
        // With the error code, a folder that cannot be opened gives an empty walk, and so no
        // marks, instead of an exception.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(WOOF_TEST_RESOURCES, ec)) {
            if (entry.path().extension() != ".csb") continue;
            std::ifstream in(entry.path());
            Json::Value doc;
            Json::CharReaderBuilder builder;
            std::string errors;
            // The .csb layouts are parsed as JSON; one that does not parse adds no marks.
            if (Json::parseFromStream(builder, in, &doc, &errors)) collectMarks(doc["root"], out);
        }
        return out;
    }();
    return marks;
}

const Marks* marksOf(const std::string& name) {
    auto it = LayoutMarks().find(name);
    return it == LayoutMarks().end() ? nullptr : &it->second;
}

// The font size a numbers font was made at (assets/fonts/NAME.json, or a .fnt's info line).
float fontSizeOf(const std::string& file) {
    // Keyed by the full file name, although only its stem picks the description: a/num.fnt and
    // b/num.png both read num.json. A size that was not found is cached as 0 as well, so the disk
    // is tried once per name.
    static std::map<std::string, float> cache;
    auto known = cache.find(file);
    if (known != cache.end()) return known->second;
    float size = 0;
    const std::string stem = fs::path(file).stem().string();
    std::ifstream json(fs::path(WOOF_SOURCE_DIR) / "assets/fonts" / (stem + ".json"));
    Json::Value desc;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (json && Json::parseFromStream(builder, json, &desc, &errors) && desc["size"].isNumeric())
        size = desc["size"].asFloat();
    cache[file] = size;
    return size;
}

// Looks upwards from a root, because gather() only sees visibility from the root down and would
// miss a hidden parent above it.
bool shownInTree(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool insideScroll(const engine::Node* node) {
    // Starts at the parent, so a scroll view is itself still checked and only its contents are
    // left out.
    for (const engine::Node* n = node->getParent(); n; n = n->getParent())
        if (dynamic_cast<const engine::ScrollView*>(n)) return true;
    return false;
}

bool isAncestor(const engine::Node* a, const engine::Node* b) {
    for (const engine::Node* n = b->getParent(); n; n = n->getParent())
        if (n == a) return true;
    return false;
}

// The box a node covers on the screen, in design units.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    engine::Vec2 corners[4] = {
        {0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    // All four corners are needed because a node may be turned or mirrored: a 100 x 100 box turned
    // by 45 degrees covers about 141 x 141.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (engine::Vec2& c : corners) {
        engine::Vec2 w = node->convertToWorldSpace(c);
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    // Rounded to whole units. The layout test searches for this exact form, such as "(100, 100)
    // 100 x 100".
    out << "(" << std::lround(r.origin.x) << ", " << std::lround(r.origin.y) << ") "
        << std::lround(r.size.width) << " x " << std::lround(r.size.height);
    return out.str();
}

struct Seen {
    engine::Widget* widget;
    engine::Rect box;
    bool tappable;
};

void gather(engine::Node* node, std::vector<Seen>& out, std::vector<engine::Node*>& labels) {
    // A hidden node ends the walk for its whole subtree.
    if (!node->isVisible()) return;
    node->sortAllChildren();
    auto* widget = dynamic_cast<engine::Widget*>(node);
    // A node that is not running is not recorded, but its children are still visited.
    if (widget && node->isRunning()) {
        const std::string& name = widget->getName();
        if (!name.empty() && name[0] == '@' && !insideScroll(widget))
            out.push_back({widget, worldBox(widget), widget->isTouchEnabled()});
        // Number labels count whatever their name, and inside scrolling lists too. One of zero
        // size has nothing on show to measure.
        if ((dynamic_cast<engine::TextAtlas*>(widget) ||
             dynamic_cast<engine::TextBMFont*>(widget)) &&
            !(widget->getContentSize() == engine::Size()))
            labels.push_back(widget);
    }
    for (engine::Node* child : node->getChildren()) gather(child, out, labels);
}

bool overlapAllowed(const engine::Widget* a, const engine::Widget* b) {
    const Marks* ma = marksOf(a->getName());
    const Marks* mb = marksOf(b->getName());
    return (ma && ma->overlapsOk.count(b->getName())) || (mb && mb->overlapsOk.count(a->getName()));
}

}  // namespace

std::vector<std::string> CheckLayout(const std::vector<engine::Node*>& roots) {
    std::vector<std::string> problems;
    const engine::Size screen = PZGameManager::m_RealDesignSize;
    const engine::Rect view(0, 0, screen.width, screen.height);
    std::vector<Seen> widgets;
    std::vector<engine::Node*> labels;
    for (engine::Node* root : roots)
        if (root && shownInTree(root)) gather(root, widgets, labels);

    // Full-screen catchers (backdrops, dimmers, touch windows over everything).
    auto fullScreen = [&](const engine::Rect& box) {
        // Both sides must reach nine tenths: on 640 x 960 that is 576 x 864, so a bar 640 wide and
        // 100 high is still checked.
        return box.size.width >= view.size.width * 0.9f &&
               box.size.height >= view.size.height * 0.9f;
    };

    for (const Seen& s : widgets) {
        if (fullScreen(s.box)) continue;
        const Marks* marks = marksOf(s.widget->getName());
        if (marks && marks->offScreenOk) continue;
        const engine::Rect& b = s.box;
        // A widget wholly away from the screen is on another page (the hub); one that
        // reaches past the edge has left it.
        bool touches = b.maxX() > view.minX() && b.minX() < view.maxX() && b.maxY() > view.minY() &&
                       b.minY() < view.maxY();
        // On a 640 wide screen a box from 600 to 700 is reported, while one ending at 640.5 passes
        // as rounding.
        bool inside = b.minX() >= -kEdgeSlack && b.minY() >= -kEdgeSlack &&
                      b.maxX() <= view.maxX() + kEdgeSlack && b.maxY() <= view.maxY() + kEdgeSlack;
        if (touches && !inside)
            problems.push_back(s.widget->getName() + " leaves the screen: " + describe(b) + " on " +
                               describe(view));
    }

    for (size_t i = 0; i < widgets.size(); ++i) {
        const Seen& a = widgets[i];
        if (!a.tappable || fullScreen(a.box) || !a.box.intersects(view)) continue;
        for (size_t j = i + 1; j < widgets.size(); ++j) {
            const Seen& b = widgets[j];
            if (!b.tappable || fullScreen(b.box) || !b.box.intersects(view)) continue;
            // A button inside another tappable widget is bound to lie on it, so such pairs do not
            // count.
            if (isAncestor(a.widget, b.widget) || isAncestor(b.widget, a.widget)) continue;
            // The shared width and height; negative when the boxes are apart. Boxes from 100 to
            // 200 and from 150 to 250 share 50, while a shared strip of exactly 2 is still let
            // through.
            float w = std::min(a.box.maxX(), b.box.maxX()) - std::max(a.box.minX(), b.box.minX());
            float h = std::min(a.box.maxY(), b.box.maxY()) - std::max(a.box.minY(), b.box.minY());
            if (w <= kOverlapSlack || h <= kOverlapSlack) continue;
            if (overlapAllowed(a.widget, b.widget)) continue;
            problems.push_back(a.widget->getName() + " " + describe(a.box) + " and " +
                               b.widget->getName() + " " + describe(b.box) + " lie on each other");
        }
    }

    for (engine::Node* label : labels) {
        std::string file;
        if (auto* atlas = dynamic_cast<engine::TextAtlas*>(label)) file = atlas->getCharMapFile();
        if (auto* bm = dynamic_cast<engine::TextBMFont*>(label)) file = bm->getFntFile();
        float made = fontSizeOf(file);
        // Without a known font size the height cannot be worked out, so the label is skipped.
        if (made <= 0) continue;
        // Subtracting the transformed origin leaves only the scale of all the parents. A font made
        // at 40 and shown at half scale comes to 20 units, which is under 26.
        engine::Vec2 up = label->convertToWorldSpace(engine::Vec2(0, 1)) -
                          label->convertToWorldSpace(engine::Vec2(0, 0));
        float size = made * up.length();
        // The small allowance keeps a label of exactly 26 from failing on float rounding.
        if (size + 0.01f < kBodyText) {
            std::ostringstream out;
            out << (label->getName().empty() ? std::string("a count") : label->getName())
                << " under " << (label->getParent() ? label->getParent()->getName() : "") << " is "
                << std::lround(size) << " units tall; counts and prices are at least " << kBodyText;
            problems.push_back(out.str());
        }
    }
    // unique() only drops equal neighbours, so the sort must come first. A widget reached through
    // two roots is then reported once.
    std::sort(problems.begin(), problems.end());
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}
