/*
 * Draws a sprite's texture as a partial quad whose visible share follows a percentage. The sprite
 * is retained as the source of texture, rect, colour and blend function, is not added as a child,
 * and is read afresh in each draw. Draw turns the percentage into triangles in unit coordinates,
 * either one rectangle or a fan around the midpoint, and a shared lambda maps them to positions
 * and texture coordinates.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/Texture2D.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (!p->initWithSprite(sprite)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (sprite) sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* s) {
    if (!s) return false;
    s->retain();
    sprite = s;
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(s->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float p) { percentage = std::clamp(p, 0.0f, 100.0f); }

namespace {
// The point where a ray from the centre of the unit square at `angle` (clockwise from 12 o'clock) meets its edge.
Point edgePoint(float angleDeg) {
    const float a = angleDeg * 3.14159265358979f / 180.0f;
    const float dx = std::sin(a), dy = std::cos(a);
    // The larger component of a unit vector is at least about 0.707, so the divisor never reaches
    // zero. Scaling that component to 0.5 lands on the edge: 45 degrees gives (1, 1), 90 gives (1,
    // 0.5).
    const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return Point(0.5f + dx * k, 0.5f + dy * k);
}
}  // namespace

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& t) {
    if (!sprite || percentage <= 0.0f) return;
    const Rect& r = sprite->getTextureRect();
    if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
    const Texture2D* tex = sprite->getTexture();
    const Point off = sprite->getOffsetPosition();
    const bool rotated = sprite->isTextureRectRotated();
    const Color3B& col = sprite->getDisplayedColor();
    const Color4B color(col.r, col.g, col.b,
                        static_cast<uint8_t>(getDisplayedOpacity() * sprite->getDisplayedOpacity() / 255));
    // Unit coordinates (u right, v up) of the sprite's quad to a vertex.
    auto vertex = [&](const Point& uv) {
        Vertex v;
        v.position = t.apply(Point(off.x + uv.x * r.size.width, off.y + uv.y * r.size.height));
        v.color = color;
        if (tex && tex->getPixelsWide() > 0 && tex->getPixelsHigh() > 0) {
            const float tw = static_cast<float>(tex->getPixelsWide()), th = static_cast<float>(tex->getPixelsHigh());
            // A rotated region has the sprite's up axis along texture x and its right axis along
            // texture y. Otherwise v is inverted, as uv.y grows upwards while the rect starts at
            // its top.
            if (rotated)
                v.texCoord = Point((r.origin.x + uv.y * r.size.height) / tw, (r.origin.y + uv.x * r.size.width) / th);
            else
                v.texCoord = Point((r.origin.x + uv.x * r.size.width) / tw,
                                   (r.origin.y + (1.0f - uv.y) * r.size.height) / th);
        }
        return v;
    };
    const float alpha = percentage / 100.0f;
    std::vector<Vertex> tris;
    if (type == Type::BAR) {
        // Rate 1 makes an axis span alpha, rate 0 keeps it full. With midpoint (0, 0.5), rate (1,
        // 0) and 40 percent, x runs from -0.2 to 0.2 and the shifts below move it to 0 to 0.4.
        Point half((1.0f - barChangeRate.x) + alpha * barChangeRate.x, (1.0f - barChangeRate.y) + alpha * barChangeRate.y);
        half = half * 0.5f;
        Point mn = midpoint - half, mx = midpoint + half;
        if (mn.x < 0) { mx.x -= mn.x; mn.x = 0; }
        if (mx.x > 1) { mn.x -= mx.x - 1; mx.x = 1; }
        if (mn.y < 0) { mx.y -= mn.y; mn.y = 0; }
        if (mx.y > 1) { mn.y -= mx.y - 1; mx.y = 1; }
        const Vertex bl = vertex(mn), br = vertex(Point(mx.x, mn.y)), tl = vertex(Point(mn.x, mx.y)), tr = vertex(mx);
        tris = {bl, br, tl, tl, br, tr};
    } else {
        const float sweep = 360.0f * alpha * (reverse ? -1.0f : 1.0f);
        const Vertex centre = vertex(midpoint);
        float prev = 0.0f;
        // Corners of the square lie at multiples of 45 degrees: splitting there keeps the fan exact.
        const float step = 45.0f;
        const float end = std::fabs(sweep);
        float a = 0.0f;
        while (a < end) {
            // Adding one after the floor moves on even from an exact multiple, so the loop ends; a
            // sweep of 100 degrees yields edges at 45, 90 and 100.
            const float next = std::min(end, (std::floor(a / step) + 1.0f) * step);
            const float s = reverse ? -1.0f : 1.0f;
            tris.push_back(centre);
            tris.push_back(vertex(edgePoint(prev * s)));
            tris.push_back(vertex(edgePoint(next * s)));
            prev = next;
            a = next;
        }
    }
    if (!tris.empty()) renderer.drawTriangles(tex, tris.data(), tris.size(), sprite->getBlendFunc());
}

}  // namespace engine
