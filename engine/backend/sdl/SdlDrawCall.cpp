/*
 * Replays a recorded list of SDL calls on a renderer, one switch case per kind of call. Each
 * drawing case first sets the blend mode and colour it depends on, because SDL keeps both on the
 * texture or the renderer and an earlier call may have left others there. Texture pointers are
 * used as recorded, so those textures must still exist and belong to this renderer.
 */
#include "engine/backend/sdl/SdlDrawCall.h"

namespace engine {

bool SdlDrawCall::replay(SDL_Renderer* renderer, const std::vector<SdlDrawCall>& calls) {
    for (const SdlDrawCall& c : calls) {
        switch (c.kind) {
            case SdlDrawCall::Kind::Clear:
                SDL_SetRenderTarget(renderer, nullptr);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(renderer);
                break;
            case SdlDrawCall::Kind::Copy:
            case SdlDrawCall::Kind::CopyEx:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                if (c.kind == SdlDrawCall::Kind::Copy) SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
                else SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, 0.0, nullptr, c.flip);
                break;
            case SdlDrawCall::Kind::FillRect:
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.dst);
                break;
            case SdlDrawCall::Kind::Geometry:
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                    // The vertices carry their own colours, so modulation goes back to white and
                    // opaque; a Copy of the same texture may have left a tint that would multiply
                    // them.
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                }
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                   c.indices.empty() ? nullptr : c.indices.data(), static_cast<int>(c.indices.size()));
                break;
            case SdlDrawCall::Kind::Line:
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                // `dst` holds an offset here rather than a size, so w and h may be negative: {10,
                // 20, -5, 30} draws from (10, 20) to (5, 50).
                SDL_RenderDrawLineF(renderer, c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h);
                break;
            case SdlDrawCall::Kind::Present:
                SDL_RenderPresent(renderer);
                break;
            case SdlDrawCall::Kind::Unsupported:
                return false;
        }
    }
    return true;
}

}  // namespace engine
