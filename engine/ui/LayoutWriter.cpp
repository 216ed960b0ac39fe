/*
 * Describes a live node tree as layout data and turns such data into JSON text, the reverse of the
 * loader. describeNode walks the nodes from the top, with describeKind choosing the kind and
 * filling its properties, and returns a WidgetDesc tree that no longer depends on the nodes.
 * writeLayoutDocument takes a whole document, built that way or parsed, and returns its text. Both
 * halves leave out many values that equal the defaults, so the defaults here, in WidgetDesc and in
 * the loader have to agree.
 */
#include "engine/ui/LayoutWriter.h"

#include <json/writer.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

Json::Value pair(float a, float b) {
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}

// Sixteen bytes are ample: the longest form, "#RRGGBBAA", takes nine characters and the
// terminator. Color4B(91, 58, 41, 255) becomes "#5B3A29" without alpha and "#5B3A29FF" with it.
std::string colorText(Color4B c, bool withAlpha = false) {
    char buf[16];
    if (withAlpha) {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    } else {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    }
    return buf;
}

std::string colorText(Color3B c) {
    return colorText(Color4B(c, 255));
}

Json::Value imageValue(const ImageRef& ref) {
    // A frame is written as a bare string because the loader reads a bare string as a frame. A
    // file needs the object form, or it would come back as a frame name.
    if (ref.source == ImageSource::Frame) return ref.name;
    Json::Value v(Json::objectValue);
    v["file"] = ref.name;
    return v;
}

// The flags decide what is written, not the numbers: an edge pinned at distance 0 gives "left": 0,
// while an edge that is not pinned gives no key.
Json::Value layoutValue(const LayoutRule& r) {
    Json::Value v(Json::objectValue);
    if (r.pinLeft) v["left"] = r.left;
    if (r.pinRight) v["right"] = r.right;
    if (r.pinTop) v["top"] = r.top;
    if (r.pinBottom) v["bottom"] = r.bottom;
    if (r.usePercentX) v["percentX"] = r.percentX;
    if (r.usePercentY) v["percentY"] = r.percentY;
    if (r.usePercentWidth) v["percentWidth"] = r.percentWidth;
    if (r.usePercentHeight) v["percentHeight"] = r.percentHeight;
    if (r.stretchWidth) v["stretchWidth"] = true;
    if (r.stretchHeight) v["stretchHeight"] = true;
    return v;
}

Json::Value widgetValue(const WidgetDesc& d) {
    // Starts from a copy of the kind's properties and puts the common ones on top, so a common
    // value wins if both use the same key. Props that are not an object count as empty.
    Json::Value v = d.props.isObject() ? d.props : Json::Value(Json::objectValue);
    v["kind"] = d.kind;
    if (!d.name.empty()) v["name"] = d.name;
    // The tests here repeat the initial values in WidgetDesc. If one of those changes, its test
    // has to change too, or a value left out would be read back as something else.
    if (d.tag != -1) v["tag"] = d.tag;
    if (!(d.position == Vec2())) v["position"] = pair(d.position.x, d.position.y);
    // Anchor and size go by their flags, because an explicit (0, 0) means something other than no
    // value: without an anchor the loader leaves most kinds at their class default.
    if (d.hasAnchor) v["anchor"] = pair(d.anchor.x, d.anchor.y);
    if (d.hasSize) v["size"] = pair(d.size.width, d.size.height);
    if (d.scaleX != 1 || d.scaleY != 1) {
        // Equal factors are written as one number and unequal ones as a pair: (2, 2) gives 2, (2,
        // 1) gives [2, 1], and (1, 1) never gets here.
        v["scale"] = d.scaleX == d.scaleY ? Json::Value(d.scaleX) : pair(d.scaleX, d.scaleY);
    }
    if (d.rotation != 0) v["rotation"] = d.rotation;
    if (!d.visible) v["visible"] = false;
    if (d.z != 0) v["z"] = d.z;
    if (d.opacity != 255) v["opacity"] = d.opacity;
    if (!(d.color == Color3B::white())) v["color"] = colorText(d.color);
    if (d.flipX) v["flipX"] = true;
    if (d.flipY) v["flipY"] = true;
    if (d.layout.enabled) v["layout"] = layoutValue(d.layout);
    if (!d.children.empty()) {
        Json::Value children(Json::arrayValue);
        // Children keep their order in the array, which is also the order in which the loader adds
        // them.
        for (const auto& c : d.children) children.append(widgetValue(c));
        v["children"] = children;
    }
    return v;
}

// The words are those the loader's hAlign compares against, so a new alignment has to be added in
// both places. Anything but Center and Right is written as "left".
const char* hAlignName(TextHAlign a) {
    return a == TextHAlign::Center ? "center" : a == TextHAlign::Right ? "right" : "left";
}

const char* vAlignName(TextVAlign a) {
    return a == TextVAlign::Center ? "center" : a == TextVAlign::Bottom ? "bottom" : "top";
}

// Shared by panels and scroll views, like setupLayout on the loading side. The opacity of the
// colour is recorded along with a colour, and the cap insets along with scale9.
void describeLayout(const Layout* l, Json::Value& p) {
    if (l->getBackGroundColorType() != Layout::BackGroundColorType::None) {
        p["backgroundColor"] = colorText(l->getBackGroundColor());
        if (l->getBackGroundColorOpacity() != 255)
            p["backgroundOpacity"] = l->getBackGroundColorOpacity();
    }
    if (!l->getBackGroundImageRef().empty())
        p["backgroundImage"] = imageValue(l->getBackGroundImageRef());
    if (l->isBackGroundImageScale9Enabled()) {
        p["backgroundScale9"] = true;
        const Rect& r = l->getBackGroundImageCapInsets();
        Json::Value insets(Json::arrayValue);
        // Written in the order that insets() reads: left and top sit in the origin, right and
        // bottom in the size. Rect(10, 20, 30, 40) gives [10, 20, 30, 40].
        for (float f : {r.origin.x, r.origin.y, r.size.width, r.size.height}) insets.append(f);
        p["backgroundCapInsets"] = insets;
    }
    if (l->getBackGroundImageOpacity() != 255)
        p["backgroundImageOpacity"] = l->getBackGroundImageOpacity();
    if (l->isClippingEnabled()) p["clip"] = true;
}

void describeKind(const Node* n, WidgetDesc& d) {
    Json::Value& p = d.props;
    // The order of the casts matters because a cast to a base class also succeeds. A ListView is a
    // ScrollView and a ScrollView is a Layout, so the most derived class is tried first.
    if (auto* list = dynamic_cast<const ListView*>(n)) {
        d.kind = "ListView";
        if (list->getItemsMargin() != 0) p["itemsMargin"] = list->getItemsMargin();
        static const char* gravities[] = {"left", "right",  "centerHorizontal",
                                          "top",  "bottom", "centerVertical"};
        // The enum value is the index, so the names must stand in the order of ListView::Gravity.
        // A value added to the enum needs a name here, or the index runs past the array. The
        // directions below work the same way.
        p["gravity"] = gravities[int(list->getGravity())];
    } else if (dynamic_cast<const ScrollView*>(n)) {
        d.kind = "ScrollView";
        const Size& inner = static_cast<const ScrollView*>(n)->getInnerContainerSize();
        p["innerSize"] = pair(inner.width, inner.height);
    }
    if (auto* s = dynamic_cast<const ScrollView*>(n)) {
        static const char* directions[] = {"none", "vertical", "horizontal", "both"};
        p["direction"] = directions[int(s->getDirection())];
        if (s->isBounceEnabled()) p["bounce"] = true;
        if (!s->isInertiaScrollEnabled()) p["inertia"] = false;
        describeLayout(s, p);
        // Leaves before the next test, which a scroll view would also pass, and which would rename
        // it "Panel" and describe its background twice.
        return;
    }
    if (auto* l = dynamic_cast<const Layout*>(n)) {
        d.kind = "Panel";
        describeLayout(l, p);
    } else if (auto* b = dynamic_cast<const Button*>(n)) {
        d.kind = "Button";
        if (!b->getNormalFile().empty()) p["normal"] = imageValue(b->getNormalFile());
        if (!b->getPressedFile().empty()) p["pressed"] = imageValue(b->getPressedFile());
        if (!b->getDisabledFile().empty()) p["disabled"] = imageValue(b->getDisabledFile());
        if (b->isScale9Enabled()) p["scale9"] = true;
        // Without a renderer there is no title, and "titleText" has to stay out: its presence
        // alone makes the loader set one up.
        if (b->getTitleRenderer()) {
            p["titleText"] = b->getTitleText();
            if (!b->getTitleFontName().empty()) p["titleFont"] = b->getTitleFontName();
            p["titleFontSize"] = b->getTitleFontSize();
            p["titleColor"] = colorText(b->getTitleColor());
            const TextStyle& st = b->getTitleRenderer()->getStyle();
            // Size and colour are written together or not at all, since the loader turns an
            // outline on as soon as it sees the size key.
            if (st.outlineSize > 0) {
                p["titleOutlineSize"] = st.outlineSize;
                p["titleOutlineColor"] = colorText(st.outlineColor);
            }
        }
        if (b->isPressedActionEnabled()) p["zoomOnPress"] = true;
    } else if (auto* t = dynamic_cast<const Text*>(n)) {
        d.kind = "Text";
        p["text"] = t->getString();
        if (!t->getFontName().empty()) p["font"] = t->getFontName();
        p["fontSize"] = t->getFontSize();
        // Alpha is added when the colour is not fully opaque: opaque white gives "#FFFFFF", half
        // transparent white "#FFFFFF80".
        p["textColor"] = colorText(t->getTextColor(), t->getTextColor().a != 255);
        const TextStyle& st = t->getVirtualRenderer()->getStyle();
        if (st.outlineSize > 0) {
            p["outlineSize"] = st.outlineSize;
            p["outlineColor"] = colorText(st.outlineColor);
        }
        p["hAlign"] = hAlignName(t->getTextHorizontalAlignment());
        p["vAlign"] = vAlignName(t->getTextVerticalAlignment());
        // Only false needs writing, because the loader takes a text without this key as ignoring
        // its size. The text field below follows the same rule.
        if (!t->isIgnoreContentAdaptWithSize()) p["ignoreSize"] = false;
    } else if (auto* f = dynamic_cast<const TextField*>(n)) {
        d.kind = "TextField";
        p["text"] = f->getString();
        p["placeholder"] = f->getPlaceHolder();
        if (!f->getFontName().empty()) p["font"] = f->getFontName();
        p["fontSize"] = f->getFontSize();
        if (f->isMaxLengthEnabled()) p["maxLength"] = f->getMaxLength();
        if (f->isPasswordEnabled()) p["password"] = true;
        if (!f->isIgnoreContentAdaptWithSize()) p["ignoreSize"] = false;
    } else if (auto* a = dynamic_cast<const TextAtlas*>(n)) {
        d.kind = "AtlasLabel";
        p["text"] = a->getString();
        p["charMap"] = a->getCharMapFile();
        // Cell size and first character are read from the label that draws the text, and are left
        // out when there is none. The character code goes back to a string of one byte, so 48
        // becomes "0".
        if (Label* l = a->getVirtualRenderer()) {
            p["itemWidth"] = l->getItemWidth();
            p["itemHeight"] = l->getItemHeight();
            p["startChar"] = std::string(1, char(l->getStartChar()));
        }
    } else if (auto* bm = dynamic_cast<const TextBMFont*>(n)) {
        d.kind = "BitmapFontLabel";
        p["text"] = bm->getString();
        p["fnt"] = bm->getFntFile();
    } else if (auto* iv = dynamic_cast<const ImageView*>(n)) {
        d.kind = "ImageView";
        if (!iv->getRenderFile().empty()) p["image"] = imageValue(iv->getRenderFile());
        if (iv->isScale9Enabled()) p["scale9"] = true;
        // Written for both states, unlike for texts. describeNode always records a size, and an
        // image with a size and no flag is loaded as not ignoring it, so a true left out would
        // come back as false.
        p["ignoreSize"] = iv->isIgnoreContentAdaptWithSize();
    } else if (auto* bar = dynamic_cast<const LoadingBar*>(n)) {
        d.kind = "LoadingBar";
        if (!bar->getRenderFile().empty()) p["image"] = imageValue(bar->getRenderFile());
        p["percent"] = bar->getPercent();
        if (bar->getDirection() == LoadingBar::Direction::Right) p["direction"] = "right";
        if (bar->isScale9Enabled()) p["scale9"] = true;
    } else if (auto* c = dynamic_cast<const CheckBox*>(n)) {
        d.kind = "CheckBox";
        if (c->isSelected()) p["selected"] = true;
    } else if (auto* sl = dynamic_cast<const Slider*>(n)) {
        d.kind = "Slider";
        p["percent"] = sl->getPercent();
    } else if (dynamic_cast<const Sprite*>(n)) {
        d.kind = "Sprite";
    } else {
        // Classes not tested above end here. The loader builds this kind as a plain Widget.
        d.kind = "Node";
    }
}

}  // namespace

// Returns the text and leaves storing it to the caller. A document without sprite sheets gets no
// "plists" key instead of an empty list.
std::string writeLayoutDocument(const LayoutDocument& document) {
    Json::Value root(Json::objectValue);
    root["format"] = "woofdales-layout";
    root["version"] = 1;
    root["designSize"] = pair(document.designSize.width, document.designSize.height);
    if (!document.plists.empty()) {
        Json::Value plists(Json::arrayValue);
        for (const auto& p : document.plists) plists.append(p);
        root["plists"] = plists;
    }
    root["root"] = widgetValue(document.root);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    // Design units as people write them (0.8, not 0.800000011920929).
    builder["precision"] = 6;
    // Makes the 6 count significant digits, not decimals, so large values lose more of their
    // fraction: 1234.567 is written as 1234.57.
    builder["precisionType"] = "significant";
    return Json::writeString(builder, root) + "\n";
}

WidgetDesc describeNode(const Node* n) {
    WidgetDesc d;
    // A null node gives the default description, an unnamed "Node", so the caller gets something
    // that can be written.
    if (!n) return d;
    d.props = Json::Value(Json::objectValue);
    describeKind(n, d);
    d.name = n->getName();
    d.tag = n->getTag();
    d.position = n->getPosition();
    d.anchor = n->getAnchorPoint();
    // Anchor and size are marked as given whatever their values, since the loader's defaults for
    // them depend on the kind and would not reliably bring these back.
    d.hasAnchor = true;
    d.size = n->getContentSize();
    d.hasSize = true;
    d.scaleX = n->getScaleX();
    d.scaleY = n->getScaleY();
    d.rotation = n->getRotation();
    d.visible = n->isVisible();
    d.z = n->getLocalZOrder();
    d.opacity = n->getOpacity();
    d.color = n->getColor();
    // These exist on widgets alone. For other nodes the flips and the layout rule keep their
    // WidgetDesc defaults.
    if (auto* w = dynamic_cast<const Widget*>(n)) {
        d.flipX = w->isFlippedX();
        d.flipY = w->isFlippedY();
        d.layout = w->layoutRule();
        // Touch is written in both states because the loader falls back to the default of the
        // widget's class. The next three are taken as true when absent, so only false is recorded.
        d.props["touchEnabled"] = w->isTouchEnabled();
        if (!w->isSwallowTouches()) d.props["swallowTouches"] = false;
        if (!w->isEnabled()) d.props["enabled"] = false;
        if (!w->isBright()) d.props["bright"] = false;
    }
    const std::vector<Node*>* children = &n->getChildren();
    // A scroll view is asked through its own type, so that its own getChildren() supplies the
    // list. Only the address is kept, so the tree must not change while it is being walked.
    if (auto* s = dynamic_cast<const ScrollView*>(n)) children = &s->getChildren();
    for (const Node* c : *children) d.children.push_back(describeNode(c));
    return d;
}

}  // namespace engine
