#pragma once

#include "engine/nodes/Scene.h"

namespace engine {
class Layer;
}
class GameLayer;

// The round scene: a container layer sized to the window, scaled by the adapt scale and centred, that receives
// the round's pictures, and the round controller on it. Mode 0 is a normal round, 1 a gold-rush round.
class GameScene : public engine::Scene {
public:
    static GameScene* create(int mode);
    ~GameScene() override;
    virtual bool init(int mode);

    int getMode() const { return mode; }
    engine::Layer* getContainerLayer() const { return containerLayer; }
    GameLayer* getGameLayer() const { return gameLayer; }

    // Horizontal offset that centres the 614-point-wide play area; set on every creation.
    static float SCREEN_ADAPT_XOFFSET;
    static float SCREEN_ADAPT_YOFFSET;
    // Window width / 768 when the window is wider than 768 points, else 1.
    static float SCREEN_ADAPT_SCALE;

protected:
    GameScene() = default;

private:
    int mode = 0;
    engine::Layer* containerLayer = nullptr;
    GameLayer* gameLayer = nullptr;
};
