#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/backend/sdl/SdlDrawCall.h"
#include "engine/director/GLView.h"
#include "engine/platform/Log.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// The device texture of a Texture2D and the pixel version it holds.
struct TextureHandle {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
};

SDL_BlendMode sdlBlend(const BlendFunc& b) {
    if (b.src == BlendFunc::ONE && b.dst == BlendFunc::ZERO) return SDL_BLENDMODE_NONE;
    if (b.dst == BlendFunc::ONE) return SDL_BLENDMODE_ADD;
    if (b.src == BlendFunc::DST_COLOR || b.src == BlendFunc::ZERO) return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Divides premultiplied colour by alpha (a reciprocal table keeps it to a multiply per channel).
// Divides premultiplied colours by their alpha in place.
void straightenAlpha(uint8_t* p, size_t bytes) {
    static const auto reciprocal = [] {
        std::array<uint32_t, 256> r{};
        for (unsigned a = 1; a < 256; ++a) r[a] = (255u * 65536u + a / 2) / a;
        return r;
    }();
    for (size_t i = 0, n = bytes & ~size_t(3); i < n; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 0 || a == 255) continue;
        const uint32_t k = reciprocal[a];
        for (int c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(std::min<uint32_t>(255u, (p[i + c] * k + 32768u) >> 16));
    }
}

// Uploads RGBA pixels; premultiplied colours are turned back into straight alpha (what SDL's blending expects) a
// strip of rows at a time, so no second copy of the whole texture is made.
void uploadPixels(SDL_Texture* texture, const uint8_t* rgba, int w, int h, bool premultiplied) {
    const size_t stride = static_cast<size_t>(w) * 4;
    if (!premultiplied) {
        SDL_UpdateTexture(texture, nullptr, rgba, static_cast<int>(stride));
        return;
    }
    constexpr size_t kStripBytes = 64 * 1024;
    const int rowsPerStrip = static_cast<int>(std::max<size_t>(1, kStripBytes / stride));
    std::vector<uint8_t> strip(stride * static_cast<size_t>(std::min(rowsPerStrip, h)));
    for (int y = 0; y < h; y += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, h - y);
        const size_t bytes = stride * static_cast<size_t>(rows);
        std::memcpy(strip.data(), rgba + stride * static_cast<size_t>(y), bytes);
        straightenAlpha(strip.data(), bytes);
        const SDL_Rect rect{0, y, w, rows};
        SDL_UpdateTexture(texture, &rect, strip.data(), static_cast<int>(stride));
    }
}

const float kEpsilon = 0.01f;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, const GLView* v) : renderer(r), view(v) {}

SdlRenderer::~SdlRenderer() {
    Texture2D::releaseHandlesOwnedBy(this);
    for (auto& [tex, size] : scratchSizes) SDL_DestroyTexture(tex);
    if (composeTexture) SDL_DestroyTexture(composeTexture);
}

void SdlRenderer::createTextureHandle(Texture2D& texture) { textureFor(&texture); }

void SdlRenderer::destroyTextureHandle(Texture2D& texture) {
    auto* handle = static_cast<TextureHandle*>(texture.getBackendHandle());
    if (!handle || texture.getBackendOwner() != this) return;
    if (handle->texture) SDL_DestroyTexture(handle->texture);
    delete handle;
    texture.setBackendHandle(nullptr, nullptr);
}

SDL_Texture* SdlRenderer::textureFor(const Texture2D* tex) {
    if (!tex || tex->getPixelsWide() <= 0 || tex->getPixelsHigh() <= 0) return nullptr;
    auto* t = const_cast<Texture2D*>(tex);
    auto* handle = static_cast<TextureHandle*>(t->getBackendHandle());
    if (handle && t->getBackendOwner() != this) return nullptr;  // another renderer's texture
    const int w = t->getPixelsWide(), h = t->getPixelsHigh();
    if (!handle) {
        handle = new TextureHandle();
        const int access = t->getIsRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        handle->texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, w, h);
        if (!handle->texture) {
            log("SdlRenderer: cannot create a %d x %d texture: %s", w, h, SDL_GetError());
            delete handle;
            return nullptr;
        }
        SDL_SetTextureScaleMode(handle->texture, t->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        handle->version = t->getVersion() + 1;  // forces the first upload
        t->setBackendHandle(handle, this);
    }
    if (handle->version != t->getVersion()) {
        // A file texture without pixels in memory (never decoded, or freed after an earlier upload) is decoded
        // again for this upload.
        if (!t->hasPixels() && !t->getSourcePath().empty() && !t->getIsRenderTarget())
            TextureCache::getInstance()->restorePixels(*t);
        handle->version = t->getVersion();
        const std::vector<uint8_t>& data = t->getData();
        if (data.size() >= static_cast<size_t>(w) * h * 4) {
            if (t->getIsRenderTarget()) {
                // A target keeps what was drawn into it; pixels set on the CPU are uploaded through a copy.
                SDL_Texture* staging = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
                if (staging) {
                    uploadPixels(staging, data.data(), w, h, t->hasPremultipliedAlpha());
                    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
                    SDL_SetRenderTarget(renderer, handle->texture);
                    SDL_SetTextureBlendMode(staging, SDL_BLENDMODE_NONE);
                    SDL_RenderCopy(renderer, staging, nullptr, nullptr);
                    SDL_SetRenderTarget(renderer, previous);
                    SDL_DestroyTexture(staging);
                }
            } else {
                uploadPixels(handle->texture, data.data(), w, h, t->hasPremultipliedAlpha());
                // The file can give the pixels again when the device loses its textures: no CPU copy is kept.
                if (!t->getSourcePath().empty()) t->releaseData();
            }
        }
    }
    return handle->texture;
}

SDL_Texture* SdlRenderer::scratchTarget(int width, int height) {
    for (size_t i = 0; i < freeScratch.size(); ++i) {
        for (auto& [tex, size] : scratchSizes) {
            if (tex == freeScratch[i] && size.first == width && size.second == height) {
                SDL_Texture* found = freeScratch[i];
                freeScratch.erase(freeScratch.begin() + static_cast<long>(i));
                return found;
            }
        }
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tex) {
        log("SdlRenderer: cannot create a %d x %d target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    scratchSizes.push_back({tex, {width, height}});
    return tex;
}

void SdlRenderer::releaseScratch(SDL_Texture* texture) {
    if (texture) freeScratch.push_back(texture);
}

void SdlRenderer::setTarget(const Target& target) {
    SDL_SetRenderTarget(renderer, target.texture);
    if (target.design && view) {
        const Rect& vp = view->getViewPortRect();
        scaleX = view->getScaleX();
        scaleY = view->getScaleY();
        originX = vp.origin.x;
        // Window pixels run downwards from the top; the view port's origin is at its bottom-left.
        originY = static_cast<float>(target.height) - vp.origin.y;
    } else {
        scaleX = 1;
        scaleY = 1;
        originX = 0;
        originY = static_cast<float>(target.height);
    }
}

void SdlRenderer::mapPoint(const Point& p, float& x, float& y) const {
    x = originX + p.x * scaleX;
    y = originY - p.y * scaleY;
}

void SdlRenderer::beginFrame(const Size&, const Color4B& clear) {
    lastDrawCount = drawCount;
    drawCount = 0;
    int w = 0, h = 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    targets.clear();
    clips.clear();
    targets.push_back(Target{nullptr, w, h, true});
    setTarget(targets.back());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    if (recording) recording->push_back(SdlDrawCall{SdlDrawCall::Kind::Clear, nullptr, SDL_BLENDMODE_NONE, sdlColor(clear)});
    // A design area shown whole inside a wider window (letterboxed) keeps everything drawn inside it, so the bars
    // stay the clear colour.
    SDL_RenderSetClipRect(renderer, nullptr);
    if (view && view->getResolutionPolicy() == ResolutionPolicy::SHOW_ALL) {
        const Rect& vp = view->getViewPortRect();
        const SDL_Rect clip{static_cast<int>(std::lround(vp.origin.x)),
                            static_cast<int>(std::lround(static_cast<float>(h) - vp.origin.y - vp.size.height)),
                            static_cast<int>(std::lround(vp.size.width)), static_cast<int>(std::lround(vp.size.height))};
        if (clip.w < w || clip.h < h) {
            SDL_RenderSetClipRect(renderer, &clip);
            if (recording) recording->push_back(SdlDrawCall{SdlDrawCall::Kind::Unsupported});
        }
    }
}

void SdlRenderer::endFrame() {
    while (!clips.empty()) popClip();
    while (targets.size() > 1) endRenderTarget();
    lastDrawCount = drawCount;
    if (captureRequested) {
        captureRequested = false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        capture.assign(static_cast<size_t>(w) * h * 4, 0);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, capture.data(), w * 4) != 0) {
            log("SdlRenderer: cannot read the frame: %s", SDL_GetError());
            capture.clear();
        } else {
            for (size_t i = 3; i < capture.size(); i += 4) capture[i] = 255;
            captureWidth = w;
            captureHeight = h;
        }
    }
    if (present) {
        SDL_RenderPresent(renderer);
        if (recording) recording->push_back(SdlDrawCall{SdlDrawCall::Kind::Present});
    }
}

void SdlRenderer::submitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                                 int indexCount, const BlendFunc& blend) {
    // Textured geometry blends with the texture's mode, untextured geometry with the draw blend mode.
    if (texture) {
        SDL_SetTextureBlendMode(texture, sdlBlend(blend));
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer, sdlBlend(blend));
    SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
    ++drawCount;
    if (recording) {
        SdlDrawCall call{SdlDrawCall::Kind::Geometry, texture, sdlBlend(blend)};
        call.vertices.assign(vertices, vertices + count);
        if (indices) call.indices.assign(indices, indices + indexCount);
        recording->push_back(std::move(call));
    }
}

void SdlRenderer::drawQuad(const Texture2D* tex, const Rect& texRect, bool rotated, const Point corners[4],
                           const Color4B& color, const BlendFunc& blend) {
    if (color.a == 0) return;
    SDL_Texture* texture = tex ? textureFor(tex) : nullptr;
    if (tex && !texture) return;
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) mapPoint(corners[i], x[i], y[i]);
    // corners: 0 bl, 1 br, 2 tl, 3 tr
    const bool axisAligned = std::fabs(x[0] - x[2]) < kEpsilon && std::fabs(x[1] - x[3]) < kEpsilon &&
                             std::fabs(y[0] - y[1]) < kEpsilon && std::fabs(y[2] - y[3]) < kEpsilon;
    if (axisAligned && !rotated) {
        // Edges snap to whole pixels so quads that share an edge (the nine parts of a stretched panel, tiles)
        // meet without a seam at any scale.
        const float left = std::round(std::min(x[0], x[1])), right = std::round(std::max(x[0], x[1]));
        const float top = std::round(std::min(y[0], y[2])), bottom = std::round(std::max(y[0], y[2]));
        SDL_FRect dst{left, top, right - left, bottom - top};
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
        SDL_Rect src{static_cast<int>(std::lround(texRect.origin.x)), static_cast<int>(std::lround(texRect.origin.y)),
                     static_cast<int>(std::lround(texRect.size.width)), static_cast<int>(std::lround(texRect.size.height))};
        SDL_SetTextureBlendMode(texture, sdlBlend(blend));
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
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
    const float w = width * std::max(scaleX, scaleY);
    if (w <= 1.5f) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderDrawLineF(renderer, x0, y0, x1, y1);
        ++drawCount;
        if (recording) {
            SdlDrawCall call{SdlDrawCall::Kind::Line, nullptr, SDL_BLENDMODE_BLEND, sdlColor(color)};
            call.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
            recording->push_back(call);
        }
        return;
    }
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    const float nx = -dy / len * w / 2, ny = dx / len * w / 2;
    SDL_Vertex v[4] = {{{x0 + nx, y0 + ny}, sdlColor(color), {0, 0}}, {{x1 + nx, y1 + ny}, sdlColor(color), {0, 0}},
                       {{x0 - nx, y0 - ny}, sdlColor(color), {0, 0}}, {{x1 - nx, y1 - ny}, sdlColor(color), {0, 0}}};
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    submitGeometry(nullptr, v, 4, indices, 6, BlendFunc::alphaNonPremultiplied());
}

void SdlRenderer::drawShapes(const std::vector<DrawCommand>& shapes) {
    for (const DrawCommand& s : shapes) {
        if (s.kind == DrawCommand::Kind::Quad) drawQuad(s.texture, s.texRect, s.rotated, s.corners, s.color, s.blend);
        else if (s.kind == DrawCommand::Kind::Triangles)
            drawTriangles(s.texture, s.vertices.data(), s.vertices.size(), s.blend);
        else if (s.kind == DrawCommand::Kind::Line) drawLine(s.corners[0], s.corners[1], s.lineWidth, s.color);
    }
}

void SdlRenderer::pushClip(const ClipRegion& region) {
    if (recording) recording->push_back(SdlDrawCall{SdlDrawCall::Kind::Unsupported});
    const Target outer = targets.back();
    SDL_Texture* content = scratchTarget(outer.width, outer.height);
    clips.push_back(ClipLayer{region, content});
    Target layer = outer;
    layer.texture = content;
    targets.push_back(layer);
    setTarget(layer);
    if (content) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
}

void SdlRenderer::popClip() {
    if (clips.empty() || targets.size() < 2) return;
    ClipLayer layer = std::move(clips.back());
    clips.pop_back();
    const Target inner = targets.back();
    targets.pop_back();
    const Target& outer = targets.back();
    if (!layer.content) {
        setTarget(outer);
        return;
    }
    if (composeOnGpu(layer, inner, outer)) return;
    const int w = inner.width, h = inner.height;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    contentPixels.resize(bytes);
    maskPixels.resize(bytes);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, contentPixels.data(), w * 4);

    // The stencil, drawn with the same mapping into a cleared target.
    SDL_Texture* mask = scratchTarget(w, h);
    if (mask) {
        Target m = inner;
        m.texture = mask;
        setTarget(m);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        drawShapes(layer.region.shapes);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, maskPixels.data(), w * 4);
        releaseScratch(mask);
    } else {
        std::fill(maskPixels.begin(), maskPixels.end(), 0);
    }

    // Content drawn into a transparent target holds premultiplied colour; keep it where the stencil says, soft at
    // the stencil's anti-aliased edge when any drawn pixel counts, then divide back to straight alpha.
    const bool anyPixel = layer.region.alphaThreshold >= 1.0f;
    const unsigned threshold = static_cast<unsigned>(std::clamp(layer.region.alphaThreshold, 0.0f, 1.0f) * 255.0f);
    for (size_t i = 0; i < bytes; i += 4) {
        unsigned m = maskPixels[i + 3];
        unsigned keep = anyPixel ? m : (m > threshold ? 255u : 0u);
        if (layer.region.inverted) keep = 255u - keep;
        unsigned a = contentPixels[i + 3] * keep / 255u;
        if (a == 0) {
            contentPixels[i] = contentPixels[i + 1] = contentPixels[i + 2] = contentPixels[i + 3] = 0;
            continue;
        }
        unsigned srcA = contentPixels[i + 3];
        for (int c = 0; c < 3; ++c)
            contentPixels[i + c] = static_cast<uint8_t>(std::min(255u, (contentPixels[i + c] * 255u + srcA / 2) / srcA));
        contentPixels[i + 3] = static_cast<uint8_t>(a);
    }
    releaseScratch(layer.content);
    if (!composeTexture || composeWidth != w || composeHeight != h) {
        if (composeTexture) SDL_DestroyTexture(composeTexture);
        composeTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        composeWidth = w;
        composeHeight = h;
        if (composeTexture) SDL_SetTextureBlendMode(composeTexture, SDL_BLENDMODE_BLEND);
    }
    setTarget(outer);
    if (!composeTexture) return;
    SDL_UpdateTexture(composeTexture, nullptr, contentPixels.data(), w * 4);
    SDL_SetTextureColorMod(composeTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(composeTexture, 255);
    SDL_RenderCopy(renderer, composeTexture, nullptr, nullptr);
    ++drawCount;
}

bool SdlRenderer::composeOnGpu(const ClipLayer& layer, const Target& inner, const Target& outer) {
    // A threshold below 1 is a step on the stencil's alpha, which no blend mode computes: the CPU does it.
    if (layer.region.alphaThreshold < 1.0f || gpuComposition == GpuComposition::Unsupported) return false;
    const SDL_BlendFactor keep = layer.region.inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA;
    // content *= coverage (every channel, alpha too), then content over the outer target as premultiplied colour.
    const SDL_BlendMode maskMode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, keep, SDL_BLENDOPERATION_ADD,
                                                              SDL_BLENDFACTOR_ZERO, keep, SDL_BLENDOPERATION_ADD);
    const SDL_BlendMode overMode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* mask = scratchTarget(inner.width, inner.height);
    if (!mask) return false;
    // Software renderers refuse custom blend modes; asked once, the answer holds for this renderer.
    if (SDL_SetTextureBlendMode(mask, maskMode) != 0 || SDL_SetTextureBlendMode(layer.content, overMode) != 0) {
        gpuComposition = GpuComposition::Unsupported;
        SDL_SetTextureBlendMode(mask, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(layer.content, SDL_BLENDMODE_BLEND);
        releaseScratch(mask);
        return false;
    }
    gpuComposition = GpuComposition::Supported;
    Target m = inner;
    m.texture = mask;
    setTarget(m);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    drawShapes(layer.region.shapes);
    // Whole textures onto whole targets, pixel for pixel: both are the outer target's size.
    setTarget(inner);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureColorMod(mask, 255, 255, 255);
    SDL_SetTextureAlphaMod(mask, 255);
    SDL_RenderCopy(renderer, mask, nullptr, nullptr);
    setTarget(outer);
    SDL_SetTextureColorMod(layer.content, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer.content, 255);
    SDL_RenderCopy(renderer, layer.content, nullptr, nullptr);
    drawCount += 2;
    SDL_SetTextureBlendMode(mask, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(layer.content, SDL_BLENDMODE_BLEND);
    releaseScratch(mask);
    releaseScratch(layer.content);
    return true;
}

void SdlRenderer::beginRenderTarget(Texture2D& target, bool clear, const Color4B& clearColor) {
    if (recording) recording->push_back(SdlDrawCall{SdlDrawCall::Kind::Unsupported});
    target.setIsRenderTarget(true);
    SDL_Texture* texture = textureFor(&target);
    Target t{texture, target.getPixelsWide(), target.getPixelsHigh(), false};
    targets.push_back(t);
    if (!texture) return;
    setTarget(t);
    if (clear) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderClear(renderer);
    }
}

void SdlRenderer::endRenderTarget() {
    if (targets.size() < 2) return;
    const Target finished = targets.back();
    targets.pop_back();
    if (finished.texture && !finished.design && finished.width > 0 && finished.height > 0) {
        // What was drawn into a transparent target holds colour times alpha; textures are drawn as straight alpha,
        // so the result is divided back once here.
        std::vector<uint8_t> px(static_cast<size_t>(finished.width) * finished.height * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), finished.width * 4) == 0) {
            straightenAlpha(px.data(), px.size());
            SDL_UpdateTexture(finished.texture, nullptr, px.data(), finished.width * 4);
        }
    }
    setTarget(targets.back());
}

bool SdlRenderer::writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        log("SdlRenderer: cannot write %s", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace engine
