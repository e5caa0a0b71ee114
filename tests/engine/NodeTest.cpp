/*
 * Checks the geometry, draw order, colour cascade and child handling of nodes. Transform tests set
 * position, anchor, scale and rotation and compare the resulting boxes or points with values
 * worked out by hand. The draw order test runs whole frames and reads the order from the
 * renderer's commands, while the others query the nodes directly. Factory-made nodes are used
 * without explicit releases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "support/AppFixture.h"

using namespace engine;

using NodeTest = testsupport::AppTest;

namespace {
// Compares with a tolerance because rotated boxes go through float trigonometry. The reason text
// is attached to each check, so a failing table row can be told from the others.
void expectRect(const Rect& r, float x, float y, float w, float h, const char* why) {
    EXPECT_NEAR(r.origin.x, x, 1e-3) << why;
    EXPECT_NEAR(r.origin.y, y, 1e-3) << why;
    EXPECT_NEAR(r.size.width, w, 1e-3) << why;
    EXPECT_NEAR(r.size.height, h, 1e-3) << why;
}
}  // namespace

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        Point anchor;
        float sx, sy, rotation;
        bool ignoreAnchor;
        Rect expected;
        const char* why;
    };
    // A 100x50 node at (200, 300).
    const Case cases[] = {
        {{0, 0}, 1, 1, 0, false, {200, 300, 100, 50}, "anchor at the corner"},
        {{0.5f, 0.5f}, 1, 1, 0, false, {150, 275, 100, 50}, "centred anchor"},
        {{0.5f, 0.5f}, 2, 1, 0, false, {100, 275, 200, 50}, "x scale grows about the anchor"},
        {{0.5f, 0.5f}, -1, 1, 0, false, {150, 275, 100, 50}, "mirroring keeps the box"},
        {{0.5f, 0.5f}, 1, 1, 90, false, {175, 250, 50, 100}, "quarter turn swaps the sides"},
        {{0, 0}, 1, 1, 90, false, {200, 200, 50, 100}, "clockwise turn about the corner"},
        {{0.5f, 0.5f}, 1, 1, 0, true, {200, 300, 100, 50}, "ignoring the anchor places the corner"},
        {{0.5f, 0.5f}, 1, 1, 45, false, {200 - 53.033f, 300 - 53.033f, 106.066f, 106.066f}, "diagonal"},
    };
    // For the quarter turn about the centre the half sizes 50 and 25 swap, giving x from 200 - 25
    // = 175 and y from 300 - 50 = 250. Turned clockwise about the corner, the 100 side points
    // down, so y starts at 300 - 100 = 200. At 45 degrees each half extent is (50 + 25) * 0.7071 =
    // 53.033.
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setPosition(Point(200, 300));
        n->setAnchorPoint(c.anchor);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rotation);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        expectRect(n->boundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height, c.why);
    }
}

TEST_F(NodeTest, ConvertToNodeSpaceRoundTripsThroughNestedTransforms) {
    // The leaf's rotation inside the uneven scale of mid produces a shear. The way back therefore
    // needs a true matrix inverse; undoing angle and scale one at a time would miss the starting
    // point.
    Node* root = Node::create();
    root->setPosition(Point(50, 60));
    root->setScale(2.0f);
    Node* mid = Node::create();
    mid->setContentSize(Size(40, 40));
    mid->setAnchorPoint(Point(0.5f, 0.5f));
    mid->setPosition(Point(10, 20));
    mid->setRotation(30);
    mid->setScaleY(0.5f);
    root->addChild(mid);
    Node* leaf = Node::create();
    leaf->setPosition(Point(5, 7));
    leaf->setRotation(-75);
    mid->addChild(leaf);

    for (const Point& p : {Point(0, 0), Point(3, -4), Point(100, 250)}) {
        const Point world = leaf->convertToWorldSpace(p);
        const Point back = leaf->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // Scale 2 of the root: the mid node's anchor sits at root(10,20) -> world (70, 100).
    const Point anchorWorld = mid->convertToWorldSpaceAR(Point(0, 0));
    EXPECT_NEAR(anchorWorld.x, 70, 1e-3);
    EXPECT_NEAR(anchorWorld.y, 100, 1e-3);
}

TEST_F(NodeTest, HalfTurnAboutTheVerticalAxisMirrors) {
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    n->setRotationY(180);
    const Point p = n->nodeToParentTransform().apply(Point(10, 0));
    // Turning about the vertical axis scales x by the cosine of the angle, and cos(180) = -1 takes
    // 10 to -10. Setting the angle back to 0 must restore the plain transform.
    EXPECT_NEAR(p.x, -10, 1e-4);
    n->setRotationY(0);
    EXPECT_NEAR(n->nodeToParentTransform().apply(Point(10, 0)).x, 10, 1e-4);
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenArrival) {
    app.runScene();
    Node* parent = Node::create();
    app.director()->getRunningScene()->addChild(parent);
    // Sorted by z, and by arrival among equals, these give d at -1, then b and e at 0, then a and
    // c at 5.
    const struct {
        int z;
        const char* name;
    } adds[] = {{5, "a"}, {0, "b"}, {5, "c"}, {-1, "d"}, {0, "e"}};
    for (const auto& a : adds) {
        Texture2D* t = Texture2D::createSolid(2, 2, Color4B(255, 255, 255, 255));
        // The key is copied into the draw command's textureKey, which lets the test read the draw
        // order as a string of names.
        t->setKey(a.name);
        parent->addChild(Sprite::createWithTexture(t), a.z);
    }
    app.step();
    std::string order;
    for (const DrawCommand& c : app.renderer().getCommands()) order += c.textureKey;
    EXPECT_EQ(order, "dbeac");
    // reorderChild moves the node behind others with the same z.
    parent->reorderChild(parent->getChildren()[1], 5);  // "b" (z 0) now arrives last at z 5
    // Index 1 is "b" both in arrival order (a, b, ...) and in draw order (d, b, ...), so the
    // lookup above does not depend on whether the child list has been sorted.
    app.step();
    order.clear();
    for (const DrawCommand& c : app.renderer().getCommands()) order += c.textureKey;
    EXPECT_EQ(order, "deacb");
}

TEST_F(NodeTest, CascadingOpacityAndColour) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";
    parent->setCascadeOpacityEnabled(true);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor(Color3B(255, 0, 128));
    parent->setCascadeColorEnabled(true);
    // The child's colour is set after the cascade is switched on, so the setter has to apply the
    // parent's colour as well. White multiplied by it gives the parent's colour unchanged.
    child->setColor(Color3B(255, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "leaving the parent drops its influence";
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTest, ChildLookupAndRemoval) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, 8);
    EXPECT_EQ(parent->getChildByTag(8), b);
    EXPECT_EQ(b->getParent(), parent);
    parent->addChild(b);  // already has a parent
    EXPECT_TRUE(app.hasLog("child already has a parent"));
    // The second addChild of b is refused with a log line; accepting it would have listed b twice.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}
