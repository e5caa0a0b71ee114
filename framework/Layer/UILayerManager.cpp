/*
 * Keeps the layers in a list whose front is the top, which is why index 0 and getTopLayer() name
 * the same layer. A layer is listed at most once and no reference to it is held.
 */
#include "framework/Layer/UILayerManager.h"

#include <algorithm>

UILayerManager* UILayerManager::getInstance() {
    // Never destroyed: layers that die during static destruction still reach it.
    static UILayerManager* instance = new UILayerManager();
    return instance;
}

void UILayerManager::addLayerToTop(Layer* layer) {
    // A layer already present keeps its place: Layer adds itself when constructed and again in
    // onEnter, and the second call does not raise it.
    if (!layer || containsLayer(layer)) return;
    layers.push_front(layer);
}

void UILayerManager::moveLayerToTop(Layer* layer) {
    auto it = std::find(layers.begin(), layers.end(), layer);
    if (it == layers.end()) return;
    layers.erase(it);
    layers.push_front(layer);
}

// Only compares pointers, so an absent layer, or one already in its destructor, can be passed.
void UILayerManager::removeLayer(Layer* layer) { layers.remove(layer); }

Layer* UILayerManager::getTopLayer() const { return layers.empty() ? nullptr : layers.front(); }

Layer* UILayerManager::getLayer(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= layers.size()) return nullptr;
    auto it = layers.begin();
    std::advance(it, i);
    return *it;
}

bool UILayerManager::containsLayer(Layer* layer) const {
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}
