/*
 * Creates the movement record of an armature and finds movements and bone timelines by name,
 * answering nullptr or -1 when there is no match.
 */
#include "engine/armature/AnimationData.h"

namespace engine {

AnimationData* AnimationData::create(const std::string& name, float frameRate) {
    auto* d = new AnimationData();
    d->name = name;
    // getFrameInterval divides by the rate, so zero and negative values become 60.
    d->frameRate = frameRate > 0.0f ? frameRate : 60.0f;
    d->autorelease();
    return d;
}

const AnimationData::Movement* AnimationData::getMovement(const std::string& movementName) const {
    for (const Movement& m : movements) {
        // This points into the vector, so adding movements later can invalidate it.
        if (m.name == movementName) return &m;
    }
    return nullptr;
}

int AnimationData::getMovementIndex(const std::string& movementName) const {
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) return static_cast<int>(i);
    }
    return -1;
}

const AnimationData::BoneTimeline* AnimationData::Movement::getBoneTimeline(const std::string& bone) const {
    auto it = bones.find(bone);
    return it == bones.end() ? nullptr : &it->second;
}

}  // namespace engine
