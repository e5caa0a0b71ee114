#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, only where it does not). The stencil is
// placed in the clipping node's space and not shown. alphaThreshold < 1 keeps only stencil pixels with a higher
// alpha.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil; }
    void setStencil(Node* s);
    float getAlphaThreshold() const { return alphaThreshold; }
    void setAlphaThreshold(float a) { alphaThreshold = a; }
    bool isInverted() const { return inverted; }
    void setInverted(bool i) { inverted = i; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ClippingNode() = default;

private:
    Node* stencil = nullptr;  // retained
    float alphaThreshold = 1.0f;
    bool inverted = false;
};

}  // namespace engine
