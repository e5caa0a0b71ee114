#pragma once

#include "engine/nodes/Scene.h"

// The first scene: registers the loading bear, loads the shared sprite sheet and hosts the login screen.
class LoadingScene : public engine::Scene {
public:
    static LoadingScene* create();
    bool init() override;

protected:
    LoadingScene() = default;
};
