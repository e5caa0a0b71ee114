#pragma once

#include "engine/nodes/Scene.h"

// The menu scene: hosts the menu root and starts the menu music once it has fully entered.
class UIScene : public engine::Scene {
public:
    static UIScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // Adds the menu root with its left-bottom corner on the scene's.
    void showUI();

protected:
    UIScene() = default;
};
