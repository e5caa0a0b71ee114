/*
 * Computes a guide of fixed total length that bounces between two vertical limits, each half a
 * bubble width inside the board's sides. A straight end point is projected first; while it lies
 * beyond a limit, the path is cut there, mirrored and continued with the length left over.
 */
#include "Classes/Board/AimLinePath.h"

#include <algorithm>
#include <cmath>

#include "Classes/Board/BoardGeometry.h"

using engine::Point;

float AimLinePath::totalLength() const {
    float sum = 0.0f;
    for (const Segment& s : segments) sum += s.from.distance(s.to);
    return sum;
}

AimLinePath AimLinePath::compute(Point start, Point finger, float length, float bubbleWidth) {
    AimLinePath path;
    compute(start, finger, length, bubbleWidth, path);
    return path;
}

void AimLinePath::compute(Point start, Point finger, float length, float bubbleWidth, AimLinePath& out) {
    out.segments.clear();
    out.circles.clear();
    Point d = finger - start;
    float len = d.length();
    if (len == 0.0f || length <= 0.0f) return;
    Point direction = d / len;
    float remaining = length;
    float leftLimit = bubbleWidth / 2.0f;
    float rightLimit = BoardGeometry::DESIGN_WIDTH - leftLimit;
    Point end = start + direction * remaining;
    // Each reflection moves the start onto a limit line, so the loop ends; the cap guards a degenerate width.
    for (int guard = 0; guard < 1000 && (end.x < leftLimit || end.x > rightLimit); ++guard) {
        float c = std::clamp(end.x, leftLimit, rightLimit);
        // Share of the stretch covered before the limit. With a bubble width of 60, start (284,
        // 100), direction (0.6, 0.8) and length 800, end is (764, 740), the right limit is 584, t
        // is 300 / 480 = 0.625 and p is (584, 500). The remaining 300 then runs back to (404,
        // 740).
        float t = (c - start.x) / (end.x - start.x);
        Point p = start * (1.0f - t) + end * t;
        out.segments.push_back({start, p});
        out.circles.push_back(p);
        direction.x = -direction.x;
        // Measured before start moves to p, so the segments together add up to the requested
        // length.
        remaining -= start.distance(p);
        start = p;
        end = start + direction * remaining;
    }
    out.segments.push_back({start, end});
}
