/*
 * Turns the action's progress into frames shown on a Sprite target. initWithAnimation() works out
 * when each frame starts within one loop, startWithTarget() resets the playback position, and
 * update() shows the frames that have come due since the last call. The position is kept in
 * nextFrame and executedLoops, so update() relies on progress that moves forward between starts.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/actions/ActionAutorelease.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Log.h"
#include "engine/textures/Animation.h"
#include "engine/textures/AnimationFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return nullptr;
    }
    auto* a = new Animate();
    a->initWithAnimation(animation);
    return autoreleaseAction(a);
}

Animate::~Animate() {
    if (animation) animation->release();
    if (originalFrame) originalFrame->release();
}

bool Animate::initWithAnimation(Animation* anim) {
    anim->retain();
    animation = anim;
    const float singleDuration = anim->getDuration();
    // A loop count of 0 plays once; update() applies the same rule, and the two must agree.
    ActionInterval::initWithDuration(singleDuration * static_cast<float>(anim->getLoops() == 0 ? 1 : anim->getLoops()));
    splitTimes.clear();
    float accumulated = 0.0f;
    const float total = anim->getTotalDelayUnits();
    for (AnimationFrame* f : anim->getFrames()) {
        // With delay units 1, 2 and 1 and a total of 4, the split times are 0, 0.25 and 0.75.
        splitTimes.push_back(total > 0.0f ? accumulated / total : 0.0f);
        accumulated += f->getDelayUnits();
    }
    return true;
}

ActionInterval* Animate::clone() const { return Animate::create(animation); }

ActionInterval* Animate::reverse() const {
    std::vector<AnimationFrame*> frames(animation->getFrames().rbegin(), animation->getFrames().rend());
    Animation* rev = Animation::create(frames, animation->getDelayPerUnit(), animation->getLoops());
    // Animation::create() is not given this flag, so it has to be copied separately.
    rev->setRestoreOriginalFrame(animation->getRestoreOriginalFrame());
    return Animate::create(rev);
}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // An action can be started again, for example by a repeat, so the frame kept from the earlier
    // run is released first.
    if (originalFrame) {
        originalFrame->release();
        originalFrame = nullptr;
    }
    auto* sprite = dynamic_cast<Sprite*>(t);
    if (!sprite) log("Animate: the target is not a sprite");
    if (sprite && animation->getRestoreOriginalFrame()) {
        originalFrame = sprite->displayFrame();
        if (originalFrame) originalFrame->retain();
    }
    nextFrame = 0;
    executedLoops = 0;
}

void Animate::stop() {
    // Has to come before ActionInterval::stop(), which clears the target that the frame is
    // restored on.
    if (animation->getRestoreOriginalFrame() && originalFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setDisplayFrame(originalFrame);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) return;
    const unsigned int loops = animation->getLoops() == 0 ? 1 : animation->getLoops();
    // Full progress is left unscaled, since fmod would turn it into 0 and the last frames would
    // not be shown. With 2 loops and split times 0, 0.25 and 0.75, a t of 0.625 becomes 1.25: loop
    // 1 begins, t is now 0.25, and the first two frames are set in turn, leaving the second
    // visible.
    if (t < 1.0f) {
        t *= static_cast<float>(loops);
        const auto loopNumber = static_cast<unsigned int>(t);
        if (loopNumber > executedLoops) {
            nextFrame = 0;
            executedLoops = loopNumber;
        }
        t = std::fmod(t, 1.0f);
    }
    const auto& frames = animation->getFrames();
    const int count = static_cast<int>(frames.size());
    for (int i = nextFrame; i < count; ++i) {
        if (splitTimes[static_cast<size_t>(i)] > t) break;
        sprite->setDisplayFrame(frames[static_cast<size_t>(i)]->getSpriteFrame());
        nextFrame = i + 1;
    }
}

}  // namespace engine
