#pragma once

#include "framework/Layer/UILayer.h"

// The dimming layer behind pop-up menu screens: black at opacity 220, letting touches that hit none of its items
// through to the screens below.
class UICoverLayer : public UILayer {
public:
    static UICoverLayer* create();
    bool init() override;
    void addChildItems() {}
    void layout() {}

protected:
    UICoverLayer() = default;
};
