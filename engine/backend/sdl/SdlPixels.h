#pragma once

// What SdlRenderer's parts share: the engine's blend functions and colours in SDL's terms, and the upload of RGBA
// pixels as the straight alpha SDL's blending expects.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/renderer/Renderer.h"

namespace engine {

inline SDL_BlendMode sdlBlend(const BlendFunc& b) {
    if (b.src == BlendFunc::ONE && b.dst == BlendFunc::ZERO) return SDL_BLENDMODE_NONE;
    if (b.dst == BlendFunc::ONE) return SDL_BLENDMODE_ADD;
    if (b.src == BlendFunc::DST_COLOR || b.src == BlendFunc::ZERO) return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

inline SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Divides premultiplied colours by their alpha in place.
void straightenAlpha(uint8_t* p, size_t bytes);

// Uploads packed RGBA pixels, premultiplied ones as straight alpha, a strip of rows at a time (no second copy of the
// whole texture).
void uploadPixels(SDL_Texture* texture, const uint8_t* rgba, int w, int h, bool premultiplied);

}  // namespace engine
