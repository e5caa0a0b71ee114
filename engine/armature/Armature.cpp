/*
 * Builds a tree of bone nodes from registered armature data and passes each frame's time to the
 * ArmatureAnimation that poses them. Updates are scheduled in onEnter and unscheduled in onExit.
 */
#include "engine/armature/Armature.h"

#include "engine/armature/AnimationData.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/Log.h"

namespace engine {

Armature* Armature::create(const std::string& name) {
    auto* a = new Armature();
    if (!a->initWithName(name)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

Armature::~Armature() {
    // The pointer is still null when initWithName failed early. Others may hold a reference to the
    // animation, so detach clears its link to this armature before the release.
    if (animation) {
        animation->detach();
        animation->release();
    }
}

bool Armature::initWithName(const std::string& armatureName) {
    if (!Node::init()) return false;
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    ArmatureData* data = manager->getArmatureData(armatureName);
    if (!data) {
        log("Armature: no armature named %s", armatureName.c_str());
        return false;
    }
    name = armatureName;
    armatureData.reset(data);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (const ArmatureData::Bone& bd : data->getBones()) {
        Bone* bone = Bone::create(bd);
        if (!bone) continue;
        bone->setArmature(this);
        // getBone sees only the bones made so far, so a parent has to come before its children in
        // the data; otherwise the child is attached to the armature itself.
        Bone* parentBone = bd.parent.empty() ? nullptr : getBone(bd.parent);
        bone->setParentBone(parentBone);
        if (parentBone) parentBone->addChild(bone, bd.z);
        else addChild(bone, bd.z);
        bones.push_back(bone);
    }
    animation = ArmatureAnimation::create(this);
    animation->retain();
    // Without animation data the armature still works, with no movements to play.
    if (AnimationData* anim = manager->getAnimationData(armatureName)) animation->setAnimationData(anim);
    return true;
}

Bone* Armature::getBone(const std::string& boneName) const {
    for (Bone* b : bones) {
        if (b->getName() == boneName) return b;
    }
    return nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    if (animation) animation->update(dt);
}

}  // namespace engine
