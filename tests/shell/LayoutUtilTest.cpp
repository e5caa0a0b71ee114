/*
 * Checks where the layout helpers put a node relative to its parent or a sibling, and how the fit
 * and stretch helpers scale a node for different device sizes. The placement tests share one
 * parent with two children and compare points on bounding boxes, so anchor and scale are both
 * covered by the result. The device tests first make a Screen for a frame size, then start a
 * headless application with the design size that Screen worked out. The stretch helpers also write
 * static scales in GameStatus, which have to be put back between runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/KrUtils.h"
#include "Classes/Utils/GameUtils.h"
#include "engine/backend/headless/HeadlessApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"
#include "framework/Layer/UILayer.h"
#include "framework/Layer/UILayerManager.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Layout/Screen.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

// fx and fy are fractions of the box: (0, 0) is its left bottom corner, (1, 1) its right top,
// (0.5, 0.5) its middle. The same function reads the point for the moved node and for the target.
Point pointOf(const Rect& box, float fx, float fy) {
    return Point(box.origin.x + fx * box.size.width, box.origin.y + fy * box.size.height);
}

class LayoutUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = engine::RefPtr<Node>(Node::create());
        parent->setContentSize(Size(614, 1024));
        parent->setScale(3.0f);  // the parent's own scale does not matter: placement is in its space
        // The anchor is the middle and the scale 2, so the bounding box is 200 x 100 and reaches
        // 100 and 50 units out from the position.
        node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(Point(0.5f, 0.5f));
        node->setScale(2.0f);
        parent->addChild(node);
        // The anchor is off centre and only x is scaled, so a helper that took the plain content
        // size or assumed a middle anchor would miss. The box is 120 x 40: x runs from 300 - 0.25
        // * 120 = 270 to 390, y from 560 to 600.
        target = Node::create();
        target->setContentSize(Size(80, 40));
        target->setAnchorPoint(Point(0.25f, 1.0f));
        target->setScaleX(1.5f);
        target->setPosition(Point(300, 600));
        parent->addChild(target);
    }
    void TearDown() override {
        // The parent is the only node held by a RefPtr here. Once it is let go and the pool is
        // drained, node and target must not be used any more.
        parent.reset();
        engine::AutoreleasePool::getInstance().drain();
    }
    engine::RefPtr<Node> parent;
    Node* node = nullptr;
    Node* target = nullptr;
};

TEST_F(LayoutUtilTest, ParentHelpersPutTheNodesPointOnTheParentsPoint) {
    using Helper = void (*)(Node*, float, float);
    struct Case {
        const char* name;
        Helper helper;
        float fx, fy;
    };
    const Case cases[] = {
        {"left bottom", LayoutUtil::layoutParentLeftBottom, 0, 0},
        {"right bottom", LayoutUtil::layoutParentRightBottom, 1, 0},
        {"left top", LayoutUtil::layoutParentLeftTop, 0, 1},
        {"right top", LayoutUtil::layoutParentRightTop, 1, 1},
        {"center", LayoutUtil::layoutParentCenter, 0.5f, 0.5f},
        {"bottom", LayoutUtil::layoutParentBottom, 0.5f, 0},
        {"top", LayoutUtil::layoutParentTop, 0.5f, 1},
        {"left", LayoutUtil::layoutParentLeft, 0, 0.5f},
        {"right", LayoutUtil::layoutParentRight, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offsets are added as they are and not mirrored at the right or top edge. For "right
        // top" the corner has to land on (614 + 7, 1024 - 3) = (621, 1021), outside the parent in
        // x. The node keeps its place from the case before, so each helper must set both
        // coordinates afresh.
        c.helper(node, 7, -3);
        const Point got = pointOf(node->getBoundingBox(), c.fx, c.fy);
        EXPECT_NEAR(c.fx * 614 + 7, got.x, 1e-3);
        EXPECT_NEAR(c.fy * 1024 - 3, got.y, 1e-3);
    }
    // Anchor (0.5, 0.5) and scale 2: the 200 x 100 box, not the 100 x 50 content, decides the corner.
    LayoutUtil::layoutParentLeftBottom(node, 0, 0);
    EXPECT_EQ(Point(100, 50), node->getPosition());
    // With the 200 x 100 box, a left edge at 30 gives x = 30 + 100 = 130, and a top edge at 1024 +
    // 65 gives y = 1089 - 50 = 1039.
    const Point leftTop = LayoutUtil::getPositionParentLeftTop(node, 30, 65);
    EXPECT_EQ(Point(130, 1024 - 50 + 65), leftTop);
    EXPECT_EQ(Point(100, 50), node->getPosition()) << "getPositionParentLeftTop does not move the node";
}

TEST_F(LayoutUtilTest, SiblingHelpersUseTheTargetsBoundingBox) {
    using Helper = void (*)(Node*, Node*, float, float);
    struct Case {
        const char* name;
        Helper helper;
        // (ax, ay) is the point of the moved node, (bx, by) the point of the target it must meet.
        // "right bottom" sets the node beside the target: its left bottom corner goes to the
        // target's right bottom (390, 560), plus the offset (397, 557).
        float ax, ay, bx, by;
    };
    const Case cases[] = {
        {"right bottom", LayoutUtil::layoutRightBottom, 0, 0, 1, 0},
        {"left bottom", LayoutUtil::layoutLeftBottom, 1, 0, 0, 0},
        {"right top", LayoutUtil::layoutRightTop, 0, 1, 1, 1},
        {"left top", LayoutUtil::layoutLeftTop, 1, 1, 0, 1},
        {"center", LayoutUtil::layoutCenter, 0.5f, 0.5f, 0.5f, 0.5f},
        {"bottom", LayoutUtil::layoutBottom, 0.5f, 1, 0.5f, 0},
        {"top", LayoutUtil::layoutTop, 0.5f, 0, 0.5f, 1},
        {"right", LayoutUtil::layoutRight, 0, 0.5f, 1, 0.5f},
        {"left", LayoutUtil::layoutLeft, 1, 0.5f, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.helper(node, target, 7, -3);
        const Point got = pointOf(node->getBoundingBox(), c.ax, c.ay);
        const Point want = pointOf(target->getBoundingBox(), c.bx, c.by);
        EXPECT_NEAR(want.x + 7, got.x, 1e-3);
        EXPECT_NEAR(want.y - 3, got.y, 1e-3);
    }
}

// Both helpers have to return without touching the position when there is nothing to lay out
// against: an orphan has no parent, and the sibling form gets a null target.
TEST_F(LayoutUtilTest, MissingParentOrTargetLeavesTheNodeWhereItIs) {
    engine::RefPtr<Node> orphan(Node::create());
    orphan->setPosition(Point(5, 6));
    LayoutUtil::layoutParentCenter(orphan.get(), 0, 0);
    LayoutUtil::layoutCenter(orphan.get(), nullptr, 0, 0);
    EXPECT_EQ(Point(5, 6), orphan->getPosition());
    orphan.reset();
}

// A headless window of the device's frame size.
class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override {
        app.reset();
        // The stretch helpers leave their result in these statics, which outlive the application,
        // so they go back to 1 for whatever test runs next.
        GameStatus::s_fitScreenScaleX = 1.0f;
        GameStatus::s_fitScreenScaleY = 1.0f;
    }
    void startDevice(float w, float h) {
        // The old application is destroyed first; assigning straight over it would construct the
        // new one while the old one still existed. Screen::init has to come before the new
        // application because its scaled design size is passed to the constructor.
        app.reset();
        Screen* screen = Screen::init(w, h, 614, 1024);
        app = std::make_unique<engine::HeadlessApplication>(
            Size(w, h), Size(screen->getScaledDesignedWidth(), screen->getScaledDesignedHeight()),
            engine::ResolutionPolicy::NO_BORDER);
    }
    std::unique_ptr<engine::HeadlessApplication> app;
};

TEST_F(DeviceTest, FitAndStretchHelpersPerDevice) {
    struct Case {
        float w, h;
        float fitScaleX, fitScaleY;      // what fitScreen leaves
        float stretchX, stretchY;        // what the stretch helpers leave
        const char* why;
    };
    // For 720 x 1280 the design area is 614 x 1091.556, so stretching needs 1091.556 / 1024 =
    // 1.065972 in y, while fitScreen keeps 1. For 768 x 1024 both give 768 / 614 = 1.250814 in x.
    const Case cases[] = {
        {614, 1024, 1, 1, 1, 1, "design size: nothing to do"},
        {1228, 2048, 1, 1, 1, 1, "design aspect: nothing to do"},
        {720, 1280, 1, 1, 1, 1.065972f, "9:16 is narrower than 2:3: fitScreen leaves it"},
        {768, 1024, 1.250814f, 1, 1.250814f, 1, "3:4 tablet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        startDevice(c.w, c.h);
        {
            engine::RefPtr<Node> n(Node::create());
            LayoutUtil::fitScreen(n.get());
            EXPECT_NEAR(c.fitScaleX, n->getScaleX(), 1e-5);
            EXPECT_NEAR(c.fitScaleY, n->getScaleY(), 1e-5);
        }
        for (int helper = 0; helper < 2; ++helper) {
            // Back to 1 before each helper, so that the second one cannot pass on the values the
            // first one left behind.
            GameStatus::s_fitScreenScaleX = 1.0f;
            GameStatus::s_fitScreenScaleY = 1.0f;
            engine::RefPtr<UILayer> layer(UILayer::create());
            if (helper == 0) KrUtils::stretchToFillScreen(layer.get());
            else GameUtils::stretchToFillScreen(layer.get());
            EXPECT_NEAR(c.stretchX, layer->getScaleX(), 1e-5);
            EXPECT_NEAR(c.stretchY, layer->getScaleY(), 1e-5);
            EXPECT_NEAR(c.stretchX, GameStatus::s_fitScreenScaleX, 1e-5);
            EXPECT_NEAR(c.stretchY, GameStatus::s_fitScreenScaleY, 1e-5);
        }
        // The pool can still hold the nodes after their RefPtrs are gone. Draining here lets them
        // go while this device's application still exists, and the manager can be empty at the
        // end.
        engine::AutoreleasePool::getInstance().drain();
    }
    EXPECT_TRUE(UILayerManager::getInstance()->empty());
}

}  // namespace
