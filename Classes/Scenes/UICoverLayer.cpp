/*
 * Creates a translucent black layer and turns on touch penetration; the item and layout hooks it
 * calls are empty here.
 */
#include "Classes/Scenes/UICoverLayer.h"

UICoverLayer* UICoverLayer::create() {
    UICoverLayer* layer = new UICoverLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool UICoverLayer::init() {
    if (!UILayer::initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    setTouchPenetrate(true);
    addChildItems();
    layout();
    return true;
}
