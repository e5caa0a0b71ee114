/*
 * Starts the game with the board development scene and, if asked, fires a set number of shots by
 * itself. Launching sets up the screen and the dispatchers, runs the scene and hooks onFrame into
 * the Updater only when shots are wanted; onFrame then counts time and fires when the board has
 * settled.
 */
#include "platform/desktop/app/BoardDevApplication.h"

#include "Classes/Board/BoardDevScene.h"
#include "Classes/Board/BoardDriver.h"
#include "Classes/Scenes/Updater.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layout/Screen.h"

BoardDevApplication::~BoardDevApplication() {
    // The callback captures this, so it must be removed before the object goes. -1 means that none
    // was added.
    if (frameCallback >= 0) Updater::getInstance()->removeFrameCallback(frameCallback);
}

bool BoardDevApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) return false;
    director->setProjection(engine::Director::Projection::k2D);
    Screen::initForView(view, DESIGN_WIDTH, DESIGN_HEIGHT);
    LayerTouchDispatcher::getInstance()->registerTouch();
    LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
    director->setAnimationInterval(1.0 / 60);

    scene = BoardDevScene::create();
    if (!scene) {
        engine::log("bubble: the board development scene could not be created");
        return false;
    }
    director->runWithScene(scene);
    Updater::getInstance()->registerWithFrameLoop();
    if (shotsLeft > 0) {
        // Starts below zero to make the first wait longer: 0.6 - 2.0 = -1.4, and climbing from
        // there to 0.6 takes 2.0 seconds.
        sinceShot = SHOT_SPACING_SECONDS - FIRST_SHOT_SECONDS;
        frameCallback = Updater::getInstance()->addFrameCallback([this](float dt) { onFrame(dt); });
    }
    SoundPlayer::preloadAll();
    return true;
}

void BoardDevApplication::onFrame(float dt) {
    // Keeps growing while the board moves, so an overdue shot goes off on the first settled frame.
    sinceShot += dt;
    if (shotsLeft <= 0 || sinceShot < SHOT_SPACING_SECONDS) return;
    // Only while the board scene runs and the board is still (the next bubble is in the shooter).
    if (engine::Director::getInstance()->getRunningScene() != scene || !scene->getDriver()->isSettled()) return;
    // Aims sweep across the board, from the left wall to the right one, above the shooter.
    static const float aimX[] = {90, 520, 200, 410, 30, 300, 580, 150, 460, 250};
    // Ten shots share one height before it changes: y is 560 for shotsFired 0 to 9, 600 for 10 to
    // 19, 640 for 20 to 29, then 560 again. shotsFired 13 gives (410, 600).
    const float x = aimX[shotsFired % 10];
    const float y = 560.0f + 40.0f * static_cast<float>((shotsFired / 10) % 3);
    scene->getDriver()->fire(engine::Point(x, y));
    engine::log("bubble: board shot %d at (%.0f, %.0f)", shotsFired + 1, x, y);
    ++shotsFired;
    --shotsLeft;
    sinceShot = 0;
}
