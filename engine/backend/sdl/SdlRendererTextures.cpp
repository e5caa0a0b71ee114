// SdlRenderer's textures: a device texture for each Texture2D, uploaded once per pixel version.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlPixels.h"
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

}  // namespace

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

}  // namespace engine
