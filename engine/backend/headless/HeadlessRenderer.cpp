/*
 * Stands in for a drawing backend by turning renderer calls into DrawCommand records. beginFrame
 * empties the list, the draw, clip and target calls append to it, and endFrame publishes the
 * total. Counting is separate from recording, so totals stay right with recording off, while the
 * clip and target depths follow the nesting of push/pop and begin/end calls.
 */
#include "engine/backend/headless/HeadlessRenderer.h"

#include "engine/textures/Texture2D.h"

namespace engine {

HeadlessRenderer::~HeadlessRenderer() { Texture2D::releaseHandlesOwnedBy(this); }

void HeadlessRenderer::beginFrame(const Size&, const Color4B&) {
    // Pointers from quadsWithTexture() and references from getCommands() elements end here, at the
    // start of the next frame.
    commands.clear();
    count = 0;
    clipDepth = 0;
    targetDepth = 0;
}

void HeadlessRenderer::endFrame() {
    ++frames;
    lastCount = count;
}

// Must run before the caller increments count, so the first command of a frame gets order 0. With
// recording switched on after three uncounted-in-list calls, the first record gets order 3. The
// reference holds only until the next add(), which may reallocate the vector.
DrawCommand& HeadlessRenderer::add(DrawCommand::Kind kind) {
    commands.emplace_back();
    DrawCommand& c = commands.back();
    c.kind = kind;
    c.order = static_cast<int>(count);
    return c;
}

void HeadlessRenderer::drawQuad(const Texture2D* tex, const Rect& texRect, bool rotated, const Point corners[4],
                                const Color4B& color, const BlendFunc& blend) {
    if (recording) {
        DrawCommand& c = add(DrawCommand::Kind::Quad);
        c.texture = tex;
        // The key is stored beside the pointer so that later lookups need not touch the texture.
        if (tex) c.textureKey = tex->getKey();
        c.texRect = texRect;
        c.rotated = rotated;
        for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
        c.color = color;
        c.blend = blend;
    }
    ++count;
}

void HeadlessRenderer::drawTriangles(const Texture2D* tex, const Vertex* vertices, std::size_t n,
                                     const BlendFunc& blend) {
    if (recording) {
        DrawCommand& c = add(DrawCommand::Kind::Triangles);
        c.texture = tex;
        if (tex) c.textureKey = tex->getKey();
        c.vertices.assign(vertices, vertices + n);
        // The command's single colour is taken from the first vertex; the per-vertex colours
        // remain in vertices.
        if (n > 0) c.color = vertices[0].color;
        c.blend = blend;
    }
    ++count;
}

void HeadlessRenderer::drawLine(const Point& from, const Point& to, float width, const Color4B& color) {
    if (recording) {
        DrawCommand& c = add(DrawCommand::Kind::Line);
        // A line uses only the first two corners, as its start and end.
        c.corners[0] = from;
        c.corners[1] = to;
        c.lineWidth = width;
        c.color = color;
    }
    ++count;
}

void HeadlessRenderer::pushClip(const ClipRegion& region) {
    ++clipDepth;
    if (recording) {
        DrawCommand& c = add(DrawCommand::Kind::PushClip);
        c.texRect = region.bounds();
        c.inverted = region.inverted;
        c.alphaThreshold = region.alphaThreshold;
    }
    ++count;
}

void HeadlessRenderer::popClip() {
    // An unmatched pop leaves the depth at 0 instead of going negative, but is still recorded and
    // counted.
    if (clipDepth > 0) --clipDepth;
    if (recording) add(DrawCommand::Kind::PopClip);
    ++count;
}

void HeadlessRenderer::beginRenderTarget(Texture2D& target, bool, const Color4B& clearColor) {
    ++targetDepth;
    if (recording) {
        DrawCommand& c = add(DrawCommand::Kind::BeginTarget);
        c.texture = &target;
        c.textureKey = target.getKey();
        c.color = clearColor;
    }
    ++count;
}

void HeadlessRenderer::endRenderTarget() {
    if (targetDepth > 0) --targetDepth;
    if (recording) add(DrawCommand::Kind::EndTarget);
    ++count;
}

// The pointers refer into commands, so use them before anything more is recorded.
std::vector<const DrawCommand*> HeadlessRenderer::quadsWithTexture(const std::string& key) const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : commands)
        if (c.kind == DrawCommand::Kind::Quad && c.textureKey == key) out.push_back(&c);
    return out;
}

}  // namespace engine
