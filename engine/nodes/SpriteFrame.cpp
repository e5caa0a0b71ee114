/*
 * Builds and copies texture regions that share ownership of their texture. Both factories end in
 * initWithTexture, which stores the region, while setTexture moves the reference from the old
 * texture to the new one.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/textures/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
    auto* f = new SpriteFrame();
    if (!f->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete f;
        return nullptr;
    }
    // The frame is handed to autorelease, so a caller that keeps it must retain it.
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture) texture->release();
}

bool SpriteFrame::initWithTexture(Texture2D* tex, const Rect& r, bool rot, const Point& off, const Size& orig) {
    setTexture(tex);
    rect = r;
    rotated = rot;
    offset = off;
    originalSize = orig;
    return true;
}

void SpriteFrame::setTexture(Texture2D* tex) {
    if (tex == texture) return;
    // Retaining first matters when the old texture holds the last reference to the new one; null
    // simply clears the slot.
    if (tex) tex->retain();
    if (texture) texture->release();
    texture = tex;
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(texture, rect, rotated, offset, originalSize);
}

}  // namespace engine
