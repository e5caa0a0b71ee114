#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/nodes/Node.h"

namespace engine {

class ArmatureData;

// A skeleton made of bones (nodes showing pictures of the armature's sheet) animated by its ArmatureAnimation.
// Its origin is the skeleton's origin; the content size is zero. It advances every frame while in the running
// scene (or whenever update is called). Destroying it drops every movement-event connection.
class Armature : public Node {
public:
    // Null (one log line) when no registered armature file defines `name`.
    static Armature* create(const std::string& name);
    ~Armature() override;

    bool initWithName(const std::string& name);

    const std::string& getName() const { return name; }
    ArmatureAnimation* getAnimation() const { return animation; }
    ArmatureData* getArmatureData() const { return armatureData.get(); }
    // Null when the armature has no bone of that name.
    Bone* getBone(const std::string& boneName) const;
    // Bones in the file's order.
    const std::vector<Bone*>& getBones() const { return bones; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    Armature() = default;

private:
    std::string name;
    RefPtr<ArmatureData> armatureData;
    ArmatureAnimation* animation = nullptr;  // retained
    std::vector<Bone*> bones;                // owned through the node tree
};

}  // namespace engine
