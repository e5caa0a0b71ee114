/*
 * Supplies the default texture hooks of Renderer and the bounding boxes of recorded commands and
 * clip regions. ClipRegion::bounds builds on DrawCommand::bounds by merging one rectangle per
 * shape.
 */
#include "engine/renderer/Renderer.h"

#include <algorithm>

#include "engine/renderer/DrawCommand.h"
#include "engine/textures/Texture2D.h"

namespace engine {

void Renderer::createTextureHandle(Texture2D&) {}
void Renderer::destroyTextureHandle(Texture2D& texture) { texture.setBackendHandle(nullptr, nullptr); }

// The first point seeds both extremes, so the origin is not pulled into the box: a line from (5,5)
// to (8,9) gives x 5, y 5, width 3, height 4. Clip and target commands, like an empty triangle
// list, give a zero rectangle.
Rect DrawCommand::bounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    auto add = [&](const Point& p) {
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    switch (kind) {
        case Kind::Quad:
            for (const Point& p : corners) add(p);
            break;
        case Kind::Line:
            add(corners[0]);
            add(corners[1]);
            break;
        case Kind::Triangles:
            for (const Vertex& v : vertices) add(v.position);
            break;
        default:
            break;
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Neither inverted nor alphaThreshold affects the result; it covers the shapes themselves. A
// region without shapes gives a zero rectangle.
Rect ClipRegion::bounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const DrawCommand& c : shapes) {
        Rect r = c.bounds();
        if (!any) {
            minX = r.getMinX();
            minY = r.getMinY();
            maxX = r.getMaxX();
            maxY = r.getMaxY();
            any = true;
            continue;
        }
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
