/*
 * Creates a layer owned by the autorelease pool, so a caller must add or retain it to keep it; a
 * failed init gives null.
 */
#include "framework/Layer/UILayer.h"

UILayer* UILayer::create() {
    UILayer* layer = new UILayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}
