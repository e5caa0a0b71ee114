#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// The setup of one armature read from a skeleton XML file: its bones in drawing order, each with its pose and
// the pictures (sprite frame names) it can show.
class ArmatureData : public Ref {
public:
    struct Display {
        std::string frameName;
        float x = 0.0f;
        float y = 0.0f;
        float anchorX = 0.5f;
        float anchorY = 0.5f;
    };
    struct Bone {
        std::string name;
        std::string parent;  // empty = child of the armature
        float x = 0.0f;
        float y = 0.0f;
        int z = 0;
        float rotation = 0.0f;  // degrees, clockwise
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        std::vector<Display> displays;
    };

    static ArmatureData* create(const std::string& name);

    const std::string& getName() const { return name; }
    const std::vector<Bone>& getBones() const { return bones; }
    std::vector<Bone>& getBones() { return bones; }
    const Bone* getBone(const std::string& boneName) const;

private:
    ArmatureData() = default;
    std::string name;
    std::vector<Bone> bones;
};

}  // namespace engine
