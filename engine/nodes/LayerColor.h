#pragma once

#include "engine/nodes/Layer.h"
#include "engine/renderer/BlendFunc.h"

namespace engine {

// A layer filled with one colour (opacity from the colour's alpha); full-window unless given a size.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);
    void setBlendFunc(const BlendFunc& b) { blend = b; }
    const BlendFunc& getBlendFunc() const { return blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
