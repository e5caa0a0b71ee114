#pragma once

#include <vector>

#include "framework/Layer/UILayer.h"

namespace engine {
class MenuItem;
}

// The menu's main screen (screen 0) until the friends ranking takes its place: the title, "Play" and one button
// per menu screen (daily tasks, daily bonus, pets, summon, add friends, last week) and "Board" for the board
// development scene. A screen that is not built yet answers with the "not yet available" dialog.
class MenuStartLayer : public UILayer {
public:
    static MenuStartLayer* create();
    bool init() override;

    engine::MenuItem* getPlayButton() const { return playButton; }
    engine::MenuItem* getBoardButton() const { return boardButton; }
    // The button that opens a menu screen by id, or null.
    engine::MenuItem* getScreenButton(int id) const;

    // "Play": the pre-round screen when it exists, else a normal round at once.
    void playCallback();
    // Replaces the scene with the board development scene.
    void boardCallback();

protected:
    MenuStartLayer() = default;
    void addChildItems();
    void layout();

private:
    engine::MenuItem* makeButton(const char* frameName, const char* textKey, std::function<void()> action);

    struct ScreenButton {
        int id;
        engine::MenuItem* item;
    };
    engine::Node* title = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* boardButton = nullptr;
    std::vector<ScreenButton> screenButtons;
};
