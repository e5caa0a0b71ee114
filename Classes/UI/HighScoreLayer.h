#pragma once

#include "framework/Layer/UILayer.h"

class ScaleMenuItemSprite;

// The new all-time best celebration; closing it reports the best to statistics and ends the celebration chain.
class HighScoreLayer : public UILayer {
public:
    static HighScoreLayer* create();
    bool init() override;
    void onEnter() override;
    bool onKeyBackClicked() override;

    void closeCallback(engine::Ref* sender);
    void removeLayerCallback();

    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }

protected:
    HighScoreLayer() = default;
    void addChildItems();

private:
    bool closing = false;
    ScaleMenuItemSprite* closeButton = nullptr;
};
