#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/renderer/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

struct SdlDrawCall;

class GLView;

// Draws through SDL_Renderer (hardware or software). Textures are uploaded once per pixel version with straight
// alpha (premultiplied pixels are divided back), so SDL's own blend modes give the right result on every driver.
// Axis-aligned quads go through SDL_RenderCopyF (SDL batches consecutive draws itself); rotated or skewed quads and
// triangle lists through SDL_RenderGeometry. Clipping renders the clipped content into a target texture and the
// stencil into a second one; where the renderer has custom blend modes (the GPU ones) the stencil multiplies the
// content and the content is drawn over the frame as premultiplied colour, all on the GPU; elsewhere (the software
// renderer) and for an alpha threshold below 1 the two are composed on the CPU. Both are exact for any stencil shape
// (a circle or rectangle hole in a dark mask included).
class SdlRenderer : public Renderer {
public:
    // The view supplies the design-to-window mapping (scale and viewport) each frame; it may be null for a renderer
    // used only on render targets.
    SdlRenderer(SDL_Renderer* renderer, const GLView* view);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Size& designSize, const Color4B& clear) override;
    void endFrame() override;
    void drawQuad(const Texture2D* tex, const Rect& texRect, bool rotated, const Point corners[4],
                  const Color4B& color, const BlendFunc& blend) override;
    void drawTriangles(const Texture2D* tex, const Vertex* vertices, std::size_t count,
                       const BlendFunc& blend) override;
    void drawLine(const Point& from, const Point& to, float width, const Color4B& color) override;
    void pushClip(const ClipRegion& region) override;
    void popClip() override;
    void beginRenderTarget(Texture2D& target, bool clear, const Color4B& clearColor) override;
    void endRenderTarget() override;
    void createTextureHandle(Texture2D& texture) override;
    void destroyTextureHandle(Texture2D& texture) override;

    // Whether endFrame presents the frame (off for benchmarks that only measure drawing).
    void setPresent(bool present) { this->present = present; }
    // Captures the next finished frame (before it is presented) as RGBA rows, top row first.
    void requestCapture() { captureRequested = true; }
    bool hasCapture() const { return !capture.empty(); }
    const std::vector<uint8_t>& getCapture() const { return capture; }
    int getCaptureWidth() const { return captureWidth; }
    int getCaptureHeight() const { return captureHeight; }
    // Writes RGBA rows as a PNG file.
    static bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

    // Appends every SDL call of the frames drawn from now on to `calls` (null: stop recording); benchmarks replay
    // them in a plain SDL loop.
    void setRecording(std::vector<SdlDrawCall>* calls) { recording = calls; }

    SDL_Renderer* getSdlRenderer() const { return renderer; }
    // Whether clip layers are composed with blend modes on the GPU (known after the first clip; false before).
    bool getIsComposingOnGpu() const { return gpuComposition == GpuComposition::Supported; }
    // Draw calls issued in the last frame (quads, triangle lists, lines).
    std::size_t getLastFrameDrawCount() const { return lastDrawCount; }

private:
    struct Target {
        SDL_Texture* texture = nullptr;  // null = the window
        int width = 0, height = 0;       // pixels
        bool design = true;              // coordinates are design pixels mapped through the view
    };
    struct ClipLayer {
        ClipRegion region;
        SDL_Texture* content = nullptr;
    };

    SDL_Texture* textureFor(const Texture2D* tex);
    SDL_Texture* scratchTarget(int width, int height);
    void releaseScratch(SDL_Texture* texture);
    void setTarget(const Target& target);
    void mapPoint(const Point& p, float& x, float& y) const;
    void drawShapes(const std::vector<DrawCommand>& shapes);
    // Clears the current target to transparent black.
    void clearTransparent();
    // Draws a clip layer's stencil into `mask` (cleared first) with the mapping of the layer's target `inner`.
    void drawStencil(const ClipLayer& layer, const Target& inner, SDL_Texture* mask);
    // Composes a finished clip layer onto the outer target with blend modes; false when this renderer cannot.
    bool composeOnGpu(const ClipLayer& layer, const Target& inner, const Target& outer);
    void submitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                        int indexCount, const BlendFunc& blend);

    SDL_Renderer* renderer;
    const GLView* view;
    std::vector<Target> targets;      // the window at the bottom, then render targets and clip layers
    std::vector<ClipLayer> clips;
    std::vector<SDL_Texture*> freeScratch;
    std::vector<std::pair<SDL_Texture*, std::pair<int, int>>> scratchSizes;
    enum class GpuComposition { Unknown, Supported, Unsupported };
    GpuComposition gpuComposition = GpuComposition::Unknown;
    SDL_Texture* composeTexture = nullptr;
    int composeWidth = 0, composeHeight = 0;
    std::vector<uint8_t> contentPixels, maskPixels;
    float scaleX = 1, scaleY = 1, originX = 0, originY = 0;
    bool present = true;
    bool captureRequested = false;
    std::vector<uint8_t> capture;
    int captureWidth = 0, captureHeight = 0;
    std::size_t drawCount = 0, lastDrawCount = 0;
    std::vector<SdlDrawCall>* recording = nullptr;
    // Reused by every triangle list, so drawing allocates nothing per frame.
    std::vector<SDL_Vertex> triangleScratch;
};

}  // namespace engine
