/*
 * Wraps the engine's nodes, widgets, animations and effects in static helpers for screen code. The
 * widget helpers take a plain node, cast it to the type they need and do nothing, or return a
 * neutral value, when it is null or of another type, so the result of a lookup can be passed
 * straight in. Edge distances are computed from position, anchor and content size, and the row and
 * column spacing builds on them. The frame animation overloads turn their arguments into a list of
 * frame names and meet in one function that resolves the names. The warp helpers likewise prepare
 * a picture and hand it to CreateNodeAt. The only state kept here is the cached write path.
 */
#include "game/frame/PZEngineHelper.h"

#include <chrono>
#include <memory>

#include "engine/actions/Actions.h"
#include "engine/base/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "game/frame/PZSounds.h"
#include "game/frame/PZStdHelp.h"

// Empty until GetWritePath first fills it.
std::string PZEngineHelper::m_WritePath;

engine::Director* PZEngineHelper::GetDirector() {
    return engine::Director::getInstance();
}
engine::FileUtils* PZEngineHelper::GetFileUtils() {
    return &engine::FileUtils::instance();
}

// Asks the engine once and keeps the answer, so a later change of the writable path goes
// unnoticed. The result ends in a slash, and a file name can be appended directly.
const std::string& PZEngineHelper::GetWritePath() {
    if (m_WritePath.empty()) {
        m_WritePath = engine::FileUtils::instance().writablePath();
        if (m_WritePath.empty() || m_WritePath.back() != '/') m_WritePath += '/';
    }
    return m_WritePath;
}

std::string PZEngineHelper::ReadStringFormFile(const std::string& path) {
    return engine::FileUtils::instance().readTextOrEmpty(path);
}

// Wall-clock milliseconds since the epoch: 1,234,567 microseconds give 1 * 1000 + 234 = 1234. The
// value can jump when the device clock is changed, so a difference between two calls is not a
// reliable duration.
int64_t PZEngineHelper::GetCurrentTime() {
    using namespace std::chrono;
    auto now = system_clock::now().time_since_epoch();
    int64_t micros = duration_cast<microseconds>(now).count();
    return (micros / 1000000) * 1000 + (micros % 1000000) / 1000;
}

// --- widgets ---

void PZEngineHelper::SearchAllChildWidget(engine::Node* node, std::vector<engine::Widget*>& out,
                                          const std::string& prefix) {
    // Appends to out without clearing it, parents before their children; the starting node itself
    // is not included. The pointers put in out are not retained.
    if (!node) return;
    // Hold the children while walking: a handler could change the tree.
    std::vector<engine::RefPtr<engine::Node>> children(node->getChildren().begin(),
                                                       node->getChildren().end());
    for (auto& child : children) {
        if (auto* widget = dynamic_cast<engine::Widget*>(child.get())) {
            // rfind with position 0 can match only at the start, which makes this a prefix test. A
            // widget that fails it is left out, but the search still goes down into its children.
            if (prefix.empty() || widget->getName().rfind(prefix, 0) == 0) out.push_back(widget);
        }
        SearchAllChildWidget(child.get(), out, prefix);
    }
}

void PZEngineHelper::SetNodeVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void PZEngineHelper::SetVisibleBelow(engine::Node* node, const std::string& name, bool visible) {
    SetNodeVisible(engine::seekWidgetByName(node, name), visible);
}

void PZEngineHelper::SetTextBelow(engine::Node* node, const std::string& name,
                                  const std::string& text) {
    if (engine::Widget* label = engine::seekWidgetByName(node, name)) SetTextString(label, text);
}

engine::SkeletonAnimation* PZEngineHelper::CreateSkeleton(const std::string& json,
                                                          const std::string& atlas, float scale) {
    // When the files give no animation, one over empty skeleton data takes its place, so screens
    // need no special case for missing art.
    if (auto* node = engine::SkeletonAnimation::createWithJsonFile(json, atlas, scale)) return node;
    return engine::SkeletonAnimation::createWithData(std::make_shared<engine::SkeletonData>());
}

void PZEngineHelper::PlayIntroThenLoop(engine::SkeletonAnimation* skeleton,
                                       const std::string& intro, const std::string& loop) {
    if (!skeleton) return;
    // Both calls use track 0: the first replaces what plays there, the second queues the loop
    // behind the intro. In the other order the intro would throw the queued loop away.
    skeleton->setAnimation(0, intro, false);
    skeleton->addAnimation(0, loop, true);
}

engine::Rect PZEngineHelper::GetNodeWordRect(engine::Node* node) {
    if (!node) return engine::Rect();
    engine::AffineTransform toWorld = node->getNodeToWorldTransform();
    // The origin is where the node's own (0, 0) corner lands, while the size is that of the
    // upright box around the transformed node. For an unrotated, unmirrored node the two belong to
    // the same rectangle; a 100 x 50 node turned by 90 degrees reports 50 x 100 from its moved
    // corner.
    engine::Vec2 origin = toWorld.apply(engine::Vec2(0, 0));
    engine::Rect box = toWorld.applyRect(engine::Rect(engine::Vec2(), node->getContentSize()));
    return engine::Rect(origin, box.size);
}

// The cast drops the fraction, so 99.9 becomes 99.
int PZEngineHelper::GetWidgetWidth(engine::Node* w) {
    return w ? static_cast<int>(w->getContentSize().width) : 0;
}
int PZEngineHelper::GetWidgetHeight(engine::Node* w) {
    return w ? static_cast<int>(w->getContentSize().height) : 0;
}

namespace {
// Without a parent the size is empty, so right and top distances are then measured against an
// empty box.
engine::Size parentSize(engine::Node* w) {
    return w && w->getParent() ? w->getParent()->getContentSize() : engine::Size();
}
}  // namespace

// Gap between the parent's left side and the node's left edge. At x 100, anchor 0.5 and width 40
// it is 100 - 20 = 80. Content size is used as it is, so the node's scale doesn't count.
float PZEngineHelper::GetWidgetRelativeLeft(engine::Node* w) {
    if (!w) return 0;
    return w->getPositionX() - w->getAnchorPoint().x * w->getContentSize().width;
}
// Gap from the node's right edge to the parent's right side: in a parent 300 wide, x 100, anchor
// 0.5 and width 40 give 300 - 100 - 20 = 180.
float PZEngineHelper::GetWidgetRelativeRight(engine::Node* w) {
    if (!w) return 0;
    return parentSize(w).width - w->getPositionX() -
           (1 - w->getAnchorPoint().x) * w->getContentSize().width;
}
// y grows upwards, so the distance from the top starts at the parent's height.
float PZEngineHelper::GetWidgetRelativeTop(engine::Node* w) {
    if (!w) return 0;
    return parentSize(w).height - w->getPositionY() -
           (1 - w->getAnchorPoint().y) * w->getContentSize().height;
}
float PZEngineHelper::GetWidgetRelativeBottom(engine::Node* w) {
    if (!w) return 0;
    return w->getPositionY() - w->getAnchorPoint().y * w->getContentSize().height;
}
// Inverse of GetWidgetRelativeLeft: 80 + 0.5 * 40 puts x back at 100. The four edge setters use
// the size the node has now, so set the size before the edge.
void PZEngineHelper::SetWidgetRelativeLeft(engine::Node* w, float v) {
    if (w) w->setPositionX(v + w->getAnchorPoint().x * w->getContentSize().width);
}
// Solves the right gap for x: 300 - 180 - 20 = 100. The node must already be in its parent, whose
// width is needed here.
void PZEngineHelper::SetWidgetRelativeRight(engine::Node* w, float v) {
    if (w)
        w->setPositionX(parentSize(w).width - v -
                        (1 - w->getAnchorPoint().x) * w->getContentSize().width);
}
void PZEngineHelper::SetWidgetRelativeTop(engine::Node* w, float v) {
    if (w)
        w->setPositionY(parentSize(w).height - v -
                        (1 - w->getAnchorPoint().y) * w->getContentSize().height);
}
void PZEngineHelper::SetWidgetRelativeBottom(engine::Node* w, float v) {
    if (w) w->setPositionY(v + w->getAnchorPoint().y * w->getContentSize().height);
}

// Only the content size is changed here, not the position, so edge distances set earlier no longer
// hold unless the anchor lies on that edge.
void PZEngineHelper::SetWidgetWidth(engine::Node* w, float width) {
    if (w) w->setContentSize(engine::Size(width, w->getContentSize().height));
}
void PZEngineHelper::SetWidgetHeight(engine::Node* w, float height) {
    if (w) w->setContentSize(engine::Size(w->getContentSize().width, height));
}
void PZEngineHelper::SetWidgetSize(engine::Node* w, float width, float height) {
    if (w) w->setContentSize(engine::Size(width, height));
}
void PZEngineHelper::SetWidgetSize(engine::Node* w, const engine::Size& size) {
    if (w) w->setContentSize(size);
}

// Works out an even row in which the gap right of the last item mirrors the one left of the first.
// The first item must already be placed as a direct child of parent. On bad input both outputs
// stay untouched, and with one item only offset is written, so callers should initialise both.
void PZEngineHelper::CallWidgetStartOffsetX(engine::Node* parent, engine::Node* first, int count,
                                            int& offset, int& step) {
    if (count <= 0 || !parent || !first || first->getParent() != parent) return;
    offset = static_cast<int>(GetWidgetRelativeLeft(first));
    if (count == 1) return;
    int item = GetWidgetWidth(first);
    int total = GetWidgetWidth(parent);
    // Step runs from left edge to left edge. Four items of 100 in 500 with offset 10 leave 500 -
    // 400 - 20 = 80, or 26 per gap after integer division, so step is 126. With six items the gap
    // is -120 / 5 = -24 and step 76, so the items overlap.
    step = item + (total - count * item - 2 * offset) / (count - 1);
}

// The same for a column, with offset measured down from the parent's top. The step is a positive
// distance, so each next item goes that much further from the top, which means a smaller y.
void PZEngineHelper::CallWidgetStartOffsetY(engine::Node* parent, engine::Node* first, int count,
                                            int& offset, int& step) {
    if (count <= 0 || !parent || !first || first->getParent() != parent) return;
    offset = static_cast<int>(GetWidgetRelativeTop(first));
    if (count == 1) return;
    int item = GetWidgetHeight(first);
    int total = GetWidgetHeight(parent);
    step = item + (total - count * item - 2 * offset) / (count - 1);
}

// Tries the known text types in turn. Another kind of node gives the same empty result as an empty
// text, so the two can't be told apart here.
std::string PZEngineHelper::GetTextString(engine::Node* w) {
    if (auto* text = dynamic_cast<engine::Text*>(w)) return text->getString();
    if (auto* field = dynamic_cast<engine::TextField*>(w)) return field->getString();
    if (auto* label = dynamic_cast<engine::Label*>(w)) return label->getString();
    if (auto* atlas = dynamic_cast<engine::TextAtlas*>(w)) return atlas->getString();
    if (auto* bmfont = dynamic_cast<engine::TextBMFont*>(w)) return bmfont->getString();
    return "";
}

void PZEngineHelper::SetTextString(engine::Node* w, const std::string& value) {
    // Only a real change: an unchanged text causes no re-layout.
    if (auto* text = dynamic_cast<engine::Text*>(w)) {
        if (text->getString() != value) text->setString(value);
    } else if (auto* field = dynamic_cast<engine::TextField*>(w)) {
        if (field->getString() != value) field->setString(value);
    } else if (auto* label = dynamic_cast<engine::Label*>(w)) {
        if (label->getString() != value) label->setString(value);
    } else if (auto* atlas = dynamic_cast<engine::TextAtlas*>(w)) {
        if (atlas->getString() != value) atlas->setString(value);
    } else if (auto* bmfont = dynamic_cast<engine::TextBMFont*>(w)) {
        if (bmfont->getString() != value) bmfont->setString(value);
    }
}

void PZEngineHelper::SetTextString(engine::Node* w, int value) {
    SetTextString(w, PZStdHelp::IntToString(value));
}

// Writes to direct children named "Text" or "Text_", both if both exist; deeper labels aren't
// reached. SetButtonInString is for buttons that use their own built-in title.
void PZEngineHelper::SetButtonString(engine::Node* button, const std::string& text) {
    if (!button) return;
    for (engine::Node* child : button->getChildren())
        if (child->getName() == "Text" || child->getName() == "Text_") SetTextString(child, text);
}

void PZEngineHelper::SetButtonInString(engine::Node* button, const std::string& text) {
    if (auto* b = dynamic_cast<engine::Button*>(button)) b->setTitleText(text);
}

// Changes look and input together: bright alone would leave a grey button clickable, and enabled
// alone wouldn't ask for the grey look.
void PZEngineHelper::SetButtonState(engine::Node* button, bool on) {
    if (auto* w = dynamic_cast<engine::Widget*>(button)) {
        w->setBright(on);
        w->setEnabled(on);
    }
}

bool PZEngineHelper::GetCheckBoxState(engine::Node* checkBox) {
    auto* box = dynamic_cast<engine::CheckBox*>(checkBox);
    return box && box->isSelected();
}

void PZEngineHelper::SetCheckBoxState(engine::Node* checkBox, bool selected) {
    if (auto* box = dynamic_cast<engine::CheckBox*>(checkBox)) box->setSelected(selected);
}

// -1 means there is no slider, which keeps it apart from a real value of 0.
int PZEngineHelper::GetSliderValue(engine::Node* slider) {
    auto* s = dynamic_cast<engine::Slider*>(slider);
    return s ? s->getPercent() : -1;
}

void PZEngineHelper::SetSliderValue(engine::Node* slider, int percent) {
    if (auto* s = dynamic_cast<engine::Slider*>(slider)) s->setPercent(percent);
}

// The other dimension comes from the view's own size, not from the current inner size. Calling the
// width and height versions one after the other therefore keeps only the last change; use
// SetScrollInSize to set both.
void PZEngineHelper::SetScrollInWidth(engine::Node* view, float width) {
    if (auto* v = dynamic_cast<engine::ScrollView*>(view))
        v->setInnerContainerSize(engine::Size(width, v->getContentSize().height));
}

void PZEngineHelper::SetScrollInHeight(engine::Node* view, float height) {
    if (auto* v = dynamic_cast<engine::ScrollView*>(view))
        v->setInnerContainerSize(engine::Size(v->getContentSize().width, height));
}

void PZEngineHelper::SetScrollInSize(engine::Node* view, float width, float height) {
    if (auto* v = dynamic_cast<engine::ScrollView*>(view))
        v->setInnerContainerSize(engine::Size(width, height));
}

// Takes the picture from the loaded sprite frames, whereas UpdateImageView2 reads an image file.
// The size flag is passed on after the new picture is set.
void PZEngineHelper::UpdateImageView(engine::Node* w, const std::string& frameName,
                                     bool ignoreSize) {
    if (auto* image = dynamic_cast<engine::ImageView*>(w)) {
        image->loadTexture(frameName, engine::ImageSource::Frame);
        image->ignoreContentAdaptWithSize(ignoreSize);
    }
}

void PZEngineHelper::UpdateImageView2(engine::Node* w, const std::string& path, bool ignoreSize) {
    if (auto* image = dynamic_cast<engine::ImageView*>(w)) {
        image->loadTexture(path, engine::ImageSource::File);
        image->ignoreContentAdaptWithSize(ignoreSize);
    }
}

// Expects a sprite frame name; UpdateLayoutBgImage2 is the one for a file path.
void PZEngineHelper::UpdateLayoutBgImage(engine::Node* layout, const std::string& frameName) {
    if (auto* l = dynamic_cast<engine::Layout*>(layout))
        l->setBackGroundImage(frameName, engine::ImageSource::Frame);
}

void PZEngineHelper::UpdateLayoutBgImage2(engine::Node* layout, const std::string& path) {
    if (auto* l = dynamic_cast<engine::Layout*>(layout))
        l->setBackGroundImage(path, engine::ImageSource::File);
}

// Affects the background colour only; the picture's opacity is set by UpdateLayoutBgImageAlpha.
void PZEngineHelper::UpdataLayoutBgAlpha(engine::Node* layout, uint8_t alpha) {
    if (auto* l = dynamic_cast<engine::Layout*>(layout)) l->setBackGroundColorOpacity(alpha);
}

void PZEngineHelper::UpdateLayoutBgImageAlpha(engine::Node* layout, uint8_t alpha) {
    if (auto* l = dynamic_cast<engine::Layout*>(layout)) l->setBackGroundImageOpacity(alpha);
}

void PZEngineHelper::SwapWidgetName(engine::Node* parent, const std::string& a,
                                    const std::string& b) {
    if (!parent) return;
    // Both nodes are found before anything is renamed, since the lookup goes by name, and if
    // either is missing no name changes. The temporary name keeps the two from sharing one name
    // midway. No other child should use that name.
    engine::Node* first = parent->getChildByName(a);
    engine::Node* second = parent->getChildByName(b);
    if (!first || !second) return;
    first->setName("LoustTmpName");
    second->setName(a);
    first->setName(b);
}

int PZEngineHelper::GetNodeTag(engine::Node* node) {
    if (!node) return -1;
    // Non-null user data is taken to be another node, whose tag is then used instead. The cast is
    // unchecked, so nodes passed here must not carry user data of another kind, and the node
    // pointed to must still be alive.
    if (auto* other = static_cast<engine::Node*>(node->getUserData())) return other->getTag();
    return node->getTag();
}

// --- frame animations ---

engine::Animation* PZEngineHelper::CreateAnimation(const std::vector<std::string>& frames,
                                                   float delay) {
    auto& cache = engine::SpriteFrameCache::instance();
    std::vector<engine::SpriteFrame*> list;
    for (const std::string& name : frames)
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(name)) list.push_back(frame);
    return engine::Animation::createWithSpriteFrames(list, delay);
}

engine::Animation* PZEngineHelper::CreateAnimation(const std::string& format, int from, int to,
                                                   float delay) {
    std::vector<std::string> names;
    // Both ends are included: from 1 to 3 gives three names, and from above to gives none.
    for (int n = from; n <= to; ++n) names.push_back(PZStdHelp::makeString(format, n));
    return CreateAnimation(names, delay);
}

engine::Animation* PZEngineHelper::CreateAnimation(const std::string& format, int from,
                                                   float delay) {
    auto& cache = engine::SpriteFrameCache::instance();
    std::vector<std::string> names;
    // Stops at the first gap: with frames 1, 2 and 4 loaded and from 1, only 1 and 2 are used. The
    // format must contain the number, because a name that stays the same and exists would never
    // end the loop.
    for (int n = from;; ++n) {
        std::string name = PZStdHelp::makeString(format, n);
        if (!cache.hasSpriteFrame(name)) break;
        names.push_back(name);
    }
    return CreateAnimation(names, delay);
}

engine::Animation* PZEngineHelper::CreateAnimation(const std::string& format, const int* numbers,
                                                   int count, float delay) {
    std::vector<std::string> names;
    // Keeps the given order and repeats, so {1, 2, 1} plays forth and back. A null array gives no
    // names.
    for (int i = 0; numbers && i < count; ++i)
        names.push_back(PZStdHelp::makeString(format, numbers[i]));
    return CreateAnimation(names, delay);
}

// The CreateAnimate overloads mirror those above and wrap the animation in an action that can be
// run on a sprite.
engine::Animate* PZEngineHelper::CreateAnimate(const std::vector<std::string>& frames,
                                               float delay) {
    return engine::Animate::create(CreateAnimation(frames, delay));
}
engine::Animate* PZEngineHelper::CreateAnimate(const std::string& format, int from, int to,
                                               float delay) {
    return engine::Animate::create(CreateAnimation(format, from, to, delay));
}
engine::Animate* PZEngineHelper::CreateAnimate(const std::string& format, int from, float delay) {
    return engine::Animate::create(CreateAnimation(format, from, delay));
}
engine::Animate* PZEngineHelper::CreateAnimate(const std::string& format, const int* numbers,
                                               int count, float delay) {
    return engine::Animate::create(CreateAnimation(format, numbers, count, delay));
}

// A squash and stretch of 0.3 seconds. Stopping the running actions first keeps quick taps from
// stacking, but it also ends unrelated actions on the node. The scales are absolute, so the node
// ends at 1.0 whatever scale it had before.
void PZEngineHelper::RunButtonAction(engine::Node* node) {
    using namespace engine;
    if (!node) return;
    node->stopAllActions();
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.3f, 0.7f),
                                     ScaleTo::create(0.1f, 0.7f, 1.3f),
                                     ScaleTo::create(0.1f, 1.0f, 1.0f)));
}

void PZEngineHelper::RunRefuseAction(engine::Node* node) {
    using namespace engine;
    // Comes before the null check, so a refusal is heard even when there is no node to shake.
    PZSounds::Play("Base_Denied");
    if (!node) return;
    // A small shake from where it stands, like a head saying no; it ends where it began.
    const int kTag = 0x5EF;
    if (node->getActionByTag(kTag)) return;  // still shaking: it ends where it began
    // The moves are relative and add up to zero: -8, +8, -8, then 0 from the start. The tag lets
    // the test above find a running shake without touching the node's other actions.
    Action* shake =
        Sequence::create(MoveBy::create(0.05f, Vec2(-8, 0)), MoveBy::create(0.1f, Vec2(16, 0)),
                         MoveBy::create(0.1f, Vec2(-16, 0)), MoveBy::create(0.05f, Vec2(8, 0)));
    shake->setTag(kTag);
    node->runAction(shake);
}

// Like RunButtonAction, but scales both axes alike: up to 1.2, down to 0.8, then to 1.0.
void PZEngineHelper::RunButtonAction2(engine::Node* node) {
    using namespace engine;
    if (!node) return;
    node->stopAllActions();
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.8f),
                                     ScaleTo::create(0.1f, 1.0f)));
}

void PZEngineHelper::StopButtonAction(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    // A press stopped halfway would otherwise leave the node at an in-between scale.
    node->setScale(1.0f);
}

engine::Node* PZEngineHelper::RunEffectAt(const std::string& file, engine::Node* parent,
                                          const engine::Vec2& point) {
    // A missing or bad effect file has been logged; the screen goes on without it.
    engine::ParticleSystem* effect = engine::ParticleSystem::create(file);
    if (!effect) return nullptr;
    // The effect removes itself when it finishes, so the returned pointer must not be kept beyond
    // that without a retain. If parent is null, the caller has to add the effect to the scene.
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(point);
    if (parent) parent->addChild(effect);
    return effect;
}

engine::Node* PZEngineHelper::CreateClipNode(const std::string& stencilFrame,
                                             const std::string& contentFrame) {
    using namespace engine;
    ClippingNode* clip = ClippingNode::create();
    if (!clip) return nullptr;
    clip->setPosition(0, 0);
    clip->setAlphaThreshold(0);
    Sprite* stencil = Sprite::createWithSpriteFrameName(stencilFrame);
    // An unknown frame is replaced by an empty sprite, so the clip node always gets a stencil and
    // has a size to copy below.
    if (!stencil) stencil = Sprite::create();
    clip->setStencil(stencil);
    Sprite* content =
        contentFrame.empty() ? nullptr : Sprite::createWithSpriteFrameName(contentFrame);
    // An empty or unknown content frame still yields a child, so code can look up "content" and
    // fill it later.
    if (!content) content = Sprite::create();
    clip->addChild(content, 0, "content");
    // The clip node takes the stencil's size, not the content's, so layout sees the visible
    // window.
    clip->setContentSize(stencil->getContentSize());
    return clip;
}

engine::Node* PZEngineHelper::CreateNodeAt(engine::Node* node, const engine::Vec2& p1,
                                           const engine::Vec2& p2, const engine::Vec2& p3,
                                           const engine::Vec2& p4) {
    using namespace engine;
    if (!node) return nullptr;
    // The grid is made before the node is touched, so a failure here leaves the node under its old
    // parent.
    NodeGrid* grid = NodeGrid::create();
    if (!grid) return nullptr;
    // Removal from the parent may drop the last reference; this one keeps the node alive until the
    // grid holds it. Passing false leaves the node's actions and callbacks in place. The caller
    // must add the returned grid to the scene, as the node has left its old place.
    RefPtr<Node> keep(node);
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    grid->addChild(node);
    // The cell is the node's box in the grid; p1..p4 are its bottom-left, top-left,
    // bottom-right and top-right corners after the warp.
    grid->setGridRect(node->getBoundingBox());
    grid->setCorners(p1, p2, p3, p4);
    return grid;
}

engine::Node* PZEngineHelper::CreateSpriteAt(const std::string& frame, const engine::Vec2& p1,
                                             const engine::Vec2& p2, const engine::Vec2& p3,
                                             const engine::Vec2& p4) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    // Laid from the grid's origin, so the points are measured from the picture's corner.
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(0, 0);
    return CreateNodeAt(sprite, p1, p2, p3, p4);
}

engine::Node* PZEngineHelper::CreateImageAt(const std::string& path, const engine::Vec2& p1,
                                            const engine::Vec2& p2, const engine::Vec2& p3,
                                            const engine::Vec2& p4) {
    engine::ImageView* image = engine::ImageView::create(path, engine::ImageSource::File);
    // An image view can exist without a picture, so hasImage is checked too; a file that didn't
    // load gives null instead of an empty grid.
    if (!image || !image->hasImage()) return nullptr;
    // Anchor and position at zero make the box start at the grid's origin, as in CreateSpriteAt.
    image->setAnchorPoint(engine::Vec2(0, 0));
    image->setPosition(0, 0);
    return CreateNodeAt(image, p1, p2, p3, p4);
}
