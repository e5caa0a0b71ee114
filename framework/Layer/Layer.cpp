#include "framework/Layer/Layer.h"

#include "engine/events/Touch.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layer/UILayerManager.h"
#include "framework/Resource/ResourceManager.h"

Layer::Layer() { UILayerManager::getInstance()->addLayerToTop(this); }

Layer::~Layer() {
    UILayerManager::getInstance()->removeLayer(this);
    // A layer is asked for touches as soon as it is constructed, so it can die holding the touch without ever
    // having left a scene.
    LayerTouchDispatcher::getInstance()->onLayerRemoved(this);
    // Resources registered by a layer that never entered a scene would otherwise stay counted under an address a
    // later layer may reuse.
    ResourceManager::getInstance()->releaseResources(this);
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool Layer::init() { return initWithColor(engine::Color4B(0, 0, 0, 0)); }

bool Layer::initWithColor(const engine::Color4B& color) {
    if (!engine::LayerColor::initWithColor(color)) return false;
    ignoreAnchorPointForPosition(false);
    return true;
}

void Layer::onEnter() {
    engine::LayerColor::onEnter();
    UILayerManager::getInstance()->addLayerToTop(this);
}

void Layer::onExit() {
    engine::LayerColor::onExit();
    UILayerManager::getInstance()->removeLayer(this);
    LayerTouchDispatcher::getInstance()->onLayerRemoved(this);
    ResourceManager::getInstance()->releaseResources(this);
}

bool Layer::touchInBox(engine::Touch* touch) const {
    const engine::Point p = convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(p);
}

bool Layer::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!touch || !touchInBox(touch)) return false;
    const bool taken = menuDispatcher.ccTouchBegan(touch, event);
    return touchPenetrate ? taken : true;
}

void Layer::ccTouchMoved(engine::Touch* touch, engine::Event* event) { menuDispatcher.ccTouchMoved(touch, event); }

void Layer::ccTouchEnded(engine::Touch* touch, engine::Event* event) { menuDispatcher.ccTouchEnded(touch, event); }

void Layer::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    menuDispatcher.ccTouchCancelled(touch, event);
}
