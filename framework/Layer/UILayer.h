#pragma once

#include "framework/Layer/Layer.h"

// Base of all screens and dialogs. By convention a subclass builds its children in addChildItems() and places them
// in layout().
class UILayer : public Layer {
public:
    static UILayer* create();

protected:
    UILayer() = default;
};
