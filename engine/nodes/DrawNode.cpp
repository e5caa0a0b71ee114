/*
 * Records shapes as geometry in node coordinates and replays them on each draw. Filled shapes turn
 * into triangles in one list and outlines into entries in a second, so moving or fading the node
 * needs no rebuilding. The draw step applies the transform and the node's displayed opacity, and
 * sends triangles first and lines after, whatever order they were added in. Shapes pile up until
 * the lists are cleared.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717959f;

// Clamps before rounding, so 1.2 gives 255 instead of wrapping, and 0.5 gives 128 (127.5 rounds
// away from zero).
Color4B toBytes(const Color4F& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return Color4B(b(c.r), b(c.g), b(c.b), b(c.a));
}
}  // namespace

DrawNode* DrawNode::create() {
    auto* d = new DrawNode();
    d->autorelease();
    return d;
}

void DrawNode::addTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color) {
    triangles.push_back({a, color, Point()});
    triangles.push_back({b, color, Point()});
    triangles.push_back({c, color, Point()});
}

// A fan of 16 triangles round the centre, 48 vertices per dot whatever the radius.
void DrawNode::drawDot(const Point& pos, float radius, const Color4F& color) {
    const Color4B c = toBytes(color);
    const int segments = 16;
    Point prev(pos.x + radius, pos.y);
    for (int i = 1; i <= segments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / segments;
        const Point next(pos.x + radius * std::cos(a), pos.y + radius * std::sin(a));
        addTriangle(pos, prev, next, c);
        prev = next;
    }
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    const Color4B c = toBytes(color);
    Point d = to - from;
    const float len = d.length();
    // Equal ends give no direction and would divide by zero, so only the dots remain. From (0,0)
    // to (10,0) with radius 2, n is (0,2) and the band spans y from -2 to 2.
    if (len > 0.0f) {
        const Point n = Point(-d.y, d.x) * (radius / len);
        addTriangle(from + n, from - n, to + n, c);
        addTriangle(to + n, from - n, to - n, c);
    }
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawLine(const Point& from, const Point& to, const Color4F& color, float width) {
    lines.push_back({from, to, width, toBytes(color)});
}

void DrawNode::drawCircle(const Point& center, float radius, unsigned int segments, const Color4F& color, bool filled,
                          float lineWidth) {
    // An outline needs at least three sides to enclose an area.
    if (segments < 3) segments = 3;
    if (filled) {
        drawDot(center, radius, color);
        return;
    }
    Point prev(center.x + radius, center.y);
    for (unsigned int i = 1; i <= segments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const Point next(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
        drawLine(prev, next, color, lineWidth);
        prev = next;
    }
}

void DrawNode::drawPolygon(const Point* v, std::size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!v || count < 3) return;
    if (fill.a > 0.0f) {
        const Color4B c = toBytes(fill);
        // A fan from v[0], which fits the shape only if it is convex: 5 vertices give (0,1,2),
        // (0,2,3) and (0,3,4).
        for (std::size_t i = 1; i + 1 < count; ++i) addTriangle(v[0], v[i], v[i + 1], c);
    }
    // The modulo joins the last vertex back to the first.
    if (borderWidth > 0.0f && border.a > 0.0f)
        for (std::size_t i = 0; i < count; ++i) drawLine(v[i], v[(i + 1) % count], border, borderWidth);
}

void DrawNode::drawRect(const Point& o, const Point& d, const Color4F& color) {
    const Point p[4] = {o, Point(d.x, o.y), d, Point(o.x, d.y)};
    for (int i = 0; i < 4; ++i) drawLine(p[i], p[(i + 1) % 4], color);
}

void DrawNode::drawSolidRect(const Point& o, const Point& d, const Color4F& color) {
    const Point p[4] = {o, Point(d.x, o.y), d, Point(o.x, d.y)};
    drawPolygon(p, 4, color, 0.0f, color);
}

void DrawNode::clear() {
    triangles.clear();
    lines.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& t) {
    const float opacity = getDisplayedOpacity() / 255.0f;
    if (!triangles.empty()) {
        // Works on a copy because the stored vertices must stay in node space at full alpha;
        // changing them in place would compound on every draw. Stored alpha 100 at displayed
        // opacity 128 gives 50.
        scratch.resize(triangles.size());
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            scratch[i] = triangles[i];
            scratch[i].position = t.apply(triangles[i].position);
            scratch[i].color.a = static_cast<uint8_t>(triangles[i].color.a * opacity);
        }
        renderer.drawTriangles(nullptr, scratch.data(), scratch.size(), blend);
    }
    for (const Line& l : lines) {
        Color4B c = l.color;
        c.a = static_cast<uint8_t>(c.a * opacity);
        // Only the end points go through t; the width is passed on as stored.
        renderer.drawLine(t.apply(l.from), t.apply(l.to), l.width, c);
    }
}

}  // namespace engine
