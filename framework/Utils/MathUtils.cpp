/*
 * Computes distances, perpendicular feet, intersections and circle contact points for lines given
 * by two points. Coordinates are widened to double before subtracting and narrowed to float only
 * in the result. The contact routine builds on the foot and distance routines; degenerate input is
 * caught before each division by a length or determinant.
 */
#include "framework/Utils/MathUtils.h"

#include <algorithm>
#include <cmath>

using engine::Point;

float MathUtils::getPointPointDistance(const Point& p, const Point& q) {
    double dx = double(q.x) - p.x;
    double dy = double(q.y) - p.y;
    return static_cast<float>(std::sqrt(dy * dy + dx * dx));
}

Point MathUtils::getPointLinePedal(const Point& p, const Point& a, const Point& b) {
    double dx = double(b.x) - a.x;
    double dy = double(b.y) - a.y;
    double len2 = dx * dx + dy * dy;
    if (len2 == 0.0) return a;
    double x = (dx * dx * p.x + dy * dy * a.x + dx * dy * (double(p.y) - a.y)) / len2;
    double y = (dx * dx * a.y + dy * dy * p.y + dx * dy * (double(p.x) - a.x)) / len2;
    return Point(static_cast<float>(x), static_cast<float>(y));
}

float MathUtils::getPointLineDistance(const Point& p, const Point& a, const Point& b) {
    double dx = double(b.x) - a.x;
    double dy = double(b.y) - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0) return 0.0f;
    // The cross product of the line direction and the vector from p to a is twice a triangle's
    // area; dividing by the base length leaves the height.
    return static_cast<float>(std::fabs(dx * (double(a.y) - p.y) - dy * (double(a.x) - p.x)) / len);
}

Point MathUtils::getLineIntersect(const Point& a, const Point& b, const Point& c, const Point& d) {
    // The determinant is zero when the directions are parallel. For (0,0)-(2,2) and (0,2)-(2,0) it
    // is 8, with m = 0 and o = 4, so x and y are both 8 / 8 = 1.
    double den = (double(b.y) - a.y) * (double(d.x) - c.x) - (double(d.y) - c.y) * (double(b.x) - a.x);
    if (den == 0.0) return Point(0.0f, 0.0f);
    double m = double(a.x) * b.y - double(b.x) * a.y;
    double o = double(d.x) * c.y - double(c.x) * d.y;
    double x = ((double(d.x) - c.x) * m + (double(b.x) - a.x) * o) / den;
    double y = ((double(d.y) - c.y) * m + (double(b.y) - a.y) * o) / den;
    return Point(static_cast<float>(x), static_cast<float>(y));
}

Point MathUtils::getFirstPointLineCircleTangencyCentrePoint(const Point& p, const Point& a, const Point& b, float r) {
    Point f = getPointLinePedal(p, a, b);
    double h = getPointLineDistance(p, a, b);
    // Within one unit of exact tangency the foot itself is taken as the answer.
    if (std::fabs(h - r) < 1.0) return f;
    // A circle that passes wide of p (h > r) touches nothing; the foot is the nearest stand, and it keeps NaN out.
    double reach2 = std::max(0.0, double(r) * r - h * h);
    if (a.x == b.x) {
        // Vertical line: the limit of the general formula as the slope grows without bound.
        return Point(f.x, static_cast<float>(f.y - std::sqrt(reach2)));
    }
    double dx = double(a.x) - b.x;
    double dy = double(b.y) - a.y;
    double slope2 = (dy * dy) / (dx * dx);
    // Pythagoras gives the squared step back from the foot along the line; dividing by slope2 + 1
    // leaves its x part. With a = (0,0), b = (10,0), p = (5,3) and r = 5, the foot is (5,0), h is
    // 3 and reach2 is 16, so the centre is (1,0), exactly 5 from p.
    double k = reach2 / (slope2 + 1.0);
    double s = (a.x > b.x) ? 1.0 : -1.0;
    double x = f.x + s * std::sqrt(k);
    double y = f.y - std::sqrt(k * slope2);
    return Point(static_cast<float>(x), static_cast<float>(y));
}
