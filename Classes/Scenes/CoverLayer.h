#pragma once

#include "framework/Layer/UILayer.h"

// A one-second interstitial before a round: shows the round background, then stops the music and starts a normal
// round. Touches are disabled while it shows; its back key ends the application.
class CoverLayer : public UILayer {
public:
    static CoverLayer* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    bool onKeyBackClicked() override;

protected:
    CoverLayer() = default;

private:
    bool started = false;
    bool hasBackground = false;
};
