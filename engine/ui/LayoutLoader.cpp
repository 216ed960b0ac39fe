/*
 * Turns layout descriptions into a live node tree. A file path or text is parsed into a document,
 * build() loads the sprite sheets it lists, and buildTree then walks the descriptions from the
 * root down. For each description makeNode picks a factory by kind, applyCommon sets what the
 * kinds share, and the children are attached before they receive their layout rules. The factories
 * sit in one process-wide table that starts as a copy of the engine's own builders and changes
 * with registration. Sheets have to come before the nodes, because sprites look their frames up by
 * name, and the layout pass comes last, when the whole tree exists.
 */
#include "engine/ui/LayoutLoader.h"

#include <cmath>
#include <map>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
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

// ---- property readers: a wrong type reads as the fallback

std::string str(const Json::Value& p, const char* key, const std::string& fallback = "") {
    // p has to be an object or null. The const lookup adds nothing to it: an absent key yields
    // jsoncpp's shared null value, which fails the type test and so gives the fallback. The other
    // readers rely on the same behaviour.
    const Json::Value& v = p[key];
    return v.isString() ? v.asString() : fallback;
}

// Values out of range are replaced, not clamped: 9999999 passes, 20000000 gives the fallback. The
// limit also keeps the callers' casts to int in range, and the finite test stops NaN, which
// std::clamp would let through.
float num(const Json::Value& p, const char* key, float fallback) {
    const Json::Value& v = p[key];
    if (!v.isNumeric()) return fallback;
    double d = v.asDouble();
    return std::isfinite(d) && std::fabs(d) < 1e7 ? float(d) : fallback;
}

bool flag(const Json::Value& p, const char* key, bool fallback) {
    const Json::Value& v = p[key];
    return v.isBool() ? v.asBool() : fallback;
}

// Tells an absent key from one that holds a default value. Callers use it where the mere presence
// of a key switches a feature on, such as a button title or an outline.
bool has(const Json::Value& p, const char* key) {
    return p.isObject() && p.isMember(key);
}

// An absent key, a value that is not a string and malformed colour text all end at the same
// fallback, so a bad colour never stops the build.
Color4B color(const Json::Value& p, const char* key, Color4B fallback) {
    if (auto c = parseColorText(str(p, key))) return *c;
    return fallback;
}

// Alpha is read and then dropped: "#5B3A2980" gives (91, 58, 41). The 255 given to the fallback is
// only there to make it a Color4B and is dropped as well.
Color3B color3(const Json::Value& p, const char* key, Color3B fallback) {
    Color4B c = color(p, key, Color4B(fallback, 255));
    return Color3B(c.r, c.g, c.b);
}

// A string (a sheet frame, else a file) or {"frame": name} / {"file": path}.
ImageRef image(const Json::Value& p, const char* key) {
    const Json::Value& v = p[key];
    if (v.isString()) return ImageRef{v.asString(), ImageSource::Frame};
    if (v.isObject()) {
        // "file" wins when an object holds both keys. An object with neither, or any other JSON
        // type, gives an empty ImageRef, which most callers test before they load a texture.
        if (v["file"].isString()) return ImageRef{v["file"].asString(), ImageSource::File};
        if (v["frame"].isString()) return ImageRef{v["frame"].asString(), ImageSource::Frame};
    }
    return ImageRef();
}

// [left, top, right, bottom] as a Rect(origin = left, top; size = right, bottom).
bool insets(const Json::Value& p, const char* key, Rect& out) {
    // All or nothing: out is written after the four numbers have been accepted, so on false the
    // caller's Rect is untouched and its setter is skipped. Each number is clamped on its own, so
    // [-5, 10, 5000, 8] gives Rect(0, 10, 4096, 8).
    const Json::Value& v = p[key];
    if (!v.isArray() || v.size() != 4) return false;
    float f[4];
    for (Json::ArrayIndex i = 0; i < 4; ++i) {
        if (!v[i].isNumeric()) return false;
        f[i] = std::clamp(float(v[i].asDouble()), 0.0f, 4096.0f);
    }
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

// Unknown words fall back just like a missing key. The match is exact, so "Left" is not "left";
// the writer's hAlignName produces the same three words.
TextHAlign hAlign(const Json::Value& p, TextHAlign fallback) {
    std::string a = str(p, "hAlign");
    if (a == "left") return TextHAlign::Left;
    if (a == "center") return TextHAlign::Center;
    if (a == "right") return TextHAlign::Right;
    return fallback;
}

TextVAlign vAlign(const Json::Value& p, TextVAlign fallback) {
    std::string a = str(p, "vAlign");
    if (a == "top") return TextVAlign::Top;
    if (a == "center") return TextVAlign::Center;
    if (a == "bottom") return TextVAlign::Bottom;
    return fallback;
}

// ---- kinds

void setupLayout(Layout* l, const Json::Value& p) {
    // Without this key the colour type stays as the class set it. With it the type is first Solid
    // and becomes Gradient when an end colour is present; an unreadable end colour repeats the
    // start, which gives an even gradient.
    if (has(p, "backgroundColor")) {
        l->setBackGroundColorType(Layout::BackGroundColorType::Solid);
        Color3B start = color3(p, "backgroundColor", Color3B::white());
        if (has(p, "backgroundColorEnd")) {
            l->setBackGroundColorType(Layout::BackGroundColorType::Gradient);
            l->setBackGroundColor(start, color3(p, "backgroundColorEnd", start));
        } else {
            l->setBackGroundColor(start);
        }
    }
    // The clamp comes before the cast because converting a float outside 0..255 to uint8_t is
    // undefined. The fraction is cut off, so 127.9 becomes 127.
    l->setBackGroundColorOpacity(
        uint8_t(std::clamp(num(p, "backgroundOpacity", 255), 0.0f, 255.0f)));
    ImageRef bg = image(p, "backgroundImage");
    if (!bg.empty()) l->setBackGroundImage(bg.name, bg.source);
    l->setBackGroundImageScale9Enabled(flag(p, "backgroundScale9", false));
    Rect r;
    if (insets(p, "backgroundCapInsets", r)) l->setBackGroundImageCapInsets(r);
    l->setBackGroundImageOpacity(
        uint8_t(std::clamp(num(p, "backgroundImageOpacity", 255), 0.0f, 255.0f)));
    // The fallback is the node's present setting, not a fixed value, so a class derived from
    // Layout keeps its own clipping default when the file says nothing.
    l->setClippingEnabled(flag(p, "clip", l->isClippingEnabled()));
}

// Runs after setupLayout, which has already handled the background and clipping that a scroll view
// shares with a panel. A direction it does not know scrolls vertically.
void setupScroll(ScrollView* s, const Json::Value& p, const WidgetDesc& d) {
    std::string dir = str(p, "direction", "vertical");
    s->setDirection(dir == "horizontal" ? ScrollView::Direction::Horizontal
                    : dir == "both"     ? ScrollView::Direction::Both
                    : dir == "none"     ? ScrollView::Direction::None
                                        : ScrollView::Direction::Vertical);
    s->setBounceEnabled(flag(p, "bounce", false));
    s->setInertiaScrollEnabled(flag(p, "inertia", true));
    if (d.hasSize) s->setContentSize(d.size);
    // The inner size is taken when it is a pair of numbers; otherwise the view keeps the one it
    // has. Each side is clamped to 0..1000000, so [-20, 3000] becomes 0 by 3000.
    const Json::Value& inner = p["innerSize"];
    if (inner.isArray() && inner.size() == 2 && inner[0].isNumeric() && inner[1].isNumeric())
        s->setInnerContainerSize(Size(std::clamp(float(inner[0].asDouble()), 0.0f, 1e6f),
                                      std::clamp(float(inner[1].asDouble()), 0.0f, 1e6f)));
}

// ---- one builder per kind ----

Node* buildWidget(const WidgetDesc& d) {
    Widget* w = Widget::create();
    // A plain widget without an anchor in the file is anchored at its lower corner (0, 0) in place
    // of the class default. An anchor in the file is left to applyCommon, which runs later.
    if (w && !d.hasAnchor) w->setAnchorPoint(Vec2(0, 0));
    return w;
}

Node* buildPanel(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    Layout* l = Layout::create();
    if (l) setupLayout(l, p);
    return l;
}

// Serves both "ScrollView" and "ListView". The kind decides which class is created, and the cast
// further down adds the list's own properties to what the two share.
Node* buildScrollView(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    const std::string& k = d.kind;
    ScrollView* s = k == "ListView" ? ListView::create() : ScrollView::create();
    if (!s) return nullptr;
    setupLayout(s, p);
    setupScroll(s, p, d);
    if (auto* list = dynamic_cast<ListView*>(s)) {
        list->setItemsMargin(num(p, "itemsMargin", 0));
        std::string g = str(p, "gravity");
        static const std::map<std::string, ListView::Gravity> gravities = {
            {"left", ListView::Gravity::Left},
            {"right", ListView::Gravity::Right},
            {"centerHorizontal", ListView::Gravity::CenterHorizontal},
            {"top", ListView::Gravity::Top},
            {"bottom", ListView::Gravity::Bottom},
            {"centerVertical", ListView::Gravity::CenterVertical}};
        auto it = gravities.find(g);
        // A missing or unknown gravity leaves the list's own default, since there is no entry to
        // apply.
        if (it != gravities.end()) list->setGravity(it->second);
    }
    return s;
}

Node* buildButton(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    Button* b = Button::create();
    if (!b) return nullptr;
    bool scale9 = flag(p, "scale9", false);
    // applyCommon sets a size only on widgets that do not adapt to their content. Adapting
    // therefore has to be switched off here, or the size in the file would be skipped.
    if (d.hasSize || scale9) b->ignoreContentAdaptWithSize(false);
    if (scale9) b->setScale9Enabled(true);
    Rect r;
    if (insets(p, "capInsets", r)) b->setCapInsets(r);
    ImageRef n = image(p, "normal"), pr = image(p, "pressed"), di = image(p, "disabled");
    if (!n.empty()) b->loadTextureNormal(n.name, n.source);
    if (!pr.empty()) b->loadTexturePressed(pr.name, pr.source);
    if (!di.empty()) b->loadTextureDisabled(di.name, di.source);
    // The title key gates all the title styling: a file with "titleFont" but no "titleText" gets
    // no title at all. A "titleText" that is not a string gives an empty title that is still
    // styled.
    if (has(p, "titleText")) {
        b->setTitleFontName(str(p, "titleFont"));
        b->setTitleFontSize(num(p, "titleFontSize", 26));
        b->setTitleColor(color3(p, "titleColor", Color3B::white()));
        // The outline is set on the title's renderer, not on the button, so it needs a renderer to
        // exist. It is asked for after the font setters have run.
        if (has(p, "titleOutlineSize") && b->getTitleRenderer())
            b->getTitleRenderer()->enableOutline(
                color(p, "titleOutlineColor", Color4B(91, 58, 41, 255)),
                int(num(p, "titleOutlineSize", 0)));
        b->setTitleText(str(p, "titleText"));
    }
    b->setPressedActionEnabled(flag(p, "zoomOnPress", false));
    return b;
}

Node* buildText(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    Text* t = Text::create();
    if (!t) return nullptr;
    t->setFontName(str(p, "font"));
    t->setFontSize(num(p, "fontSize", 24));
    t->setTextColor(color(p, "textColor", Color4B(255, 255, 255, 255)));
    if (has(p, "outlineSize"))
        t->enableOutline(color(p, "outlineColor", Color4B(91, 58, 41, 255)),
                         int(num(p, "outlineSize", 0)));
    t->setTextHorizontalAlignment(hAlign(p, TextHAlign::Left));
    t->setTextVerticalAlignment(vAlign(p, TextVAlign::Top));
    // The text area is fixed when the file says "ignoreSize": false and also gives a size. A size
    // alone is not enough, because ignoreSize counts as true when absent; ImageView chooses its
    // default differently.
    if (!flag(p, "ignoreSize", true) && d.hasSize) t->setTextAreaSize(d.size);
    t->setString(str(p, "text"));
    return t;
}

Node* buildTextField(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    TextField* f = TextField::create();
    if (!f) return nullptr;
    f->setFontName(str(p, "font"));
    f->setFontSize(num(p, "fontSize", 24));
    f->setTextColor(color(p, "textColor", Color4B(255, 255, 255, 255)));
    f->setPlaceHolderColor(color(p, "placeholderColor", Color4B(166, 166, 166, 255)));
    f->setPlaceHolder(str(p, "placeholder"));
    // The presence of the key turns the limit on. Without it the field keeps its own setting, and
    // there is no number in the file that stands for "no limit".
    if (has(p, "maxLength")) {
        f->setMaxLengthEnabled(true);
        f->setMaxLength(int(num(p, "maxLength", 0)));
    }
    f->setPasswordEnabled(flag(p, "password", false));
    f->setTextHorizontalAlignment(hAlign(p, TextHAlign::Left));
    f->setTextVerticalAlignment(vAlign(p, TextVAlign::Top));
    if (!flag(p, "ignoreSize", true) && d.hasSize) {
        // Switching off the adapting matters beyond this function: applyCommon reads that state
        // and sets the same size again instead of leaving the field to fit its text.
        f->ignoreContentAdaptWithSize(false);
        f->setContentSize(d.size);
    }
    f->setString(str(p, "text"));
    return f;
}

Node* buildTextAtlas(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    // charMap is either a picture, described by itemWidth, itemHeight and startChar here, or a
    // property list, whose values then take over from these.
    std::string map = str(p, "charMap");
    int itemWidth = int(num(p, "itemWidth", 0)), itemHeight = int(num(p, "itemHeight", 0));
    std::string start = str(p, "startChar", "0");
    // A char-map property list names the picture and its cells.
    if (map.size() > 6 && map.compare(map.size() - 6, 6, ".plist") == 0) {
        auto plist = parsePropertyList(FileUtils::instance().readTextOrEmpty(map));
        if (plist && plist->isDict()) {
            // Without a texture name the picture is taken to lie beside the list under the same
            // name: "fonts/num.plist" gives "fonts/num.png". A name that is given is joined to the
            // directory of the list, not to that of the layout.
            std::string picture = plist->stringFor("textureFilename");
            map = picture.empty() ? map.substr(0, map.size() - 6) + ".png"
                                  : FileUtils::directoryOf(map) + picture;
            // The values read from the layout are the fallbacks, so a property list may leave out
            // any of them.
            itemWidth = plist->intFor("itemWidth", itemWidth);
            itemHeight = plist->intFor("itemHeight", itemHeight);
            // The list holds the first character as a number, while create() takes a string: 48
            // becomes "0". The clamp keeps the number within one byte, so 300 is cut to 255.
            int first = plist->intFor("firstChar", start.empty() ? '0' : start[0]);
            start = std::string(1, char(std::clamp(first, 0, 255)));
        } else {
            log("layout: char map %s is missing or malformed", map.c_str());
        }
    }
    return TextAtlas::create(str(p, "text"), map, itemWidth, itemHeight, start);
}

Node* buildTextBMFont(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    return TextBMFont::create(str(p, "text"), str(p, "fnt"));
}

Node* buildImageView(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    ImageView* v = ImageView::create();
    if (!v) return nullptr;
    bool scale9 = flag(p, "scale9", false);
    // The default follows from the rest of the file: a picture with neither a size nor scale9
    // takes its own size, and with either of them it does not. For size [200, 50] and no flag,
    // ignore is false and applyCommon makes the view 200 by 50. An explicit flag overrides this.
    bool ignore = flag(p, "ignoreSize", !d.hasSize && !scale9);
    v->ignoreContentAdaptWithSize(ignore);
    if (scale9) v->setScale9Enabled(true);
    Rect r;
    if (insets(p, "capInsets", r)) v->setCapInsets(r);
    ImageRef img = image(p, "image");
    if (!img.empty()) v->loadTexture(img.name, img.source);
    return v;
}

Node* buildLoadingBar(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    LoadingBar* bar = LoadingBar::create();
    if (!bar) return nullptr;
    bool scale9 = flag(p, "scale9", false);
    if (d.hasSize || scale9) bar->ignoreContentAdaptWithSize(false);
    if (scale9) bar->setScale9Enabled(true);
    Rect r;
    if (insets(p, "capInsets", r)) bar->setCapInsets(r);
    ImageRef img = image(p, "image");
    if (!img.empty()) bar->loadTexture(img.name, img.source);
    // Any text but "right" means Left, including a missing key.
    bar->setDirection(str(p, "direction") == "right" ? LoadingBar::Direction::Right
                                                     : LoadingBar::Direction::Left);
    bar->setPercent(num(p, "percent", 100));
    return bar;
}

Node* buildCheckBox(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    CheckBox* c = CheckBox::create();
    if (!c) return nullptr;
    auto pick = [&](const char* key) { return image(p, key); };
    ImageRef bg = pick("background"), bgs = pick("backgroundSelected"), cr = pick("cross"),
             bgd = pick("backgroundDisabled"), crd = pick("crossDisabled");
    // loadTextures takes one source for all five names. It comes from the background, or from the
    // cross when there is no background, so the images of one check box are expected to be all
    // frames or all files.
    ImageSource src = bg.empty() ? cr.source : bg.source;
    c->loadTextures(bg.name, bgs.name, cr.name, bgd.name, crd.name, src);
    c->setSelected(flag(p, "selected", false));
    return c;
}

Node* buildSlider(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    Slider* s = Slider::create();
    if (!s) return nullptr;
    if (flag(p, "scale9", false) || d.hasSize) s->ignoreContentAdaptWithSize(false);
    if (flag(p, "scale9", false)) s->setScale9Enabled(true);
    ImageRef bar = image(p, "bar"), prog = image(p, "progressBar");
    if (!bar.empty()) s->loadBarTexture(bar.name, bar.source);
    if (!prog.empty()) s->loadProgressBarTexture(prog.name, prog.source);
    ImageRef b = image(p, "ball"), bp = image(p, "ballPressed"), bd = image(p, "ballDisabled");
    // As with the check box, one source covers the three ball images, and it is that of the normal
    // ball. The call is made even when no names are given, unlike the two bar textures above.
    s->loadSlidBallTextures(b.name, bp.name, bd.name, b.source);
    s->setPercent(int(num(p, "percent", 0)));
    return s;
}

Node* buildSprite(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    ImageRef img = image(p, "image");
    Sprite* sprite = nullptr;
    // A plain string reads as a frame name, but it may also be a path. It is used as a frame if
    // the cache knows it, and otherwise handed to Sprite::create as a file. This is why build()
    // loads the sheets first.
    if (img.source == ImageSource::Frame && !img.empty() &&
        SpriteFrameCache::instance().hasSpriteFrame(img.name)) {
        sprite = Sprite::createWithSpriteFrameName(img.name);
    } else if (!img.empty()) {
        sprite = Sprite::create(img.name);
    }
    // With no picture, or one that could not be made into a sprite, an empty sprite stands in, so
    // the node keeps its place, its name and its children.
    if (!sprite) sprite = Sprite::create();
    return sprite;
}

// The engine's own skeleton node (a game may register another maker for the kind).
Node* buildSkeleton(const WidgetDesc& d) {
    const Json::Value& p = d.props;
    auto* skeleton =
        SkeletonAnimation::createWithJsonFile(str(p, "json"), str(p, "atlas"), num(p, "scale", 1));
    if (skeleton) {
        // The skin and the animation are touched when the file names them; otherwise the skeleton
        // stays as it was created. An animation loops unless "loop" is false.
        if (has(p, "skin")) skeleton->setSkin(str(p, "skin"));
        if (has(p, "animation"))
            skeleton->setAnimation(0, str(p, "animation"), flag(p, "loop", true));
    }
    return skeleton;
}

// The kinds the engine builds itself, under every name the layout editor writes.
const std::map<std::string, LayoutLoader::NodeFactory>& builtinBuilders() {
    // This table is never changed after it is made. unregisterNodeFactory needs it intact to
    // restore a builder that a registration replaced.
    static const std::map<std::string, LayoutLoader::NodeFactory> builders = {
        {"Node", buildWidget},
        {"Widget", buildWidget},
        {"Panel", buildPanel},
        {"Layout", buildPanel},
        {"ScrollView", buildScrollView},
        {"ListView", buildScrollView},
        {"Button", buildButton},
        {"Text", buildText},
        {"Label", buildText},
        {"TextField", buildTextField},
        {"TextAtlas", buildTextAtlas},
        {"AtlasLabel", buildTextAtlas},
        {"TextBMFont", buildTextBMFont},
        {"BitmapFontLabel", buildTextBMFont},
        {"ImageView", buildImageView},
        {"Image", buildImageView},
        {"LoadingBar", buildLoadingBar},
        {"CheckBox", buildCheckBox},
        {"Slider", buildSlider},
        {"Sprite", buildSprite},
        {"Skeleton", buildSkeleton},
    };
    return builders;
}

// The factory table: the engine's builders, replaced kind by kind by registered ones.
std::map<std::string, LayoutLoader::NodeFactory>& factories() {
    // Being a static inside a function, the table is filled on first use, so a factory can be
    // registered from another file's static initialisation without depending on the order of
    // start-up.
    static std::map<std::string, LayoutLoader::NodeFactory> table = builtinBuilders();
    return table;
}

Node* makeNode(const WidgetDesc& d) {
    auto it = factories().find(d.kind);
    // The second test catches an empty std::function in the table, which would throw when called.
    // Such a kind is treated like an unknown one.
    if (it != factories().end() && it->second) {
        if (Node* n = it->second(d)) return n;
        log("layout: the %s node \"%s\" could not be made", d.kind.c_str(), d.name.c_str());
    } else {
        log("layout: unknown kind \"%s\" (\"%s\") becomes a plain node", d.kind.c_str(),
            d.name.c_str());
    }
    // Both failures end here, with a plain widget in place of the node. Position, name and
    // children are still applied to it, so one bad node does not take its subtree with it.
    Widget* w = Widget::create();
    if (w) w->setAnchorPoint(Vec2(0, 0));
    return w;
}

// Runs after the kind's builder and depends on the state it left: whether the widget adapts to its
// content, whether it takes touches and whether it already has a size. Registered factories may
// return any Node, hence the casts.
void applyCommon(Node* n, const WidgetDesc& d) {
    n->setName(d.name);
    n->setTag(d.tag);
    if (d.hasAnchor) n->setAnchorPoint(d.anchor);
    auto* w = dynamic_cast<Widget*>(n);
    const Json::Value& p = d.props;
    if (w) {
        // A widget that adapts to its content keeps the size it worked out, even if the file gives
        // one. The builders turn this off when the file's size should count.
        bool keepsOwnSize = w->isIgnoreContentAdaptWithSize();
        if (d.hasSize && !keepsOwnSize) w->setContentSize(d.size);
        // Touch starts from the widget's present state because it differs by class; the four flags
        // below it have a fixed default of true.
        w->setTouchEnabled(flag(p, "touchEnabled", w->isTouchEnabled()));
        w->setSwallowTouches(flag(p, "swallowTouches", true));
        w->setPropagateTouchEvents(flag(p, "propagateTouches", true));
        w->setEnabled(flag(p, "enabled", true));
        w->setBright(flag(p, "bright", true));
        // Flips are only ever switched on, so one set by the kind's factory survives a file that
        // does not mention it.
        if (d.flipX) w->setFlippedX(true);
        if (d.flipY) w->setFlippedY(true);
    } else if (d.hasSize && n->getContentSize() == Size()) {
        n->setContentSize(d.size);
    }
    if (auto* s = dynamic_cast<Sprite*>(n)) {
        if (d.flipX) s->setFlippedX(true);
        if (d.flipY) s->setFlippedY(true);
    }
    n->setPosition(d.position);
    n->setScale(d.scaleX, d.scaleY);
    n->setRotation(d.rotation);
    n->setVisible(d.visible);
    n->setLocalZOrder(d.z);
    n->setOpacity(d.opacity);
    n->setColor(d.color);
}

// Depth first: a child is complete with its own subtree before it is attached. The recursion is as
// deep as the description, which parsing limits to kMaxLayoutDepth.
Node* buildTree(const WidgetDesc& d) {
    Node* n = makeNode(d);
    if (!n) return nullptr;
    applyCommon(n, d);
    for (const auto& c : d.children) {
        Node* child = buildTree(c);
        // A child that could not be made is left out together with its subtree, while its siblings
        // are still built.
        if (!child) continue;
        n->addChild(child, c.z, c.tag);
        // The rule is set once the child sits in its parent, so it starts from the
        // file's margins rather than from the position just given.
        if (auto* w = dynamic_cast<Widget*>(child)) w->setLayoutRule(c.layout);
    }
    return n;
}

}  // namespace

void LayoutLoader::registerNodeFactory(const std::string& kind, NodeFactory factory) {
    // Replaces whatever the kind had, built-in or registered, so the last registration wins. Nodes
    // already built are not affected.
    factories()[kind] = std::move(factory);
}

void LayoutLoader::unregisterNodeFactory(const std::string& kind) {
    // A kind the engine builds itself goes back to the engine's builder.
    auto builtin = builtinBuilders().find(kind);
    if (builtin != builtinBuilders().end())
        factories()[kind] = builtin->second;
    else
        factories().erase(kind);
}

Node* LayoutLoader::buildNode(const WidgetDesc& desc) {
    // The children get their layout rules, but the rule of desc itself is not applied; the caller
    // sets it if it is needed.
    return buildTree(desc);
}

Node* LayoutLoader::build(const LayoutDocument& document) {
    // A sheet that is already in the cache is not loaded again, so building several documents that
    // share a sheet reads it once.
    for (const auto& plist : document.plists)
        if (!SpriteFrameCache::instance().isSpriteFramesWithFileLoaded(plist))
            SpriteFrameCache::instance().addSpriteFramesWithFile(plist);
    Node* root = buildTree(document.root);
    if (auto* w = dynamic_cast<Widget*>(root)) {
        // buildTree sets rules on children only, so the root's is set here. The refresh follows
        // because it needs the finished tree. A root that is null or not a Widget skips both and
        // is returned as it is.
        w->setLayoutRule(document.root.layout);
        w->refreshLayout();
    }
    return root;
}

Node* LayoutLoader::createNodeWithText(const std::string& text, const std::string& what) {
    auto doc = parseLayoutDocument(text, what);
    if (!doc) return nullptr;
    return build(*doc);
}

Node* LayoutLoader::createNodeWithFile(const std::string& path) {
    auto text = FileUtils::instance().readText(path);
    if (!text) {
        log("layout: %s is missing", path.c_str());
        return nullptr;
    }
    // The path goes along as the document's name, so that messages from parsing say which file
    // they are about.
    return createNodeWithText(*text, path);
}

}  // namespace engine
