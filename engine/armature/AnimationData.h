#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// The movements of one armature read from a skeleton XML file. Times are in frames; one frame lasts
// getFrameInterval() seconds (1 / the file's frame rate).
class AnimationData : public Ref {
public:
    // One keyframe of a bone: values relative to the bone's setup pose, valid from startFrame for duration frames.
    struct Frame {
        int startFrame = 0;
        int duration = 1;
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float opacity = 255.0f;
        int displayIndex = 0;
    };
    struct BoneTimeline {
        std::string boneName;
        std::vector<Frame> frames;  // in time order, the first at frame 0
    };
    struct Movement {
        std::string name;
        int duration = 1;       // frames (the movement's frame count)
        int durationTo = 0;     // transition frames from the previous pose
        int durationTween = 1;  // frames one play takes (stretches playback when different from duration)
        bool loop = false;
        float scale = 1.0f;     // speed scale of this movement
        std::map<std::string, BoneTimeline> bones;

        const BoneTimeline* getBoneTimeline(const std::string& bone) const;
    };

    static AnimationData* create(const std::string& name, float frameRate);

    const std::string& getName() const { return name; }
    float getFrameRate() const { return frameRate; }
    float getFrameInterval() const { return 1.0f / frameRate; }
    // Movements in file order.
    const std::vector<Movement>& getMovements() const { return movements; }
    std::vector<Movement>& getMovements() { return movements; }
    const Movement* getMovement(const std::string& movementName) const;
    int getMovementIndex(const std::string& movementName) const;
    int getMovementCount() const { return static_cast<int>(movements.size()); }

private:
    AnimationData() = default;
    std::string name;
    float frameRate = 60.0f;
    std::vector<Movement> movements;
};

}  // namespace engine
