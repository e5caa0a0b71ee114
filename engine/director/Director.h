#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class FrameUpdater;
class GLView;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// The frame loop and the running scene. mainLoop(dt) is the only thing that moves time; one frame runs, in order:
// (1) actions, (2) per-frame updates by priority, (3) interval timers, (4) the frame updater hook, (5) a pending
// scene change (the new scene enters, then the old one exits and is released), (6) drawing through the renderer,
// (7) the autorelease pool drains. While paused, 1-3 are frozen; the hook, scene changes, drawing and input go on.
// While the animation is stopped, mainLoop does nothing but drain the pool.
class Director {
public:
    enum class Projection { k2D, k3D };

    static Director* getInstance();

    // Starts the first scene (it enters at once). Later calls behave like replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the end of this frame's updates (step 5). Null is ignored with a log line.
    void replaceScene(Scene* scene);
    // Puts a scene on top of the running one (which exits but is kept); popScene returns to it.
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return runningScene; }
    // The scene that becomes the running one at the next step 5, or null.
    Scene* getNextScene() const { return nextScene; }
    bool isSendCleanupToScene() const { return true; }

    void pause();
    void resume();
    bool isPaused() const { return paused; }
    void stopAnimation() { animating = false; }
    void startAnimation() { animating = true; }
    bool isAnimating() const { return animating; }
    void setAnimationInterval(double seconds) { animationInterval = seconds; }
    double getAnimationInterval() const { return animationInterval; }
    // Shows frame statistics (recorded only).
    void setDisplayStats(bool show) { displayStats = show; }
    bool isDisplayStats() const { return displayStats; }

    // Runs one frame of dt seconds (clamped to >= 0).
    void mainLoop(float dt);
    // Frames run since the last reset.
    uint64_t getTotalFrames() const { return totalFrames; }
    // Seconds of the frame being run (or the last one).
    float getDeltaTime() const { return deltaTime; }

    // Asks the program to end: the running scene exits and is released (at step 5 when called inside a frame).
    void end();
    bool isEndRequested() const { return endRequested; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view; }
    void setRenderer(Renderer* renderer) { this->renderer = renderer; }
    Renderer* getRenderer() const { return renderer; }
    // Nothing this process draws is ever seen (headless runs): work only drawing needs (particle motion, armature
    // poses) is skipped, while every timer, event and callback keeps its game time. Off by default; reset keeps it.
    void setSkipsDrawingWork(bool skip) { skipsDrawingWork = skip; }
    bool getSkipsDrawingWork() const { return skipsDrawingWork; }
    void setProjection(Projection p);
    Projection getProjection() const { return projection; }
    void setClearColor(const Color4B& c) { clearColor = c; }

    // Design size (the design resolution after the policy).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getContentScaleFactor() const { return 1.0f; }

    // Window coordinates (origin top-left, design scale) to GL/design coordinates (origin bottom-left).
    Point convertToGL(const Point& uiPoint) const;
    Point convertToUI(const Point& glPoint) const;

    // Device-context restore steps of the native start-up path. Headless they only record their names.
    void reinitPrimitiveDrawing();
    void invalidateStateCache();
    void reloadDefaultShaders();
    void setGLDefaultValues();
    const std::vector<std::string>& getGLOperations() const { return glOperations; }
    void clearGLOperations() { glOperations.clear(); }

    // The per-frame hook (step 4): the interface object (not owned) and/or a function; both are called if set.
    void setFrameUpdater(FrameUpdater* updater) { frameUpdater = updater; }
    void setFrameUpdater(std::function<void(float)> fn) { frameUpdaterFn = std::move(fn); }
    FrameUpdater* getFrameUpdater() const { return frameUpdater; }

    // Observes the stages of each frame ("actions", "updates", "timers", "updater", "scene", "draw", "drain").
    void setStageObserver(std::function<void(const char*)> fn) { stageObserver = std::move(fn); }

    Scheduler* getScheduler() const { return scheduler; }
    ActionManager* getActionManager() const { return actionManager; }
    TouchDispatcher* getTouchDispatcher() const;
    KeypadDispatcher* getKeypadDispatcher() const;

    // Tears everything down (between tests): scenes exit and are released; actions, schedules, notification
    // observers, touch and key delegates, hooks, counters, view and renderer are cleared; the pool is drained.
    void reset();

private:
    Director();
    ~Director();
    // The scene that replaces (or, with push, covers) the running one at the start of the next frame.
    void queueScene(Scene* scene, bool push, const char* caller);
    void applyPendingScene();
    void purgeScenes();
    void stage(const char* name) { if (stageObserver) stageObserver(name); }

    Scene* runningScene = nullptr;  // retained
    Scene* nextScene = nullptr;     // retained
    std::vector<Scene*> sceneStack;  // retained (pushed scenes below the running one)
    bool popPending = false;
    bool pushPending = false;
    bool paused = false;
    bool animating = true;
    bool displayStats = false;
    bool skipsDrawingWork = false;
    bool endRequested = false;
    bool endPending = false;
    bool inFrame = false;
    double animationInterval = 1.0 / 60.0;
    uint64_t totalFrames = 0;
    float deltaTime = 0.0f;
    GLView* view = nullptr;  // retained
    Renderer* renderer = nullptr;
    Projection projection = Projection::k2D;
    Color4B clearColor{0, 0, 0, 255};
    std::vector<std::string> glOperations;
    FrameUpdater* frameUpdater = nullptr;
    std::function<void(float)> frameUpdaterFn;
    std::function<void(const char*)> stageObserver;
    Scheduler* scheduler;
    ActionManager* actionManager;
};

}  // namespace engine
