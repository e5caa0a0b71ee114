#pragma once

#include <memory>

#include "engine/nodes/Scene.h"

namespace engine {
class Layer;
}

class AimLine;
class BoardDriver;

// A development scene: a board that can be shot at with the mouse or a finger, without the round around it.
// The board timer runs (new lines come), the aim line follows the held touch, and a lost board starts afresh.
class BoardDevScene : public engine::Scene {
public:
    static BoardDevScene* create();
    bool init() override;
    ~BoardDevScene() override;

    BoardDriver* getDriver() const { return driver.get(); }
    AimLine* getAimLine() const { return aimLine; }

protected:
    BoardDevScene() = default;

private:
    void onFrame(float dt);

    std::unique_ptr<BoardDriver> driver;
    AimLine* aimLine = nullptr;
    engine::Layer* input = nullptr;
};
