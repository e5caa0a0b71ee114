#pragma once

#include <string>
#include <vector>

#include "engine/armature/AnimationData.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"

namespace engine {

// Reads the skeleton XML form (see docs/formats.md): armatures with bones and displays, and their movements.
class SkeletonParser {
public:
    struct Result {
        std::vector<RefPtr<ArmatureData>> armatures;
        std::vector<RefPtr<AnimationData>> animations;
    };

    // False (one log line) when the text is not a skeleton file; bad elements inside are skipped with a log line.
    static bool parse(const char* data, size_t length, Result& out, const std::string& nameForLog);

    // Longest accepted duration of a keyframe or movement, in frames.
    static constexpr int MAX_FRAMES = 1000000;
};

}  // namespace engine
