#pragma once

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/director/GLView.h"
#include "engine/renderer/Renderer.h"

namespace engine {

// How the SDL backend opens its window (or offscreen frame).
struct SdlWindowOptions {
    int width = 614;                 // window size in pixels (the device frame)
    int height = 1024;
    std::string title = "bubble";
    bool offscreen = false;          // the offscreen video driver: no display needed
    bool software = false;           // the software renderer even when hardware is available (offscreen
                                     // runs ask for it; without it they get a GPU renderer where there is one)
    bool resizable = true;
    bool vsync = true;
    bool fitToDisplay = false;       // shrink the window to fit the display, keeping the aspect ratio
};

// What the desktop program asks of the SDL backend, without SDL types: the program reaches the backend through
// this interface only, so it can load the backend (and SDL with it) as a module when it opens a window or renders
// a picture, and headless runs load no SDL at all. Views passed in are views this backend created.
class SdlBackend {
public:
    // Bumped whenever this interface or the engine types it passes change, so a stale module is refused.
    static constexpr int INTERFACE_VERSION = 1;
    // The module's entry point: `SdlBackend* bubbleSdlBackend(int interfaceVersion)`, null for another version.
    static constexpr const char* MODULE_ENTRY = "bubbleSdlBackend";
    // Sound lives in a module of its own (SDL2_mixer and its codecs are loaded only for a window):
    // `AudioEngine* bubbleSdlAudio(int interfaceVersion)` makes a new SdlAudio, owned by the caller.
    static constexpr const char* AUDIO_MODULE_ENTRY = "bubbleSdlAudio";
    using AudioFactory = AudioEngine* (*)();

    virtual ~SdlBackend() = default;

    // The backend's implementation (defined in the backend itself, in the module or linked in).
    static SdlBackend& getInstance();
    // The backend and its sound linked into this program (tests, benchmarks), or null when the program loads the
    // modules.
    static SdlBackend* getLinked() { return linked; }
    static AudioFactory getLinkedAudio() { return linkedAudio; }
    static void setLinked(SdlBackend* backend, AudioFactory audio) {
        linked = backend;
        linkedAudio = audio;
    }

    // A window or offscreen frame with its renderer, autoreleased; null (with a log line) when SDL cannot make one.
    virtual GLView* createView(const SdlWindowOptions& options) = 0;
    virtual Renderer* getRenderer(GLView* view) = 0;
    // The renderer's name ("software", "opengl", ...).
    virtual std::string getRendererName(GLView* view) = 0;
    // Waits for the next frame of a window; returns the seconds that passed (at most 0.1).
    virtual float waitNextFrame(GLView* view, float interval) = 0;
    // Captures the next finished frame; writeCapture writes the last captured one as PNG (false with the reason
    // when there is none or the file cannot be written), its size in pixels in width and height.
    virtual void requestCapture(GLView* view) = 0;
    virtual bool writeCapture(GLView* view, const std::string& file, int& width, int& height, std::string& why) = 0;

private:
    static inline SdlBackend* linked = nullptr;
    static inline AudioFactory linkedAudio = nullptr;
};

}  // namespace engine
