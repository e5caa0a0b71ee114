#pragma once

// The headless engine harness shared by every test suite: starts the director with a GL view and the recording
// renderer, installs a manual clock and the recording audio backend, steps frames, injects touches and keys, and
// records log lines, notifications and draw commands. Destruction tears the engine down (Director::reset), so tests
// do not leak into each other.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/ResolutionPolicy.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace testsupport {

class HeadlessApp {
public:
    struct Options {
        engine::Size frameSize{614, 1024};
        engine::Size designSize{614, 1024};
        engine::ResolutionPolicy policy = engine::ResolutionPolicy::NO_BORDER;
        int64_t startMillis = 1700000000000;  // 2023-11-14 22:13:20 UTC
        uint32_t seed = 12345;
        bool recordDrawing = true;
        bool logToStderr = false;
    };

    HeadlessApp() : HeadlessApp(Options()) {}
    explicit HeadlessApp(const Options& o) : options(o) {
        engine::Director* d = engine::Director::getInstance();
        d->reset();
        manualClock = std::make_shared<engine::ManualClock>(o.startMillis, o.seed);
        engine::Clock::install(manualClock);
        engine::setLogToStderr(o.logToStderr);
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
        engine::AudioEngine::install(std::make_unique<engine::HeadlessAudio>());
        view = engine::GLView::create(o.frameSize);
        view->setDesignResolutionSize(o.designSize.width, o.designSize.height, o.policy);
        d->setOpenGLView(view);
        d->setRenderer(&headlessRenderer);
        d->setProjection(engine::Director::Projection::k2D);
        headlessRenderer.setRecording(o.recordDrawing);
        watcher = new Watcher();
    }

    ~HeadlessApp() {
        engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
        watcher->release();
        engine::Director::getInstance()->reset();
        engine::AudioEngine::install(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        engine::Clock::install(nullptr);
    }

    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::GLView* glView() const { return view; }
    engine::ManualClock& clock() { return *manualClock; }
    engine::HeadlessRenderer& renderer() { return headlessRenderer; }
    // The recording audio backend installed for this test.
    engine::HeadlessAudio* audio() const { return engine::HeadlessAudio::getInstalled(); }

    // Runs the scene (an empty one when null) and returns it.
    engine::Scene* runScene(engine::Scene* scene = nullptr) {
        if (!scene) scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    // Runs n frames of dt seconds; the manual clock advances with them.
    void step(int n = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            clockRemainder += static_cast<double>(dt) * 1000.0;
            const auto ms = static_cast<int64_t>(clockRemainder);
            clockRemainder -= static_cast<double>(ms);
            manualClock->advanceMillis(ms);
            director()->mainLoop(dt);
        }
    }
    // Runs frames of dt until at least `seconds` have passed.
    void stepSeconds(float seconds, float dt = 1.0f / 60.0f) {
        const int n = static_cast<int>(seconds / dt + 0.999f);
        step(n, dt);
    }

    // Touches at design coordinates (origin bottom-left).
    void touchDown(const engine::Point& p, int id = 0) { touch(Phase::Down, p, id); }
    void touchMove(const engine::Point& p, int id = 0) { touch(Phase::Move, p, id); }
    void touchUp(const engine::Point& p, int id = 0) { touch(Phase::Up, p, id); }
    void touchCancel(const engine::Point& p, int id = 0) { touch(Phase::Cancel, p, id); }
    void tap(const engine::Point& p, int id = 0) {
        touchDown(p, id);
        touchUp(p, id);
    }
    bool keyBack() { return view->handleKeyBack(); }
    bool keyMenu() { return view->handleKeyMenu(); }

    // Log lines since the start (or the last clearLogs).
    std::vector<std::string> logs() const {
        std::lock_guard<std::mutex> lock(logMutex);
        return logLines;
    }
    bool hasLog(const std::string& substring) const { return countLogs(substring) > 0; }
    int countLogs(const std::string& substring) const {
        std::lock_guard<std::mutex> lock(logMutex);
        int n = 0;
        for (const std::string& l : logLines)
            if (l.find(substring) != std::string::npos) ++n;
        return n;
    }
    void clearLogs() {
        std::lock_guard<std::mutex> lock(logMutex);
        logLines.clear();
    }

    // Records every post on the channel from now on.
    struct Posted {
        std::string name;
        engine::NotificationObject object;
    };
    void watch(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(
            watcher, [this, name](const engine::NotificationObject& o) { posted.push_back({name, o}); }, name);
    }
    const std::vector<Posted>& notifications() const { return posted; }
    // Posts recorded on the channel whose object is the string (any object when empty).
    int countNotifications(const std::string& name, const std::string& objectString = "") const {
        int n = 0;
        for (const Posted& p : posted)
            if (p.name == name && (objectString.empty() || p.object.equals(objectString))) ++n;
        return n;
    }
    // The string objects posted on the channel, in order.
    std::vector<std::string> notificationStrings(const std::string& name) const {
        std::vector<std::string> out;
        for (const Posted& p : posted)
            if (p.name == name) out.push_back(p.object.isString() ? p.object.asString() : std::string());
        return out;
    }
    void clearNotifications() { posted.clear(); }

private:
    enum class Phase { Down, Move, Up, Cancel };
    class Watcher : public engine::Ref {};

    void touch(Phase phase, const engine::Point& design, int id) {
        const engine::Point px = view->convertToWindow(design);
        const intptr_t ids[1] = {static_cast<intptr_t>(id)};
        const float xs[1] = {px.x};
        const float ys[1] = {px.y};
        switch (phase) {
            case Phase::Down: view->handleTouchesBegin(1, ids, xs, ys); break;
            case Phase::Move: view->handleTouchesMove(1, ids, xs, ys); break;
            case Phase::Up: view->handleTouchesEnd(1, ids, xs, ys); break;
            case Phase::Cancel: view->handleTouchesCancel(1, ids, xs, ys); break;
        }
    }

    Options options;
    std::shared_ptr<engine::ManualClock> manualClock;
    double clockRemainder = 0.0;
    engine::HeadlessRenderer headlessRenderer;
    engine::GLView* view = nullptr;  // owned by the director
    Watcher* watcher = nullptr;
    mutable std::mutex logMutex;
    std::vector<std::string> logLines;
    std::vector<Posted> posted;
};

// A GoogleTest fixture with a HeadlessApp started at the default 614x1024 no-border setup.
class AppTest : public ::testing::Test {
protected:
    HeadlessApp app;
};

}  // namespace testsupport
