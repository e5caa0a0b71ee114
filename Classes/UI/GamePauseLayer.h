#pragma once

#include "framework/Layer/UILayer.h"

class GameLayer;
class ScaleMenuItemSprite;

// The pause screen over a paused round: to the menus, new game, resume. Only the first press counts.
class GamePauseLayer : public UILayer {
public:
    static GamePauseLayer* create(GameLayer* game);

    void cancelCallback(engine::Ref* sender);
    void newGameCallback(engine::Ref* sender);
    void menuCallback(engine::Ref* sender);
    bool onKeyBackClicked() override;

    ScaleMenuItemSprite* getMenuButton() const { return menuButton; }
    ScaleMenuItemSprite* getNewGameButton() const { return newGameButton; }
    ScaleMenuItemSprite* getResumeButton() const { return resumeButton; }
    bool getIsBusy() const { return busy; }

protected:
    explicit GamePauseLayer(GameLayer* game) : game(game) {}
    bool initWithGame();
    void addChildItems();

private:
    // Leaves the round for the menus with `status`; the round's score and coins are dropped.
    void leaveRound(int status);
    // True for the first press only; hides a showing banner advertisement.
    bool takePress();

    GameLayer* game;
    bool busy = false;
    ScaleMenuItemSprite* menuButton = nullptr;
    ScaleMenuItemSprite* newGameButton = nullptr;
    ScaleMenuItemSprite* resumeButton = nullptr;
};
