/*
 * Pairs a sprite frame with its delay units and holds one reference to that sprite frame until it
 * is replaced or the object is destroyed.
 */
#include "engine/textures/AnimationFrame.h"

#include "engine/nodes/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    auto* f = new AnimationFrame();
    f->setSpriteFrame(frame);
    f->delayUnits = delayUnits;
    f->autorelease();
    return f;
}

AnimationFrame::~AnimationFrame() {
    if (spriteFrame) spriteFrame->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) {
    if (frame == spriteFrame) return;
    // The new reference is taken before the old one is dropped.
    if (frame) frame->retain();
    if (spriteFrame) spriteFrame->release();
    spriteFrame = frame;
}

}  // namespace engine
