#pragma once

#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/ui/ScrollViewDirection.h"

namespace engine {

class Touch;

// A window of viewSize onto a larger container node that the player drags (one finger) along the allowed axes.
// The content offset is the container's position: (0, 0) shows the container's bottom-left corner at the view's
// bottom-left; offsets run from minContainerOffset() (view size - content size) to maxContainerOffset() (0, 0).
// After a drag the content glides on and slows down (deaccelerate); with bounce on it may overshoot while dragged
// and settles back inside the limits. Children added to the view go into the container. Drawing is clipped to the
// view's rectangle. Registers as a targeted touch delegate (not swallowing) at its touch priority while running.
class ScrollView : public Layer {
public:
    // Distance in design units a finger must move before a touch counts as a drag.
    static constexpr float MOVE_THRESHOLD = 7.0f;

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setContentOffset(const Point& offset, bool animated = false);
    // Moves to the offset over `seconds` (linear), telling the delegate each frame.
    void setContentOffsetInDuration(const Point& offset, float seconds);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize; }
    Node* getContainer() const { return container; }
    void setContainer(Node* container);
    // The content size is the container's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(ScrollViewDirection d) { direction = d; }
    ScrollViewDirection getDirection() const { return direction; }
    void setBounceable(bool b) { bounceable = b; }
    bool isBounceable() const { return bounceable; }
    void setClippingToBounds(bool c) { clippingToBounds = c; }
    bool isClippingToBounds() const { return clippingToBounds; }
    void setDelegate(ScrollViewDelegate* d) { delegate = d; }
    ScrollViewDelegate* getDelegate() const { return delegate; }

    bool isDragging() const { return dragging; }
    bool isTouchMoved() const { return touchMoved; }
    void setTouchMoved(bool moved) { touchMoved = moved; }
    // The touches the view is tracking now.
    const std::vector<Touch*>& getTouches() const { return touches; }
    // The view's rectangle in world coordinates.
    Rect getViewRect() const;
    bool isNodeVisible(Node* node) const;
    // Stops gliding and any animated offset.
    void stopScrolling();

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void addChild(Node* child) override { addChild(child, child ? child->getZOrder() : 0); }
    void addChild(Node* child, int zOrder) override { addChild(child, zOrder, child ? child->getTag() : -1); }
    void addChild(Node* child, int zOrder, int tag) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ScrollView() = default;
    // Brings the container back inside the limits (animated: over a short glide).
    void relocateContainer(bool animated);
    void deaccelerateScrolling(float dt);
    void notifyScroll();

    Node* container = nullptr;  // child of the view
    Size viewSize;
    ScrollViewDirection direction = ScrollViewDirection::BOTH;
    bool bounceable = true;
    bool clippingToBounds = true;
    bool dragging = false;
    bool touchMoved = false;
    ScrollViewDelegate* delegate = nullptr;
    std::vector<Touch*> touches;  // retained
    Point touchPoint;             // last touch location in the view's space
    Point scrollDistance;         // last move (the glide's speed per frame)

private:
    Point clampOffset(const Point& p) const;
    void releaseTouches();

    Point animFrom, animTo;
    float animDuration = 0.0f, animElapsed = 0.0f;
};

}  // namespace engine
