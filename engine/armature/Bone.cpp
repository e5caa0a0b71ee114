/*
 * Builds a bone's display sprites and combines two transforms: the pose from the animation and the
 * values set by code. Each setter stores only its own part and then has the node's transform
 * recomputed from both, so neither side overwrites the other. The choice of display also has two
 * sources, the animated pose and direct calls, with a flag deciding whether the pose may change
 * it.
 */
#include "engine/armature/Bone.h"

#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {

Bone* Bone::create(const ArmatureData::Bone& data) {
    auto* b = new Bone();
    if (!b->initWithData(data)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool Bone::initWithData(const ArmatureData::Bone& d) {
    if (!Node::init()) return false;
    name = d.name;
    data = d;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (const ArmatureData::Display& disp : data.displays) {
        Sprite* s = nullptr;
        if (SpriteFrameCache::getInstance()->hasSpriteFrame(disp.frameName)) {
            s = Sprite::createWithSpriteFrameName(disp.frameName);
        } else {
            log("Armature: bone %s has no picture %s", name.c_str(), disp.frameName.c_str());
        }
        if (s) {
            s->setAnchorPoint(Point(disp.anchorX, disp.anchorY));
            s->setPosition(Point(disp.x, disp.y));
            s->setVisible(false);
            Node::addChild(s);
        }
        // A missing picture still takes a slot as null, so indices here match data.displays: with
        // the second of three missing, index 2 still shows the third.
        displays.push_back(s);
    }
    pose = setupPose();
    showDisplay(pose.displayIndex);
    refreshTransform();
    return true;
}

Bone::Pose Bone::setupPose() const {
    Pose p;
    p.x = data.x;
    p.y = data.y;
    p.rotation = data.rotation;
    p.scaleX = data.scaleX;
    p.scaleY = data.scaleY;
    p.displayIndex = data.displays.empty() ? -1 : 0;
    return p;
}

Node* Bone::getDisplayRenderNode() const {
    if (displayIndex < 0 || displayIndex >= static_cast<int>(displays.size())) return nullptr;
    return displays[static_cast<size_t>(displayIndex)];
}

void Bone::showDisplay(int index) {
    if (index >= static_cast<int>(displays.size())) index = -1;
    if (index < -1) index = -1;
    for (size_t i = 0; i < displays.size(); ++i) {
        if (displays[i]) displays[i]->setVisible(static_cast<int>(i) == index);
    }
    displayIndex = index;
}

void Bone::changeDisplayByIndex(int index, bool force) {
    // Recorded before the early return, so hiding a bone whose index is already -1 still keeps the
    // next pose from showing a display.
    hiddenByCode = index < 0;
    if (index == displayIndex && !force) return;
    showDisplay(index);
}

void Bone::applyPose(const Pose& p) {
    pose = p;
    if (!hiddenByCode && p.displayIndex != displayIndex) showDisplay(p.displayIndex);
    refreshTransform();
    // The clamp comes before the rounding and the cast, so an opacity of 300 ends as 255 instead
    // of wrapping in uint8_t.
    float o = std::fmin(255.0f, std::fmax(0.0f, p.opacity));
    Node::setOpacity(static_cast<uint8_t>(std::lround(o)));
}

void Bone::refreshTransform() {
    // The Node:: qualifier bypasses this class's overrides, which would call back here without
    // end. A pose x of 10 with a code offset of 5 gives 15; scales of 2 and 0.5 give 1.
    Node::setPosition(Point(pose.x + userPosition.x, pose.y + userPosition.y));
    Node::setRotation(pose.rotation + userRotation);
    Node::setScaleX(pose.scaleX * userScaleX);
    Node::setScaleY(pose.scaleY * userScaleY);
}

void Bone::setPosition(const Point& p) {
    userPosition = p;
    refreshTransform();
}

void Bone::setRotation(float degrees) {
    userRotation = degrees;
    refreshTransform();
}

void Bone::setScale(float s) {
    userScaleX = userScaleY = s;
    refreshTransform();
}

void Bone::setScaleX(float s) {
    userScaleX = s;
    refreshTransform();
}

void Bone::setScaleY(float s) {
    userScaleY = s;
    refreshTransform();
}

}  // namespace engine
