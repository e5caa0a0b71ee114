/*
 * Keeps a process-wide map from name to animation, holding one reference per entry, which is given
 * back when the entry is replaced or removed. Lookups return the stored pointer without an extra
 * reference.
 */
#include "engine/textures/AnimationCache.h"

#include "engine/platform/Log.h"
#include "engine/textures/Animation.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    // Never destroyed: its objects may outlive other statics at exit.
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retain before the release below: adding the same animation again under its name could
    // otherwise destroy it in between.
    animation->retain();
    auto it = animations.find(name);
    if (it != animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        animations.emplace(name, animation);
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations.find(name);
    if (it == animations.end()) {
        log("AnimationCache: no animation named %s", name.c_str());
        return nullptr;
    }
    return it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = animations.find(name);
    if (it == animations.end()) return;
    it->second->release();
    animations.erase(it);
}

void AnimationCache::removeAllAnimations() {
    // The map is emptied before anything is released, so code run by a release finds no entry that
    // is about to go.
    auto old = std::move(animations);
    animations.clear();
    for (auto& [name, anim] : old) anim->release();
}

}  // namespace engine
