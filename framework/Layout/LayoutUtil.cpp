/*
 * Works out node positions from fractions of a box, where 0 is the left or bottom edge, 0.5 the
 * middle and 1 the right or top edge. The layout methods choose the fractions, placeInParent or
 * placeBySibling passes them to getPosition, and the result is set on the node. Positions are
 * computed once from the current sizes, scales and anchors, so set those first and lay out a
 * sibling before the nodes placed against it. fitScreen stands apart and changes only the scale.
 */
#include "framework/Layout/LayoutUtil.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Log.h"
#include "framework/Layout/Screen.h"

using engine::Node;
using engine::Point;

Point LayoutUtil::getPosition(Node* node, float ax, float ay, Node* target, float bx, float by, bool isParent,
                              float dx, float dy) {
    if (!node || !target) {
        engine::log("LayoutUtil::getPosition: no %s to place against", node ? "target" : "node");
        // Returning the node's own position leaves it where it is when the caller sets the result,
        // as for a node without a parent; dx and dy are then ignored.
        return node ? node->getPosition() : Point();
    }
    const Point anchor = node->getAnchorPoint();
    // Distance from the node's anchor to the point being placed, as a fraction of its size. Anchor
    // 0.5 and ax 0 give -0.5, which moves the position half a width to the right of the target
    // point.
    const float ddx = ax - anchor.x;
    const float ddy = ay - anchor.y;
    Point p;
    if (isParent) {
        const engine::Size size = target->getContentSize();
        // A child's position is measured in its parent's own space, so the parent's position and
        // scale play no part.
        p = Point(bx * size.width, by * size.height);
    } else {
        const engine::Rect box = target->getBoundingBox();
        const Point targetAnchor = target->getAnchorPoint();
        const Point targetPos = target->getPosition();
        // A sibling is measured in the shared parent's space, starting from its anchor. A target
        // at x 100, 40 wide, with anchor 0.5 and bx 1 gives 100 + 40 * 0.5 = 120.
        p = Point(targetPos.x + box.size.width * (bx - targetAnchor.x),
                  targetPos.y + box.size.height * (by - targetAnchor.y));
    }
    // The bounding box includes the node's scale, which its content size would miss. Continuing
    // with x 120, a node 20 wide with anchor 0.5 and ax 0 lands at 120 + 10 + dx.
    const engine::Rect own = node->getBoundingBox();
    return Point(p.x - ddx * own.size.width + dx, p.y - ddy * own.size.height + dy);
}

void LayoutUtil::placeInParent(Node* node, float fx, float fy, float dx, float dy) {
    if (!node) return;
    // Using the same fractions for both boxes aligns matching edges, so the node lies inside the
    // parent's edge. At the right or top edge, a negative offset moves it inwards.
    node->setPosition(getPosition(node, fx, fy, node->getParent(), fx, fy, true, dx, dy));
}

void LayoutUtil::placeBySibling(Node* node, float ax, float ay, Node* target, float bx, float by, float dx, float dy) {
    if (!node) return;
    node->setPosition(getPosition(node, ax, ay, target, bx, by, false, dx, dy));
}

void LayoutUtil::layoutParentLeftBottom(Node* node, float dx, float dy) { placeInParent(node, 0, 0, dx, dy); }
void LayoutUtil::layoutParentRightBottom(Node* node, float dx, float dy) { placeInParent(node, 1, 0, dx, dy); }
void LayoutUtil::layoutParentLeftTop(Node* node, float dx, float dy) { placeInParent(node, 0, 1, dx, dy); }
void LayoutUtil::layoutParentRightTop(Node* node, float dx, float dy) { placeInParent(node, 1, 1, dx, dy); }
void LayoutUtil::layoutParentCenter(Node* node, float dx, float dy) { placeInParent(node, 0.5f, 0.5f, dx, dy); }
// Where only one side is named, the other axis is centred with 0.5.
void LayoutUtil::layoutParentBottom(Node* node, float dx, float dy) { placeInParent(node, 0.5f, 0, dx, dy); }
void LayoutUtil::layoutParentTop(Node* node, float dx, float dy) { placeInParent(node, 0.5f, 1, dx, dy); }
void LayoutUtil::layoutParentLeft(Node* node, float dx, float dy) { placeInParent(node, 0, 0.5f, dx, dy); }
void LayoutUtil::layoutParentRight(Node* node, float dx, float dy) { placeInParent(node, 1, 0.5f, dx, dy); }

Point LayoutUtil::getPositionParentLeftTop(Node* node, float dx, float dy) {
    if (!node) return Point();
    // Only computes the position; the node is not moved.
    return getPosition(node, 0, 1, node->getParent(), 0, 1, true, dx, dy);
}

void LayoutUtil::layoutRightBottom(Node* node, Node* target, float dx, float dy) {
    // Opposite x fractions put the node's left edge on the target's right edge, so they sit side
    // by side with their bottoms level and dx is the gap.
    placeBySibling(node, 0, 0, target, 1, 0, dx, dy);
}
void LayoutUtil::layoutLeftBottom(Node* node, Node* target, float dx, float dy) {
    placeBySibling(node, 1, 0, target, 0, 0, dx, dy);
}
void LayoutUtil::layoutRightTop(Node* node, Node* target, float dx, float dy) {
    placeBySibling(node, 0, 1, target, 1, 1, dx, dy);
}
void LayoutUtil::layoutLeftTop(Node* node, Node* target, float dx, float dy) {
    placeBySibling(node, 1, 1, target, 0, 1, dx, dy);
}
void LayoutUtil::layoutCenter(Node* node, Node* target, float dx, float dy) {
    placeBySibling(node, 0.5f, 0.5f, target, 0.5f, 0.5f, dx, dy);
}
void LayoutUtil::layoutBottom(Node* node, Node* target, float dx, float dy) {
    // The node's top edge meets the target's bottom edge. As y grows upwards, a negative dy widens
    // the gap.
    placeBySibling(node, 0.5f, 1, target, 0.5f, 0, dx, dy);
}
void LayoutUtil::layoutTop(Node* node, Node* target, float dx, float dy) {
    placeBySibling(node, 0.5f, 0, target, 0.5f, 1, dx, dy);
}
void LayoutUtil::layoutRight(Node* node, Node* target, float dx, float dy) {
    placeBySibling(node, 0, 0.5f, target, 1, 0.5f, dx, dy);
}
void LayoutUtil::layoutLeft(Node* node, Node* target, float dx, float dy) {
    placeBySibling(node, 1, 0.5f, target, 0, 0.5f, dx, dy);
}

void LayoutUtil::fitScreen(Node* node) {
    Screen* screen = Screen::getCurrentScreen();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!node || !screen || !view) return;
    const engine::Size frame = view->getFrameSize();
    // Guards the division below.
    if (frame.height <= 0) return;
    if (frame.width / frame.height >= Screen::MIN_ASPECT_RATIO) {
        // Replaces the node's scale rather than multiplying it, so repeated calls do not add up.
        // The two axes may differ and stretch the node; in a narrower window its scale is left
        // alone.
        node->setScaleX(screen->getFitScreenScaleX());
        node->setScaleY(screen->getFitScreenScaleY());
    }
}
