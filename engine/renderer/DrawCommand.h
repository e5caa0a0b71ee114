#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class Texture2D;

// One recorded drawing operation (headless renderer, clip stencils): enough to check what was drawn and where.
struct DrawCommand {
    enum class Kind { Quad, Triangles, Line, PushClip, PopClip, BeginTarget, EndTarget };

    Kind kind = Kind::Quad;
    const Texture2D* texture = nullptr;  // null = solid colour
    std::string textureKey;              // the texture's key (file path) or empty
    Rect texRect;                        // Quad: texture rect in pixels (see Renderer::drawQuad)
    bool rotated = false;
    Point corners[4];                    // Quad: bl, br, tl, tr; Line: [0] from, [1] to (world design pixels)
    std::vector<Vertex> vertices;        // Triangles
    Color4B color;
    BlendFunc blend;
    float lineWidth = 1.0f;
    bool inverted = false;               // PushClip
    float alphaThreshold = 1.0f;         // PushClip
    int order = 0;                       // position in the frame, 0-based (the painter's order)

    // Axis-aligned bounds of the corners (Quad, Line) or vertices (Triangles).
    Rect bounds() const;
};

}  // namespace engine
