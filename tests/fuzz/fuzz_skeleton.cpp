/*
 * Parses arbitrary bytes as skeleton XML and traps if a movement in an accepted result has a
 * duration or tween duration below 1.
 */
#include <cstddef>
#include <cstdint>

#include "engine/armature/AnimationData.h"
#include "engine/armature/SkeletonParser.h"
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzQuiet.h"

// The armature skeleton XML reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    {
        // The inner block destroys the result, with whatever it holds, before the pool is drained.
        engine::SkeletonParser::Result r;
        if (engine::SkeletonParser::parse(reinterpret_cast<const char*>(data), size, r, "fuzz.xml")) {
            for (const auto& a : r.animations) {
                for (const auto& m : a->getMovements()) {
                    if (m.duration < 1 || m.durationTween < 1) __builtin_trap();
                }
            }
        }
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
