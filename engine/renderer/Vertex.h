#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One vertex of a triangle list: world position in design pixels, colour (opacity included) and texture
// coordinates normalised to [0,1] with (0,0) at the texture's top-left pixel (ignored without a texture).
struct Vertex {
    Point position;
    Color4B color;
    Point texCoord;
};

}  // namespace engine
