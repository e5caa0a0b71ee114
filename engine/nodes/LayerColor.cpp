/*
 * Draws a single untextured quad over the layer's content size. The fill is not stored here: it is
 * split into the node's colour and opacity, so setColor, setOpacity and cascading from a parent
 * all affect what is drawn. The creation paths all end in the sized initWithColor, the unsized
 * ones passing the window size.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Named explicitly because the virtual init() is overridden here to call initWithColor, which
    // would recurse without end. It also sets the window size, so the requested size must come
    // after it.
    Layer::init();
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float w) { setContentSize(Size(w, getContentSize().height)); }
void LayerColor::changeHeight(float h) { setContentSize(Size(getContentSize().width, h)); }
void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& t) {
    const Size& s = getContentSize();
    // An empty or fully transparent layer submits nothing.
    if (s.width <= 0.0f || s.height <= 0.0f || getDisplayedOpacity() == 0) return;
    // The corners go row by row, not round the edge: (0,0), (width,0), (0,height), (width,height).
    const Point corners[4] = {t.apply(Point(0, 0)), t.apply(Point(s.width, 0)), t.apply(Point(0, s.height)),
                              t.apply(Point(s.width, s.height))};
    const Color3B& c = getDisplayedColor();
    renderer.drawQuad(nullptr, Rect(), false, corners, Color4B(c.r, c.g, c.b, getDisplayedOpacity()), blend);
}

}  // namespace engine
