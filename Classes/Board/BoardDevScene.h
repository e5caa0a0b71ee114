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

    // The back key returns to the menu scene when the board was opened from another scene (a scene was running
    // when this one was made), and ends the program when the board is the first scene.
    bool getReturnsToMenu() const { return returnsToMenu; }
    void setReturnsToMenu(bool toMenu) { returnsToMenu = toMenu; }
    void onKeyBackClicked();

protected:
    BoardDevScene() = default;

private:
    void onFrame(float dt);

    std::unique_ptr<BoardDriver> driver;
    AimLine* aimLine = nullptr;
    engine::Layer* input = nullptr;
    bool returnsToMenu = false;
    bool leaving = false;
};
