/*
 * These tests check when scheduled callbacks and per-frame updates run, and how they react to
 * pausing, removal and changes made from inside a callback. The fixture starts a scene and
 * addNode() puts nodes into it, because callbacks of nodes outside a running scene wait. Time
 * moves only through app.step(), given a number of frames and, where it matters, the seconds per
 * frame; counters captured by reference then show how often a callback ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
class SchedulerTest : public testsupport::AppTest {
protected:
    void SetUp() override { scene = app.runScene(); }
    // The scene holds the node, so the returned pointer stays valid across steps until the node is
    // removed.
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    Scene* scene = nullptr;
};

// A node whose update appends its name.
class Updater : public Node {
public:
    // The log is borrowed, so it must outlive the last frame in which this node is updated.
    static Updater* create(std::vector<std::string>* log, std::string name) {
        auto* u = new Updater();
        u->out = log;
        u->name = std::move(name);
        u->autorelease();
        return u;
    }
    void update(float) override { out->push_back(name); }

private:
    std::vector<std::string>* out = nullptr;
    std::string name;
};
}  // namespace

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistration) {
    std::vector<std::string> order;
    // Lower numbers run first: b and e at -5, then a and d at 0, then c at 10. Equal priorities
    // keep the order in which they were registered.
    const struct {
        const char* name;
        int priority;
    } entries[] = {{"a", 0}, {"b", -5}, {"c", 10}, {"d", 0}, {"e", -5}};
    for (const auto& e : entries) {
        Updater* u = Updater::create(&order, e.name);
        scene->addChild(u);
        u->scheduleUpdateWithPriority(e.priority);
    }
    app.step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "a", "d", "c"}));
}

TEST_F(SchedulerTest, RepeatCountIsTheNumberOfCalls) {
    struct Case {
        float interval;
        unsigned int repeat;
        float delay;
        int frames;  // of 0.1 s
        int expectedCalls;
        const char* why;
    };
    // With a delay of 0.5 s and an interval of 0.2 s, the first call comes at 0.5 s (frame 5) and
    // the second at 0.7 s (frame 7). The endless case runs 20 frames, 2 s in all, which gives 2 /
    // 0.2 = 10 calls.
    const Case cases[] = {
        {0.2f, 3, 0.0f, 20, 3, "three calls, then done"},
        {0.2f, 1, 0.0f, 20, 1, "one call"},
        {0.2f, 0, 0.0f, 20, 1, "zero counts as one"},
        {0.2f, kRepeatForever, 0.0f, 20, 10, "endless: every 0.2 s"},
        {0.2f, 2, 0.5f, 5, 1, "the delay comes first"},
        {0.2f, 2, 0.5f, 7, 2, "then the interval"},
        {0.0f, 4, 0.0f, 10, 4, "every frame, four times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Node* n = addNode();
        int calls = 0;
        n->schedule([&](float) { ++calls; }, "k", c.interval, c.repeat, c.delay);
        app.step(c.frames, 0.1f);
        EXPECT_EQ(calls, c.expectedCalls);
        // The callback refers to this round's calls variable, so the node must leave the scene
        // before the next case steps more frames.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ALongFrameCatchesUpOncePerIntervalUpToTheCap) {
    Node* n = addNode();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "k", 0.1f);
    // 0.35 s holds three whole intervals and leaves 0.05 s, which the next 0.05 s frame completes
    // to a fourth call. The 100 s frame would be owed about 1000 calls, so there the cap decides.
    app.step(1, 0.35f);
    EXPECT_EQ(calls, 3);
    app.step(1, 0.05f);
    EXPECT_EQ(calls, 4) << "the remainder carried over";
    calls = 0;
    app.step(1, 100.0f);
    EXPECT_EQ(calls, static_cast<int>(Scheduler::kMaxCatchUpCalls));
}

TEST_F(SchedulerTest, OnceFiresAfterItsDelay) {
    Node* n = addNode();
    std::vector<float> fired;
    n->scheduleOnce([&](float dt) { fired.push_back(dt); }, 0.25f, "once");
    app.step(2, 0.1f);
    EXPECT_TRUE(fired.empty());
    app.step(1, 0.1f);
    ASSERT_EQ(fired.size(), 1u);
    // The callback receives all the time since scheduling, 0.3 s after three frames, and not the
    // 0.25 s asked for or the 0.1 s of the last frame.
    EXPECT_NEAR(fired[0], 0.3f, 1e-5);
    EXPECT_FALSE(n->isScheduled("once"));
    app.step(10, 0.1f);
    EXPECT_EQ(fired.size(), 1u);
}

// Relies on "a" being registered before "b": a runs first and removes b while the same frame is
// still being worked through.
TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesOthersAndAddNewOnes) {
    Node* n = addNode();
    int a = 0, b = 0, c = 0;
    n->schedule([&](float) {
        ++a;
        n->unschedule("a");
        n->unschedule("b");
        n->schedule([&](float) { ++c; }, "c");
    }, "a");
    n->schedule([&](float) { ++b; }, "b");
    app.step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "removed before its turn";
    EXPECT_EQ(c, 0) << "added during the frame: starts next frame";
    app.step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
}

TEST_F(SchedulerTest, RescheduleAKeyFromItsOwnLastCall) {
    Node* n = addNode();
    int calls = 0;
    // A named std::function captured by reference lets the callback schedule itself again. The new
    // entry under the same key must survive the end of the call that created it, or the count
    // would stop at 1.
    std::function<void(float)> again = [&](float) {
        ++calls;
        if (calls < 3) n->scheduleOnce(again, 0.1f, "again");
    };
    n->scheduleOnce(again, 0.1f, "again");
    app.step(10, 0.1f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, PauseAndResumeATarget) {
    Node* n = addNode();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "k");
    app.step(3);
    n->pauseSchedulerAndActions();
    app.step(3);
    EXPECT_EQ(calls, 3);
    n->resumeSchedulerAndActions();
    app.step(3);
    EXPECT_EQ(calls, 6);
    n->unscheduleAllSelectors();
    app.step(3);
    EXPECT_EQ(calls, 6);
}

TEST_F(SchedulerTest, DestroyedNodesLeaveNothingBehind) {
    Scheduler* s = app.director()->getScheduler();
    // A baseline, since the app may have timers of its own; only the difference matters.
    const auto timers = s->getTimerCount();
    {
        // Never added to a scene, so the pool holds the only reference and the node's destruction
        // alone has to remove the timer and the update.
        Node* n = Node::create();
        n->schedule([](float) {}, "k", 1.0f);
        n->scheduleUpdate();
    }
    app.step();  // the pool frees the node
    EXPECT_EQ(s->getTimerCount(), timers);
    EXPECT_EQ(s->getUpdateCount(), 0u);
}
