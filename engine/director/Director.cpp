/*
 * Drives the frame loop and owns the scene stack. Scene requests do not switch scenes on the spot
 * while one is running: they record a pending change, which applyPendingScene() carries out at a
 * fixed point in mainLoop(), after actions, updates and timers. This way code called from a scene
 * can ask for its replacement without being destroyed while still running. The running, next and
 * stacked scenes each hold one reference, which moves along with the pointer from slot to slot and
 * is released when the scene is dropped.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/FrameUpdater.h"
#include "engine/director/GLView.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the scheduler and action manager.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : scheduler(new Scheduler()), actionManager(new ActionManager()) {}

Director::~Director() = default;

TouchDispatcher* Director::getTouchDispatcher() const { return TouchDispatcher::getInstance(); }
KeypadDispatcher* Director::getKeypadDispatcher() const { return KeypadDispatcher::getInstance(); }

namespace {
// There are no timed transitions here, so the transition counts as finished as soon as the scene
// has entered.
void enter(Scene* s) {
    s->onEnter();
    s->onEnterTransitionDidFinish();
}
void leave(Scene* s, bool doCleanup) {
    s->onExitTransitionDidStart();
    s->onExit();
    if (doCleanup) s->cleanup();
}
}  // namespace

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: scene is null");
        return;
    }
    // This and queueScene() hand over to each other, but in opposite cases (a scene is running, or
    // none is), so they cannot loop.
    if (runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before enter(), so that code in onEnter() already sees this scene as the running one.
    runningScene = scene;
    endRequested = false;
    enter(scene);
}

void Director::replaceScene(Scene* scene) { queueScene(scene, false, "replaceScene"); }

void Director::pushScene(Scene* scene) { queueScene(scene, true, "pushScene"); }

// Holds one request at most: a later call replaces an earlier scene and cancels a pending pop.
void Director::queueScene(Scene* scene, bool push, const char* caller) {
    if (!scene) {
        log("Director::%s: scene is null, ignored", caller);
        return;
    }
    if (!runningScene) {
        runWithScene(scene);
        return;
    }
    // Retained before the old request is released, because both may be the same scene.
    scene->retain();
    if (nextScene) nextScene->release();
    nextScene = scene;
    pushPending = push;
    popPending = false;
}

// Only sets a flag, so two calls in the same frame pop one scene. A queued replace or push is
// dropped: the latest request wins.
void Director::popScene() {
    if (sceneStack.empty()) {
        log("Director::popScene: no scene below; ending");
        end();
        return;
    }
    popPending = true;
    pushPending = false;
    if (nextScene) {
        nextScene->release();
        nextScene = nullptr;
    }
}

void Director::applyPendingScene() {
    // Ending comes first and overrides the rest: purgeScenes() also discards a queued scene and a
    // pending pop.
    if (endPending) {
        endPending = false;
        purgeScenes();
        return;
    }
    if (popPending) {
        popPending = false;
        // Not empty here: popScene() sets the flag only with a scene below, and purgeScenes()
        // clears the flag along with the stack.
        Scene* below = sceneStack.back();
        sceneStack.pop_back();
        Scene* old = runningScene;
        // The reference held by the stack passes to runningScene, so no retain is needed.
        runningScene = below;
        enter(below);
        if (old) {
            leave(old, true);
            old->release();
        }
        return;
    }
    if (!nextScene) return;
    Scene* incoming = nextScene;
    // Cleared before enter(), so a scene change requested from onEnter() is stored as a new
    // request for the next frame.
    nextScene = nullptr;
    Scene* old = runningScene;
    runningScene = incoming;
    // The new scene enters before the old one exits, so shared objects (notification observers, singletons)
    // are handed over without a gap; the old one is released last.
    enter(incoming);
    if (old) {
        if (pushPending) {
            old->onExitTransitionDidStart();
            old->onExit();
            sceneStack.push_back(old);  // keeps the reference
        } else {
            leave(old, true);
            old->release();
        }
    }
    pushPending = false;
}

void Director::purgeScenes() {
    if (nextScene) {
        nextScene->release();
        nextScene = nullptr;
    }
    if (runningScene) {
        Scene* old = runningScene;
        // Cleared before leave(), so exit handlers no longer find the dying scene through
        // getRunningScene().
        runningScene = nullptr;
        leave(old, true);
        old->release();
    }
    while (!sceneStack.empty()) {
        Scene* s = sceneStack.back();
        sceneStack.pop_back();
        // Stacked scenes already exited when they were covered; only their cleanup is still due.
        s->cleanup();
        s->release();
    }
    popPending = pushPending = false;
}

void Director::pause() {
    paused = true;
}

void Director::resume() {
    paused = false;
}

void Director::end() {
    endRequested = true;
    // Inside a frame the caller may be the running scene's own code, so the purge waits for
    // applyPendingScene(); outside one it happens at once.
    if (inFrame)
        endPending = true;
    else
        purgeScenes();
}

void Director::mainLoop(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // A stopped animation also holds back pending scene changes and leaves the frame count alone.
    if (!animating) {
        AutoreleasePool::getInstance().drain();
        return;
    }
    inFrame = true;
    deltaTime = dt;
    if (!paused) {
        scheduler->beginFrame();
        stage("actions");
        actionManager->update(dt);
        stage("updates");
        scheduler->runUpdates(dt);
        stage("timers");
        scheduler->runTimers(dt);
    }
    stage("updater");
    // Runs while paused too. A scene change requested here still takes effect in this frame, since
    // the scene step follows.
    if (frameUpdater) frameUpdater->onEveryFrame(dt);
    if (frameUpdaterFn) frameUpdaterFn(dt);
    stage("scene");
    // Comes before drawing, so a new scene is drawn in the same frame in which it enters.
    applyPendingScene();
    stage("draw");
    if (renderer) {
        const Size win = getWinSize();
        renderer->beginFrame(win, clearColor);
        if (runningScene) runningScene->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
    }
    if (view) view->swapBuffers();
    ++totalFrames;
    // Cleared before the drain, so an end() called by an object destroyed there purges
    // immediately.
    inFrame = false;
    stage("drain");
    AutoreleasePool::getInstance().drain();
}

void Director::setOpenGLView(GLView* v) {
    if (v == view) return;
    // Retains the new view before letting go of the old one; null simply drops the current view.
    if (v) v->retain();
    if (view) view->release();
    view = v;
}

void Director::setProjection(Projection p) {
    projection = p;
    glOperations.push_back(p == Projection::k2D ? "setProjection2D" : "setProjection3D");
}

Size Director::getWinSize() const { return view ? view->getDesignResolutionSize() : Size(); }

Size Director::getWinSizeInPixels() const { return getWinSize(); }

Size Director::getVisibleSize() const { return view ? view->getVisibleSize() : Size(); }

Point Director::getVisibleOrigin() const { return view ? view->getVisibleOrigin() : Point(); }

// Flips y against the design height: with a height of 640, y 100 becomes 540. convertToUI() is the
// same flip, so each undoes the other.
Point Director::convertToGL(const Point& ui) const { return Point(ui.x, getWinSize().height - ui.y); }

Point Director::convertToUI(const Point& gl) const { return Point(gl.x, getWinSize().height - gl.y); }

void Director::reinitPrimitiveDrawing() { glOperations.emplace_back("reinitPrimitiveDrawing"); }
void Director::invalidateStateCache() { glOperations.emplace_back("invalidateStateCache"); }
void Director::reloadDefaultShaders() { glOperations.emplace_back("reloadDefaultShaders"); }
void Director::setGLDefaultValues() { glOperations.emplace_back("setGLDefaultValues"); }

// Purges immediately, even inside a frame, unlike end(). Scenes go first, so their exit handlers
// run while the view, renderer and registrations are still in place.
void Director::reset() {
    purgeScenes();
    actionManager->removeAllActions();
    scheduler->unscheduleAll();
    scheduler->setTimeScale(1.0f);
    TouchDispatcher::getInstance()->removeAllDelegates();
    TouchDispatcher::getInstance()->setDispatchEvents(true);
    KeypadDispatcher::getInstance()->removeAllDelegates();
    // Observers are not retained: ones left from torn-down objects would dangle.
    NotificationCenter::getInstance()->removeAll();
    AutoreleasePool::getInstance().drain();
    // Objects released by the drain may have queued more (their children's autoreleased helpers).
    AutoreleasePool::getInstance().drain();
    paused = false;
    animating = true;
    displayStats = false;
    endRequested = endPending = false;
    inFrame = false;
    animationInterval = 1.0 / 60.0;
    totalFrames = 0;
    deltaTime = 0.0f;
    if (view) {
        view->cancelAllTouches();
        view->release();
        view = nullptr;
    }
    // Not retained by the director, so the pointer is just cleared, as are the hooks below.
    renderer = nullptr;
    projection = Projection::k2D;
    clearColor = Color4B(0, 0, 0, 255);
    glOperations.clear();
    frameUpdater = nullptr;
    frameUpdaterFn = nullptr;
    stageObserver = nullptr;
}

}  // namespace engine
