#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/renderer/DrawCommand.h"

namespace engine {

// The stencil of a clipping node: what the stencil node drew this frame (quads and triangles in world design
// pixels). Content is kept where the stencil's alpha exceeds alphaThreshold (alphaThreshold >= 1 means any drawn
// pixel counts), or outside the stencil when inverted.
struct ClipRegion {
    std::vector<DrawCommand> shapes;
    bool inverted = false;
    float alphaThreshold = 1.0f;

    // Union of the shapes' bounds (backends that can only clip to a rectangle use it).
    Rect bounds() const;
};

}  // namespace engine
