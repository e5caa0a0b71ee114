#pragma once

#include <cstddef>
#include <list>

class Layer;

// The global stack of live layers, newest on top. Holds plain pointers: layers leave it on exit and on destruction.
class UILayerManager {
public:
    static UILayerManager* getInstance();

    // Pushes to the top unless already present.
    void addLayerToTop(Layer* layer);
    // Moves a present layer to the top; does nothing for an absent one.
    void moveLayerToTop(Layer* layer);
    void removeLayer(Layer* layer);
    Layer* getTopLayer() const;
    // The i-th layer from the top (0 = top); null when out of range.
    Layer* getLayer(int i) const;
    size_t size() const { return layers.size(); }
    bool empty() const { return layers.empty(); }
    bool containsLayer(Layer* layer) const;

private:
    UILayerManager() = default;
    std::list<Layer*> layers;
};
