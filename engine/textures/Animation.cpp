/*
 * Builds animations as autoreleased objects: a caller that wants to keep one must retain it. The
 * factories funnel every frame through addFrame, which takes the reference that the destructor
 * gives back and keeps the running sum of delay units.
 */
#include "engine/textures/Animation.h"

#include "engine/nodes/SpriteFrame.h"
#include "engine/textures/AnimationFrame.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames)
        if (f) a->addSpriteFrame(f);
    a->delayPerUnit = delayPerUnit;
    a->loops = loops;
    return a;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops) {
    Animation* a = create();
    for (AnimationFrame* f : frames)
        if (f) a->addFrame(f);
    a->delayPerUnit = delayPerUnit;
    a->loops = loops;
    return a;
}

Animation::~Animation() {
    for (AnimationFrame* f : frames) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    addFrame(AnimationFrame::create(frame, 1.0f));
}

void Animation::addFrame(AnimationFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames.push_back(frame);
    // getDuration() multiplies this sum by delayPerUnit: frames of 1 and 2 units at 0.1 s per unit
    // make a loop of 0.3 s.
    totalDelayUnits += frame->getDelayUnits();
}

}  // namespace engine
