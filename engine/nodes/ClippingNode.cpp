/*
 * Limits the drawing of a node's subtree to the shapes of a separate stencil node. On each visit
 * the stencil is run through a recording renderer that stores its quads and triangles in a clip
 * region; the region is pushed, the subtree drawn, and the region popped. The stencil is retained
 * but is not added as a child, so this class passes the lifecycle calls on to it.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/renderer/ClipRegion.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
// Collects what the stencil draws instead of drawing it.
class StencilCollector : public Renderer {
public:
    explicit StencilCollector(ClipRegion& r) : region(r) {}
    void beginFrame(const Size&, const Color4B&) override {}
    void endFrame() override {}
    void drawQuad(const Texture2D* tex, const Rect& texRect, bool rotated, const Point corners[4], const Color4B& color,
                  const BlendFunc& blend) override {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Quad;
        c.texture = tex;
        c.texRect = texRect;
        c.rotated = rotated;
        for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
        c.color = color;
        c.blend = blend;
        // Order is the shape's index in the region, so the first recorded shape gets 0 and draw
        // order is kept.
        c.order = static_cast<int>(region.shapes.size());
        region.shapes.push_back(std::move(c));
    }
    void drawTriangles(const Texture2D* tex, const Vertex* v, std::size_t n, const BlendFunc& blend) override {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Triangles;
        c.texture = tex;
        // The vertices are copied, so the region does not depend on the caller's array.
        c.vertices.assign(v, v + n);
        c.blend = blend;
        c.order = static_cast<int>(region.shapes.size());
        region.shapes.push_back(std::move(c));
    }
    // Lines, nested clips and render target changes inside the stencil add nothing to the region.
    void drawLine(const Point&, const Point&, float, const Color4B&) override {}
    void pushClip(const ClipRegion&) override {}
    void popClip() override {}
    void beginRenderTarget(Texture2D&, bool, const Color4B&) override {}
    void endRenderTarget() override {}

private:
    ClipRegion& region;
};
}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    c->setStencil(stencil);
    c->autorelease();
    return c;
}

ClippingNode::~ClippingNode() {
    if (stencil) stencil->release();
}

void ClippingNode::setStencil(Node* s) {
    if (s == stencil) return;
    // The new stencil is retained before the old one is released, in case the old one holds the
    // last reference to it.
    if (s) s->retain();
    if (stencil) {
        // A running stencil is taken off stage before its reference goes, and a new one is entered
        // below if this node is already running, so the two stay in step.
        if (stencil->isRunning()) stencil->onExit();
        stencil->release();
    }
    stencil = s;
    if (stencil && isRunning()) stencil->onEnter();
}

// Entering goes node first, then stencil; the exit calls run in the reverse order.
void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil) stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil) stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil) stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil) stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil) stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!stencil || !stencil->isVisible()) {
        // No stencil: an inverted clip shows everything, a plain one nothing.
        if (inverted) Node::visit(renderer, parentTransform);
        return;
    }
    ClipRegion region;
    region.inverted = inverted;
    region.alphaThreshold = alphaThreshold;
    StencilCollector collector(region);
    // Not being a child, the stencil gets this node's transform here, so its shapes share the
    // coordinate space of the children they clip.
    stencil->visit(collector, nodeToParentTransform().concat(parentTransform));
    // The region is a local that outlives the matching pop, so it stays valid throughout the
    // subtree's drawing.
    renderer.pushClip(region);
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

}  // namespace engine
