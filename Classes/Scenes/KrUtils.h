#pragma once

class Layer;

// Layout helpers for layers made at the design size.
class KrUtils {
public:
    // Stretches a design-sized layer along the one axis in which the device's frame differs from the design's
    // aspect ratio, and records the factor in GameStatus. Does nothing on a device with the design's aspect ratio.
    static void stretchToFillScreen(Layer* layer);
};
