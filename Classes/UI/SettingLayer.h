#pragma once

#include "framework/Layer/UILayer.h"

namespace engine {
class Node;
}
class ScaleMenuItemSprite;
class SwitchButton;

// The settings pop-up (menu screen 6): music and sound effects, the Facebook connection (bind a guest account,
// or log a Facebook account out), the contact mail and quitting the game. A switch that is selected means off.
// The back key is left to the menu root, which closes the pop-up.
class SettingLayer : public UILayer {
public:
    static SettingLayer* create();
    bool init() override;

    void closeCallback(engine::Ref* sender);
    void sfxCallback(engine::Ref* sender);
    void bgmCallback(engine::Ref* sender);
    void fbLoginCallback(engine::Ref* sender);
    void contactCallback(engine::Ref* sender);
    void exitGameCallback(engine::Ref* sender);
    void endPrdgrass();

    SwitchButton* getMusicSwitch() const { return musicSwitch; }
    SwitchButton* getSoundSwitch() const { return soundSwitch; }
    SwitchButton* getFacebookSwitch() const { return facebookSwitch; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    ScaleMenuItemSprite* getContactButton() const { return contactButton; }
    ScaleMenuItemSprite* getExitButton() const { return exitButton; }

protected:
    SettingLayer() = default;
    void addChildItems();
    void layout() {}

private:
    // One row of the inner panel: its bar, icon, label and switch (selected when `off`).
    SwitchButton* addRow(float y, const char* icon, const char* textKey, bool off,
                         void (SettingLayer::*handler)(engine::Ref*));
    ScaleMenuItemSprite* addWideButton(const char* textKey, bool left, void (SettingLayer::*handler)(engine::Ref*));

    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
    SwitchButton* musicSwitch = nullptr;
    SwitchButton* soundSwitch = nullptr;
    SwitchButton* facebookSwitch = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    ScaleMenuItemSprite* contactButton = nullptr;
    ScaleMenuItemSprite* exitButton = nullptr;
    bool isLeaving = false;
};
