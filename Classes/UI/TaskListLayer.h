#pragma once

#include "framework/Layer/UILayer.h"

class Cmd;
class ScaleMenuItemSprite;
class TaskListView;

// The daily tasks pop-up (menu screen 16): the seven quests of today with their progress; a completed quest's
// coins are collected through the server. The back key is left to the menu root.
class TaskListLayer : public UILayer {
public:
    static TaskListLayer* create();
    bool init() override;
    bool onKeyBackClicked() override { return false; }

    void acceptCallback(engine::Ref* sender);
    void getPickDailyQuestCmdCallback(Cmd* cmd);
    void closeCallback(engine::Ref* sender);
    void bgCallback(engine::Ref* sender);

    TaskListView* getListView() const { return listView; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    int getQuestId() const { return questId; }

protected:
    TaskListLayer() = default;
    void addChildItems();
    void layout() {}

private:
    TaskListView* listView = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    engine::MenuItem* pressedButton = nullptr;  // the collect button being answered, retained
    int questId = 0;

public:
    ~TaskListLayer() override;
};
