/*
 * Gives tests a running headless application with an empty scene, on top of a fresh environment.
 * SetUp builds from the bottom up, environment, application, then dispatchers, and TearDown starts
 * with the application so that its layers are gone before the shared managers are checked and
 * reset.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Sound/SoundPlayer.h"
#include "ShellEnvironment.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/nodes/Scene.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layer/UILayerManager.h"
#include "framework/Resource/ResourceManager.h"
#include "support/AppFixture.h"

// The headless engine running an empty scene with the layer dispatchers registered, on a fresh profile store.
class ShellFixture : public ::testing::Test {
protected:
    // Tests expect this to be the clock's time right after SetUp, so it must match the
    // application's start time.
    static constexpr int64_t kStartMillis = 1700000000000;

    void SetUp() override {
        env = std::make_unique<ShellEnvironment>();
        app = std::make_unique<testsupport::HeadlessApp>();
        clock = &app->clock();
        SoundPlayer::resetState();
        scene = app->runScene();
        // The dispatcher is a singleton; resetting it first drops what an earlier test left
        // registered.
        LayerTouchDispatcher::getInstance()->reset();
        LayerTouchDispatcher::getInstance()->registerTouch();
        LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
    }

    void TearDown() override {
        // This ends the life of scene and clock as well, which are plain pointers into the
        // application.
        app.reset();
        LayerTouchDispatcher::getInstance()->reset();
        EXPECT_TRUE(UILayerManager::getInstance()->empty()) << "a layer outlived its test";
        // Reset only after the layers are gone, because they give their names back to this
        // manager.
        ResourceManager::getInstance()->reset();
        SoundPlayer::resetState();
        env.reset();
    }

    engine::HeadlessAudio* audio() { return app->audio(); }

    // The finger comes first here but last in the application's own calls.
    void down(int finger, float x, float y) { app->touchDown(engine::Point(x, y), finger); }
    void move(int finger, float x, float y) { app->touchMove(engine::Point(x, y), finger); }
    void up(int finger, float x, float y) { app->touchUp(engine::Point(x, y), finger); }
    void tap(float x, float y) { app->tap(engine::Point(x, y), 1); }
    void frames(int n) { app->step(n); }
    bool logged(const std::string& needle) const { return app->hasLog(needle); }

    std::unique_ptr<ShellEnvironment> env;
    std::unique_ptr<testsupport::HeadlessApp> app;
    engine::Scene* scene = nullptr;
    engine::ManualClock* clock = nullptr;
};
