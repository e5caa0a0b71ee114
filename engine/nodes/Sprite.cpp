/*
 * Holds a texture region and draws it as one coloured, blended quad. The factories resolve their
 * source to a texture or a frame, and the initialised object passes through finish. Setters keep
 * derived state current: the blend function follows the texture, and the offset position follows
 * the rect, the content size and the flips. Draw takes the corners from getQuadCorners, transforms
 * them and hands them to the renderer.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
// Ends the two-step construction: a failed object is deleted here, a good one is autoreleased, so
// a caller that keeps it must retain it.
Sprite* finish(Sprite* s, bool ok) {
    if (!ok) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}
}  // namespace

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* tex = TextureCache::getInstance()->addImage(file);
    if (!tex) {
        log("Sprite: cannot load image \"%s\"", file.c_str());
        return nullptr;
    }
    return createWithTexture(tex);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* tex = TextureCache::getInstance()->addImage(file);
    if (!tex) {
        log("Sprite: cannot load image \"%s\"", file.c_str());
        return nullptr;
    }
    return createWithTexture(tex, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new Sprite();
    return finish(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    if (texture) texture->release();
    if (spriteFrame) spriteFrame->release();
}

bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithTexture(Texture2D* tex, const Rect& r, bool rotated) {
    setAnchorPoint(Point(0.5f, 0.5f));
    setTexture(tex);
    setTextureRect(r, rotated, r.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // Runs after initWithTexture because it replaces the content size with the frame's original
    // size and applies the trim offset. The frame must not be null, as it is dereferenced above.
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* tex) {
    if (tex != texture) {
        if (tex) tex->retain();
        if (texture) texture->release();
        texture = tex;
    }
    // Runs even for an unchanged texture and overwrites a blend function set by hand.
    updateBlendFunc();
}

void Sprite::updateBlendFunc() {
    blend = (texture && texture->hasPremultipliedAlpha()) ? BlendFunc::alphaPremultiplied()
                                                          : BlendFunc::alphaNonPremultiplied();
    // Uses the same test as the blend function, so the two settings agree on whether the texture
    // is premultiplied.
    setOpacityModifyRGB(texture && texture->hasPremultipliedAlpha());
}

void Sprite::setTextureRect(const Rect& r) { setTextureRect(r, false, r.size); }

void Sprite::setTextureRect(const Rect& r, bool rotated, const Size& untrimmedSize) {
    rect = r;
    rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateOffset();
}

void Sprite::updateOffset() {
    Point rel = unflippedOffset;
    if (flipX) rel.x = -rel.x;
    if (flipY) rel.y = -rel.y;
    const Size& cs = getContentSize();
    // Centres the trimmed rect in the content size, then shifts it by the offset. A rect 60 wide
    // in a width of 100 with offset 5 starts at 25; flipped it starts at 15, the mirrored place.
    offsetPosition = Point(rel.x + (cs.width - rect.size.width) / 2.0f, rel.y + (cs.height - rect.size.height) / 2.0f);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (frame != spriteFrame) {
        frame->retain();
        if (spriteFrame) spriteFrame->release();
        spriteFrame = frame;
    }
    // Set before the rect, because setTextureRect computes the offset position from it.
    unflippedOffset = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares by value, so another frame object with the same texture, rect and offset counts as
    // displayed.
    return frame && frame->getTexture() == texture && frame->getRect() == rect && frame->getOffset() == unflippedOffset;
}

SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::createWithTexture(texture, rect, rectRotated, unflippedOffset, getContentSize());
}

void Sprite::setFlipX(bool f) {
    if (f == flipX) return;
    flipX = f;
    // Only the position changes here; the image itself is mirrored in getQuadCorners.
    updateOffset();
}

void Sprite::setFlipY(bool f) {
    if (f == flipY) return;
    flipY = f;
    updateOffset();
}

void Sprite::getQuadCorners(Point out[4]) const {
    const float x1 = offsetPosition.x, y1 = offsetPosition.y;
    const float x2 = x1 + rect.size.width, y2 = y1 + rect.size.height;
    out[0] = Point(x1, y1);
    out[1] = Point(x2, y1);
    out[2] = Point(x1, y2);
    out[3] = Point(x2, y2);
    // Texture corners keep their slots, so exchanging the positions mirrors the image. With both
    // flips the slots hold top-right, top-left, bottom-right, bottom-left, which is a half turn.
    if (flipX) {
        std::swap(out[0], out[1]);
        std::swap(out[2], out[3]);
    }
    if (flipY) {
        std::swap(out[0], out[2]);
        std::swap(out[1], out[3]);
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (rect.size.width <= 0.0f || rect.size.height <= 0.0f) return;
    Point c[4];
    getQuadCorners(c);
    for (Point& p : c) p = t.apply(p);
    const Color3B& col = getDisplayedColor();
    renderer.drawQuad(texture, rect, rectRotated, c, Color4B(col.r, col.g, col.b, getDisplayedOpacity()), blend);
}

}  // namespace engine
