#pragma once
// The layout document: a widget tree described in JSON text (the .csb files).
// Parsing turns the text into plain descriptions; LayoutLoader builds nodes from
// them. The format is documented in docs/layout-format.md.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/base/Math.h"
#include "engine/ui/LayoutComponent.h"

namespace engine {

struct WidgetDesc {
    std::string kind = "Node";
    std::string name;
    int tag = -1;
    Vec2 position;
    Vec2 anchor{0, 0};
    bool hasAnchor = false;
    Size size;
    bool hasSize = false;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool visible = true;
    int z = 0;
    uint8_t opacity = 255;
    Color3B color;
    bool flipX = false, flipY = false;
    LayoutRule layout;
    // Kind-specific properties (texts, images, fonts...), read by the loader.
    Json::Value props;
    std::vector<WidgetDesc> children;
};

struct LayoutDocument {
    Size designSize{640, 960};
    std::vector<std::string> plists;  // sprite sheets to load before building
    WidgetDesc root;
};

// Nested deeper than this, a document is rejected (keeps hostile files from
// exhausting the stack).
constexpr int kMaxLayoutDepth = 64;
// What no real layout needs, clamped as the document is read: a scale past this
// many times (either way), a size past this many units, a percent size past this
// many times the parent. A damaged file then cannot make a node that buries the
// screen under a picture of gigabytes.
constexpr float kMaxLayoutScale = 64;
constexpr float kMaxLayoutExtent = 16384;
constexpr float kMaxLayoutPercentSize = 16;

// nullopt (and a log line) when the text is not a layout document.
std::optional<LayoutDocument> parseLayoutDocument(const std::string& text,
                                                  const std::string& what = "layout");

// Colour text "#RRGGBB" or "#RRGGBBAA"; nullopt when malformed.
std::optional<Color4B> parseColorText(const std::string& text);

}  // namespace engine
