#pragma once

#include "framework/Layer/UILayer.h"

namespace engine {
class MenuItem;
}

// The menu root of the menu scene: created on first use, forgotten when it dies with its scene. It opens the
// first menu screen chosen by the player's game status. Until the menu screens exist it shows the game's title and
// two buttons: "Play" starts a normal round, "Board" opens the board development scene.
class UIBackgroundLayer : public UILayer {
public:
    static UIBackgroundLayer* getInstance();
    // The live instance or null (does not create one).
    static UIBackgroundLayer* peekInstance() { return instance; }
    ~UIBackgroundLayer() override;

    bool init() override;
    // The screen id opened at initialisation.
    int getFirstScreenId() const { return firstScreenId; }

    engine::MenuItem* getPlayButton() const { return playButton; }
    engine::MenuItem* getBoardButton() const { return boardButton; }

    // Stops the menu music and replaces the scene with a normal round; the menu stays when the round cannot be made.
    void playCallback();
    // Replaces the scene with the board development scene.
    void boardCallback();
    // Switches the touches of the screen being shown (screens do so around their own pop-ups).
    void setCurrrentLayerTouchEnable(bool enabled);

protected:
    void addChildItems();
    void layout();

private:
    UIBackgroundLayer() = default;
    // A button of the generated menu sheet with its caption; null when the picture is missing.
    engine::MenuItem* makeButton(const char* frameName, const char* textKey, const char* fallbackText,
                                 void (UIBackgroundLayer::*callback)());

    static UIBackgroundLayer* instance;
    int firstScreenId = 0;
    engine::Node* background = nullptr;
    engine::Node* title = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* boardButton = nullptr;
};
