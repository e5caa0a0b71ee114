#pragma once

#include <cstddef>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Vertex.h"

namespace engine {

// Immediate-style shapes kept until clear(): dots, segments, lines, circles and polygons, in node coordinates.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Point& pos, float radius, const Color4F& color);
    // A thick segment with round ends.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // A hairline of the given width.
    void drawLine(const Point& from, const Point& to, const Color4F& color, float width = 1.0f);
    void drawCircle(const Point& center, float radius, unsigned int segments, const Color4F& color,
                    bool filled = false, float lineWidth = 1.0f);
    // A convex polygon: filled with fillColor, outlined with borderWidth > 0.
    void drawPolygon(const Point* vertices, std::size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawRect(const Point& origin, const Point& destination, const Color4F& color);
    void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& b) { blend = b; }
    std::size_t getTriangleVertexCount() const { return triangles.size(); }
    std::size_t getLineCount() const { return lines.size(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    DrawNode() = default;

private:
    struct Line {
        Point from, to;
        float width;
        Color4B color;
    };
    void addTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color);

    std::vector<Vertex> triangles;  // node space
    std::vector<Line> lines;
    mutable std::vector<Vertex> scratch;
    BlendFunc blend = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
