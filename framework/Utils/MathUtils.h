#pragma once

#include "engine/base/Geometry.h"

// Plane geometry for the aim line and the flying bubble. Square roots are taken in double.
class MathUtils {
public:
    static float getPointPointDistance(const engine::Point& p, const engine::Point& q);
    // Foot of the perpendicular from p to the line through a and b (a when a == b).
    static engine::Point getPointLinePedal(const engine::Point& p, const engine::Point& a, const engine::Point& b);
    // Distance from p to the line through a and b; 0 when a == b.
    static float getPointLineDistance(const engine::Point& p, const engine::Point& a, const engine::Point& b);
    // Intersection of line ab with line cd; (0, 0) for parallel lines.
    static engine::Point getLineIntersect(const engine::Point& a, const engine::Point& b, const engine::Point& c,
                                          const engine::Point& d);
    // Where the centre of a circle of radius r moving along line ab stands when the circle first touches p.
    // Never NaN: a vertical line uses the limit of the general formula, and h > r counts as a touch at the foot.
    static engine::Point getFirstPointLineCircleTangencyCentrePoint(const engine::Point& p, const engine::Point& a,
                                                                    const engine::Point& b, float r);
};
