/*
 * Draws a label's quads one by one with a shared texture, colour and blend mode, turning each
 * node-space box into four transformed corners.
 */
#include "engine/labels/GlyphQuad.h"

#include "engine/renderer/Renderer.h"

namespace engine {

void GlyphQuad::drawAll(Renderer& renderer, const AffineTransform& transform, const Texture2D* texture,
                        const std::vector<GlyphQuad>& quads, const Color4B& color, const BlendFunc& blend) {
    if (color.a == 0) return;
    for (const GlyphQuad& q : quads) {
        // Empty boxes, such as LabelAtlas cells for unmapped characters, are skipped here.
        if (q.box.size.width <= 0 || q.box.size.height <= 0) continue;
        // Corner order is bottom left, bottom right, top left, top right.
        Point corners[4] = {
            transform.apply(Point(q.box.getMinX(), q.box.getMinY())),
            transform.apply(Point(q.box.getMaxX(), q.box.getMinY())),
            transform.apply(Point(q.box.getMinX(), q.box.getMaxY())),
            transform.apply(Point(q.box.getMaxX(), q.box.getMaxY())),
        };
        renderer.drawQuad(texture, q.texRect, false, corners, color, blend);
    }
}

}  // namespace engine
