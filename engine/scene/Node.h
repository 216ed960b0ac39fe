#pragma once
// The scene-graph node: a transform, a colour and a list of children ordered by
// local z then by arrival. Nodes own their children through reference counting.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    // Nodes alive in the process right now (a leak shows as a count that keeps growing).
    static size_t getLiveCount();
    virtual bool init();

    // --- children ---
    virtual void addChild(Node* child, int localZ = 0, int tag = kInvalidTag);
    virtual void addChild(Node* child, int localZ, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren(bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }
    // Ordered by local z, then by arrival (sorted lazily; reading sorts first).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    Node* getParent() const { return m_parent; }
    // The scene at the root of this node's tree, or null when it is in none.
    Scene* getScene() const;
    void reorderChild(Node* child, int localZ);
    void sortAllChildren() const;

    // --- identity ---
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZ; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }

    // --- geometry ---
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // Normalised: (0,0) bottom-left of the content, (1,1) top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (same as getScaleX; meaningful when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, positive turns clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    // --- colour ---
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    // Own opacity times the displayed opacity of the parent when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    // When enabled, this node's displayed opacity multiplies into its children's.
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // --- transforms ---
    // translate(position) * rotate * skew * scale * translate(-anchorPoint * contentSize).
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Same, with node points measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- lifecycle ---
    // Called when the node joins a running scene (and on its children after it).
    virtual void onEnter();
    // Called when it leaves one; its jobs and actions pause.
    virtual void onExit();
    // Stops this node's actions and jobs and removes its input listeners, recursively.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- actions ---
    // A node outside a running scene keeps its actions, jobs and update waiting until it
    // enters one (it starts paused); leaving a scene pauses them again.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling ---
    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // fn(elapsed) every `interval` seconds (0 = every frame), `repeat` more times
    // after the first (kRepeatForever for ever), first after `delay`.
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Drops every job of this node, its per-frame update included.
    void unscheduleAllCallbacks();
    // Pauses this node's jobs, update, actions and input listeners (not its children's).
    // Entering a running scene resumes it, leaving one pauses it.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return m_paused; }

    // --- drawing ---
    // Skips invisible nodes; children with z < 0 draw before the node, the rest after.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // An opaque node covering the whole screen (a full-screen room): while it is shown,
    // its parent draws neither itself nor the children before it, which it hides.
    void setCoversScreen(bool covers);
    bool coversScreen() const { return m_coversScreen; }
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  protected:
    // Called whenever position, anchor, size, scale, rotation or skew change.
    virtual void onTransformChanged() {}
    void markTransformDirty();

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_reorderDirty = false;

  private:
    void insertChild(Node* child, int localZ);
    void detachChild(size_t index, bool cleanup);

    int m_tag = kInvalidTag;
    std::string m_name;
    int m_localZ = 0;
    uint64_t m_arrival = 0;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;

    bool m_visible = true;
    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0, m_skewY = 0;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    bool m_running = false;
    bool m_paused = false;
    bool m_coversScreen = false;
    // How many children cover the screen (the visit looks for them only when some do).
    int m_coveringChildren = 0;
};

}  // namespace engine
