#pragma once

#include <vector>

#include "engine/base/Geometry.h"

// The guide line's geometry: from the shooter towards the finger for a fixed length, reflecting at the lines
// x = bubbleWidth / 2 and x = 614 - bubbleWidth / 2, with a bubble-sized circle at each reflection.
struct AimLinePath {
    struct Segment {
        engine::Point from;
        engine::Point to;
    };
    std::vector<Segment> segments;
    std::vector<engine::Point> circles;  // reflection points; the circles' radius is bubbleWidth / 2

    float totalLength() const;

    // start: the shooter bubble's centre; finger: the touch in the layer. The caller checks the dead zone.
    static AimLinePath compute(engine::Point start, engine::Point finger, float length, float bubbleWidth);
    // Same, into an existing path (no allocation once its vectors have grown).
    static void compute(engine::Point start, engine::Point finger, float length, float bubbleWidth, AimLinePath& out);
};
