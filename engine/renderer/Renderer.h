#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/ClipRegion.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class Texture2D;

// The drawing interface a backend implements. Nodes call it from their draw(); all coordinates are world design
// pixels with the origin at the bottom-left of the design area (the backend applies the GL view's scale and
// viewport). Calls arrive in painter's order between beginFrame and endFrame.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Size& designSize, const Color4B& clear) = 0;
    virtual void endFrame() = 0;

    // A textured (or, with tex == null, solid) quad. texRect is in texture pixels, origin at the top-left.
    // Unrotated: the region is texRect; corners map bl->(minX,maxY) br->(maxX,maxY) tl->(minX,minY) tr->(maxX,minY).
    // Rotated (stored turned in an atlas): the region is (x, y, height, width) of texRect and corners map
    // bl->(minX,minY) br->(minX,maxY) tl->(maxX,minY) tr->(maxX,maxY). Flipping is expressed by swapped corners.
    // colour carries the displayed colour and opacity (not premultiplied).
    virtual void drawQuad(const Texture2D* tex, const Rect& texRect, bool rotated, const Point corners[4],
                          const Color4B& color, const BlendFunc& blend) = 0;
    // A triangle list (count a multiple of 3); tex may be null (vertex colours only).
    virtual void drawTriangles(const Texture2D* tex, const Vertex* vertices, std::size_t count,
                               const BlendFunc& blend) = 0;
    virtual void drawLine(const Point& from, const Point& to, float width, const Color4B& color) = 0;

    // Restricts drawing to the region until the matching popClip (clips nest: the intersection applies).
    virtual void pushClip(const ClipRegion& region) = 0;
    virtual void popClip() = 0;

    // Redirects drawing into the texture (a render texture's target) until endRenderTarget. Coordinates inside are
    // the target's pixels, origin bottom-left. clear == true clears to clearColor first.
    virtual void beginRenderTarget(Texture2D& target, bool clear, const Color4B& clearColor) = 0;
    virtual void endRenderTarget() = 0;

    // Texture upload hooks: a backend that caches device textures creates one for the texture (storing it with
    // Texture2D::setBackendHandle) and frees it here. The defaults do nothing (headless keeps pixels in memory).
    virtual void createTextureHandle(Texture2D& texture);
    virtual void destroyTextureHandle(Texture2D& texture);
};

}  // namespace engine
