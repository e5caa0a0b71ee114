#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// One SDL call SdlRenderer issued to draw a frame, with the state it set for it (texture, blend mode, colour and
// alpha modulation, rectangles or vertices): replayed in order with the same plain SDL calls, a recording draws the
// very pixels of the frame it was taken from.
struct SdlDrawCall {
    enum class Kind {
        Clear,      // SDL_RenderClear of the window with `color`
        Copy,       // SDL_RenderCopyF of `src` to `dst`, texture modulated by `color`
        CopyEx,     // SDL_RenderCopyExF, the same flipped by `flip`
        FillRect,   // SDL_RenderFillRectF of `dst` with `color`
        Geometry,   // SDL_RenderGeometry of `vertices` (and `indices` when not empty)
        Line,       // SDL_RenderDrawLineF from `dst`'s x, y to its x + w, y + h with `color`
        Present,    // SDL_RenderPresent
        // Something a replay cannot give back on its own (a clip layer or render target composed on the CPU).
        Unsupported,
    };

    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices = {};
    std::vector<int> indices = {};

    // Replays recorded calls with plain SDL calls, nothing of the engine in between: the same state set on each
    // texture and on the renderer, the same clears, copies, fills, lines and geometry, in the same order. False
    // (stopped there) at a call it cannot give back.
    static bool replay(SDL_Renderer* renderer, const std::vector<SdlDrawCall>& calls);
};

}  // namespace engine
