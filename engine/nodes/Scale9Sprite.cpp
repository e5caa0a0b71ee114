/*
 * Builds a stretchable sprite by cutting one frame into up to nine parts. The factories that take
 * an image or a frame end in initWithSpriteFrame, which stores the insets and adopts the frame;
 * the plain create leaves the node without a frame, and it then draws nothing. No parts are
 * cached: draw calls computeParts, which derives them from the frame, the insets and the current
 * content size, so a change to these shows at the next draw.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    s->setAnchorPoint(Point(0.5f, 0.5f));
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* tex = TextureCache::getInstance()->addImage(file);
    if (!tex) {
        log("Scale9Sprite: cannot load image \"%s\"", file.c_str());
        return nullptr;
    }
    // Wraps the whole image in a frame so that files and atlas frames share one path.
    return createWithSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(Point(), tex->getContentSize())), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return nullptr;
    auto* s = new Scale9Sprite();
    if (!s->initWithSpriteFrame(frame, capInsets)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::~Scale9Sprite() {
    if (frame) frame->release();
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* f, const Rect& insets) {
    setAnchorPoint(Point(0.5f, 0.5f));
    capInsets = insets;
    setSpriteFrame(f);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* f) {
    if (!f) return;
    // Retaining first keeps the object alive when the frame already held is set again.
    f->retain();
    if (frame) frame->release();
    frame = f;
    if (f->getTexture()) blend = f->getTexture()->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                                         : BlendFunc::alphaNonPremultiplied();
    // Overwrites an earlier preferred size, so that size has to be set after the frame. The blend
    // function is likewise replaced when the frame has a texture.
    setContentSize(f->getRect().size);
}

Size Scale9Sprite::getOriginalSize() const { return frame ? frame->getRect().size : Size(); }

void Scale9Sprite::setCapInsets(const Rect& insets) { capInsets = insets; }

std::vector<Scale9Sprite::Part> Scale9Sprite::computeParts() const {
    std::vector<Part> parts;
    if (!frame) return parts;
    const Rect& fr = frame->getRect();
    const float W = fr.size.width, H = fr.size.height;
    Rect cap = capInsets;
    // One non-positive dimension is enough to replace the whole rect on both axes. A 30 by 30
    // frame gets a centre of 10 by 10 at (10, 10).
    if (cap.size.width <= 0.0f || cap.size.height <= 0.0f) cap = Rect(W / 3.0f, H / 3.0f, W / 3.0f, H / 3.0f);
    // Clamp the centre into the frame.
    cap.origin.x = std::clamp(cap.origin.x, 0.0f, W);
    cap.origin.y = std::clamp(cap.origin.y, 0.0f, H);
    // Sizes are limited after the origin so that origin plus size stays within the frame, which
    // keeps the right and bottom caps from going negative.
    cap.size.width = std::clamp(cap.size.width, 0.0f, W - cap.origin.x);
    cap.size.height = std::clamp(cap.size.height, 0.0f, H - cap.origin.y);
    const float left = cap.origin.x, right = W - cap.getMaxX();
    const float top = cap.origin.y, bottom = H - cap.getMaxY();
    const Size& S = getContentSize();
    // Corners shrink proportionally when the target is smaller than both caps together.
    const float kx = (left + right) > S.width && left + right > 0 ? S.width / (left + right) : 1.0f;
    const float ky = (top + bottom) > S.height && top + bottom > 0 ? S.height / (top + bottom) : 1.0f;
    // With caps of 10, a content width of 100 gives the edges 0, 10, 90, 100. A width of 10 halves
    // the caps and gives 0, 5, 5, 10, and the empty middle column is skipped below.
    const float nodeCols[4] = {0.0f, left * kx, S.width - right * kx, S.width};
    const float nodeRowsTop[4] = {S.height, S.height - top * ky, bottom * ky, 0.0f};  // edges from the top down
    const float texCols[4] = {0.0f, left, W - right, W};
    const float texRowsTop[4] = {0.0f, top, H - bottom, H};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const float nw = nodeCols[c + 1] - nodeCols[c];
            // Node y grows upwards and texture y downwards, so the two row tables run in opposite
            // directions and are subtracted the other way round.
            const float nh = nodeRowsTop[r] - nodeRowsTop[r + 1];
            const float dx = texCols[c], dw = texCols[c + 1] - texCols[c];
            const float dyTop = texRowsTop[r], dh = texRowsTop[r + 1] - texRowsTop[r];
            if (nw <= 0.0f || nh <= 0.0f || dw <= 0.0f || dh <= 0.0f) continue;
            Part p;
            p.nodeRect = Rect(nodeCols[c], nodeRowsTop[r + 1], nw, nh);
            if (frame->isRotated()) {
                // Display x runs down the stored region, display y (from the bottom) runs right.
                const float y0 = H - (dyTop + dh);
                // The part's size stays in display orientation although the region is stored
                // turned. For H = 30, the top row with dh = 10 starts at y0 = 20.
                p.texRect = Rect(fr.origin.x + y0, fr.origin.y + dx, dw, dh);
            } else {
                p.texRect = Rect(fr.origin.x + dx, fr.origin.y + dyTop, dw, dh);
            }
            parts.push_back(p);
        }
    }
    return parts;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!frame) return;
    const Color3B& col = getDisplayedColor();
    const Color4B color(col.r, col.g, col.b, getDisplayedOpacity());
    for (const Part& p : computeParts()) {
        const Rect& n = p.nodeRect;
        // The order is bottom-left, bottom-right, top-left, top-right, the same as Sprite's quad
        // corners.
        const Point c[4] = {t.apply(Point(n.getMinX(), n.getMinY())), t.apply(Point(n.getMaxX(), n.getMinY())),
                            t.apply(Point(n.getMinX(), n.getMaxY())), t.apply(Point(n.getMaxX(), n.getMaxY()))};
        renderer.drawQuad(frame->getTexture(), p.texRect, frame->isRotated(), c, color, blend);
    }
}

}  // namespace engine
