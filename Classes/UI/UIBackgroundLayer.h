#pragma once

#include "framework/Layer/UILayer.h"

// The menu root of the menu scene: created on first use, forgotten when it dies with its scene. It opens the
// first menu screen chosen by the player's game status.
class UIBackgroundLayer : public UILayer {
public:
    static UIBackgroundLayer* getInstance();
    // The live instance or null (does not create one).
    static UIBackgroundLayer* peekInstance() { return instance; }
    ~UIBackgroundLayer() override;

    bool init() override;
    // The screen id opened at initialisation.
    int getFirstScreenId() const { return firstScreenId; }

private:
    UIBackgroundLayer() = default;

    static UIBackgroundLayer* instance;
    int firstScreenId = 0;
};
