/*
 * Builds armature setups as autoreleased objects and finds a bone by comparing names in order,
 * giving null without a match.
 */
#include "engine/armature/ArmatureData.h"

namespace engine {

ArmatureData* ArmatureData::create(const std::string& name) {
    auto* d = new ArmatureData();
    d->name = name;
    d->autorelease();
    return d;
}

const ArmatureData::Bone* ArmatureData::getBone(const std::string& boneName) const {
    for (const Bone& b : bones) {
        if (b.name == boneName) return &b;
    }
    return nullptr;
}

}  // namespace engine
