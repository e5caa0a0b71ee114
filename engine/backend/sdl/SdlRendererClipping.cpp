// SdlRenderer's clipping: the clipped content and its stencil in target textures, composed on the GPU with blend
// modes where the renderer has them, else on the CPU.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SdlDrawCall.h"
#include "engine/platform/Log.h"

namespace engine {

void SdlRenderer::pushClip(const ClipRegion& region) {
    if (recording) recording->push_back(SdlDrawCall{SdlDrawCall::Kind::Unsupported});
    const Target outer = targets.back();
    SDL_Texture* content = scratchTarget(outer.width, outer.height);
    clips.push_back(ClipLayer{region, content});
    Target layer = outer;
    layer.texture = content;
    targets.push_back(layer);
    setTarget(layer);
    if (content) clearTransparent();
}

void SdlRenderer::clearTransparent() {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
}

void SdlRenderer::drawStencil(const ClipLayer& layer, const Target& inner, SDL_Texture* mask) {
    Target m = inner;
    m.texture = mask;
    setTarget(m);
    clearTransparent();
    drawShapes(layer.region.shapes);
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
        drawStencil(layer, inner, mask);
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
    drawStencil(layer, inner, mask);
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

}  // namespace engine
