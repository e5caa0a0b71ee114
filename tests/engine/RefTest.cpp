/*
 * Checks reference counts and the moment at which objects are destroyed. A probe raises a counter
 * from its destructor, and the tests retain, release, drain the pool or step a frame and then look
 * at the counts. They also cover ownership by a parent node and factories that return null on
 * failure.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
// Counts destructions so tests can see exactly when an object goes.
struct Probe : Ref {
    explicit Probe(int* d) : deaths(d) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};
}  // namespace

using RefTest = testsupport::AppTest;

TEST_F(RefTest, RetainReleaseAndAutoreleaseDrain) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->retain();
    EXPECT_EQ(p->getReferenceCount(), 2u);
    // Autorelease leaves the count at 2 and only promises a later release. The direct release
    // brings it to 1, and the drain then pays the promise and destroys the probe.
    p->autorelease();
    p->release();
    EXPECT_EQ(p->getReferenceCount(), 1u);
    EXPECT_EQ(deaths, 0);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, PoolDrainsAtTheEndOfEveryFrame) {
    app.runScene();
    Node* kept = Node::create();
    kept->retain();
    Node* dropped = Node::create();
    RefPtr<Node> watch(dropped);  // a second owner to observe the pool's release
    EXPECT_EQ(dropped->getReferenceCount(), 2u);
    app.step();
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    EXPECT_EQ(dropped->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST_F(RefTest, ChildrenAreRetainedByTheirParent) {
    int deaths = 0;
    Node* parent = Node::create();
    // Without this the step below would drain the parent's last reference and take the child and
    // the user object with it.
    parent->retain();
    auto* obj = new Probe(&deaths);
    parent->setUserObject(obj);
    // The node took its own reference, so giving up the creator's leaves the probe alive until the
    // parent dies.
    obj->release();
    Node* child = Node::create();
    parent->addChild(child);
    app.step();
    // The drain took the reference from create(); the one left is the parent's.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(deaths, 0);
    parent->release();
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, FactoriesReturnNullWhenInitFails) {
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_TRUE(app.hasLog("Invalid spriteFrameName: no_such_frame.png"));
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}
