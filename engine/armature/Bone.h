#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/nodes/Node.h"

namespace engine {

class Armature;

// One bone of an armature: a node posed by the armature's animation, showing one of its displays (sprites of the
// armature's sheet). Position, rotation and scale set by code combine with the animated pose (added, added,
// multiplied), so a bone can be moved or shrunk while the animation runs. A display hidden by code
// (changeDisplayByIndex(-1)) stays hidden whatever the movements show until code picks a display again.
class Bone : public Node {
public:
    // The animated pose: absolute values in the parent's space.
    struct Pose {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float opacity = 255.0f;
        int displayIndex = 0;
    };

    static Bone* create(const ArmatureData::Bone& data);

    const std::string& getName() const { return name; }
    const ArmatureData::Bone& getBoneData() const { return data; }
    Armature* getArmature() const { return armature; }
    void setArmature(Armature* a) { armature = a; }
    Bone* getParentBone() const { return parentBone; }
    void setParentBone(Bone* b) { parentBone = b; }

    // The node drawing the current display, or null when the display is hidden or missing.
    Node* getDisplayRenderNode() const;
    // Shows display `index`; -1 hides the bone's display. `force` re-applies an unchanged index.
    void changeDisplayByIndex(int index, bool force);
    int getDisplayIndex() const { return displayIndex; }
    int getDisplayCount() const { return static_cast<int>(displays.size()); }
    bool getIsHiddenByCode() const { return hiddenByCode; }

    // Applies an animated pose (called by the armature's animation).
    void applyPose(const Pose& pose);
    const Pose& getPose() const { return pose; }
    // The setup pose from the armature data.
    Pose setupPose() const;

    void setPosition(const Point& p) override;
    void setRotation(float degrees) override;
    void setScale(float s) override;
    void setScaleX(float s) override;
    void setScaleY(float s) override;

protected:
    Bone() = default;

private:
    bool initWithData(const ArmatureData::Bone& data);
    void showDisplay(int index);
    void refreshTransform();

    std::string name;
    ArmatureData::Bone data;
    Armature* armature = nullptr;  // not retained (the armature owns its bones)
    Bone* parentBone = nullptr;
    std::vector<Node*> displays;  // children; null where the frame is missing
    int displayIndex = -1;
    bool hiddenByCode = false;
    Pose pose;
    Point userPosition;
    float userRotation = 0.0f;
    float userScaleX = 1.0f;
    float userScaleY = 1.0f;
};

}  // namespace engine
