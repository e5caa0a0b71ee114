#pragma once

#include "framework/Layer/UILayer.h"

// The content of the loading scene. For now it loads the global menu sprite sheets and goes straight on to the
// menu scene once it has entered.
class LoginLayer : public UILayer {
public:
    static LoginLayer* create();
    bool init() override;
    void onEnter() override;
    // The back key ends the application.
    bool onKeyBackClicked() override;

    // Loads the global menu sheets and replaces the scene with the menu scene.
    void loadOtherLayers();

protected:
    LoginLayer() = default;

private:
    bool isLeaving = false;
};
