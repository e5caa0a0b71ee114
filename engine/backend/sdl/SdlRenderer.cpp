// SdlRenderer's frames and targets: the window and render targets with their design mapping, the frame's capture.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <png.h>

#include <cmath>
#include <cstdio>

#include "engine/backend/sdl/SdlDrawCall.h"
#include "engine/backend/sdl/SdlPixels.h"
#include "engine/director/GLView.h"
#include "engine/platform/Log.h"
#include "engine/textures/Texture2D.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* r, const GLView* v) : renderer(r), view(v) {}

// Textures must be freed before the SDL_Renderer they were made on, so the owner destroys this
// object first; the SDL renderer itself is borrowed and left alone.
SdlRenderer::~SdlRenderer() {
    Texture2D::releaseHandlesOwnedBy(this);
    for (auto& [tex, size] : scratchSizes) SDL_DestroyTexture(tex);
    if (composeTexture) SDL_DestroyTexture(composeTexture);
}

// Binds the target and sets the mapping that mapPoint uses from then on. Without a design mapping,
// units are pixels and only the y axis is turned over.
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

// Engine y runs upwards and SDL y downwards, hence the minus. With a 1080-pixel window, a view
// port origin y of 60 and scaleY 2, originY is 1020 and design y = 100 lands on row 820.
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
    // The stack starts over with the window at the bottom, the one entry endRenderTarget will not
    // pop.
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
        // The view port is measured from the bottom-left and the clip from the top-left: in a
        // window 1080 high, origin y 100 and height 900 give a top of 80. A recording has no kind
        // of call for a clip rectangle, so setting one marks it Unsupported.
        const SDL_Rect clip{static_cast<int>(std::lround(vp.origin.x)),
                            static_cast<int>(std::lround(static_cast<float>(h) - vp.origin.y - vp.size.height)),
                            static_cast<int>(std::lround(vp.size.width)), static_cast<int>(std::lround(vp.size.height))};
        if (clip.w < w || clip.h < h) {
            SDL_RenderSetClipRect(renderer, &clip);
            if (recording) recording->push_back(SdlDrawCall{SdlDrawCall::Kind::Unsupported});
        }
    }
}

// Clips and render targets still open are closed first, so the capture reads the window and not a
// layer. The capture comes before presenting because the back buffer's contents are undefined
// after SDL_RenderPresent.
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
            // An empty buffer is what makes hasCapture return false after a failed read.
            capture.clear();
        } else {
            // Alpha is forced to opaque, so whatever blending left in that channel does not make
            // the picture see-through.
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

void SdlRenderer::beginRenderTarget(Texture2D& target, bool clear, const Color4B& clearColor) {
    if (recording) recording->push_back(SdlDrawCall{SdlDrawCall::Kind::Unsupported});
    target.setIsRenderTarget(true);
    SDL_Texture* texture = textureFor(&target);
    Target t{texture, target.getPixelsWide(), target.getPixelsHigh(), false};
    // The entry is pushed even without a texture, so that the matching endRenderTarget pops this
    // one and not an outer target.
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
    // A copy, since pop_back would leave a reference dangling.
    const Target finished = targets.back();
    targets.pop_back();
    if (finished.texture && !finished.design && finished.width > 0 && finished.height > 0) {
        // What was drawn into a transparent target holds colour times alpha; textures are drawn as straight alpha,
        // so the result is divided back once here.
        std::vector<uint8_t> px(static_cast<size_t>(finished.width) * finished.height * 4);
        // This reads the bound target, so it must come before setTarget switches to the outer one.
        // Half-transparent red drawn on a transparent target reads as (128, 0, 0, 128) and is
        // divided back to (255, 0, 0, 128).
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
    // libpng reports an error by jumping back to this setjmp, so a failure in the writing calls
    // below also lands in this branch, which frees the structs and closes the file.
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
    // Buffered bytes may be written only at close, so a full disk can first show up here and must
    // count as a failure.
    return std::fclose(f) == 0;
}

}  // namespace engine
