#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Placement helpers: put one corner, edge midpoint or centre of a node on the matching point of its parent or of a
// sibling, moved by (dx, dy). The node's anchor point and scale do not change where that point lands.
class LayoutUtil {
public:
    // The position that puts the node's point (ax, ay) on the target's point (bx, by), moved by (dx, dy). The
    // target is the node's parent when isParent is set (its unscaled content box), else a sibling (its bounding box).
    static engine::Point getPosition(engine::Node* node, float ax, float ay, engine::Node* target, float bx, float by,
                                     bool isParent, float dx, float dy);

    static void layoutParentLeftBottom(engine::Node* node, float dx = 0, float dy = 0);
    static void layoutParentRightBottom(engine::Node* node, float dx = 0, float dy = 0);
    static void layoutParentLeftTop(engine::Node* node, float dx = 0, float dy = 0);
    static void layoutParentRightTop(engine::Node* node, float dx = 0, float dy = 0);
    static void layoutParentCenter(engine::Node* node, float dx = 0, float dy = 0);
    static void layoutParentBottom(engine::Node* node, float dx = 0, float dy = 0);
    static void layoutParentTop(engine::Node* node, float dx = 0, float dy = 0);
    static void layoutParentLeft(engine::Node* node, float dx = 0, float dy = 0);
    static void layoutParentRight(engine::Node* node, float dx = 0, float dy = 0);
    static engine::Point getPositionParentLeftTop(engine::Node* node, float dx = 0, float dy = 0);

    // Sibling placements: the node beside, above, below or centred on the target.
    static void layoutLeftBottom(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);
    static void layoutRightBottom(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);
    static void layoutLeftTop(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);
    static void layoutRightTop(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);
    static void layoutCenter(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);
    static void layoutBottom(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);
    static void layoutTop(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);
    static void layoutLeft(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);
    static void layoutRight(engine::Node* node, engine::Node* target, float dx = 0, float dy = 0);

    // Scales a full-screen node by the current screen's fit factors when the device is at least as wide as the
    // minimum aspect ratio.
    static void fitScreen(engine::Node* node);

private:
    static void placeInParent(engine::Node* node, float fx, float fy, float dx, float dy);
    static void placeBySibling(engine::Node* node, float ax, float ay, engine::Node* target, float bx, float by,
                               float dx, float dy);
};
