/*
 * Opens an SDL window with a renderer and turns SDL events into the engine's touches, keys and
 * background changes. pollEvents drains SDL's queue into handleEvent, and the feed functions build
 * events by hand and enter at the same point, so both take one path and share the `mouseDown` and
 * `background` flags. Touch positions are passed on in frame pixels, which can outnumber window
 * coordinates on a high-density display. create sets its hints before starting video because SDL
 * picks its driver at that moment.
 */
#include "engine/backend/sdl/SdlGLView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/EditBox.h"

namespace engine {

namespace {

// The mouse's touch id: far from SDL finger ids, which start at small numbers.
const intptr_t kMouseTouchId = 0x7fff0001;

}  // namespace

SdlGLView* SdlGLView::create(const Options& o) {
    if (o.offscreen) {
        // Override priority wins over an SDL_VIDEODRIVER environment variable, which a plain
        // SDL_SetHint would not.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // A plain memory surface: no GL/EGL driver is loaded just to present frames nobody sees.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Touch and mouse stay separate: the mouse is one touch, fingers are touches, neither is synthesised from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Back then arrives as an SDLK_AC_BACK key event, which handleEvent passes to handleKeyBack,
    // instead of Android acting on it itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SdlGLView: cannot initialise SDL video: %s", SDL_GetError());
        return nullptr;
    }
    int w = std::max(1, o.width), h = std::max(1, o.height);
    if (o.fitToDisplay && !o.offscreen) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            const float limitW = usable.w * 0.95f, limitH = usable.h * 0.92f;
            // One factor for both sides keeps the proportions, and the 1.0 cap means the window is
            // not enlarged. A 1080x1920 request on a 1920x1080 usable area has limits 1824 and
            // 993.6, so s is 0.5175 and the window becomes 558x993.
            const float s = std::min({1.0f, limitW / w, limitH / h});
            w = std::max(1, static_cast<int>(w * s));
            h = std::max(1, static_cast<int>(h * s));
        }
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        log("SdlGLView: cannot create the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = nullptr;
    // Offscreen too, where the driver offers a GPU renderer (EGL): the tests of the GPU paths ask for one.
    if (!o.software) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                               (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        log("SdlGLView: cannot create a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    int pw = w, ph = h;
    // The frame size is the renderer's output in pixels; with SDL_WINDOW_ALLOW_HIGHDPI it can be
    // larger than the w and h asked for.
    SDL_GetRendererOutputSize(r, &pw, &ph);
    auto* view = new SdlGLView(Size(static_cast<float>(pw), static_cast<float>(ph)), window, r);
    view->autorelease();
    return view;
}

SdlGLView::SdlGLView(const Size& frame, SDL_Window* w, SDL_Renderer* r)
    : GLView(frame), window(w), sdlRenderer(r), renderer(std::make_unique<SdlRenderer>(r, this)) {}

SdlGLView::~SdlGLView() {
    // The order matters: the engine renderer destroys SDL textures in its destructor, so it must
    // go while the SDL renderer still exists, and the SDL renderer goes before its window.
    renderer.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
}

void SdlGLView::end() {
    cancelAllTouches();
    GLView::end();
}

std::string SdlGLView::getRendererName() const {
    SDL_RendererInfo info;
    if (sdlRenderer && SDL_GetRendererInfo(sdlRenderer, &info) == 0 && info.name) return info.name;
    return "none";
}

// Called on size events. A zero size, or one equal to the current frame, is dropped, so
// setFrameSize runs only on a real change.
void SdlGLView::refreshFrameSize() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
    if (pw > 0 && ph > 0 && (pw != static_cast<int>(getFrameSize().width) || ph != static_cast<int>(getFrameSize().height)))
        setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
}

// Scales by frame size over window size: with a 400-wide window and an 800-pixel frame, x = 100
// becomes 200. The max calls prevent a division by zero.
void SdlGLView::windowToPixels(float wx, float wy, float& px, float& py) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    px = wx * getFrameSize().width / std::max(1, ww);
    py = wy * getFrameSize().height / std::max(1, wh);
}

float SdlGLView::waitNextFrame(float interval) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    // Zero means there is no earlier call to measure from, so the first frame is taken to have
    // lasted exactly `interval`.
    if (lastFrameTicks == 0) {
        lastFrameTicks = now;
        return interval;
    }
    double elapsed = static_cast<double>(now - lastFrameTicks) / frequency;
    // The millisecond of slack lets a frame already paced by vsync through without a second sleep.
    // Otherwise the rest is slept, cut to whole milliseconds: 11 ms for an interval of 0.0167 with
    // 0.005 elapsed. The clock is read again because SDL_Delay can oversleep and the caller needs
    // the real time.
    if (elapsed < interval - 0.001) {
        SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000.0));
        now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - lastFrameTicks) / frequency;
    }
    lastFrameTicks = now;
    return static_cast<float>(std::min(elapsed, 0.1));
}

void SdlGLView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void SdlGLView::handleEvent(const SDL_Event& e) {
    Application* app = Application::getInstance();
    // A window event and an application event can both report the same change, so the `background`
    // flag lets each transition reach the application once. Touches are cancelled before the
    // application is told.
    auto goBackground = [&] {
        if (background) return;
        background = true;
        cancelAllTouches();
        if (app) app->applicationDidEnterBackground();
    };
    auto goForeground = [&] {
        if (!background) return;
        background = false;
        if (app) app->applicationWillEnterForeground();
    };
    switch (e.type) {
    case SDL_QUIT:
        end();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) refreshFrameSize();
        else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) goBackground();
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) goForeground();
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE) end();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        goBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        goForeground();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        // Mouse events that SDL marks as made from touches are dropped, as the finger events
        // already deliver them.
        if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID : e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
        float px, py;
        const float wx = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x);
        const float wy = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
        windowToPixels(wx, wy, px, py);
        intptr_t id = kMouseTouchId;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            // A second press with no release between them ends the first touch before starting
            // another, so the mouse's id does not begin twice in a row.
            if (mouseDown) handleTouchesEnd(1, &id, &px, &py);
            mouseDown = true;
            handleTouchesBegin(1, &id, &px, &py);
        } else if (e.type == SDL_MOUSEBUTTONUP) {
            if (!mouseDown) break;
            mouseDown = false;
            handleTouchesEnd(1, &id, &px, &py);
        } else if (mouseDown) {
            handleTouchesMove(1, &id, &px, &py);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger coordinates are normalised to the window.
        float px = e.tfinger.x * getFrameSize().width, py = e.tfinger.y * getFrameSize().height;
        intptr_t id = static_cast<intptr_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) handleTouchesBegin(1, &id, &px, &py);
        else if (e.type == SDL_FINGERMOTION) handleTouchesMove(1, &id, &px, &py);
        else handleTouchesEnd(1, &id, &px, &py);
        break;
    }
    case SDL_TEXTINPUT:
        // Typed text goes to the text box being edited, as the phone's keyboard delivers it.
        if (EditBox* box = EditBox::getFocused()) box->insertText(e.text.text);
        break;
    case SDL_KEYDOWN:
        // Backspace and return are handled ahead of the repeat check, so holding backspace keeps
        // deleting. Other keys drop through, so Escape is still the back key while a box is
        // focused.
        if (EditBox* box = EditBox::getFocused()) {
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                box->deleteBackward();
                break;
            }
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                box->returnKey();
                break;
            }
        }
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) handleKeyBack();
        else if (e.key.keysym.sym == SDLK_MENU || e.key.keysym.sym == SDLK_APPLICATION) handleKeyMenu();
        break;
    default:
        break;
    }
}

}  // namespace engine

namespace engine {

// `mouseDown` is only read here; handleEvent updates it. A `which` of 0 keeps the event from being
// taken for one made from a touch.
void SdlGLView::feedMouse(Mouse action, int x, int y) {
    SDL_Event e{};
    if (action == Mouse::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.which = 0;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = mouseDown ? SDL_BUTTON_LMASK : 0;
    } else {
        e.type = action == Mouse::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    handleEvent(e);
}

void SdlGLView::feedFinger(Mouse action, int64_t fingerId, float nx, float ny) {
    SDL_Event e{};
    e.type = action == Mouse::Down ? SDL_FINGERDOWN : action == Mouse::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    handleEvent(e);
}

void SdlGLView::feedKey(Key key) {
    // Zeroing the event leaves `repeat` at 0, so handleEvent does not drop the key as an
    // auto-repeat.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key == Key::Escape ? SDLK_ESCAPE : key == Key::AndroidBack ? SDLK_AC_BACK : SDLK_MENU;
    handleEvent(e);
}

void SdlGLView::feedWindow(WindowChange change) {
    SDL_Event e{};
    if (change == WindowChange::Closed) {
        e.type = SDL_QUIT;
    } else {
        e.type = SDL_WINDOWEVENT;
        e.window.event = change == WindowChange::Minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    }
    handleEvent(e);
}

// SDL_Quit ends every subsystem at once, while a view's destructor still calls SDL to destroy its
// renderer and window.
void SdlGLView::quitSdl() { SDL_Quit(); }

}  // namespace engine
