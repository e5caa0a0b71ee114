/*
 * Adapts the SDL view and renderer to the SDL-free SdlBackend interface. The implementation holds
 * no state: calls on a view are cast to SdlGLView and passed to it or its renderer. For a picture,
 * call requestCapture, let a frame finish, then call writeCapture.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/sdl/SdlGLView.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {

namespace {

// The backend over SdlGLView and SdlRenderer.
class SdlBackendImpl : public SdlBackend {
public:
    GLView* createView(const SdlWindowOptions& options) override { return SdlGLView::create(options); }
    Renderer* getRenderer(GLView* view) override { return sdl(view)->getRenderer(); }
    std::string getRendererName(GLView* view) override { return sdl(view)->getRendererName(); }
    float waitNextFrame(GLView* view, float interval) override { return sdl(view)->waitNextFrame(interval); }
    void requestCapture(GLView* view) override { sdl(view)->getRenderer()->requestCapture(); }

    // Width and height are set before the file is written, so they are valid even when writing
    // fails, but stay untouched without a capture.
    bool writeCapture(GLView* view, const std::string& file, int& width, int& height, std::string& why) override {
        SdlRenderer* r = sdl(view)->getRenderer();
        if (!r->hasCapture()) {
            why = "no frame was captured";
            return false;
        }
        width = r->getCaptureWidth();
        height = r->getCaptureHeight();
        if (!SdlRenderer::writePng(file, r->getCapture(), width, height)) {
            why = "cannot write the file";
            return false;
        }
        return true;
    }

private:
    // static_cast makes no runtime check, so the view must come from createView and not be null.
    static SdlGLView* sdl(GLView* view) { return static_cast<SdlGLView*>(view); }
};

}  // namespace

SdlBackend& SdlBackend::getInstance() {
    // Built on the first call and owned here; callers must not delete it.
    static SdlBackendImpl backend;
    return backend;
}

}  // namespace engine
