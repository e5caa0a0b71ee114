#pragma once

#include "Classes/AppDelegate.h"

class BoardDevScene;

// The game's application with the board development scene as its first scene instead of the loading scene: the
// same screen set-up, dispatchers, frame updater and sounds; background, foreground and teardown are the game's.
// It can fire a number of shots by itself (a debug aid for looking at bursts and falls without a mouse).
class BoardDevApplication : public AppDelegate {
public:
    BoardDevApplication(engine::GLView* view, int shots) : AppDelegate(view), shotsLeft(shots) {}
    ~BoardDevApplication() override;

    bool applicationDidFinishLaunching() override;

    // Game seconds before the first shot (the opening rows settle) and between two shots.
    static constexpr float FIRST_SHOT_SECONDS = 2.0f;
    static constexpr float SHOT_SPACING_SECONDS = 0.6f;

private:
    void onFrame(float dt);

    BoardDevScene* scene = nullptr;
    int frameCallback = -1;
    int shotsLeft = 0;
    int shotsFired = 0;
    float sinceShot = 0;
};
