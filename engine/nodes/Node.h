#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;

// Base of everything in the scene tree: transform (position, anchor, size, scale, rotation), colour and opacity
// (optionally cascading to children), z-ordered children, enter/exit notifications, and the node's actions and
// schedules (which run only while the node is in the running scene).
class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init();

    // --- transform ---
    virtual void setPosition(const Point& p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position; }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    void setPositionX(float x) { setPosition(Point(x, position.y)); }
    void setPositionY(float y) { setPosition(Point(position.x, y)); }
    virtual void setAnchorPoint(const Point& p);
    const Point& getAnchorPoint() const { return anchorPoint; }
    // The anchor point in node pixels (anchor * content size).
    const Point& getAnchorPointInPoints() const { return anchorPointInPoints; }
    // When true, the position places the node's bottom-left corner (layers and scenes): the anchor still pivots
    // rotation and scale.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize; }
    virtual void setScale(float s);
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    // The x scale (logs nothing when x and y differ; use getScaleX/Y then).
    float getScale() const { return scaleX; }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation; }
    // Turn about the vertical axis in degrees (0 or 180 in practice): 90 < |angle| < 270 mirrors the node.
    virtual void setRotationY(float degrees);
    float getRotationY() const { return rotationY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX; }
    float getSkewY() const { return skewY; }
    virtual void setVisible(bool v) { visible = v; }
    bool isVisible() const { return visible; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    // The content rect in the parent's space (includes scale and rotation).
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // --- colour and opacity ---
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return realOpacity; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return realColor; }
    const Color3B& getDisplayedColor() const { return displayedColor; }
    // When enabled, children's displayed opacity/colour are multiplied by this node's displayed values.
    virtual void setCascadeOpacityEnabled(bool e);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    virtual void setCascadeColorEnabled(bool e);
    bool isCascadeColorEnabled() const { return cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    // Whether the colour is applied premultiplied (sprites with premultiplied textures); informational.
    virtual void setOpacityModifyRGB(bool v) { opacityModifyRGB = v; }
    virtual bool isOpacityModifyRGB() const { return opacityModifyRGB; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Children sorted by z-order (equal z: in order of arrival) once the node has been visited or sortAllChildren
    // was called; in order of arrival before.
    const std::vector<Node*>& getChildren() const { return children; }
    std::size_t getChildrenCount() const { return children.size(); }
    Node* getParent() const { return parent; }
    void setParent(Node* p) { parent = p; }
    virtual void sortAllChildren();

    void setZOrder(int z);
    int getZOrder() const { return zOrder; }
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }
    // A name for finding the node in tree dumps and scripts ("" by default).
    const std::string& getName() const { return name; }
    void setName(const std::string& n) { name = n; }
    void* getUserData() const { return userData; }
    void setUserData(void* d) { userData = d; }
    // A retained object slot.
    Ref* getUserObject() const { return userObject; }
    void setUserObject(Ref* o);

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and schedules, and its children's.
    virtual void cleanup();
    bool isRunning() const { return running; }

    // --- drawing ---
    // Draws this node alone; transform is node-to-world. The default draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    // Draws the node and its children (z < 0 first, then the node, then the rest) if visible.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Visits with the director's renderer, the node placed relative to the identity (render textures).
    void visit();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;
    unsigned int getNumberOfRunningActions() const { return numberOfRunningActions(); }

    // --- schedules (keyed by name per node) ---
    // Calls fn every interval seconds (0 = every frame), repeat calls in total (kRepeatForever = endless), the
    // first one after delay seconds when delay > 0; see Scheduler::schedule. Rescheduling a key replaces it.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.0f,
                  unsigned int repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void unscheduleAllCallbacks() { unscheduleAllSelectors(); }
    // Calls the virtual update(dt) every frame, lower priority first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const { return scheduler; }
    ActionManager* getActionManager() const { return actionManager; }

protected:
    Node();
    void markTransformDirty() { transformDirty = true; }
    // Called when the content size or anchor changes (subclasses laying out quads override).
    virtual void contentSizeChanged() {}

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void propagateOpacity();
    void propagateColor();

    Point position;
    Point anchorPoint;
    Point anchorPointInPoints;
    Size contentSize;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    float rotationY = 0.0f;
    float skewX = 0.0f;
    float skewY = 0.0f;
    bool ignoreAnchor = false;
    bool visible = true;
    mutable bool transformDirty = true;
    mutable AffineTransform cachedTransform;

    uint8_t realOpacity = 255;
    uint8_t displayedOpacity = 255;
    Color3B realColor;
    Color3B displayedColor;
    bool cascadeOpacity = false;
    bool cascadeColor = false;
    bool opacityModifyRGB = false;

    std::vector<Node*> children;  // retained
    Node* parent = nullptr;
    int zOrder = 0;
    uint64_t arrival = 0;
    uint64_t nextArrival = 0;
    bool reorderDirty = false;
    int tag = -1;
    std::string name;
    void* userData = nullptr;
    Ref* userObject = nullptr;
    bool running = false;

    Scheduler* scheduler;
    ActionManager* actionManager;
};

}  // namespace engine
