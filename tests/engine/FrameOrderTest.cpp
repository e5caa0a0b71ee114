/*
 * Pins the order in which the director does the work of one frame. Probes append a word to a trace
 * when the engine calls them, and the tests step the app and compare the whole sequence. The
 * probes reach the trace through a global pointer that the fixture aims at its own vector for the
 * length of a test. Stage names reported by the director and its record of GL restore calls are
 * compared in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/director/FrameUpdater.h"
#include "engine/nodes/Scene.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
// Null outside SetUp and TearDown, and the probes dereference it unchecked, so they may be called
// only while a test runs.
std::vector<std::string>* g_trace = nullptr;

class DrawProbe : public Node {
public:
    static DrawProbe* create() {
        auto* d = new DrawProbe();
        d->autorelease();
        return d;
    }
    void draw(Renderer&, const AffineTransform&) override { g_trace->push_back("draw"); }
    void update(float) override { g_trace->push_back("update"); }
};

class EnterProbe : public Scene {
public:
    static EnterProbe* create() {
        auto* s = new EnterProbe();
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        // The base class goes first, so the trace entry marks the point where the scene's own
        // entering is complete.
        Scene::onEnter();
        g_trace->push_back("new scene enters");
    }
};

struct HookUpdater : FrameUpdater {
    void onEveryFrame(float) override { g_trace->push_back("updater"); }
};

class FrameOrderTest : public testsupport::AppTest {
protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
};
}  // namespace

TEST_F(FrameOrderTest, StagesRunInTheirFixedOrder) {
    Scene* scene = app.runScene();
    DrawProbe* probe = DrawProbe::create();
    scene->addChild(probe);
    probe->scheduleUpdate();
    probe->schedule([&](float) { trace.push_back("timer"); }, "t");
    probe->runAction(CallFunc::create([&] { trace.push_back("action"); }));
    // Passed by address from the stack, so it has to outlive the step below.
    HookUpdater hook;
    app.director()->setFrameUpdater(&hook);
    // The function form is set in addition to the object above: the trace shows both running,
    // object first.
    app.director()->setFrameUpdater([&](float) {
        trace.push_back("updater fn");
        // The swap is requested in the "updater" stage and takes effect in "scene", ahead of
        // "draw".
        app.director()->replaceScene(EnterProbe::create());
    });
    std::vector<std::string> stages;
    app.director()->setStageObserver([&](const char* s) { stages.push_back(s); });
    app.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"action", "update", "timer", "updater", "updater fn",
                                               "new scene enters"}))
        << "the probe's scene was replaced before drawing, so nothing of it is drawn";
    EXPECT_EQ(stages, (std::vector<std::string>{"actions", "updates", "timers", "updater", "scene", "draw", "drain"}));
}

TEST_F(FrameOrderTest, DrawingHappensAfterUpdatesAndPausedFramesStillDraw) {
    Scene* scene = app.runScene();
    DrawProbe* probe = DrawProbe::create();
    scene->addChild(probe);
    probe->scheduleUpdate();
    app.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "draw"}));
    trace.clear();
    app.director()->pause();
    app.step();
    // Pausing drops the update but keeps the draw.
    EXPECT_EQ(trace, (std::vector<std::string>{"draw"}));
    trace.clear();
    app.director()->stopAnimation();
    app.step();
    EXPECT_TRUE(trace.empty()) << "a stopped director does nothing";
    // The normal and the paused step count as frames; the stopped one does not.
    EXPECT_EQ(app.director()->getTotalFrames(), 2u);
}

TEST_F(FrameOrderTest, GLRestoreOperationsAreRecorded) {
    Director* d = app.director();
    // Empties the record first, so the comparison sees just the four calls made here.
    d->clearGLOperations();
    d->reinitPrimitiveDrawing();
    d->invalidateStateCache();
    d->reloadDefaultShaders();
    d->setGLDefaultValues();
    EXPECT_EQ(d->getGLOperations(), (std::vector<std::string>{"reinitPrimitiveDrawing", "invalidateStateCache",
                                                              "reloadDefaultShaders", "setGLDefaultValues"}));
}
