#pragma once

#include "framework/Layer/UILayer.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine
class GameLayer;
class ScaleMenuItemSprite;

// The reminder before a gold-rush round starts: what the coin stage is, and a start button that slides the panel
// away and runs the round's "Ready"/"Go".
class GoldLevelPopupLayer : public UILayer {
public:
    static constexpr float SLIDE_SECONDS = 0.2f;

    static GoldLevelPopupLayer* create(GameLayer* round);
    virtual bool init(GameLayer* round);
    // The back key starts the round too.
    bool onKeyBackClicked() override;
    void startBtnCallback(engine::Ref* sender);
    void panelArrived();

    ScaleMenuItemSprite* getStartButton() const { return startButton; }
    engine::Node* getPanel() const { return panel; }

protected:
    GoldLevelPopupLayer() = default;

private:
    engine::LayerColor* backdrop = nullptr;
    engine::Node* panel = nullptr;
    ScaleMenuItemSprite* startButton = nullptr;
    GameLayer* round = nullptr;
    bool started = false;
};
