#pragma once

#include <map>
#include <string>

namespace engine {

class Animation;

// Animations by name (retained until removed).
class AnimationCache {
public:
    static AnimationCache* getInstance();
    ~AnimationCache();

    // Replaces an animation of the same name; null is ignored.
    void addAnimation(Animation* animation, const std::string& name);
    // Null (and one log line) when unknown.
    Animation* animationByName(const std::string& name) const;
    Animation* getAnimation(const std::string& name) const { return animationByName(name); }
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    std::size_t getAnimationCount() const { return animations.size(); }

private:
    std::map<std::string, Animation*> animations;  // retained
};

}  // namespace engine
