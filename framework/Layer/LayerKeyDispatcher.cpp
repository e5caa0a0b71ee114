#include "framework/Layer/LayerKeyDispatcher.h"

#include "engine/events/KeypadDispatcher.h"
#include "framework/Layer/Layer.h"
#include "framework/Layer/UILayerManager.h"

LayerKeyDispatcher* LayerKeyDispatcher::getInstance() {
    // Lives for the process; never released.
    static LayerKeyDispatcher* instance = new LayerKeyDispatcher();
    return instance;
}

void LayerKeyDispatcher::registerUIKeyDispatcher() {
    engine::KeypadDispatcher* keypad = engine::KeypadDispatcher::getInstance();
    if (!keypad->hasDelegate(this)) keypad->addDelegate(this);
}

void LayerKeyDispatcher::unregisterUIKeyDispatcher() { engine::KeypadDispatcher::getInstance()->removeDelegate(this); }

void LayerKeyDispatcher::keyBackClicked() {
    UILayerManager* stack = UILayerManager::getInstance();
    for (int i = 0; static_cast<size_t>(i) < stack->size(); ++i) {
        Layer* layer = stack->getLayer(i);
        if (!layer) break;
        // A screen may close itself from its handler; keep it alive until the call has returned.
        engine::RefPtr<Layer> keep(layer);
        if (layer->onKeyBackClicked()) break;
    }
}
