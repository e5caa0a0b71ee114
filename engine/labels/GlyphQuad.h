#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/renderer/BlendFunc.h"

namespace engine {

class Renderer;
class Texture2D;

// One character of a label: the texture rect (pixels, y down) and the box it covers in node space (y up).
struct GlyphQuad {
    Rect texRect;
    Rect box;

    // Draws the quads with one texture, transformed to world space, in the given colour.
    static void drawAll(Renderer& renderer, const AffineTransform& transform, const Texture2D* texture,
                        const std::vector<GlyphQuad>& quads, const Color4B& color, const BlendFunc& blend);
};

}  // namespace engine
