// SdlRenderer's drawing: quads, triangle lists and lines as SDL calls, each recorded when a recording is on.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlDrawCall.h"
#include "engine/backend/sdl/SdlPixels.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {

// Slack, in target units, within which two mapped coordinates count as equal, so rounding error
// left by the transforms does not push an upright quad off the rectangle path in drawQuad.
const float kEpsilon = 0.01f;

}  // namespace

// Common end of the routes that need free-form triangles: quads that are turned or skewed,
// triangle lists and thick lines. With null indices the vertices are taken in order, three to a
// triangle.
void SdlRenderer::submitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                                 int indexCount, const BlendFunc& blend) {
    // Textured geometry blends with the texture's mode, untextured geometry with the draw blend mode.
    if (texture) {
        SDL_SetTextureBlendMode(texture, sdlBlend(blend));
        // Colour and alpha mods stay on the texture between draws, and drawQuad's copy path leaves
        // its tint there. Resetting them leaves the vertex colours as the only tint.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer, sdlBlend(blend));
    SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
    ++drawCount;
    if (recording) {
        SdlDrawCall call{SdlDrawCall::Kind::Geometry, texture, sdlBlend(blend)};
        // The recording needs its own copy: callers pass stack arrays or triangleScratch, which
        // the next triangle list overwrites.
        call.vertices.assign(vertices, vertices + count);
        if (indices) call.indices.assign(indices, indices + indexCount);
        recording->push_back(std::move(call));
    }
}

// Maps the corners to target space, then picks a route. An upright quad becomes a fill or a
// texture copy with snapped edges; whatever else becomes two triangles whose corners keep their
// fractions.
void SdlRenderer::drawQuad(const Texture2D* tex, const Rect& texRect, bool rotated, const Point corners[4],
                           const Color4B& color, const BlendFunc& blend) {
    if (color.a == 0) return;
    SDL_Texture* texture = tex ? textureFor(tex) : nullptr;
    // Without this a texture that cannot be provided would look like the untextured case and paint
    // a solid block.
    if (tex && !texture) return;
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) mapPoint(corners[i], x[i], y[i]);
    // corners: 0 bl, 1 br, 2 tl, 3 tr
    const bool axisAligned = std::fabs(x[0] - x[2]) < kEpsilon && std::fabs(x[1] - x[3]) < kEpsilon &&
                             std::fabs(y[0] - y[1]) < kEpsilon && std::fabs(y[2] - y[3]) < kEpsilon;
    // A region stored rotated needs its texture coordinates turned a quarter, which a plain or
    // flipped copy cannot do, so it takes the triangle route even when the quad is upright.
    if (axisAligned && !rotated) {
        // Edges snap to whole pixels so quads that share an edge (the nine parts of a stretched panel, tiles)
        // meet without a seam at any scale.
        const float left = std::round(std::min(x[0], x[1])), right = std::round(std::max(x[0], x[1]));
        const float top = std::round(std::min(y[0], y[2])), bottom = std::round(std::max(y[0], y[2]));
        SDL_FRect dst{left, top, right - left, bottom - top};
        // Snapping can collapse a thin quad: edges at 10.1 and 10.4 both round to 10, the width is
        // 0 and nothing is drawn or recorded.
        if (dst.w <= 0 || dst.h <= 0) return;
        if (!texture) {
            SDL_SetRenderDrawBlendMode(renderer, sdlBlend(blend));
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer, &dst);
            ++drawCount;
            if (recording) {
                SdlDrawCall call{SdlDrawCall::Kind::FillRect, nullptr, sdlBlend(blend), sdlColor(color)};
                call.dst = dst;
                recording->push_back(call);
            }
            return;
        }
        // A copy reads whole texels, so a fractional texRect is rounded here; the triangle route
        // below keeps the fraction.
        SDL_Rect src{static_cast<int>(std::lround(texRect.origin.x)), static_cast<int>(std::lround(texRect.origin.y)),
                     static_cast<int>(std::lround(texRect.size.width)), static_cast<int>(std::lround(texRect.size.height))};
        SDL_SetTextureBlendMode(texture, sdlBlend(blend));
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        // dst has lost the corner order through min and max, so mirroring is read from the mapped
        // corners. Left corners at x 50 and right ones at 10 give a dst from 10 to 50 with a
        // horizontal flip. Target y grows downwards, so a top corner with the larger y means a
        // vertical flip.
        int flip = SDL_FLIP_NONE;
        if (x[1] < x[0]) flip |= SDL_FLIP_HORIZONTAL;
        if (y[2] > y[0]) flip |= SDL_FLIP_VERTICAL;
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, texture, &src, &dst);
        else SDL_RenderCopyExF(renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        ++drawCount;
        if (recording) {
            SdlDrawCall call{flip == SDL_FLIP_NONE ? SdlDrawCall::Kind::Copy : SdlDrawCall::Kind::CopyEx, texture,
                             sdlBlend(blend), sdlColor(color), src, dst, static_cast<SDL_RendererFlip>(flip)};
            recording->push_back(call);
        }
        return;
    }
    SDL_Vertex v[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tex) {
        const float tw = static_cast<float>(tex->getPixelsWide()), th = static_cast<float>(tex->getPixelsHigh());
        // texRect gives the size of the upright picture; a rotated one lies in the texture with
        // its sides swapped, so a 30 x 10 rect covers 10 across and 30 down.
        const float rw = rotated ? texRect.size.height : texRect.size.width;
        const float rh = rotated ? texRect.size.width : texRect.size.height;
        u0 = texRect.origin.x / tw;
        v0 = texRect.origin.y / th;
        u1 = (texRect.origin.x + rw) / tw;
        v1 = (texRect.origin.y + rh) / th;
    }
    // Texture coordinates of bl, br, tl, tr (see Renderer::drawQuad).
    float tu[4], tv[4];
    if (!rotated) {
        tu[0] = u0; tv[0] = v1; tu[1] = u1; tv[1] = v1; tu[2] = u0; tv[2] = v0; tu[3] = u1; tv[3] = v0;
    } else {
        // The picture is stored turned a quarter clockwise: its top left corner is found at the
        // region's top right (u1, v0), and its bottom edge runs down the region's left side.
        tu[0] = u0; tv[0] = v0; tu[1] = u0; tv[1] = v1; tu[2] = u1; tv[2] = v0; tu[3] = u1; tv[3] = v1;
    }
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{x[i], y[i]}, sdlColor(color), {tu[i], tv[i]}};
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    submitGeometry(texture, v, 4, indices, 6, blend);
}

void SdlRenderer::drawTriangles(const Texture2D* tex, const Vertex* vertices, std::size_t count,
                                const BlendFunc& blend) {
    if (!vertices || count < 3) return;
    SDL_Texture* texture = tex ? textureFor(tex) : nullptr;
    if (tex && !texture) return;
    std::vector<SDL_Vertex>& v = triangleScratch;
    // Drops an incomplete last triangle: 8 vertices become 6. The member vector keeps its
    // capacity, so repeated lists seldom allocate.
    v.resize(count - count % 3);
    for (size_t i = 0; i < v.size(); ++i) {
        float x, y;
        mapPoint(vertices[i].position, x, y);
        v[i] = SDL_Vertex{{x, y}, sdlColor(vertices[i].color), {vertices[i].texCoord.x, vertices[i].texCoord.y}};
    }
    submitGeometry(texture, v.data(), static_cast<int>(v.size()), nullptr, 0, blend);
}

void SdlRenderer::drawLine(const Point& from, const Point& to, float width, const Color4B& color) {
    if (color.a == 0) return;
    float x0, y0, x1, y1;
    mapPoint(from, x0, y0);
    mapPoint(to, x1, y1);
    // One width has to serve both axes, so the larger scale is used. A width of 2 at scales 0.5
    // and 0.75 gives 1.5, which still takes the thin route below.
    const float w = width * std::max(scaleX, scaleY);
    if (w <= 1.5f) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderDrawLineF(renderer, x0, y0, x1, y1);
        ++drawCount;
        if (recording) {
            SdlDrawCall call{SdlDrawCall::Kind::Line, nullptr, SDL_BLENDMODE_BLEND, sdlColor(color)};
            // For a line, dst holds the start point and the offset to the end, so its width and
            // height may be negative.
            call.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
            recording->push_back(call);
        }
        return;
    }
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // A thick line without length has no direction to build its sides from, and the division below
    // would be by zero.
    if (len <= 0) return;
    // The normal, half the width long. For a line from (0, 0) to (10, 0) with w 4 it is (0, 2), so
    // the corners lie at y 2 and -2.
    const float nx = -dy / len * w / 2, ny = dx / len * w / 2;
    SDL_Vertex v[4] = {{{x0 + nx, y0 + ny}, sdlColor(color), {0, 0}}, {{x1 + nx, y1 + ny}, sdlColor(color), {0, 0}},
                       {{x0 - nx, y0 - ny}, sdlColor(color), {0, 0}}, {{x1 - nx, y1 - ny}, sdlColor(color), {0, 0}}};
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    submitGeometry(nullptr, v, 4, indices, 6, BlendFunc::alphaNonPremultiplied());
}

// Replays the commands in list order, so later shapes land on earlier ones. The calls count and
// record like direct ones; commands of other kinds are skipped.
void SdlRenderer::drawShapes(const std::vector<DrawCommand>& shapes) {
    for (const DrawCommand& s : shapes) {
        if (s.kind == DrawCommand::Kind::Quad) drawQuad(s.texture, s.texRect, s.rotated, s.corners, s.color, s.blend);
        else if (s.kind == DrawCommand::Kind::Triangles)
            drawTriangles(s.texture, s.vertices.data(), s.vertices.size(), s.blend);
        else if (s.kind == DrawCommand::Kind::Line) drawLine(s.corners[0], s.corners[1], s.lineWidth, s.color);
    }
}

}  // namespace engine
