#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/GLView.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderer;

// The desktop window: an SDL window (or the offscreen driver's) with its SDL_Renderer, the engine renderer over it,
// and the translation of SDL events into the engine's input: the left mouse button is one touch, SDL touch fingers
// are touches, Escape and the Android back key are the back key, the menu key is the menu key; minimising and
// restoring run the application's background and foreground path; closing the window ends the view.
class SdlGLView : public GLView {
public:
    using Options = SdlWindowOptions;

    // Initialises SDL video and creates the window; null (with a log line) when that fails.
    static SdlGLView* create(const Options& options);
    ~SdlGLView() override;

    void end() override;
    void swapBuffers() override {}
    void pollEvents() override;

    SdlRenderer* getRenderer() const { return renderer.get(); }
    SDL_Window* getWindow() const { return window; }
    // The renderer's name ("software", "opengl", ...).
    std::string getRendererName() const;
    bool isInBackground() const { return background; }

    // Waits until `interval` seconds have passed since the previous call (unless vsync already paced the frame) and
    // returns the seconds that did pass, clamped to 0.1 so a stall does not jump the game ahead.
    float waitNextFrame(float interval);

    // Feeds one SDL event (used by pollEvents).
    void handleEvent(const SDL_Event& event);

    // Input as the platform delivers it, without SDL types (tests and automation): window pixel coordinates.
    enum class Mouse { Down, Move, Up };
    enum class Key { Escape, AndroidBack, Menu };
    enum class WindowChange { Minimised, Restored, Closed };
    void feedMouse(Mouse action, int x, int y);
    void feedFinger(Mouse action, int64_t fingerId, float normalisedX, float normalisedY);
    void feedKey(Key key);
    void feedWindow(WindowChange change);

    // Shuts SDL down once every view and audio engine is gone (end of the program or of a test).
    static void quitSdl();

private:
    SdlGLView(const Size& frame, SDL_Window* window, SDL_Renderer* sdlRenderer);
    void refreshFrameSize();
    void windowToPixels(float wx, float wy, float& px, float& py) const;

    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool mouseDown = false;
    uint64_t lastFrameTicks = 0;
    bool background = false;
};

}  // namespace engine
