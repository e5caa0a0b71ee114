#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    Rgba() = default;
    Rgba(float pr, float pg, float pb, float pa = 1) : r(pr), g(pg), b(pb), a(pa) {}
    static Rgba hex(uint32_t rgb, float alpha = 1);
    Rgba mix(const Rgba& o, float t) const;
    Rgba lighter(float t) const { return mix(Rgba(1, 1, 1, a), t); }
    Rgba darker(float t) const { return mix(Rgba(0, 0, 0, a), t); }
    Rgba withAlpha(float alpha) const { return Rgba(r, g, b, alpha); }
};

// An RGBA picture in straight (non-premultiplied) alpha, y pointing down, with anti-aliased shapes drawn from signed
// distance functions: a shape covers a pixel by 0.5 - distance, clamped, which gives a one-pixel soft edge.
class Canvas {
public:
    Canvas(int width, int height, Rgba fill = Rgba(0, 0, 0, 0));

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    Rgba get(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, const Rgba& c) { pixels[static_cast<size_t>(y) * width + x] = c; }
    // Source-over blending of c with coverage.
    void blend(int x, int y, const Rgba& c, float coverage);

    // Fills where sdf(x, y) < 0 (pixel centres at +0.5), colour chosen per pixel.
    void fillSdf(const std::function<float(float, float)>& sdf, const std::function<Rgba(float, float)>& colour,
                 int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1);
    void fillSdf(const std::function<float(float, float)>& sdf, const Rgba& colour);

    void fillRect(float x, float y, float w, float h, const Rgba& c);
    void fillRoundRect(float x, float y, float w, float h, float radius, const Rgba& c);
    void fillRoundRectGradient(float x, float y, float w, float h, float radius, const Rgba& top, const Rgba& bottom);
    void strokeRoundRect(float x, float y, float w, float h, float radius, float thickness, const Rgba& c);
    void fillCircle(float cx, float cy, float r, const Rgba& c);
    void strokeCircle(float cx, float cy, float r, float thickness, const Rgba& c);
    // A ball lit from the upper left: base colour with a darker rim and a soft highlight.
    void fillBall(float cx, float cy, float r, const Rgba& base);
    void fillEllipse(float cx, float cy, float rx, float ry, const Rgba& c);
    void fillPolygon(const std::vector<float>& xy, const Rgba& c);
    void fillStar(float cx, float cy, float outer, float inner, int points, float rotation, const Rgba& c);
    void drawLine(float x0, float y0, float x1, float y1, float thickness, const Rgba& c);
    void fillVerticalGradient(const Rgba& top, const Rgba& bottom);
    // Radial glow: colour at the centre fading to transparent at radius.
    void fillGlow(float cx, float cy, float r, const Rgba& c);

    // Copies another canvas onto this one at (x, y) with blending.
    void draw(const Canvas& src, int x, int y);

    // 8-bit RGBA rows, straight alpha.
    std::vector<uint8_t> toRgba8() const;

private:
    int width, height;
    std::vector<Rgba> pixels;
};

// Signed distance helpers (negative inside).
float sdCircle(float x, float y, float cx, float cy, float r);
float sdRoundRect(float x, float y, float rx, float ry, float w, float h, float radius);
float sdSegment(float x, float y, float ax, float ay, float bx, float by, float halfThickness);
float sdPolygon(float x, float y, const std::vector<float>& xy);

}  // namespace assetgen
