/*
 * Turns the state of live particles into renderer quads. Positions come from the base class in
 * node space, each square is rotated there about its own centre, and transform is applied to the
 * finished corners, so the node's scale and rotation affect the quad as well.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/Renderer.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& transform) {
    Texture2D* tex = getTexture();
    // Without a texture a 1 by 1 rect stands in, and the quads are still submitted.
    Rect texRect = tex ? Rect(0, 0, static_cast<float>(tex->getPixelsWide()), static_cast<float>(tex->getPixelsHigh()))
                       : Rect(0, 0, 1, 1);
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    const Point emitterNow = currentEmitterPosition();
    for (const Particle& p : getParticles()) {
        if (p.size <= 0.0f) continue;
        Point c = drawPosition(p, emitterNow);
        float h = p.size * 0.5f;
        // Clockwise rotation in degrees, like nodes.
        float r = -p.rotation * 3.14159265358979f / 180.0f;
        float cr = std::cos(r), sr = std::sin(r);
        auto corner = [&](float x, float y) {
            return transform.apply(Point(c.x + x * cr - y * sr, c.y + x * sr + y * cr));
        };
        // The corners go row by row, not around the edge.
        Point corners[4] = {corner(-h, -h), corner(h, -h), corner(-h, h), corner(h, h)};
        // Opacity scales alpha alone: alpha 0.5 at displayed opacity 128 gives byte 64.
        Color4B color(toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a * opacity));
        renderer.drawQuad(tex, texRect, false, corners, color, getBlendFunc());
    }
}

}  // namespace engine
