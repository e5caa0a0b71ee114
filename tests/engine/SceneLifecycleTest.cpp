/*
 * These tests pin the order in which the director starts, swaps, stacks and ends scenes, and what
 * happens to nodes, actions and schedules as they join or leave the running scene. TracingScene
 * pushes its life-cycle calls into the vector behind g_events, which the fixture points at its own
 * events member while a test runs. A test changes scenes, steps frames and compares the recorded
 * strings, clearing the vector first where earlier calls would get in the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Scene.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
// Null between tests, and record() checks it, so a scene destroyed after TearDown logs nothing
// instead of writing to a vector that is gone.
std::vector<std::string>* g_events = nullptr;

// A scene that records its life-cycle calls as "<name>:<call>".
class TracingScene : public Scene {
public:
    // The caller gets no reference of its own: the scene lives past the next pool drain only if
    // the director has retained it. The tests rely on this when they expect "destroyed" in a given
    // frame.
    static TracingScene* create(const std::string& name) {
        auto* s = new TracingScene();
        s->name = name;
        s->init();
        s->autorelease();
        return s;
    }
    ~TracingScene() override { record("destroyed"); }
    // Entering is logged once Scene has done its part, while the exit calls and cleanup log before
    // handing over to Scene.
    void onEnter() override {
        Scene::onEnter();
        record("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        record("enterDone");
    }
    void onExitTransitionDidStart() override {
        record("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        record("exit");
        Scene::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Scene::cleanup();
    }

private:
    void record(const char* what) {
        if (g_events) g_events->push_back(name + ":" + what);
    }
    std::string name;
};

class SceneLifecycleTest : public testsupport::AppTest {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
};
}  // namespace

TEST_F(SceneLifecycleTest, ReplaceSceneEntersTheNewSceneBeforeTheOldOneExits) {
    app.director()->runWithScene(TracingScene::create("A"));
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter", "A:enterDone"}));
    events.clear();

    app.director()->replaceScene(TracingScene::create("B"));
    EXPECT_TRUE(events.empty()) << "the replacement waits for the frame";
    app.step();
    // "A:destroyed" in the same frame shows that neither the director nor the pool still holds the
    // old scene.
    EXPECT_EQ(events, (std::vector<std::string>{"B:enter", "B:enterDone", "A:exitStart", "A:exit", "A:cleanup",
                                                "A:destroyed"}));
    EXPECT_EQ(app.director()->getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(SceneLifecycleTest, NullReplacementIsIgnoredWithALogLine) {
    app.director()->runWithScene(TracingScene::create("A"));
    app.director()->replaceScene(nullptr);
    app.step();
    EXPECT_TRUE(app.hasLog("replaceScene: scene is null"));
    EXPECT_NE(app.director()->getRunningScene(), nullptr);
}

TEST_F(SceneLifecycleTest, LastReplacementInAFrameWins) {
    app.director()->runWithScene(TracingScene::create("A"));
    app.director()->replaceScene(TracingScene::create("B"));
    app.director()->replaceScene(TracingScene::create("C"));
    // Drops the records of A starting, so the first entry left after the step must come from the
    // replacement. B is created but never entered, and leaves only when the pool lets go of it.
    events.clear();
    app.step();
    EXPECT_EQ(events.front(), "C:enter");
    EXPECT_NE(std::find(events.begin(), events.end(), "B:destroyed"), events.end()) << "the dropped scene is freed";
}

TEST_F(SceneLifecycleTest, EndExitsAndReleasesTheRunningScene) {
    app.director()->runWithScene(TracingScene::create("A"));
    app.step();  // the pool lets go of the new scene
    events.clear();
    app.director()->end();
    EXPECT_TRUE(app.director()->isEndRequested());
    EXPECT_EQ(app.director()->getRunningScene(), nullptr);
    // end() acts at once, with no further step. The last entry depends on the step above: had the
    // pool still held A, it would outlive this check.
    EXPECT_EQ(events, (std::vector<std::string>{"A:exitStart", "A:exit", "A:cleanup", "A:destroyed"}));
}

TEST_F(SceneLifecycleTest, ActionsOfNodesOutsideTheRunningSceneWait) {
    Scene* scene = app.runScene();
    Node* n = Node::create();
    n->runAction(MoveTo::create(0.1f, Point(100, 0)));
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    // Ten frames are more than the move needs, as the six frames below complete it, so an
    // unchanged position means the action never advanced.
    app.step(10);
    EXPECT_EQ(n->getPosition(), Point(0, 0));
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    app.step(6);
    EXPECT_EQ(n->getPosition(), Point(100, 0));
    EXPECT_EQ(calls, 6);
    // Removed without cleanup: paused, kept; added back: resumes.
    RefPtr<Node> keep(n);
    // The parent drops its reference here and the pool did so in an earlier step, so without keep
    // the node would be destroyed and the lines below would use a dead pointer.
    n->removeFromParentAndCleanup(false);
    app.step(3);
    EXPECT_EQ(calls, 6);
    scene->addChild(n);
    app.step(1);
    // One frame gives one more call, 6 to 7: the three frames spent outside the scene are not made
    // up.
    EXPECT_EQ(calls, 7);
    // With cleanup: schedules and actions are gone for good.
    n->runAction(MoveBy::create(1.0f, Point(0, 10)));
    n->removeFromParentAndCleanup(true);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("tick"));
    // Entering again must not revive what cleanup removed, so the count stays at 7.
    scene->addChild(n);
    app.step(3);
    EXPECT_EQ(calls, 7);
}

TEST_F(SceneLifecycleTest, AddingToARunningParentEntersTheWholeSubtree) {
    Scene* scene = app.runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    // The parent is not running yet, so the child is only linked to it; both enter when the parent
    // joins the scene.
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    // No frame is stepped after the nodes are created, so the pool still holds them and they can
    // be queried after removal.
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}

TEST_F(SceneLifecycleTest, PushAndPopKeepTheSceneBelow) {
    app.director()->runWithScene(TracingScene::create("A"));
    app.director()->pushScene(TracingScene::create("B"));
    app.step();
    events.clear();
    app.director()->popScene();
    app.step();
    // As with a replacement, the scene that takes over enters first. A logs the same two calls as
    // on its first start, so it was kept alive under B.
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter", "A:enterDone", "B:exitStart", "B:exit", "B:cleanup",
                                                "B:destroyed"}));
}
