#pragma once

#include "engine/nodes/Scene.h"

namespace engine {

class Sprite;

// A small showcase of the engine shown until the game runs: a coloured background, drawn shapes and sprites from
// in-memory textures running action chains whose callbacks count completed loops (and log each one).
class DemoScene : public Scene {
public:
    static constexpr int kSpriteCount = 3;

    static DemoScene* create();
    bool init() override;

    // Loops completed by the sprites' chains so far.
    int getCallbackCount() const { return callbackCount; }
    Sprite* getSprite(int i) const { return (i >= 0 && i < kSpriteCount) ? sprites[i] : nullptr; }

protected:
    DemoScene() = default;

private:
    void loopDone(int index);

    Sprite* sprites[kSpriteCount] = {};
    int callbackCount = 0;
};

}  // namespace engine
