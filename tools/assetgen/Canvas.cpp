/*
 * Rasterises shapes into a float pixel buffer. Most shape methods build a signed distance function
 * and a padded bounding box and hand both to fillSdf, which turns distance into coverage and
 * passes it to blend. Gradients over the whole canvas, glows and canvas copies skip the distance
 * step and call blend directly. Since blend composites over what is already there, the order of
 * calls decides what ends up on top.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgba Rgba::hex(uint32_t rgb, float alpha) {
    return Rgba(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha);
}

// t is not clamped, so values outside 0..1 extrapolate. Alpha is mixed too; lighter and darker
// pass their own alpha in the target colour to keep it unchanged.
Rgba Rgba::mix(const Rgba& o, float t) const {
    return Rgba(r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t);
}

// The buffer is sized from the clamped members, not the arguments, so width and height must stay
// declared before pixels. A zero or negative size gives one pixel.
Canvas::Canvas(int w, int h, Rgba fill) : width(std::max(1, w)), height(std::max(1, h)),
    pixels(static_cast<size_t>(width) * height, fill) {}

// Pixels outside the canvas are dropped here, so callers may draw shapes that hang over an edge.
void Canvas::blend(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    Rgba& d = pixels[static_cast<size_t>(y) * width + x];
    float outA = sa + d.a * (1 - sa);
    if (outA <= 0) return;
    // Straight alpha needs the weighted sum divided by the resulting alpha. Over a fully
    // transparent pixel this yields exactly c, whatever colour was hidden there. The old d.a is
    // read by all three channels, so it must be overwritten last.
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / outA;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / outA;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / outA;
    d.a = outA;
}

void Canvas::fillSdf(const std::function<float(float, float)>& sdf, const std::function<Rgba(float, float)>& colour,
                     int x0, int y0, int x1, int y1) {
    // A negative end bound, as in the defaults, means the far edge of the canvas.
    if (x1 < 0) x1 = width;
    if (y1 < 0) y1 = height;
    x0 = std::max(0, x0); y0 = std::max(0, y0);
    x1 = std::min(width, x1); y1 = std::min(height, y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Distances must be in pixels for the edge to be one pixel wide: -0.5 gives full
            // coverage, 0 gives half, 0.5 gives none.
            float coverage = std::clamp(0.5f - sdf(px, py), 0.0f, 1.0f);
            if (coverage > 0) blend(x, y, colour(px, py), coverage);
        }
    }
}

void Canvas::fillSdf(const std::function<float(float, float)>& sdf, const Rgba& colour) {
    fillSdf(sdf, [&](float, float) { return colour; });
}

float sdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// (rx, ry) is the top left corner. Taking absolute offsets from the centre folds all four corners
// into one. For a 10x10 box with radius 2, the centre gives q = -3 on both axes and a distance of
// -3 - 2 = -5.
float sdRoundRect(float x, float y, float rx, float ry, float w, float h, float radius) {
    radius = std::min({radius, w / 2, h / 2});
    float cx = rx + w / 2, cy = ry + h / 2;
    float qx = std::fabs(x - cx) - (w / 2 - radius), qy = std::fabs(y - cy) - (h / 2 - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sdSegment(float x, float y, float ax, float ay, float bx, float by, float halfThickness) {
    float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
    float len2 = bax * bax + bay * bay;
    // Clamping the projection to the segment's ends gives round caps; a zero-length segment
    // becomes a dot.
    float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(pax - bax * h, pay - bay * h) - halfThickness;
}

// v holds x, y pairs and the outline closes itself, as j starts at the last vertex. Fewer than
// three points count as outside everywhere.
float sdPolygon(float x, float y, const std::vector<float>& v) {
    size_t n = v.size() / 2;
    if (n < 3) return 1e9f;
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
        d = std::min(d, sdSegment(x, y, xi, yi, xj, yj, 0));
        // Even-odd crossing test. The first condition also rules out yi == yj, so the division
        // never sees a horizontal edge.
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
    }
    return inside ? -d : d;
}

void Canvas::fillRect(float x, float y, float w, float h, const Rgba& c) { fillRoundRect(x, y, w, h, 0, c); }

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, const Rgba& c) {
    // The end bounds are exclusive and the casts truncate, so the box is padded to keep the soft
    // edge. With x + w = 15.2, column 15 still gets coverage 0.2.
    fillSdf([=](float px, float py) { return sdRoundRect(px, py, x, y, w, h, radius); }, [&](float, float) { return c; },
            static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 2, static_cast<int>(y + h) + 2);
}

void Canvas::fillRoundRectGradient(float x, float y, float w, float h, float radius, const Rgba& top,
                                   const Rgba& bottom) {
    fillSdf([=](float px, float py) { return sdRoundRect(px, py, x, y, w, h, radius); },
            [&](float, float py) { return top.mix(bottom, std::clamp((py - y) / std::max(1.0f, h), 0.0f, 1.0f)); },
            static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 2, static_cast<int>(y + h) + 2);
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float radius, float t, const Rgba& c) {
    fillSdf([=](float px, float py) {
        // Insetting by t / 2 keeps the stroke inside the rectangle: with t = 4 the band spans 0 to
        // 4 pixels from the edge.
        float d = sdRoundRect(px, py, x + t / 2, y + t / 2, w - t, h - t, radius);
        return std::fabs(d) - t / 2;
    }, [&](float, float) { return c; }, static_cast<int>(x) - 1, static_cast<int>(y) - 1,
            static_cast<int>(x + w) + 2, static_cast<int>(y + h) + 2);
}

void Canvas::fillCircle(float cx, float cy, float r, const Rgba& c) {
    fillSdf([=](float px, float py) { return sdCircle(px, py, cx, cy, r); }, [&](float, float) { return c; },
            static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
            static_cast<int>(cy + r) + 2);
}

// Unlike strokeRoundRect, the band is centred on the outline: r = 10 and t = 4 paint from 8 to 12.
void Canvas::strokeCircle(float cx, float cy, float r, float t, const Rgba& c) {
    fillSdf([=](float px, float py) { return std::fabs(sdCircle(px, py, cx, cy, r)) - t / 2; },
            [&](float, float) { return c; }, static_cast<int>(cx - r - t) - 1, static_cast<int>(cy - r - t) - 1,
            static_cast<int>(cx + r + t) + 2, static_cast<int>(cy + r + t) + 2);
}

void Canvas::fillBall(float cx, float cy, float r, const Rgba& base) {
    Rgba rim = base.darker(0.45f), light = base.lighter(0.55f);
    fillSdf([=](float px, float py) { return sdCircle(px, py, cx, cy, r); },
            [=](float px, float py) {
                // Shading follows the distance from a point up and left of the centre: light at t
                // = 0, base at 0.5, rim at 1. At the ball's centre t is about 0.33.
                float dx = (px - (cx - r * 0.3f)) / r, dy = (py - (cy - r * 0.3f)) / r;
                float t = std::clamp(std::sqrt(dx * dx + dy * dy) / 1.3f, 0.0f, 1.0f);
                return t < 0.5f ? light.mix(base, t * 2) : base.mix(rim, (t - 0.5f) * 2);
            },
            static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
            static_cast<int>(cy + r) + 2);
    fillEllipse(cx - r * 0.35f, cy - r * 0.45f, r * 0.32f, r * 0.18f, Rgba(1, 1, 1, 0.75f));
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Rgba& c) {
    fillSdf([=](float px, float py) {
        // An approximate distance, exact for circles. Scaling by the smaller radius makes the edge
        // softer along the longer axis.
        float k = std::min(rx, ry);
        float nx = (px - cx) / rx, ny = (py - cy) / ry;
        return (std::sqrt(nx * nx + ny * ny) - 1) * k;
    }, [&](float, float) { return c; }, static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1,
            static_cast<int>(cx + rx) + 2, static_cast<int>(cy + ry) + 2);
}

void Canvas::fillPolygon(const std::vector<float>& xy, const Rgba& c) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // An empty list leaves the bounds inverted, so nothing is painted.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        minX = std::min(minX, xy[i]); maxX = std::max(maxX, xy[i]);
        minY = std::min(minY, xy[i + 1]); maxY = std::max(maxY, xy[i + 1]);
    }
    fillSdf([&](float px, float py) { return sdPolygon(px, py, xy); }, [&](float, float) { return c; },
            static_cast<int>(minX) - 1, static_cast<int>(minY) - 1, static_cast<int>(maxX) + 2,
            static_cast<int>(maxY) + 2);
}

void Canvas::fillStar(float cx, float cy, float outer, float inner, int points, float rotation, const Rgba& c) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn points the first outer tip upwards at rotation 0. Five points
        // give ten vertices 36 degrees apart.
        float a = rotation + static_cast<float>(M_PI) * i / points - static_cast<float>(M_PI) / 2;
        float r = (i % 2 == 0) ? outer : inner;
        xy.push_back(cx + std::cos(a) * r);
        xy.push_back(cy + std::sin(a) * r);
    }
    fillPolygon(xy, c);
}

void Canvas::drawLine(float x0, float y0, float x1, float y1, float t, const Rgba& c) {
    fillSdf([=](float px, float py) { return sdSegment(px, py, x0, y0, x1, y1, t / 2); },
            [&](float, float) { return c; }, static_cast<int>(std::min(x0, x1) - t) - 1,
            static_cast<int>(std::min(y0, y1) - t) - 1, static_cast<int>(std::max(x0, x1) + t) + 2,
            static_cast<int>(std::max(y0, y1) + t) + 2);
}

void Canvas::fillVerticalGradient(const Rgba& top, const Rgba& bottom) {
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly bottom; a single row takes top.
        Rgba c = top.mix(bottom, height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f);
        for (int x = 0; x < width; ++x) blend(x, y, c, 1);
    }
}

void Canvas::fillGlow(float cx, float cy, float r, const Rgba& c) {
    int x0 = std::max(0, static_cast<int>(cx - r)), x1 = std::min(width, static_cast<int>(cx + r) + 1);
    int y0 = std::max(0, static_cast<int>(cy - r)), y1 = std::min(height, static_cast<int>(cy + r) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            // Squared falloff: halfway out, the coverage is 0.25.
            if (d < 1) blend(x, y, c, (1 - d) * (1 - d));
        }
}

void Canvas::draw(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            Rgba c = src.get(sx, sy);
            if (c.a > 0) blend(x + sx, y + sy, c, 1);
        }
}

std::vector<uint8_t> Canvas::toRgba8() const {
    std::vector<uint8_t> out(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Rgba& p = pixels[i];
        // Clamping comes before the cast because out-of-range values would not fit a byte; 0.5
        // becomes 128.
        out[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
        out[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
        out[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
        out[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
    }
    return out;
}

}  // namespace assetgen
