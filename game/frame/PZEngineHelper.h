#pragma once
// Small engine chores shared by every screen: the writable folder, data files,
// widget geometry and texts, frame animations, press animations and effects.
// Every widget helper accepts a missing widget and then does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Animate;
class Animation;
class Button;
class Director;
class FileUtils;
class Layout;
class Node;
class ScrollView;
class SkeletonAnimation;
class Widget;
}  // namespace engine

class PZEngineHelper {
  public:
    // --- files and time ---
    static engine::Director* GetDirector();
    static engine::FileUtils* GetFileUtils();
    // The writable folder with a final "/", asked of the engine once.
    static const std::string& GetWritePath();
    static void ResetWritePathForTests() { m_WritePath.clear(); }
    // "" when the file is absent.
    static std::string ReadStringFormFile(const std::string& path);
    // Milliseconds since the epoch.
    static int64_t GetCurrentTime();

    // --- widgets ---
    static void SearchAllChildWidget(engine::Node* node, std::vector<engine::Widget*>& out,
                                     const std::string& prefix);
    static void SetNodeVisible(engine::Node* node, bool visible);
    // The widget of that name anywhere below node (engine::seekWidgetByName) made
    // visible or given a text; nothing when there is none.
    static void SetVisibleBelow(engine::Node* node, const std::string& name, bool visible);
    static void SetTextBelow(engine::Node* node, const std::string& name, const std::string& text);
    static engine::Rect GetNodeWordRect(engine::Node* node);
    static int GetWidgetWidth(engine::Node* widget);
    static int GetWidgetHeight(engine::Node* widget);
    static float GetWidgetRelativeLeft(engine::Node* widget);
    static float GetWidgetRelativeRight(engine::Node* widget);
    static float GetWidgetRelativeTop(engine::Node* widget);
    static float GetWidgetRelativeBottom(engine::Node* widget);
    static void SetWidgetRelativeLeft(engine::Node* widget, float value);
    static void SetWidgetRelativeRight(engine::Node* widget, float value);
    static void SetWidgetRelativeTop(engine::Node* widget, float value);
    static void SetWidgetRelativeBottom(engine::Node* widget, float value);
    static void SetWidgetWidth(engine::Node* widget, float width);
    static void SetWidgetHeight(engine::Node* widget, float height);
    static void SetWidgetSize(engine::Node* widget, float width, float height);
    static void SetWidgetSize(engine::Node* widget, const engine::Size& size);
    static void CallWidgetStartOffsetX(engine::Node* parent, engine::Node* first, int count,
                                       int& offset, int& step);
    static void CallWidgetStartOffsetY(engine::Node* parent, engine::Node* first, int count,
                                       int& offset, int& step);
    static std::string GetTextString(engine::Node* widget);
    static void SetTextString(engine::Node* widget, const std::string& text);
    static void SetTextString(engine::Node* widget, int value);
    static void SetButtonString(engine::Node* button, const std::string& text);
    static void SetButtonInString(engine::Node* button, const std::string& text);
    static void SetButtonState(engine::Node* button, bool on);
    static bool GetCheckBoxState(engine::Node* checkBox);
    static void SetCheckBoxState(engine::Node* checkBox, bool selected);
    static int GetSliderValue(engine::Node* slider);
    static void SetSliderValue(engine::Node* slider, int percent);
    static void SetScrollInWidth(engine::Node* view, float width);
    static void SetScrollInHeight(engine::Node* view, float height);
    static void SetScrollInSize(engine::Node* view, float width, float height);
    static void UpdateImageView(engine::Node* widget, const std::string& frameName,
                                bool ignoreSize);
    static void UpdateImageView2(engine::Node* widget, const std::string& path, bool ignoreSize);
    static void UpdateLayoutBgImage(engine::Node* layout, const std::string& frameName);
    static void UpdateLayoutBgImage2(engine::Node* layout, const std::string& path);
    static void UpdataLayoutBgAlpha(engine::Node* layout, uint8_t alpha);
    static void UpdateLayoutBgImageAlpha(engine::Node* layout, uint8_t alpha);
    static void SwapWidgetName(engine::Node* parent, const std::string& a, const std::string& b);
    static int GetNodeTag(engine::Node* node);

    // --- skeletons ---
    // The skeleton of json + atlas; when the files cannot be read, an empty skeleton
    // that draws and plays nothing, so screens never have to check.
    static engine::SkeletonAnimation* CreateSkeleton(const std::string& json,
                                                     const std::string& atlas, float scale = 1.0f);
    // Plays intro once on track 0, then loop for ever on the same track.
    static void PlayIntroThenLoop(engine::SkeletonAnimation* skeleton, const std::string& intro,
                                  const std::string& loop);

    // --- frame animations and effects ---
    static engine::Animation* CreateAnimation(const std::vector<std::string>& frames, float delay);
    static engine::Animation* CreateAnimation(const std::string& format, int from, int to,
                                              float delay);
    static engine::Animation* CreateAnimation(const std::string& format, int from, float delay);
    static engine::Animation* CreateAnimation(const std::string& format, const int* numbers,
                                              int count, float delay);
    static engine::Animate* CreateAnimate(const std::vector<std::string>& frames, float delay);
    static engine::Animate* CreateAnimate(const std::string& format, int from, int to, float delay);
    static engine::Animate* CreateAnimate(const std::string& format, int from, float delay);
    static engine::Animate* CreateAnimate(const std::string& format, const int* numbers, int count,
                                          float delay);
    static void RunButtonAction(engine::Node* node);
    // A tap that cannot be done: the "Base_Denied" sound and a short shake of the node.
    static void RunRefuseAction(engine::Node* node);
    static void RunButtonAction2(engine::Node* node);
    static void StopButtonAction(engine::Node* node);
    // A particle effect at point in parent, removed when it finishes.
    static engine::Node* RunEffectAt(const std::string& file, engine::Node* parent,
                                     const engine::Vec2& point);
    static engine::Node* CreateClipNode(const std::string& stencilFrame,
                                        const std::string& contentFrame);
    // The node in a one-cell grid whose corners (bottom-left, top-left,
    // bottom-right, top-right) are moved to the four points.
    static engine::Node* CreateNodeAt(engine::Node* node, const engine::Vec2& p1,
                                      const engine::Vec2& p2, const engine::Vec2& p3,
                                      const engine::Vec2& p4);
    static engine::Node* CreateSpriteAt(const std::string& frame, const engine::Vec2& p1,
                                        const engine::Vec2& p2, const engine::Vec2& p3,
                                        const engine::Vec2& p4);
    static engine::Node* CreateImageAt(const std::string& path, const engine::Vec2& p1,
                                       const engine::Vec2& p2, const engine::Vec2& p3,
                                       const engine::Vec2& p4);

  private:
    static std::string m_WritePath;
};
